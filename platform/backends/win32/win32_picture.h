// A picture decoded into a GDI bitmap at the window's DPI, through the Windows Imaging Component.
#pragma once

#include "win32_api.h"

#include <span>

namespace gui::win32 {

class Picture {
public:
    // `jpeg` at its natural size and, where the program carries one, `doubleSize`: the same drawing
    // rendered at twice the size, which the picture is made from above 96 DPI. The bytes must
    // outlive the picture, as the program's own resources do.
    Picture(std::span<const unsigned char> jpeg, std::span<const unsigned char> doubleSize);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Makes the bitmap for `dpi`: as many pixels as the natural size scaled to it. An undecodable
    // picture leaves none; the image then shows nothing.
    void Render(UINT dpi);
    // Draws the bitmap from (left, top) of `clip`, clipped to it.
    void Draw(HDC dc, const RECT& clip) const;

private:
    std::span<const unsigned char> jpeg_;
    std::span<const unsigned char> doubleSize_;
    HBITMAP bitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gui::win32
