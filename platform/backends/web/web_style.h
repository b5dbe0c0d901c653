// The layer's colours and fonts written as CSS.
#pragma once

#include <string>

#include "types/graphics.h"

namespace gui::web {

std::string CssColor(const types::TColor& color);

// The theme's text colour that goes with a system colour as background (HighlightText on
// Highlight); empty for a fixed colour, whose text keeps the control's own.
std::string CssTextColorOn(const types::TColor& background);

// The CSS family of the narrowed web font that stands in for faces with `fallback` at `stretch` percent.
std::string WebFontFamily(const std::string& fallback, int stretch);

// A CSS `font` shorthand: the face first, then its narrowed fallback, then any face of that kind.
std::string CssFont(const types::TFont& font);

}  // namespace gui::web
