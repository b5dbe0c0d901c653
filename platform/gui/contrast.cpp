// Contrast ratios as the accessibility guidelines define them, and the readable text colour they pick.
#include "gui/contrast.h"

#include <algorithm>
#include <cmath>

namespace gui {
namespace {

// One sRGB channel, linearised.
double Linear(std::uint8_t channel) {
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const types::TRgb& colour) {
    return 0.2126 * Linear(colour.Red) + 0.7152 * Linear(colour.Green) + 0.0722 * Linear(colour.Blue);
}

}  // namespace

double ContrastRatio(const types::TRgb& first, const types::TRgb& second) {
    const double a = Luminance(first);
    const double b = Luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

types::TRgb ReadableTextColor(const types::TRgb& background) {
    constexpr types::TRgb black{0, 0, 0};
    constexpr types::TRgb white{255, 255, 255};
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

}  // namespace gui
