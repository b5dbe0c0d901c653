// Fonts: the faces the executable carries, and a description's font as GDI gets it.
#pragma once

#include "win32_api.h"

#include <vector>

#include "types/graphics.h"

namespace gui::win32 {

// The executable's resources of this type are font files (TrueType or OpenType).
inline constexpr const wchar_t* FontResourceType = L"FONTFILE";

// Makes the executable's font files usable by this process alone, from the constructor to the
// destructor; nothing is installed on the system.
class PrivateFonts {
public:
    PrivateFonts();
    ~PrivateFonts();
    PrivateFonts(const PrivateFonts&) = delete;
    PrivateFonts& operator=(const PrivateFonts&) = delete;

private:
    std::vector<HANDLE> handles_;
};

// The font to create for `font` at `dpi`: its own face wherever that is installed, else its
// fallback face, narrowed or widened to the fallback's stretch.
LOGFONTW LogFontOf(const types::TFont& font, UINT dpi);

}  // namespace gui::win32
