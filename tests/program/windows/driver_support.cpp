// The support of the black-box checks: see driver_support.h.
#include "driver_support.h"

#include <cstdio>

#include "win32_text.h"

namespace driver {

using gui::win32::Narrow;

// Puts the text in quotes and spells out only CR and LF, so a two-line text stays on one line of
// output; all other characters pass unchanged.
std::wstring Shown(std::wstring_view text) {
    std::wstring shown = L"\"";
    for (const wchar_t c : text) {
        if (c == L'\r')
            shown += L"\\r";
        else if (c == L'\n')
            shown += L"\\n";
        else
            shown += c;
    }
    return shown + L"\"";
}

// Counts and prints but never stops the run, so a caller that needs a handle must test it itself
// after a failed check. The detail is printed only on failure.
void Check(bool ok, const std::wstring& what, const std::wstring& detail) {
    (ok ? passed : failed)++;
    std::string line = (ok ? "ok     " : "FAILED ") + Narrow(what);
    if (!ok && !detail.empty()) line += " -- " + Narrow(detail);
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void CheckText(const std::wstring& actual, const std::wstring& expected, const std::wstring& what) {
    Check(actual == expected, what + L" is " + Shown(expected), L"got " + Shown(actual));
}

void CheckNumber(long actual, long expected, const std::wstring& what) {
    Check(actual == expected, what + L" is " + std::to_wstring(expected), L"got " + std::to_wstring(actual));
}

// The condition is tested before the clock, so even a timeout of 0 tests it once. The clock is
// read only between tests: a condition that blocks, as TextOf can, may stretch the wait beyond
// `timeoutMs`.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) {
    const ULONGLONG end = GetTickCount64() + timeoutMs;
    while (!condition()) {
        if (GetTickCount64() > end) return false;
        // Wakes for a new message or after 20 ms, because a change in another process need not
        // send this thread anything.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    return true;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// Sends the messages itself because GetWindowTextW does not read a control's text in another
// process; the timeout keeps a hung program from blocking the checks.
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, WaitMs, &length)) return L"<no answer>";
    // WM_GETTEXT counts the terminating null in the buffer size but not in its result: "KG" needs
    // 3 characters and reports 2, so the resize below drops the null.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_NORMAL, WaitMs,
                        &copied);
    text.resize(copied);
    return text;
}

void SetText(HWND window, const std::wstring& text) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_NORMAL, WaitMs, &result);
}

RECT RectIn(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Takes the rectangle as two points and turns screen coordinates into the parent's client
    // coordinates, which MainWindow::Find compares with the scaled design positions.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    // GetFocus would see only the calling thread's queue, so the window's own thread is asked.
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) ? info.hwndFocus : nullptr;
}

HWND TopWindowOf(DWORD process, const wchar_t* className, const wchar_t* title) {
    struct Search {
        DWORD Process;
        const wchar_t* ClassName;
        const wchar_t* Title;
        HWND Found;
    } search{process, className, title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // TRUE goes on to the next window, FALSE ends the search. Owner and visibility come
            // first, which spares other processes' windows the text query, a wait of up to WaitMs.
            if (owner != s.Process || !IsWindowVisible(window)) return TRUE;
            if (s.ClassName != nullptr && ClassOf(window) != s.ClassName) return TRUE;
            if (s.Title != nullptr && TextOf(window) != s.Title) return TRUE;
            s.Found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND WaitTopWindow(DWORD process, const wchar_t* className, const wchar_t* title) {
    HWND found = nullptr;
    WaitFor([&] { return (found = TopWindowOf(process, className, title)) != nullptr; });
    return found;
}

// A process that does not end gives one failed check, with no exit code compared.
void CheckExit(const Program& program, DWORD expected, const std::wstring& what) {
    const std::optional<DWORD> code = program.WaitExit();
    Check(code.has_value(), what + L": the process ends");
    if (code) CheckNumber(static_cast<long>(*code), static_cast<long>(expected), what + L": exit code");
}

bool Installed(const wchar_t* face) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &query,
        [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM any) -> int {
            // The callback runs only if the face exists; the comma expression sets the flag and
            // returns 0, which ends the enumeration at the first match.
            return *reinterpret_cast<bool*>(any) = true, 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// If the program did not start, the empty MainWindow fails the second check at once, without
// waiting for a window.
MainWindow StartMainWindow(const Program& program, const std::wstring& what, UINT dpi) {
    Check(program.Started(), what + L": project1.exe starts");
    const MainWindow window = program.Started() ? MainWindow::Of(program, dpi) : MainWindow{};
    Check(window.Complete(),
          what + L": the window Form1 and its input box, button, picture and result label are found");
    return window;
}

// #32770 is the system's class for dialog boxes, so any visible dialog of the process matches;
// null if none appears within WaitMs.
HWND AwaitMessageBox(const Program& program) { return WaitTopWindow(program.Id(), L"#32770"); }

}  // namespace driver
