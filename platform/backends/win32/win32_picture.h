// JPEG bytes decoded into a GDI bitmap, through the Windows Imaging Component.
#pragma once

#include "win32_api.h"

#include <span>

namespace gui::win32 {

class Picture {
public:
    Picture() = default;
    // An undecodable picture leaves this empty; the image then shows nothing.
    explicit Picture(std::span<const unsigned char> jpeg);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Draws at natural size from (left, top), clipped to `clip`.
    void Draw(HDC dc, const RECT& clip) const;

private:
    HBITMAP bitmap_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace gui::win32
