// The window description reader on arbitrary text. Besides not crashing and never throwing
// anything but EDescriptionError:
// - an accepted description has a class and a name, and every control a unique name and a kind;
// - the same document written out again by toml++ is accepted and describes the same window;
// - deleting any one required setting from an accepted document gets it rejected.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <toml++/toml.h>

#include "description/form_description.h"
#include "description/toml_document.h"

namespace {

using description::ControlDescription;
using description::EDescriptionError;
using description::FormDescription;

// Both views are printed with an explicit length because a string_view need not end in a zero
// byte; the fuzzer's input does not.
[[noreturn]] void Fail(std::string_view what, std::string_view text) {
    std::fprintf(stderr, "%.*s in:\n%.*s\n", static_cast<int>(what.size()), what.data(), static_cast<int>(text.size()),
                 text.data());
    // Aborting is what makes the fuzzer count the input as a failure and keep it; a normal return
    // would pass as success.
    std::abort();
}

// Every field but Line: the rewritten text puts the controls on other lines.
bool Same(const ControlDescription& a, const ControlDescription& b) {
    // A field added to ControlDescription has to be added here as well, or the round trip will not
    // notice when it is lost.
    return a.Kind == b.Kind && a.Name == b.Name && a.Bounds == b.Bounds && a.Text == b.Text && a.Font == b.Font &&
           a.Color == b.Color && a.TabOrder == b.TabOrder && a.Picture == b.Picture && a.OnClick == b.OnClick &&
           a.KeepRightOf == b.KeepRightOf && a.AccessibleName == b.AccessibleName &&
           a.AccessibleDescription == b.AccessibleDescription && a.Announce == b.Announce;
}

bool Same(const FormDescription& a, const FormDescription& b) {
    // The control counts are compared here, before the loop, so that an index valid for a is also
    // valid for b.
    if (a.ClassName != b.ClassName || a.Name != b.Name || a.Caption != b.Caption || a.ClientBounds != b.ClientBounds ||
        a.Color != b.Color || a.Controls.size() != b.Controls.size())
        return false;
    // Controls are matched by position, so the same controls in another order count as a different
    // window.
    for (std::size_t i = 0; i < a.Controls.size(); ++i)
        if (!Same(a.Controls[i], b.Controls[i])) return false;
    return true;
}

void CheckAccepted(const FormDescription& form, std::string_view text) {
    if (form.ClassName.empty()) Fail("accepted without a class", text);
    if (form.Name.empty()) Fail("accepted without a name", text);
    for (const ControlDescription& control : form.Controls) {
        if (control.Name.empty()) Fail("accepted a control without a name", text);
        // The range test takes Label and Image as the two ends of the enumeration; a kind numbered
        // after Image would be reported here until the bound is moved.
        if (control.Kind < types::ControlKind::Label || control.Kind > types::ControlKind::Image)
            Fail("accepted a control of no kind", text);
        // Zero is an allowed width or height.
        if (control.Bounds.Width < 0 || control.Bounds.Height < 0) Fail("accepted a negative size", text);
        // Comparing addresses skips the control itself, so that only a second control with an
        // equal name fails.
        for (const ControlDescription& other : form.Controls)
            if (&other != &control && other.Name == control.Name) Fail("accepted two controls of one name", text);
    }
}

std::string Write(const toml::table& root) {
    std::ostringstream out;
    out << toml::toml_formatter(root);
    return out.str();
}

// Every way of deleting one required setting: each call removes one key from a copy of the document.
void ForEachRequired(const toml::table& root,
                     const std::function<void(const std::function<void(toml::table&)>&)>& each) {
    // With a coloured form, one font and one control without a colour, each is called 1 + 7 + 3 +
    // 2 + 6 = 19 times.
    each([](toml::table& doc) { doc.erase("form"); });
    // The key lists must hold only what the reader insists on: erasing an optional or absent key
    // leaves an acceptable document, which the caller reports as a failure.
    for (const char* key : {"Class", "Name", "Caption", "Left", "Top", "ClientWidth", "ClientHeight"})
        each([key](toml::table& doc) { doc["form"].as_table()->erase(key); });
    // The owner is looked up anew in the document passed in, because the deletion must hit the
    // copy and not root.
    auto colour = [&](std::function<toml::table*(toml::table&)> owner) {
        for (const char* key : {"Red", "Green", "Blue"})
            each([owner, key](toml::table& doc) { owner(doc)->get("Color")->as_table()->erase(key); });
    };
    // A colour may be missing altogether, but once it is there all three parts are required.
    if (root["form"]["Color"].is_table()) colour([](toml::table& doc) { return doc["form"].as_table(); });
    // Every font is tried, whether or not a control uses it.
    if (const toml::table* fonts = root["fonts"].as_table())
        for (const auto& [name, font] : *fonts)
            for (const char* key : {"Name", "Height"})
                each([name = std::string(name.str()), key](toml::table& doc) {
                    doc["fonts"][name].as_table()->erase(key);
                });
    if (const toml::array* controls = root["controls"].as_array())
        for (std::size_t i = 0; i < controls->size(); ++i) {
            // Captures the index rather than a pointer, since the table wanted is the one in the
            // copy.
            auto control = [i](toml::table& doc) { return doc["controls"][i].as_table(); };
            for (const char* key : {"Kind", "Name", "Left", "Top", "Width", "Height"})
                each([control, key](toml::table& doc) { control(doc)->erase(key); });
            if (root["controls"][i]["Color"].is_table()) colour(control);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FormDescription form;
    try {
        form = description::ReadFormDescription(text, "fuzz");
    } catch (const EDescriptionError&) {
        // Rejection is a normal result for arbitrary text; an exception of another type is not
        // caught and ends the run as a failure.
        return 0;
    }
    CheckAccepted(form, text);

    // Parsing again should succeed, as the reader has just accepted this text; std::get would
    // throw if the result held no table.
    const toml::table root = std::get<toml::table>(description::ParseToml(text, "fuzz"));
    const std::string rewritten = Write(root);
    try {
        if (!Same(description::ReadFormDescription(rewritten, "fuzz"), form))
            Fail("rewritten, it describes another window", rewritten);
    } catch (const EDescriptionError& error) {
        Fail(std::string("rewritten, it is rejected: ") + error.what(), rewritten);
    }

    // Each deletion starts from a fresh copy, so exactly one setting is missing at a time and a
    // rejection can be put down to it.
    ForEachRequired(root, [&](const std::function<void(toml::table&)>& remove) {
        toml::table copy = root;
        remove(copy);
        const std::string reduced = Write(copy);
        try {
            description::ReadFormDescription(reduced, "fuzz");
        } catch (const EDescriptionError&) {
            // Leaves only the lambda, so the next deletion is still tried.
            return;
        }
        Fail("accepted with a required setting deleted", reduced);
    });
    return 0;
}
