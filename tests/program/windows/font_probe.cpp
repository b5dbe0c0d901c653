// Loaded into the program under test by a window hook, to work from inside the process that owns
// the window. It reads a control's font and DPI there, since a font handle means nothing to another
// process (and Wine does not even pass WM_GETFONT's answer across processes), and measures with it
// there, where the fonts the program registered for itself alone exist: the driver sends the
// registered message MessageName to a control and reads a Report from the shared mapping
// MappingName. It also moves a window to another DPI there (DpiChangeMessageName).
#include <windows.h>
#include <windowsx.h>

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
    report.Dpi = GetDpiForWindow(control);
    report.Awareness = GetAwarenessFromDpiAwarenessContext(GetWindowDpiAwarenessContext(control));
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

// Hands `window` WM_DPICHANGED for `dpi`, suggesting a client area of `client`'s size with the
// frame at the top left corner of its monitor's work area, as Windows suggests a place on the
// monitor the window moved to.
void ChangeDpi(HWND window, UINT dpi, SIZE client) {
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    RECT suggested{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&suggested, style, FALSE, exStyle, dpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    OffsetRect(&suggested, monitor.rcWork.left - suggested.left, monitor.rcWork.top - suggested.top);
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK FontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(font_probe::MessageName);
    static const UINT dpiChange = RegisterWindowMessageW(font_probe::DpiChangeMessageName);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == dpiChange)
        ChangeDpi(message->hwnd, static_cast<UINT>(message->wParam),
                  {GET_X_LPARAM(message->lParam), GET_Y_LPARAM(message->lParam)});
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
