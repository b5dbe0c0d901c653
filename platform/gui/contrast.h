// Text colours that stay readable on a fixed background, whatever the desktop's theme.
#pragma once

#include "types/graphics.h"

namespace gui {

// How far apart two colours are for reading, from 1 (the same) to 21 (black on white), by their
// relative luminance as accessibility guidelines measure it.
double ContrastRatio(const types::TRgb& first, const types::TRgb& second);

// Black or white, whichever reads better on `background`.
types::TRgb ReadableTextColor(const types::TRgb& background);

}  // namespace gui
