// The kinds of control a window is built of: the one list that the description reader, the layer
// and every backend share. A new kind starts here; the compiler then points at every switch over it.
#pragma once

#include <array>
#include <string_view>

namespace types {

enum class ControlKind { Label, Edit, Button, Image };

struct ControlKindName {
    ControlKind Kind;
    std::string_view ClassName;  // what a window description calls it, as the layer's class is called
};

inline constexpr std::array<ControlKindName, 4> ControlKinds = {{
    {ControlKind::Label, "TLabel"},
    {ControlKind::Edit, "TEdit"},
    {ControlKind::Button, "TButton"},
    {ControlKind::Image, "TImage"},
}};

constexpr std::string_view ClassNameOf(ControlKind kind) {
    for (const ControlKindName& known : ControlKinds)
        if (known.Kind == kind) return known.ClassName;
    return {};
}

}  // namespace types
