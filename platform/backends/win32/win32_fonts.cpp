// Registering the carried faces and making a description's font as a GDI font.
#include "win32_fonts.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>
#include <string>

#include "win32_dpi.h"
#include "win32_text.h"

namespace gui::win32 {
namespace {

BYTE Quality(types::TFontQuality quality) {
    switch (quality) {
        case types::TFontQuality::Default: return DEFAULT_QUALITY;
        case types::TFontQuality::Draft: return DRAFT_QUALITY;
        case types::TFontQuality::Proof: return PROOF_QUALITY;
        case types::TFontQuality::NonAntialiased: return NONANTIALIASED_QUALITY;
        case types::TFontQuality::Antialiased: return ANTIALIASED_QUALITY;
        case types::TFontQuality::ClearType: return CLEARTYPE_QUALITY;
    }
    return DEFAULT_QUALITY;
}

BYTE Pitch(types::TFontPitch pitch) {
    switch (pitch) {
        case types::TFontPitch::Default: return DEFAULT_PITCH;
        case types::TFontPitch::Fixed: return FIXED_PITCH;
        case types::TFontPitch::Variable: return VARIABLE_PITCH;
    }
    return DEFAULT_PITCH;
}

void SetFace(LOGFONTW& font, const std::string& face) {
    const std::wstring wide = Widen(face);
    wcsncpy(font.lfFaceName, wide.c_str(), LF_FACESIZE - 1);
    font.lfFaceName[LF_FACESIZE - 1] = L'\0';
}

// Whether the system has a face of this name. Asking by name alone: CreateFont would quietly
// substitute another face for a missing one.
bool Installed(const std::string& face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    SetFace(query, face);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &query,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) -> int {
            *reinterpret_cast<bool*>(any) = true;
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// How wide a line of letters and digits is in `font`.
LONG SampleWidth(const LOGFONTW& font) {
    static constexpr wchar_t Sample[] = L"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    HFONT handle = CreateFontIndirectW(&font);
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, handle);
    SIZE size{};
    GetTextExtentPoint32W(dc, Sample, static_cast<int>(std::size(Sample) - 1), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(handle);
    return size.cx;
}

// The lfWidth that draws `font` at `stretch` percent of its own width, or as close below as
// whole pixels allow. lfWidth is an average character width in whole pixels, which each font
// engine turns into its own scale before rounding every letter's advance (Wine's and Windows'
// differ), so the width is measured rather than worked out: a text never grows wider than the
// stretch asks, and keeps clear of what was laid out next to it.
LONG StretchedWidth(LOGFONTW font, int stretch) {
    font.lfWidth = 0;
    const LONG target = MulDiv(SampleWidth(font), stretch, 100);
    // The widest that fits, by halving: widths grow with lfWidth, and 1 is the narrowest there is.
    LONG fits = 1;
    LONG tooWide = 4 * (std::abs(font.lfHeight) + 1);
    while (tooWide - fits > 1) {
        font.lfWidth = fits + (tooWide - fits) / 2;
        (SampleWidth(font) <= target ? fits : tooWide) = font.lfWidth;
    }
    return fits;
}

}  // namespace

PrivateFonts::PrivateFonts() {
    EnumResourceNamesW(
        GetModuleHandleW(nullptr), FontResourceType,
        [](HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR self) -> BOOL {
            HRSRC found = FindResourceW(module, name, type);
            HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
            void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
            DWORD count = 0;
            HANDLE handle = bytes != nullptr
                                ? AddFontMemResourceEx(bytes, SizeofResource(module, found), nullptr, &count)
                                : nullptr;
            if (handle != nullptr) reinterpret_cast<PrivateFonts*>(self)->handles_.push_back(handle);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(this));
}

PrivateFonts::~PrivateFonts() {
    for (HANDLE handle : handles_) RemoveFontMemResourceEx(handle);
}

LOGFONTW LogFontOf(const types::TFont& font, UINT dpi) {
    LOGFONTW result{};
    // The description's heights are pixels at 96 DPI, as all its figures are.
    result.lfHeight = Scaled(font.Height, dpi);
    result.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    result.lfItalic = font.Italic;
    result.lfCharSet = static_cast<BYTE>(font.CharSet);
    result.lfOutPrecision = OUT_DEFAULT_PRECIS;
    result.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    result.lfQuality = Quality(font.Quality);
    result.lfPitchAndFamily = Pitch(font.Pitch) | FF_DONTCARE;
    SetFace(result, font.Name);
    if (font.Fallback.empty() || Installed(font.Name)) return result;
    SetFace(result, font.Fallback);
    if (font.FallbackStretch != 100) result.lfWidth = StretchedWidth(result, font.FallbackStretch);
    return result;
}

}  // namespace gui::win32
