// Text colours that stay readable on a fixed background, whatever the desktop's theme.
#pragma once

#include "gui/graphics.h"

namespace gui {

// How far apart two colours are for reading, from 1 (the same) to 21 (black on white), by their
// relative luminance as accessibility guidelines measure it.
double ContrastRatio(const TRgb& first, const TRgb& second);

// Black or white, whichever reads better on `background`.
TRgb ReadableTextColor(const TRgb& background);

}  // namespace gui
