// The display scale: the process's awareness of it, a window's DPI, and design pixels at that DPI.
#pragma once

#include "win32_api.h"

#include "types/graphics.h"

namespace gui::win32 {

// The pixels per inch the description's figures are made for.
inline constexpr UINT DesignDpi = USER_DEFAULT_SCREEN_DPI;

// Asks Windows to leave the scaling to the program, per monitor where it can: called before any
// window exists, since a window keeps the awareness it was made with.
void BecomeDpiAware();

// The DPI `window` is drawn at; before any window, the system's.
UINT DpiOf(HWND window);

// `designed` pixels at 96 DPI, as many at `dpi`.
inline int Scaled(int designed, UINT dpi) { return MulDiv(designed, static_cast<int>(dpi), DesignDpi); }

// A control's place and size, given at 96 DPI, at `dpi`.
inline types::TRect Scaled(const types::TRect& designed, UINT dpi) {
    return {Scaled(designed.Left, dpi), Scaled(designed.Top, dpi), Scaled(designed.Width, dpi),
            Scaled(designed.Height, dpi)};
}

// `pixels` at `dpi` as design pixels, rounded up, so that a width measured there still fits once scaled back.
inline int Unscaled(int pixels, UINT dpi) {
    return static_cast<int>((static_cast<long long>(pixels) * DesignDpi + dpi - 1) / dpi);
}

// The window's outer rectangle around `client`, with the frame's thickness at `dpi`.
RECT FrameAround(const RECT& client, DWORD style, DWORD exStyle, UINT dpi);

}  // namespace gui::win32
