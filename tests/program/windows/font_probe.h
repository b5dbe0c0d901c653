// What the driver and the font probe it injects agree on.
#pragma once

#include <windows.h>

namespace font_probe {

inline constexpr const wchar_t* MessageName = L"Kuchtiklo.Tests.FontProbe";
// Sent to a top-level window with a DPI as wParam and a client area's size as lParam
// (MAKELPARAM(width, height)): the probe hands the window WM_DPICHANGED as Windows does when the
// window moves to a monitor of that DPI, with a rectangle of that client area's size. The rectangle must lie in the
// window's own process, which a message sent from another does not carry.
inline constexpr const wchar_t* DpiChangeMessageName = L"Kuchtiklo.Tests.ChangeDpi";
inline constexpr const wchar_t* MappingName = L"Local\\Kuchtiklo.Tests.FontProbe";
inline constexpr const char* HookName = "FontProbeHook";

// A control's font as the program has it; all zero when the control has none.
struct Report {
    LOGFONTW Font;                 // as the program created it
    wchar_t Face[LF_FACESIZE];     // the face GDI draws with, which is another one where Font's is missing
    LONG NaturalAverageCharWidth;  // of the same face and height at its designed width (lfWidth 0)
    LONG SampleWidth;              // of the letters and digits, in the font as created
    LONG NaturalSampleWidth;       // the same at the face's designed width
    SIZE TextExtent;               // the control's text: advance width and cell height
    LONG Overhang;                 // how far the ink of the text's last letter reaches past its advance
    LONG SpaceWidth;
    UINT Dpi;       // the control's DPI as Windows has it
    int Awareness;  // the control's DPI_AWARENESS: 0 unaware and stretched by Windows, 1 system, 2 per monitor
};

}  // namespace font_probe
