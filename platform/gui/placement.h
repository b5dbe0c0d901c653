// Where a window goes on a screen that may be too small for it.
#pragma once

#include "types/graphics.h"

namespace gui {

// The place for `window`, its frame included, within the screen's `available` area: where it is
// when it fits; otherwise moved by the least amount that makes it fit. Along a side where it is
// longer than the area it starts where the area starts, so that its title bar and top-left corner
// stay on screen and as much of it as can be is shown. Only the position changes, never the size.
types::TRect PlaceOnScreen(const types::TRect& window, const types::TRect& available);

}  // namespace gui
