// What the black-box checks of project1.exe stand on: counting and printing checks, starting a
// program, finding its windows and reading their texts, and reading a control's font from inside it.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "font_probe.h"

namespace driver {

constexpr DWORD WaitMs = 20000;  // how long any one awaited change may take
constexpr int AutoSize = -1;     // a label sized to its text

// `designed` pixels at 96 DPI, as many at `dpi`, rounded as Windows' MulDiv rounds.
inline int Scaled(int designed, UINT dpi) { return MulDiv(designed, static_cast<int>(dpi), USER_DEFAULT_SCREEN_DPI); }

// The checks' tally, printed at the end as "N passed, M failed".
inline int passed = 0;
inline int failed = 0;

// Shows control characters, so that a difference in line breaks is visible.
std::wstring Shown(std::wstring_view text);

void Check(bool ok, const std::wstring& what, const std::wstring& detail = {});

void CheckText(const std::wstring& actual, const std::wstring& expected, const std::wstring& what);

void CheckNumber(long actual, long expected, const std::wstring& what);

// Waits while dispatching this thread's messages, which carry the window events it listens to.
bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs = WaitMs);

std::wstring ClassOf(HWND window);

std::wstring TextOf(HWND window);

void SetText(HWND window, const std::wstring& text);

RECT RectIn(HWND window, HWND parent);

HWND FocusOf(HWND window);

// The visible top-level window of `process` with class `className` (any if null) and, if given, `title`.
HWND TopWindowOf(DWORD process, const wchar_t* className, const wchar_t* title = nullptr);

HWND WaitTopWindow(DWORD process, const wchar_t* className, const wchar_t* title = nullptr);

// A started program; one still running when its checks end is killed.
class Program {
public:
    Program(const std::wstring& path, bool captureErrors) {
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        if (captureErrors) {
            SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
            CreatePipe(&errorsRead_, &errorsWrite_, &inherit, 1 << 16);
            SetHandleInformation(errorsRead_, HANDLE_FLAG_INHERIT, 0);
            startup.dwFlags = STARTF_USESTDHANDLES;
            startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
            startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
            startup.hStdError = errorsWrite_;
        }
        std::wstring commandLine = L"\"" + path + L"\"";
        started_ = CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, captureErrors, 0, nullptr,
                                  nullptr, &startup, &info_);
        if (errorsWrite_ != nullptr) CloseHandle(errorsWrite_);
        if (started_) WaitForInputIdle(info_.hProcess, WaitMs);
    }
    ~Program() {
        if (!started_) return;
        if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(info_.hProcess, 99);
            WaitForSingleObject(info_.hProcess, WaitMs);
        }
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
        if (errorsRead_ != nullptr) CloseHandle(errorsRead_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Started() const { return started_ != FALSE; }
    DWORD Id() const { return info_.dwProcessId; }
    bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

    // The exit code, or nothing while the process still runs after the wait.
    std::optional<DWORD> WaitExit() const {
        if (WaitForSingleObject(info_.hProcess, WaitMs) != WAIT_OBJECT_0) return std::nullopt;
        DWORD code = 0;
        GetExitCodeProcess(info_.hProcess, &code);
        return code;
    }

    // All the program wrote to stderr; call once it has ended.
    std::string Errors() const {
        std::string text;
        char buffer[4096];
        DWORD read = 0;
        while (errorsRead_ != nullptr && ReadFile(errorsRead_, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            text.append(buffer, read);
        return text;
    }

private:
    PROCESS_INFORMATION info_{};
    BOOL started_ = FALSE;
    HANDLE errorsRead_ = nullptr;
    HANDLE errorsWrite_ = nullptr;
};

void CheckExit(const Program& program, DWORD expected, const std::wstring& what);

// Reads and measures a control's font from inside the program, through font_probe.dll.
class FontProbe {
public:
    FontProbe(const std::wstring& dllPath, HWND window)
        : mapping_(CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(font_probe::Report),
                                      font_probe::MappingName)) {
        view_ = static_cast<font_probe::Report*>(
            MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(font_probe::Report)));
        dll_ = LoadLibraryW(dllPath.c_str());
        const auto hook =
            dll_ ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(dll_, font_probe::HookName)))
                 : nullptr;
        if (hook != nullptr)
            hook_ = SetWindowsHookExW(WH_CALLWNDPROC, hook, dll_, GetWindowThreadProcessId(window, nullptr));
        message_ = RegisterWindowMessageW(font_probe::MessageName);
        dpiChange_ = RegisterWindowMessageW(font_probe::DpiChangeMessageName);
    }
    ~FontProbe() {
        if (hook_ != nullptr) UnhookWindowsHookEx(hook_);
        if (view_ != nullptr) UnmapViewOfFile(view_);
        if (mapping_ != nullptr) CloseHandle(mapping_);
    }
    FontProbe(const FontProbe&) = delete;
    FontProbe& operator=(const FontProbe&) = delete;

    bool Ready() const { return hook_ != nullptr && view_ != nullptr; }

    font_probe::Report ReportOn(HWND control) const {
        if (!Ready()) return {};
        ZeroMemory(view_, sizeof(font_probe::Report));
        DWORD_PTR result = 0;
        SendMessageTimeoutW(control, message_, 0, 0, SMTO_NORMAL, WaitMs, &result);
        return *view_;
    }

    // Has `window` told, from inside its process, that it moved to a monitor of `dpi`, where a
    // client area of `client` is suggested (font_probe::DpiChangeMessageName); true once it has taken it.
    bool ChangeDpi(HWND window, UINT dpi, SIZE client) const {
        DWORD_PTR result = 0;
        return Ready() && SendMessageTimeoutW(window, dpiChange_, dpi, MAKELPARAM(client.cx, client.cy), SMTO_NORMAL,
                                              WaitMs, &result) != 0;
    }

private:
    HANDLE mapping_ = nullptr;
    font_probe::Report* view_ = nullptr;
    HMODULE dll_ = nullptr;
    HHOOK hook_ = nullptr;
    UINT message_ = 0;
    UINT dpiChange_ = 0;
};

// Whether this machine has a font face of this name, for every process.
bool Installed(const wchar_t* face);

struct ExpectedControl {
    const wchar_t* Name;
    const wchar_t* Class;
    const wchar_t* Text;
    int Left, Top, Width, Height;  // AutoSize: the text's extent in the control's font
    int FontHeight;                // 0: the control shows no text
};

inline const ExpectedControl Controls[] = {
    {L"Label5", L"Static", L"Kuchtiklo ;)", 208, 40, AutoSize, AutoSize, -35},
    {L"Label1", L"Static", L"Mäso stratilo varením  25% svojej hmotnosti.", 48, 128, AutoSize, AutoSize, -19},
    {L"Label2", L"Static", L"Akú hmotnosť bude mať mäso po uvarení, ak dáme variť", 48, 168, AutoSize, AutoSize, -19},
    {L"Label3", L"Static", L"kg surového mäsa?", 552, 168, AutoSize, AutoSize, -19},
    {L"Edit2", L"Edit", L"", 472, 161, 80, 31, -19},
    {L"Image1", L"Static", L"", 112, 224, 272, 184, 0},
    {L"Label4", L"Static", L"Mäso bude mať", 488, 312, AutoSize, AutoSize, -19},
    {L"Label6", L"Static", L"", 520, 344, 1, 1, -19},
    {L"Label7", L"Static", L"KG", 560, 344, AutoSize, AutoSize, -19},
    {L"Button1", L"Button", L"Výsledok", 488, 224, 111, 57, -19},
};

// The running main window and its controls, found by class and designed position at the window's DPI.
struct MainWindow {
    HWND Form = nullptr;
    HWND Edit = nullptr;
    HWND Button = nullptr;
    HWND Image = nullptr;
    HWND Result = nullptr;  // Label6
    HWND Unit = nullptr;    // Label7

    HWND Find(const ExpectedControl& expected, UINT dpi) const {
        for (HWND child = GetWindow(Form, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            const RECT rect = RectIn(child, Form);
            if (ClassOf(child) == expected.Class && rect.left == Scaled(expected.Left, dpi) &&
                rect.top == Scaled(expected.Top, dpi))
                return child;
        }
        return nullptr;
    }

    HWND Find(const ExpectedControl& expected) const { return Find(expected, USER_DEFAULT_SCREEN_DPI); }

    static MainWindow Of(const Program& program, UINT dpi) {
        MainWindow window;
        window.Form = WaitTopWindow(program.Id(), nullptr, L"Form1");
        if (window.Form == nullptr) return window;
        for (const ExpectedControl& control : Controls) {
            const std::wstring name = control.Name;
            if (name == L"Edit2") window.Edit = window.Find(control, dpi);
            if (name == L"Button1") window.Button = window.Find(control, dpi);
            if (name == L"Image1") window.Image = window.Find(control, dpi);
            if (name == L"Label6") window.Result = window.Find(control, dpi);
            if (name == L"Label7") window.Unit = window.Find(control, dpi);
        }
        return window;
    }

    bool Complete() const { return Form && Edit && Button && Image && Result && Unit; }

    // Types `kilograms` into the box and clicks the button, as a user does.
    void Calculate(const std::wstring& kilograms) const {
        SetText(Edit, kilograms);
        PostMessageW(Button, BM_CLICK, 0, 0);
    }

    std::wstring AwaitResult(const std::wstring& expected) const {
        WaitFor([&] { return TextOf(Result) == expected; });
        return TextOf(Result);
    }
};

// The main window of a started program at `dpi`, found or said not to be.
MainWindow StartMainWindow(const Program& program, const std::wstring& what, UINT dpi = USER_DEFAULT_SCREEN_DPI);

HWND AwaitMessageBox(const Program& program);

}  // namespace driver
