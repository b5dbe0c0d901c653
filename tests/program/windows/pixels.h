// Pictures as rows of pixels, for comparing what a window shows with what it should: from the
// screen, and from JPEG bytes decoded as Windows decodes them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace driver {

struct Pixels {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Data;  // 0x00RRGGBB, row by row from the top

    std::uint32_t At(int x, int y) const { return Data[static_cast<std::size_t>(y) * Width + x]; }
};

// What the screen shows of `window` now, in physical pixels.
Pixels Capture(HWND window);

// How a picture is made another size: by linear interpolation, as a picture is enlarged, or by
// Fant's averaging, as one is reduced.
enum class Resampling { Linear, Fant };

// JPEG bytes decoded by the Windows Imaging Component, made `width` × `height` where that is
// another size; nothing where they cannot be decoded.
std::optional<Pixels> DecodeJpeg(std::string_view jpeg, int width, int height, Resampling resampling);

// The mean difference of the colour channels, 0 to 255, over the `width` × `height` top left of both.
double MeanDifference(const Pixels& a, const Pixels& b, int width, int height);

}  // namespace driver
