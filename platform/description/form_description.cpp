// Reading a window description into a FormDescription, with errors that name the line and the setting.
#include "description/form_description.h"

#include <algorithm>
#include <array>
#include <limits>
#include <set>
#include <span>
#include <variant>

#include "description/toml_document.h"
#include "rtl/format.h"

namespace description {
namespace {

using types::TColor;
using types::TFont;

// Coordinates and sizes beyond this are certainly a typing error.
constexpr int MaxCoordinate = 32767;

using types::ControlKind;

// The comparison is exact, so "left" does not pass for "Left".
bool Contains(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Turns the parsed document into a FormDescription and throws EDescriptionError at the first
// problem, so callers get a whole description or none. The small readers (String, Int, Color,
// Names, Choice) check type and range and name the setting; ReadFonts, ReadForm and ReadControls
// build on them. One Reader is meant for one text, because fonts_ grows with each Read.
class Reader {
public:
    // The name is kept as a view, so its characters must last as long as the Reader.
    explicit Reader(std::string_view sourceName) : source_(sourceName) {}

    FormDescription Read(std::string_view text) {
        // The references to tables used from here on point into this value, so it has to live
        // until the end. The result copies what it needs and does not refer back to it.
        auto parsed = ParseToml(text, source_);
        // A syntax error belongs to no setting, so its message has just the source, the line and
        // the description.
        if (const auto* error = std::get_if<TomlSyntaxError>(&parsed))
            throw EDescriptionError(
                rtl::Format("%s, line %s: %s", {source_, std::to_string(error->Line), error->Description}));
        const toml::table& root = std::get<toml::table>(parsed);
        CheckKeys(root, "", {"form", "fonts", "controls"});
        // Fonts come before controls, because ReadControl looks up a font's name at once; the
        // other way round every Font would be unknown.
        ReadFonts(root);
        FormDescription form = ReadForm(root);
        ReadControls(root, form);
        return form;
    }

private:
    // As this does not return, code after a failed check may rely on the condition, and functions
    // such as Color and Choice can end with it instead of a return.
    [[noreturn]] void Fail(const toml::node& at, std::string_view where, std::string_view what) const {
        throw EDescriptionError(DescriptionErrorText(source_, static_cast<int>(at.source().begin.line), where, what));
    }

    // "form" and "Left" give "form.Left"; an empty owner, as at the top level, gives the bare key.
    static std::string Where(std::string_view owner, std::string_view key) {
        return owner.empty() ? std::string(key) : std::string(owner) + "." + std::string(key);
    }

    // Without this check a misspelt optional key would be dropped in silence: "Colour" in the form
    // would leave the default colour, and now it fails as "form.Colour: unknown property". The
    // table runs in key order and not in file order, so of two unknown keys the first by name is
    // reported.
    void CheckKeys(const toml::table& table, std::string_view owner,
                   std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, node] : table)
            if (!Contains(allowed, key.str())) Fail(node, Where(owner, key.str()), "unknown property");
    }

    const toml::table& RequireTable(const toml::table& parent, std::string_view key, std::string_view where) const {
        const toml::node* node = parent.get(key);
        // An absent table has no line of its own, so the error points at its parent.
        if (node == nullptr) Fail(parent, where, "missing");
        if (!node->is_table()) Fail(*node, where, "expected a table");
        return *node->as_table();
    }

    // With required set, the result has a value or the call throws, so callers dereference it
    // directly. Empty text counts as a value; callers that cannot use it check for that
    // themselves. A wrong type throws even for an optional key.
    std::optional<std::string> String(const toml::table& table, std::string_view key, std::string_view owner,
                                      bool required) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            if (required) Fail(table, Where(owner, key), "missing");
            return std::nullopt;
        }
        if (!node->is_string()) Fail(*node, Where(owner, key), "expected a text in quotes");
        return node->as_string()->get();
    }

    std::optional<int> Int(const toml::table& table, std::string_view key, std::string_view owner, bool required,
                           int min, int max) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            if (required) Fail(table, Where(owner, key), "missing");
            return std::nullopt;
        }
        // No conversion takes place: 10.0 and "10" are both refused.
        if (!node->is_integer()) Fail(*node, Where(owner, key), "expected a whole number");
        const std::int64_t value = node->as_integer()->get();
        // Both limits are allowed values. The comparison is made in 64 bits, before the cast:
        // 4294967297 would turn into 1 in a 32-bit int and pass.
        if (value < min || value > max)
            Fail(
                *node, Where(owner, key),
                rtl::Format("%s is outside %s..%s", {std::to_string(value), std::to_string(min), std::to_string(max)}));
        return static_cast<int>(value);
    }

    // All four values are required. The position may be negative, as on a monitor left of the main
    // one, while sizes start at 0. The keys for the size are parameters because the form gives its
    // client area and a control its outer size.
    types::TRect Bounds(const toml::table& table, std::string_view owner, std::string_view widthKey,
                        std::string_view heightKey) const {
        return {*Int(table, "Left", owner, true, -MaxCoordinate, MaxCoordinate),
                *Int(table, "Top", owner, true, -MaxCoordinate, MaxCoordinate),
                *Int(table, widthKey, owner, true, 0, MaxCoordinate),
                *Int(table, heightKey, owner, true, 0, MaxCoordinate)};
    }

    std::optional<TColor> Color(const toml::table& table, std::string_view owner) const {
        const toml::node* node = table.get("Color");
        // Absent stays distinct from each real colour, so the code that uses it can choose its own
        // default.
        if (node == nullptr) return std::nullopt;
        const std::string where = Where(owner, "Color");
        if (const auto* name = node->as_string()) {
            static const std::array<std::pair<std::string_view, types::TSystemColor>, 5> systemColors = {{
                {"Highlight", types::TSystemColor::Highlight},
                {"HighlightText", types::TSystemColor::HighlightText},
                {"ButtonFace", types::TSystemColor::ButtonFace},
                {"Window", types::TSystemColor::Window},
                {"WindowText", types::TSystemColor::WindowText},
            }};
            for (const auto& [text, color] : systemColors)
                if (name->get() == text) return color;
            Fail(*node, where, rtl::Format("unknown system colour \"%s\"", {name->get()}));
        }
        // All three parts are required, and the range check comes before the narrowing: 256 is
        // reported and does not become 0. In a control Label1 the error names "Label1.Color.Red".
        if (const auto* rgb = node->as_table()) {
            CheckKeys(*rgb, where, {"Red", "Green", "Blue"});
            return types::TRgb{static_cast<std::uint8_t>(*Int(*rgb, "Red", where, true, 0, 255)),
                               static_cast<std::uint8_t>(*Int(*rgb, "Green", where, true, 0, 255)),
                               static_cast<std::uint8_t>(*Int(*rgb, "Blue", where, true, 0, 255))};
        }
        Fail(*node, where, "expected a system colour name or { Red, Green, Blue }");
    }

    // A list of control names such as ["Label2", "Label3"]; absent: none.
    std::vector<std::string> Names(const toml::table& table, std::string_view key, std::string_view owner) const {
        const toml::node* node = table.get(key);
        // An absent key gives an empty list, but a list written as [] is an error, so an empty
        // result means that the key was not given.
        if (node == nullptr) return {};
        const std::string where = Where(owner, key);
        const toml::array* list = node->as_array();
        if (list == nullptr || list->empty()) Fail(*node, where, "expected a list of names such as [\"Label1\"]");
        std::vector<std::string> names;
        for (const toml::node& item : *list) {
            if (!item.is_string() || item.as_string()->get().empty()) Fail(item, where, "expected a name in quotes");
            // The names go in one for one and in order. ReadControls relies on this when it goes
            // from the position of a name back to its node in the file.
            names.push_back(item.as_string()->get());
        }
        return names;
    }

    template <typename Enum, std::size_t N>
    Enum Choice(const toml::table& table, std::string_view key, std::string_view owner, Enum fallback,
                const std::array<std::pair<std::string_view, Enum>, N>& choices) const {
        const auto text = String(table, key, owner, false);
        // The fallback serves for an absent key alone; an unknown value throws, so a typing error
        // does not quietly turn into the default.
        if (!text) return fallback;
        for (const auto& [name, value] : choices)
            if (*text == name) return value;
        Fail(*table.get(key), Where(owner, key), rtl::Format("unknown value \"%s\"", {*text}));
    }

    // Each key under [fonts] is the name by which controls refer to that font. The entries are
    // checked whether or not a control uses them.
    void ReadFonts(const toml::table& root) {
        const toml::node* node = root.get("fonts");
        if (node == nullptr) return;
        if (!node->is_table()) Fail(*node, "fonts", "expected a table of fonts");
        for (const auto& [key, value] : *node->as_table()) {
            const std::string owner = Where("fonts", key.str());
            if (!value.is_table()) Fail(value, owner, "expected a table");
            const toml::table& table = *value.as_table();
            CheckKeys(table, owner,
                      {"Name", "Height", "Style", "Pitch", "CharSet", "Quality", "Fallback", "FallbackStretch"});
            TFont font;
            font.Name = *String(table, "Name", owner, true);
            font.Height = *Int(table, "Height", owner, true, -1000, 1000);
            if (const toml::node* style = table.get("Style")) {
                // The list may be empty and may repeat a style, which just sets the flag again.
                // Items that are not text give a null flag and end in the same error as unknown
                // words.
                if (!style->is_array()) Fail(*style, Where(owner, "Style"), "expected a list such as [\"Bold\"]");
                for (const toml::node& item : *style->as_array()) {
                    const auto* flag = item.as_string();
                    if (flag != nullptr && flag->get() == "Bold")
                        font.Bold = true;
                    else if (flag != nullptr && flag->get() == "Italic")
                        font.Italic = true;
                    else
                        Fail(item, Where(owner, "Style"), "expected \"Bold\" or \"Italic\"");
                }
            }
            font.Pitch = Choice(table, "Pitch", owner, types::TFontPitch::Default,
                                std::array<std::pair<std::string_view, types::TFontPitch>, 3>{{
                                    {"Default", types::TFontPitch::Default},
                                    {"Fixed", types::TFontPitch::Fixed},
                                    {"Variable", types::TFontPitch::Variable},
                                }});
            // Without the key the value that TFont starts with is kept.
            font.CharSet = Int(table, "CharSet", owner, false, 0, 255).value_or(font.CharSet);
            font.Quality = Choice(table, "Quality", owner, types::TFontQuality::Default,
                                  std::array<std::pair<std::string_view, types::TFontQuality>, 6>{{
                                      {"Default", types::TFontQuality::Default},
                                      {"Draft", types::TFontQuality::Draft},
                                      {"Proof", types::TFontQuality::Proof},
                                      {"NonAntialiased", types::TFontQuality::NonAntialiased},
                                      {"Antialiased", types::TFontQuality::Antialiased},
                                      {"ClearType", types::TFontQuality::ClearType},
                                  }});
            if (const auto fallback = String(table, "Fallback", owner, false)) {
                // Empty text stands for "no fallback" in TFont, and the check of FallbackStretch
                // below depends on that.
                if (fallback->empty()) Fail(*table.get("Fallback"), Where(owner, "Fallback"), "must not be empty");
                font.Fallback = *fallback;
            }
            // Must come after Fallback has been read, since a stretch without a fallback font is
            // refused.
            if (const auto stretch = Int(table, "FallbackStretch", owner, false, 50, 200)) {
                if (font.Fallback.empty())
                    Fail(*table.get("FallbackStretch"), Where(owner, "FallbackStretch"), "needs a Fallback");
                font.FallbackStretch = *stretch;
            }
            // TOML does not allow a key twice in one table, so names here are unique and a lookup
            // has one answer at most.
            fonts_.emplace_back(std::string(key.str()), font);
        }
    }

    // Returns a copy, so the description does not depend on the Reader once it is built. A name
    // that was not defined is an error, not a missing font.
    std::optional<TFont> FontReference(const toml::table& table, std::string_view owner) const {
        const auto name = String(table, "Font", owner, false);
        if (!name) return std::nullopt;
        for (const auto& [fontName, font] : fonts_)
            if (fontName == *name) return font;
        Fail(*table.get("Font"), Where(owner, "Font"), rtl::Format("no font \"%s\" under [fonts]", {*name}));
    }

    // Class and Name must have text, while Caption has to be present but may be empty.
    FormDescription ReadForm(const toml::table& root) const {
        const toml::table& table = RequireTable(root, "form", "form");
        CheckKeys(table, "form", {"Class", "Name", "Caption", "Left", "Top", "ClientWidth", "ClientHeight", "Color"});
        FormDescription form;
        form.ClassName = *String(table, "Class", "form", true);
        if (form.ClassName.empty()) Fail(*table.get("Class"), "form.Class", "must not be empty");
        form.Name = *String(table, "Name", "form", true);
        if (form.Name.empty()) Fail(*table.get("Name"), "form.Name", "must not be empty");
        form.Caption = *String(table, "Caption", "form", true);
        form.ClientBounds = Bounds(table, "form", "ClientWidth", "ClientHeight");
        form.Color = Color(table, "form");
        return form;
    }

    void ReadControls(const toml::table& root, FormDescription& form) const {
        const toml::node* node = root.get("controls");
        // A form without controls is valid.
        if (node == nullptr) return;
        const toml::array* list = node->as_array();
        // The elements are known to be tables from here on, so the loops use as_table() without a
        // check. An empty array does not count as one of tables: "controls = []" is refused, while
        // leaving the key out is fine.
        if (list == nullptr || !list->is_array_of_tables()) Fail(*node, "controls", "expected [[controls]] tables");
        std::set<std::string, std::less<>> names;
        for (std::size_t index = 0; index < list->size(); ++index) {
            const toml::table& table = *list->get(index)->as_table();
            // Stands in until the name is known, counting from 1: the third table, at index 2, is
            // reported as "controls[3].Name". Later errors use the name itself, as in
            // "Button1.Left".
            const std::string fallbackOwner = "controls[" + std::to_string(index + 1) + "]";
            const std::string name = *String(table, "Name", fallbackOwner, true);
            if (name.empty()) Fail(*table.get("Name"), Where(fallbackOwner, "Name"), "must not be empty");
            // Names have to be unique, because the references checked below find a control by its
            // name alone.
            if (!names.insert(name).second)
                Fail(*table.get("Name"), Where(name, "Name"), "a control of this name exists already");
            // One control is added for each table, in order, so the same index fits both lists in
            // the loop below.
            form.Controls.push_back(ReadControl(table, name));
        }
        // False for an unknown name as well as for a control of another kind; the callers report
        // both in the same words.
        auto isLabel = [&](const std::string& name) {
            return std::any_of(form.Controls.begin(), form.Controls.end(), [&](const ControlDescription& c) {
                return c.Name == name && c.Kind == ControlKind::Label;
            });
        };
        // References are checked in a second pass, when the whole list is known, so a control may
        // name a label that comes further down. In one pass, an input box placed before its label
        // would fail.
        for (std::size_t index = 0; index < form.Controls.size(); ++index) {
            const ControlDescription& control = form.Controls[index];
            const toml::table& table = *list->get(index)->as_table();
            // The label itself passes isLabel, so "Label2" with KeepRightOf = "Label2" needs the
            // second test. Empty text counts as not given.
            if (!control.KeepRightOf.empty() && (!isLabel(control.KeepRightOf) || control.KeepRightOf == control.Name))
                Fail(*table.get("KeepRightOf"), Where(control.Name, "KeepRightOf"),
                     rtl::Format("\"%s\" is not another label of this form", {control.KeepRightOf}));
            // A label may announce its own text among others; an input box is no label.
            for (const auto& [key, labels] :
                 {std::pair<std::string_view, const std::vector<std::string>&>{"LabelledBy", control.LabelledBy},
                  {"DescribedBy", control.DescribedBy},
                  {"Announce", control.Announce}})
                for (std::size_t i = 0; i < labels.size(); ++i)
                    if (!isLabel(labels[i]))
                        Fail(*table.get(key)->as_array()->get(i), Where(control.Name, key),
                             rtl::Format("\"%s\" is not a label of this form", {labels[i]}));
        }
    }

    ControlDescription ReadControl(const toml::table& table, const std::string& name) const {
        // The kind is read first, because it decides which other keys are allowed.
        const std::string kindName = *String(table, "Kind", name, true);
        const auto kind = std::find_if(types::ControlKinds.begin(), types::ControlKinds.end(),
                                       [&](const types::ControlKindRow& k) { return k.ClassName == kindName; });
        if (kind == types::ControlKinds.end())
            Fail(*table.get("Kind"), Where(name, "Kind"), rtl::Format("unknown control kind \"%s\"", {kindName}));
        // A key passes if it is common to the kinds or belongs to this one; a property of another
        // kind is refused, not ignored.
        for (const auto& [key, value] : table)
            if (!Contains(types::CommonProperties, key.str()) && !Contains(kind->Properties, key.str()))
                Fail(value, Where(name, key.str()), rtl::Format("unknown property of a %s", {kind->ClassName}));

        ControlDescription control;
        control.Kind = kind->Kind;
        control.Name = name;
        control.Bounds = Bounds(table, name, "Width", "Height");
        // The kind's row says which key holds the text. A kind without such a key leaves Text as
        // it is.
        if (!kind->TextProperty.empty()) control.Text = String(table, kind->TextProperty, name, false).value_or("");
        control.Font = FontReference(table, name);
        control.Color = Color(table, name);
        // Stays unset when not given, which differs from the valid position 0.
        control.TabOrder = Int(table, "TabOrder", name, false, 0, std::numeric_limits<short>::max());
        // These reads need no test of the kind: a key that this kind does not allow was refused
        // above, so here it is absent and gives empty text or an empty list.
        control.Picture = String(table, "Picture", name, false).value_or("");
        control.OnClick = String(table, "OnClick", name, false).value_or("");
        control.KeepRightOf = String(table, "KeepRightOf", name, false).value_or("");
        control.LabelledBy = Names(table, "LabelledBy", name);
        control.DescribedBy = Names(table, "DescribedBy", name);
        control.Announce = Names(table, "Announce", name);
        // The parsed document is gone once Read returns, and this keeps the control's place in the
        // source.
        control.Line = static_cast<int>(table.source().begin.line);
        return control;
    }

    std::string_view source_;
    std::vector<std::pair<std::string, TFont>> fonts_;
};

}  // namespace

std::string DescriptionErrorText(std::string_view sourceName, int line, std::string_view where, std::string_view what) {
    return rtl::Format("%s, line %s: %s: %s", {sourceName, std::to_string(line), where, what});
}

FormDescription ReadFormDescription(std::string_view text, std::string_view sourceName) {
    // A new Reader for each call, so fonts of one description cannot turn up in the next.
    return Reader(sourceName).Read(text);
}

}  // namespace description
