// The window description: a declarative list of a form's settings and controls,
// read from TOML text and checked before any window is made from it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/exceptions.h"
#include "rtl/format.h"
#include "types/control_kind.h"
#include "types/graphics.h"

namespace description {

// A fault in a description; the message names the source, line, control and property.
class EDescriptionError : public rtl::Exception {
public:
    using Exception::Exception;
};

struct ControlDescription {
    types::ControlKind Kind = types::ControlKind::Label;
    std::string Name;
    types::TRect Bounds;
    std::string Text;  // a label's or button's caption, an input box's text
    std::optional<types::TFont> Font;
    std::optional<types::TColor> Color;
    std::optional<int> TabOrder;
    std::string Picture;  // name of an embedded JPEG
    std::string OnClick;  // name of a published handler
    // References to other controls, resolved by the reader: each names a label of the same form.
    std::optional<std::size_t> KeepRightOf;            // the label this one must not overlap, its index in Controls
    std::optional<std::string> AccessibleName;         // an input box's question: its LabelledBy labels' texts
    std::optional<std::string> AccessibleDescription;  // an input box's context: its DescribedBy labels' texts
    std::vector<std::size_t> Announce;  // the labels (indices in Controls) whose captions, in order, screen
                                        // readers hear when this label's caption is set
    int Line = 0;                       // where the control starts in the source, for later errors
    bool operator==(const ControlDescription&) const = default;
};

struct FormDescription {
    std::string ClassName;
    std::string Name;
    std::string Caption;
    types::TRect ClientBounds;
    std::optional<types::TColor> Color;
    std::vector<ControlDescription> Controls;
    bool operator==(const FormDescription&) const = default;
};

// Formats an error about `where` (such as "Button1.OnClick") at `line` of the description.
inline std::string DescriptionErrorText(std::string_view sourceName, int line, std::string_view where,
                                        std::string_view what) {
    return rtl::Format("%s, line %s: %s: %s", {sourceName, std::to_string(line), where, what});
}

// Throws EDescriptionError on malformed text, unknown kinds or properties, bad values
// and missing required settings.
FormDescription ReadFormDescription(std::string_view text, std::string_view sourceName);

}  // namespace description
