// Checks project1.exe at the display scale Wine is set to (LogPixels): that the program is aware of
// the DPI rather than stretched, that its window, controls and fonts are the description's figures
// scaled, that its picture is drawn at the scale rather than enlarged, and that a move to a monitor
// of another scale (a WM_DPICHANGED, which Wine never sends itself) lays it out anew, what was typed
// and shown kept.
//
//   scale_check PROGRAM.exe FONT_PROBE.dll DPI
//
// DPI is the display's; the window then moves to 120 DPI from 96, to 96 from any other. Prints one
// line per check and closes with "N passed, M failed".
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>

#include "driver_support.h"
#include "layout_check.h"
#include "pixels.h"
#include "resource_file.h"
#include "win32_text.h"

namespace driver {
namespace {

using gui::win32::Widen;

constexpr std::uint32_t FormColour = 0xC0DCC0;  // the window's money green, as the description gives it
constexpr int PictureWidth = 276;               // the picture's natural size at 96 DPI
constexpr int PictureHeight = 183;

std::wstring Number(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.2f", value);
    return text;
}

// The picture in its box: at its natural size scaled, clipped at the box's right edge, the form's
// colour below it; at 96 DPI the very JPEG the program carries; above, its rendering at twice the
// size made that size, not the natural one enlarged.
void CheckPicture(const MainWindow& window, const std::wstring& programPath, UINT dpi, const std::wstring& what) {
    const Pixels shown = Capture(window.Image);
    const int width = std::min(Scaled(PictureWidth, dpi), shown.Width);
    const int height = Scaled(PictureHeight, dpi);
    Check(shown.Height > height, what + L"the box is taller than the picture at the scale",
          std::to_wstring(shown.Height) + L" against " + std::to_wstring(height));
    if (shown.Height <= height) return;
    bool below = true;
    for (int y = height; y < shown.Height; ++y)
        for (int x = 0; x < shown.Width; ++x) below = below && shown.At(x, y) == FormColour;
    Check(below,
          what + L"below the picture's " + std::to_wstring(height) + L" rows, the box shows the window's colour");
    bool lastRow = false;
    for (int x = 0; x < width; ++x) lastRow = lastRow || shown.At(x, height - 1) != FormColour;
    Check(lastRow, what + L"the picture reaches down to its row " + std::to_wstring(height));

    const resource_file::Reader file(programPath);
    const std::string_view natural = file.Bytes(L"MEAT.JPG", RT_RCDATA);
    if (dpi == USER_DEFAULT_SCREEN_DPI) {
        const std::optional<Pixels> jpeg = DecodeJpeg(natural, PictureWidth, PictureHeight, Resampling::Linear);
        Check(jpeg && MeanDifference(shown, *jpeg, width, height) == 0.0,
              what + L"the picture is the JPEG the program carries, pixel for pixel");
        return;
    }
    const int scaledWidth = Scaled(PictureWidth, dpi);
    const std::optional<Pixels> reduced =
        DecodeJpeg(file.Bytes(L"MEAT@2X.JPG", RT_RCDATA), scaledWidth, height, Resampling::Fant);
    const std::optional<Pixels> enlarged = DecodeJpeg(natural, scaledWidth, height, Resampling::Linear);
    Check(reduced && enlarged, what + L"the program carries the picture and its rendering at twice the size");
    if (!reduced || !enlarged) return;
    const double sharp = MeanDifference(shown, *reduced, width, height);
    const double blurred = MeanDifference(shown, *enlarged, width, height);
    Check(sharp * 2 < blurred,
          what +
              L"the picture is its rendering at twice the size made the scale's, not the JPEG enlarged "
              L"(differences from each)",
          Number(sharp) + L" against the enlarged JPEG's " + Number(blurred));
    std::printf(
        "note   %ls picture: differs from the larger rendering made its size by %.2f, from the JPEG "
        "enlarged by %.2f\n",
        what.c_str(), sharp, blurred);
}

// Whether the program draws at `dpi` itself: as a window aware of every monitor's scale, where one
// unaware would be drawn at 96 DPI and stretched by the system.
void CheckAwareness(HWND form, const FontProbe& probe, UINT dpi) {
    const font_probe::Report report = probe.ReportOn(form);
    CheckNumber(report.Awareness, 2, L"awareness: the window is aware of each monitor's DPI (DPI_AWARENESS)");
    CheckNumber(static_cast<long>(report.Dpi), static_cast<long>(dpi),
                L"awareness: the window is drawn at the display's DPI");
}

// The client area at the description's place scaled, or, where the window would not fit there,
// wholly on the screen's work area.
void CheckPlace(const MainWindow& window, UINT dpi) {
    POINT origin{0, 0};
    ClientToScreen(window.Form, &origin);
    RECT frame{};
    GetWindowRect(window.Form, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window.Form, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& area = monitor.rcWork;
    const long width = frame.right - frame.left;
    const long height = frame.bottom - frame.top;
    const long left = Scaled(432, dpi) - (origin.x - frame.left);
    const long top = Scaled(119, dpi) - (origin.y - frame.top);
    if (left + width <= area.right && top + height <= area.bottom) {
        CheckNumber(origin.x, Scaled(432, dpi), L"window: client area left on screen");
        CheckNumber(origin.y, Scaled(119, dpi), L"window: client area top on screen");
    } else {
        Check(frame.left >= area.left && frame.top >= area.top && frame.right <= area.right &&
                  frame.bottom <= area.bottom,
              L"window: too large for its designed place, it lies wholly on the screen's work area");
    }
}

void CheckMove(const MainWindow& window, const FontProbe& probe, const std::wstring& programPath, UINT dpi) {
    window.Calculate(L"1000000");
    CheckText(window.AwaitResult(L"750000"), L"750000", L"before the move: 1000000 kg gives");
    // 120 DPI from 96 keeps the window within the screen that 96 DPI is checked on.
    const UINT moved = dpi == USER_DEFAULT_SCREEN_DPI ? 120 : USER_DEFAULT_SCREEN_DPI;
    const std::wstring what = L"moved to " + std::to_wstring(moved) + L" DPI: ";
    Check(probe.ChangeDpi(window.Form, moved, {Scaled(762, moved), Scaled(744, moved)}),
          what + L"the window takes WM_DPICHANGED");
    RECT frame{};
    GetWindowRect(window.Form, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window.Form, MONITOR_DEFAULTTONEAREST), &monitor);
    Check(frame.left == monitor.rcWork.left && frame.top == monitor.rcWork.top,
          what + L"the window takes the suggested place");
    CheckLayout(window, probe, programPath, moved, what, {L"1000000", L"750000"});
    CheckUnitPlace(window, probe, moved, what + L"750000");
    CheckPicture(window, programPath, moved, what);
}

}  // namespace
}  // namespace driver

using namespace driver;

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: scale_check PROGRAM.exe FONT_PROBE.dll DPI\n");
        return 2;
    }
    // Aware itself, the check sees the screen's own pixels, where Windows would stretch an unaware one.
    if (!SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
        SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE);
    const std::wstring program = argv[1];
    const auto dpi = static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10));
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    try {
        Program started(program, false);
        // Found at the scaled places only when it is aware; told first, since a stretched window
        // has its controls elsewhere.
        HWND form = started.Started() ? WaitTopWindow(started.Id(), nullptr, L"Form1") : nullptr;
        const FontProbe probe(argv[2], form);
        Check(form != nullptr && probe.Ready(), L"the window is there, and the probe hooked into project1.exe");
        if (form != nullptr) CheckAwareness(form, probe, dpi);
        const MainWindow window = StartMainWindow(started, L"at " + std::wstring(argv[3]) + L" DPI", dpi);
        if (window.Complete()) {
            CheckPlace(window, dpi);
            CheckLayout(window, probe, program, dpi, L"");
            CheckPicture(window, program, dpi, L"");
            CheckMove(window, probe, program, dpi);
        }
    } catch (const std::exception& error) {
        Check(false, L"the checks go on to the end", Widen(error.what()));
    }
    CoUninitialize();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
