// Reading a window description into a FormDescription, with errors that name the line and the setting.
#include "description/form_description.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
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

// Compares exactly, case included, so "left" does not pass for "Left". A linear search is enough
// for the handful of keys a table may have.
bool Contains(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// A list of control names as written, each with its place in the source.
struct NameList {
    // The property the list was written under. Names sets it and the label lookup puts it into its
    // error, so a wrong name is reported as, say, "Edit1.LabelledBy".
    std::string_view Key;
    // The nodes belong to the parsed document in Read, so a list must not outlive that call.
    std::vector<std::pair<std::string, const toml::node*>> Names;
};

// What a control's description names of other controls, as written.
struct References {
    // Empty when the property is absent; KeepRightOfAt is null in just that case, so it may be
    // followed only after testing this one.
    std::optional<std::string> KeepRightOf;
    const toml::node* KeepRightOfAt = nullptr;
    NameList LabelledBy, DescribedBy, Announce;
};

// Reads one description in passes: fonts first, then the form, then the controls, and last the
// names by which controls refer to each other. The first mistake throws, so a caller gets a
// complete description or none.
class Reader {
public:
    // Keeps a view of the name, not a copy: the text behind it must live as long as the reader.
    explicit Reader(std::string_view sourceName) : source_(sourceName) {}

    // The parsed document stays in a local until the end because the name lists gathered on the
    // way point at its nodes. Fonts are read before controls, as a control's Font is looked up
    // among those already stored.
    FormDescription Read(std::string_view text) {
        auto parsed = ParseToml(text, source_);
        if (const auto* error = std::get_if<TomlSyntaxError>(&parsed))
            throw EDescriptionError(
                rtl::Format("%s, line %s: %s", {source_, std::to_string(error->Line), error->Description}));
        const toml::table& root = std::get<toml::table>(parsed);
        // The empty owner makes an error name the bare key, "colours" rather than ".colours".
        CheckKeys(root, "", {"form", "fonts", "controls"});
        ReadFonts(root);
        FormDescription form = ReadForm(root);
        ReadControls(root, form);
        return form;
    }

private:
    // Never returns, and the code leans on it: callers dereference a pointer or an optional right
    // after the check that calls this, and several functions end with it in place of a return.
    [[noreturn]] void Fail(const toml::node& at, std::string_view where, std::string_view what) const {
        throw EDescriptionError(DescriptionErrorText(source_, static_cast<int>(at.source().begin.line), where, what));
    }

    // Joins the path an error shows: "fonts.Body" and "Height" give "fonts.Body.Height", and an
    // empty owner leaves the key alone.
    static std::string Where(std::string_view owner, std::string_view key) {
        return owner.empty() ? std::string(key) : std::string(owner) + "." + std::string(key);
    }

    // Refuses a misspelt property instead of quietly ignoring it, which would leave the default in
    // force with no sign of why. The error points at the value of the unknown key.
    void CheckKeys(const toml::table& table, std::string_view owner,
                   std::initializer_list<std::string_view> allowed) const {
        for (const auto& [key, node] : table)
            if (!Contains(allowed, key.str())) Fail(node, Where(owner, key.str()), "unknown property");
    }

    const toml::table& RequireTable(const toml::table& parent, std::string_view key, std::string_view where) const {
        const toml::node* node = parent.get(key);
        // A missing key has no node of its own, so the error takes the line of the table that
        // should hold it. The readers below do the same.
        if (node == nullptr) Fail(parent, where, "missing");
        if (!node->is_table()) Fail(*node, where, "expected a table");
        return *node->as_table();
    }

    // Returns nullopt only for an absent key that is not required; a required one yields a value
    // or throws. That is why callers dereference the result at once when they pass true. An empty
    // text is a value like any other here, and callers that cannot use one check for it
    // themselves.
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

    // Both limits are inclusive. As with String, a required number may be dereferenced without a
    // test.
    std::optional<int> Int(const toml::table& table, std::string_view key, std::string_view owner, bool required,
                           int min, int max) const {
        const toml::node* node = table.get(key);
        if (node == nullptr) {
            if (required) Fail(table, Where(owner, key), "missing");
            return std::nullopt;
        }
        if (!node->is_integer()) Fail(*node, Where(owner, key), "expected a whole number");
        // The range is checked on the 64-bit value before narrowing. Cast first, 4294967297 would
        // become 1 and pass as a valid coordinate.
        const std::int64_t value = node->as_integer()->get();
        if (value < min || value > max)
            Fail(
                *node, Where(owner, key),
                rtl::Format("%s is outside %s..%s", {std::to_string(value), std::to_string(min), std::to_string(max)}));
        return static_cast<int>(value);
    }

    // The width and height keys are parameters because a form writes ClientWidth and ClientHeight
    // where a control writes Width and Height. Left and Top may be negative; a size may be zero
    // but not less. The braces evaluate in order, so with several settings missing, Left is
    // reported first.
    types::TRect Bounds(const toml::table& table, std::string_view owner, std::string_view widthKey,
                        std::string_view heightKey) const {
        return {*Int(table, "Left", owner, true, -MaxCoordinate, MaxCoordinate),
                *Int(table, "Top", owner, true, -MaxCoordinate, MaxCoordinate),
                *Int(table, widthKey, owner, true, 0, MaxCoordinate),
                *Int(table, heightKey, owner, true, 0, MaxCoordinate)};
    }

    // A colour is either a system colour's name or a table of three parts; absent, it stays
    // nullopt, which differs from any colour that could be written.
    std::optional<TColor> Color(const toml::table& table, std::string_view owner) const {
        const toml::node* node = table.get("Color");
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
        if (const auto* rgb = node->as_table()) {
            // The path grows by one step here, so a bad part is reported as, for example,
            // "Label1.Color.Red". All three parts are required, and the range 0 to 255 makes the
            // casts to a byte lossless.
            CheckKeys(*rgb, where, {"Red", "Green", "Blue"});
            return types::TRgb{static_cast<std::uint8_t>(*Int(*rgb, "Red", where, true, 0, 255)),
                               static_cast<std::uint8_t>(*Int(*rgb, "Green", where, true, 0, 255)),
                               static_cast<std::uint8_t>(*Int(*rgb, "Blue", where, true, 0, 255))};
        }
        Fail(*node, where, "expected a system colour name or { Red, Green, Blue }");
    }

    // A list of control names such as ["Label2", "Label3"], each with its place for an error; absent: none.
    NameList Names(const toml::table& table, std::string_view key, std::string_view owner) const {
        NameList names{.Key = key, .Names = {}};
        const toml::node* node = table.get(key);
        if (node == nullptr) return names;
        const std::string where = Where(owner, key);
        const toml::array* list = node->as_array();
        // An empty list is an error, so an empty NameList can only mean that the property is
        // absent. The joining of label texts relies on this.
        if (list == nullptr || list->empty()) Fail(*node, where, "expected a list of names such as [\"Label1\"]");
        for (const toml::node& item : *list) {
            // The type test must come first, as as_string() gives null for anything but a text.
            if (!item.is_string() || item.as_string()->get().empty()) Fail(item, where, "expected a name in quotes");
            names.Names.emplace_back(item.as_string()->get(), &item);
        }
        return names;
    }

    // Maps a text to its enum value. An absent key gives the fallback, but a text that is not
    // among the choices is an error and never falls back silently.
    template <typename Enum, std::size_t N>
    Enum Choice(const toml::table& table, std::string_view key, std::string_view owner, Enum fallback,
                const std::array<std::pair<std::string_view, Enum>, N>& choices) const {
        const auto text = String(table, key, owner, false);
        if (!text) return fallback;
        for (const auto& [name, value] : choices)
            if (*text == name) return value;
        Fail(*table.get(key), Where(owner, key), rtl::Format("unknown value \"%s\"", {*text}));
    }

    // Fills fonts_ for FontReference. Without a [fonts] table the list stays empty, and a control
    // that names a font then fails there.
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
            // Starts from the type's own defaults; Name and Height must be given, and the optional
            // settings below replace a default only where they are written.
            TFont font;
            font.Name = *String(table, "Name", owner, true);
            font.Height = *Int(table, "Height", owner, true, -1000, 1000);
            if (const toml::node* style = table.get("Style")) {
                if (!style->is_array()) Fail(*style, Where(owner, "Style"), "expected a list such as [\"Bold\"]");
                // Flags are only ever switched on, so an empty list leaves the font plain and a
                // repeated "Bold" changes nothing. An item that is no text gives a null flag and
                // ends in the same error as an unknown word.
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
            // Absent, the character set keeps the default that TFont gave it.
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
                // An empty Fallback stands for having none, which the FallbackStretch check below
                // tests for, so one written as empty is refused.
                if (fallback->empty()) Fail(*table.get("Fallback"), Where(owner, "Fallback"), "must not be empty");
                font.Fallback = *fallback;
            }
            // Must come after Fallback is stored: a stretch has a meaning only for a fallback
            // font, and the check looks at the font, not at the table.
            if (const auto stretch = Int(table, "FallbackStretch", owner, false, 50, 200)) {
                if (font.Fallback.empty())
                    Fail(*table.get("FallbackStretch"), Where(owner, "FallbackStretch"), "needs a Fallback");
                font.FallbackStretch = *stretch;
            }
            // TOML forbids a key twice in one table, so the names here are unique and the first
            // match in FontReference is the only one.
            fonts_.emplace_back(std::string(key.str()), font);
        }
    }

    // Gives the control its own copy of the font, so the description needs nothing of the reader
    // afterwards. No Font property gives nullopt, while an unknown name is an error.
    std::optional<TFont> FontReference(const toml::table& table, std::string_view owner) const {
        const auto name = String(table, "Font", owner, false);
        if (!name) return std::nullopt;
        for (const auto& [fontName, font] : fonts_)
            if (fontName == *name) return font;
        Fail(*table.get("Font"), Where(owner, "Font"), rtl::Format("no font \"%s\" under [fonts]", {*name}));
    }

    // Class and Name must have some text; Caption must be written but may be empty.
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
        if (node == nullptr) return;
        const toml::array* list = node->as_array();
        // Once this holds, each element is a table, so the loop may dereference as_table()
        // unchecked.
        if (list == nullptr || !list->is_array_of_tables()) Fail(*node, "controls", "expected [[controls]] tables");
        std::map<std::string, std::size_t, std::less<>> indexOf;
        std::vector<References> references;
        for (std::size_t index = 0; index < list->size(); ++index) {
            const toml::table& table = *list->get(index)->as_table();
            // Stands in for the control's name until that is read. It counts from one, so a
            // nameless third control is reported as "controls[3].Name".
            const std::string fallbackOwner = "controls[" + std::to_string(index + 1) + "]";
            const std::string name = *String(table, "Name", fallbackOwner, true);
            if (name.empty()) Fail(*table.get("Name"), Where(fallbackOwner, "Name"), "must not be empty");
            // emplace leaves an existing entry alone and reports false, so the second of two
            // controls with one name is the one refused, at its own line.
            if (!indexOf.emplace(name, index).second)
                Fail(*table.get("Name"), Where(name, "Name"), "a control of this name exists already");
            // Each turn adds one control and one References or throws, so a position in the TOML
            // list, in form.Controls, in references and in indexOf is the same number. Skipping a
            // control here would break all the lookups.
            form.Controls.push_back(ReadControl(table, name));
            references.push_back({.KeepRightOf = String(table, "KeepRightOf", name, false),
                                  .KeepRightOfAt = table.get("KeepRightOf"),
                                  .LabelledBy = Names(table, "LabelledBy", name),
                                  .DescribedBy = Names(table, "DescribedBy", name),
                                  .Announce = Names(table, "Announce", name)});
        }
        // Once every control is read, as a label may come after the box it labels.
        for (std::size_t index = 0; index < form.Controls.size(); ++index)
            ResolveReferences(form, index, references[index], indexOf);
    }

    // Each name a control's references hold as the index of the label it names, and the labels'
    // texts where the form needs them joined.
    void ResolveReferences(FormDescription& form, std::size_t index, const References& named,
                           const std::map<std::string, std::size_t, std::less<>>& indexOf) const {
        // The reference stays valid because all controls have been added by now; the vector no
        // longer grows.
        ControlDescription& control = form.Controls[index];
        // Gives nullopt both for a name no control has and for a control that is not a label, so
        // the callers' messages cover both cases.
        auto labelIndex = [&](const std::string& name) -> std::optional<std::size_t> {
            const auto found = indexOf.find(name);
            if (found == indexOf.end() || form.Controls[found->second].Kind != ControlKind::Label) return std::nullopt;
            return found->second;
        };
        if (named.KeepRightOf) {
            control.KeepRightOf = labelIndex(*named.KeepRightOf);
            // The control itself is ruled out too: a label naming itself passes labelIndex but
            // cannot stand to its own right.
            if (!control.KeepRightOf || *control.KeepRightOf == index)
                Fail(*named.KeepRightOfAt, Where(control.Name, "KeepRightOf"),
                     rtl::Format("\"%s\" is not another label of this form", {*named.KeepRightOf}));
        }
        // A label may announce its own text among others; an input box is no label.
        auto labels = [&](const NameList& list) {
            // Keeps the order as written, not that of the form, and keeps repeats. With controls
            // Label1, Edit1, Label2, the list ["Label2", "Label1"] gives 2, 0.
            std::vector<std::size_t> indices;
            for (const auto& [name, at] : list.Names) {
                const auto label = labelIndex(name);
                if (!label)
                    Fail(*at, Where(control.Name, list.Key), rtl::Format("\"%s\" is not a label of this form", {name}));
                indices.push_back(*label);
            }
            return indices;
        };
        auto texts = [&](const NameList& list, std::string_view separator) -> std::optional<std::string> {
            // Tells "not given" from "given, but the labels have no text": the first is nullopt,
            // the second an empty string.
            if (list.Names.empty()) return std::nullopt;
            std::string joined;
            for (const std::size_t label : labels(list)) {
                // The separator goes in only once there is text before it, so an empty first label
                // leaves no stray separator at the start.
                if (!joined.empty()) joined += separator;
                joined += form.Controls[label].Text;
            }
            return joined;
        };
        // An input box's name is the question it stands in, the sentence's two halves around it.
        control.AccessibleName = texts(named.LabelledBy, " \u2026 ");
        control.AccessibleDescription = texts(named.DescribedBy, " ");
        control.Announce = labels(named.Announce);
    }

    ControlDescription ReadControl(const toml::table& table, const std::string& name) const {
        const std::string kindName = *String(table, "Kind", name, true);
        // The row found here decides the rest: which keys the control may have and which of them
        // holds its text. A new kind needs its row in ControlKinds before it can be read.
        const auto kind = std::find_if(types::ControlKinds.begin(), types::ControlKinds.end(),
                                       [&](const types::ControlKindRow& k) { return k.ClassName == kindName; });
        if (kind == types::ControlKinds.end())
            Fail(*table.get("Kind"), Where(name, "Kind"), rtl::Format("unknown control kind \"%s\"", {kindName}));
        // Runs before the properties are read, so those below that are not in either list for this
        // kind are sure to be absent and keep their defaults.
        for (const auto& [key, value] : table)
            if (!Contains(types::CommonProperties, key.str()) && !Contains(kind->Properties, key.str()))
                Fail(value, Where(name, key.str()), rtl::Format("unknown property of a %s", {kind->ClassName}));

        ControlDescription control;
        control.Kind = kind->Kind;
        control.Name = name;
        control.Bounds = Bounds(table, name, "Width", "Height");
        // The property that holds the text differs by kind, hence its name comes from the row. A
        // kind without one leaves Text as it was made.
        if (!kind->TextProperty.empty()) control.Text = String(table, kind->TextProperty, name, false).value_or("");
        control.Font = FontReference(table, name);
        control.Color = Color(table, name);
        // Stays nullopt when absent, so that no tab order is not mistaken for the first place, 0.
        control.TabOrder = Int(table, "TabOrder", name, false, 0, std::numeric_limits<short>::max());
        control.Picture = String(table, "Picture", name, false).value_or("");
        control.OnClick = String(table, "OnClick", name, false).value_or("");
        // The line where the control's table begins in the source, kept so that the control can
        // still be traced to it after the TOML is gone.
        control.Line = static_cast<int>(table.source().begin.line);
        // KeepRightOf, the accessible texts and Announce are still unset here; ResolveReferences
        // fills them when all controls are known.
        return control;
    }

    std::string_view source_;
    // Names and fonts from [fonts], filled by ReadFonts and only read afterwards.
    std::vector<std::pair<std::string, TFont>> fonts_;
};

}  // namespace

// Each call has a reader of its own, so no fonts carry over from one description to the next.
// Mistakes come out as EDescriptionError, which the build's tool catches to print.
FormDescription ReadFormDescription(std::string_view text, std::string_view sourceName) {
    return Reader(sourceName).Read(text);
}

}  // namespace description
