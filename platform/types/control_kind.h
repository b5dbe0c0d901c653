// The kinds of control a window is built of, one row each: what a window description calls it and
// what it may set there. The description reader, the layer and every backend share this list; a new
// kind is a row here plus its control, and the compiler points at every switch over the kinds.
#pragma once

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
};

inline constexpr std::array<std::string_view, 6> CommonProperties = {"Kind", "Name", "Left", "Top", "Width", "Height"};

namespace kind_properties {
inline constexpr std::array<std::string_view, 4> Label = {"Caption", "Font", "KeepRightOf", "Announce"};
inline constexpr std::array<std::string_view, 5> Edit = {"Text", "Font", "TabOrder", "LabelledBy", "DescribedBy"};
inline constexpr std::array<std::string_view, 5> Button = {"Caption", "Font", "Color", "TabOrder", "OnClick"};
inline constexpr std::array<std::string_view, 1> Image = {"Picture"};
}  // namespace kind_properties

inline constexpr std::array<ControlKindRow, 4> ControlKinds = {{
    {ControlKind::Label, "TLabel", kind_properties::Label, "Caption"},
    {ControlKind::Edit, "TEdit", kind_properties::Edit, "Text"},
    {ControlKind::Button, "TButton", kind_properties::Button, "Caption"},
    {ControlKind::Image, "TImage", kind_properties::Image, {}},
}};

constexpr const ControlKindRow& RowOf(ControlKind kind) {
    for (const ControlKindRow& row : ControlKinds)
        if (row.Kind == kind) return row;
    return ControlKinds.front();  // not reached: every kind has its row
}

constexpr std::string_view ClassNameOf(ControlKind kind) { return RowOf(kind).ClassName; }

}  // namespace types
