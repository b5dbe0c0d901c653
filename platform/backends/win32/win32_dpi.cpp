// The display scale, through whichever of Windows' DPI functions this Windows has: the newest
// are looked up at run time, so that the program still starts on Windows 7, which lacks them.
#include "win32_dpi.h"

namespace gui::win32 {
namespace {

// The function `name` of `module` as type `Function`, or null where this Windows lacks it.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
    HMODULE handle = GetModuleHandleW(module);
    if (handle == nullptr) handle = LoadLibraryExW(module, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    return handle == nullptr ? nullptr
                             : reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

using SetContext = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
using SetAwareness = HRESULT(WINAPI*)(int);
using DpiForWindow = UINT(WINAPI*)(HWND);
using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

constexpr int ProcessPerMonitorDpiAware = 2;  // PROCESS_PER_MONITOR_DPI_AWARE of shellscalingapi.h

}  // namespace

void BecomeDpiAware() {
    // Each way is tried from the newest down; a refusal as "already set" (by a manifest, or by the
    // system, as Wine does) ends the search, since it keeps whatever awareness was set.
    if (const auto set = Lookup<SetContext>(L"user32.dll", "SetProcessDpiAwarenessContext")) {
        // Windows 10 1703 and later: the frame, the menus and the message boxes scale as well.
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
        if (GetLastError() == ERROR_ACCESS_DENIED) return;
        // Windows 10 1607, and Wine 8, know no second version.
        if (set(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) || GetLastError() == ERROR_ACCESS_DENIED) return;
    }
    // Windows 8.1.
    if (const auto set = Lookup<SetAwareness>(L"shcore.dll", "SetProcessDpiAwareness")) {
        const HRESULT result = set(ProcessPerMonitorDpiAware);
        if (SUCCEEDED(result) || result == E_ACCESSDENIED) return;
    }
    // Windows Vista and 7: one DPI for every monitor, the one the user logged on with.
    SetProcessDPIAware();
}

UINT DpiOf(HWND window) {
    static const auto forWindow = Lookup<DpiForWindow>(L"user32.dll", "GetDpiForWindow");
    if (window != nullptr && forWindow != nullptr) {
        if (const UINT dpi = forWindow(window)) return dpi;
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : DesignDpi;
}

RECT FrameAround(const RECT& client, DWORD style, DWORD exStyle, UINT dpi) {
    static const auto adjust = Lookup<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
    RECT frame = client;
    if (adjust == nullptr || !adjust(&frame, style, FALSE, exStyle, dpi)) {
        frame = client;
        AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    }
    return frame;
}

}  // namespace gui::win32
