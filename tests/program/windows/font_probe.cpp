// Loaded into the program under test by a window hook: reads a control's font from inside the
// process that owns it, since a font handle means nothing to another process (and Wine does not
// even pass WM_GETFONT's answer across processes), and measures with it there, where the fonts
// the program registered for itself alone exist. The driver sends the registered message
// MessageName to a control and reads a Report from the shared mapping MappingName.
#include <windows.h>

#include <string>

#include "font_probe.h"

namespace {

struct Measured {
    LONG AverageCharWidth = 0;
    SIZE Extent{};
};

Measured Measure(HDC dc, const LOGFONTW& font, const std::wstring& text) {
    HFONT handle = CreateFontIndirectW(&font);
    HGDIOBJ previous = SelectObject(dc, handle);
    Measured measured;
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    measured.AverageCharWidth = metrics.tmAveCharWidth;
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &measured.Extent);
    measured.Extent.cy = metrics.tmHeight;
    SelectObject(dc, previous);
    DeleteObject(handle);
    return measured;
}

font_probe::Report ReportOn(HWND control) {
    font_probe::Report report{};
    auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    if (handle == nullptr || GetObjectW(handle, sizeof(report.Font), &report.Font) == 0) return report;
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));

    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, handle);
    GetTextFaceW(dc, LF_FACESIZE, report.Face);
    const std::wstring sample = L"abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789";
    report.TextExtent = Measure(dc, report.Font, text).Extent;
    ABC last{};
    if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &last) && last.abcC < 0)
        report.Overhang = -last.abcC;
    report.SpaceWidth = Measure(dc, report.Font, L" ").Extent.cx;
    report.SampleWidth = Measure(dc, report.Font, sample).Extent.cx;
    LOGFONTW natural = report.Font;
    natural.lfWidth = 0;
    const Measured designed = Measure(dc, natural, sample);
    report.NaturalAverageCharWidth = designed.AverageCharWidth;
    report.NaturalSampleWidth = designed.Extent.cx;
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return report;
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK FontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(font_probe::MessageName);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == probe) {
        if (HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, font_probe::MappingName)) {
            if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(font_probe::Report))) {
                const font_probe::Report report = ReportOn(message->hwnd);
                CopyMemory(view, &report, sizeof(report));
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
