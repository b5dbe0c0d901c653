// Loaded into the program under test by a window hook: reads a control's font from inside the
// process that owns it, since a font handle means nothing to another process (and Wine does not
// even pass WM_GETFONT's answer across processes). The driver sends the registered message
// ProbeMessageName to a control and reads the LOGFONTW from the shared mapping ProbeMappingName.
#include <windows.h>

#include "font_probe.h"

extern "C" __declspec(dllexport) LRESULT CALLBACK FontProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probe = RegisterWindowMessageW(font_probe::MessageName);
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == probe) {
        if (HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, font_probe::MappingName)) {
            if (void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(LOGFONTW))) {
                LOGFONTW font{};
                if (auto handle = reinterpret_cast<HFONT>(SendMessageW(message->hwnd, WM_GETFONT, 0, 0)))
                    GetObjectW(handle, sizeof(font), &font);
                CopyMemory(view, &font, sizeof(font));
                UnmapViewOfFile(view);
            }
            CloseHandle(mapping);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
