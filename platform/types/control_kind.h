// The kinds of control a window is built of, one row each: what a window description calls it, what
// it may set there, and how the kind behaves wherever it is shown. The description reader, the layer
// and every backend share this list; a new kind is a row here plus its control, and the compiler
// points at every switch over the kinds (how each window system makes one).
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace types {

enum class ControlKind { Label, Edit, Button, Image };

struct ControlKindRow {
    ControlKind Kind;
    std::string_view ClassName;  // what a window description calls it, as the layer's class is called
    // What a description may set on it besides the properties every control has (CommonProperties).
    std::span<const std::string_view> Properties;
    // Which of them holds its text ("Caption" or "Text"); none: it shows no text.
    std::string_view TextProperty;
    bool SizesToText;  // as wide and high as its text, which may change: the description says where it starts
    bool OnFormColor;  // its text is drawn straight on the form's colour, with no background of its own

    // Tab stops on it and keys go to it: the kinds a description can give a place in the tab order.
    constexpr bool TakesFocus() const {
        return std::find(Properties.begin(), Properties.end(), "TabOrder") != Properties.end();
    }
};

inline constexpr std::array<std::string_view, 6> CommonProperties = {"Kind", "Name", "Left", "Top", "Width", "Height"};

namespace kind_properties {
inline constexpr std::array<std::string_view, 4> Label = {"Caption", "Font", "KeepRightOf", "Announce"};
inline constexpr std::array<std::string_view, 5> Edit = {"Text", "Font", "TabOrder", "LabelledBy", "DescribedBy"};
inline constexpr std::array<std::string_view, 5> Button = {"Caption", "Font", "Color", "TabOrder", "OnClick"};
inline constexpr std::array<std::string_view, 1> Image = {"Picture"};
}  // namespace kind_properties

inline constexpr std::array<ControlKindRow, 4> ControlKinds = {{
    //                                                          sizes  form colour
    {ControlKind::Label, "TLabel", kind_properties::Label, "Caption", true, true},
    {ControlKind::Edit, "TEdit", kind_properties::Edit, "Text", false, false},
    {ControlKind::Button, "TButton", kind_properties::Button, "Caption", false, false},
    {ControlKind::Image, "TImage", kind_properties::Image, {}, false, false},
}};

constexpr const ControlKindRow& RowOf(ControlKind kind) {
    for (const ControlKindRow& row : ControlKinds)
        if (row.Kind == kind) return row;
    return ControlKinds.front();  // not reached: every kind has its row
}

constexpr std::string_view ClassNameOf(ControlKind kind) { return RowOf(kind).ClassName; }

}  // namespace types
