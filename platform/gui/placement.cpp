// Placing a window by the least move that keeps it on the screen's work area.
#include "gui/placement.h"

#include <algorithm>

namespace gui {
namespace {

// The start of a span of `length` at `start`, kept within the span of `areaLength` at `areaStart`.
int Fit(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength) return areaStart;
    return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

types::TRect PlaceOnScreen(const types::TRect& window, const types::TRect& available) {
    // A screen that reports no area says nothing about where the window belongs.
    if (available.Width <= 0 || available.Height <= 0) return window;
    return {Fit(window.Left, window.Width, available.Left, available.Width),
            Fit(window.Top, window.Height, available.Top, available.Height), window.Width, window.Height};
}

}  // namespace gui
