// The Win32 backend: standard controls in a plain window, for 64-bit Windows.
#include "win32_api.h"
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <memory>
#include <optional>

#include "win32_dpi.h"
#include "win32_fonts.h"
#include "win32_text.h"
#include "win32_window.h"

namespace gui::win32 {
namespace {

// The application icon group that project1.rc carries.
constexpr const wchar_t* IconName = L"MAINICON";

// The arguments are GetSystemMetrics indexes, not pixels, so the icon comes in the size the system
// uses for that role. Loaded without LR_SHARED, it belongs to the caller, and Finalize destroys
// it; a failed load gives null.
HICON LoadIconSized(int widthMetric, int heightMetric) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), IconName, IMAGE_ICON, GetSystemMetrics(widthMetric),
                                         GetSystemMetrics(heightMetric), LR_DEFAULTCOLOR));
}

class Win32Backend : public backend::Backend {
public:
    rtl::TFormatSettings UserFormatSettings() override {
        rtl::TFormatSettings settings;
        wchar_t separator[8] = {};
        // The count returned includes the terminating null, so 2 means a separator of exactly one
        // character. "," passes; a longer one, or one outside ASCII such as U+066B, would not fit
        // the single char and leaves the default.
        if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) == 2 && separator[0] < 0x80)
            settings.DecimalSeparator = static_cast<char>(separator[0]);
        return settings;
    }

    std::string ExecutablePath() override {
        std::wstring path(MAX_PATH, L'\0');
        // A path that does not fit is cut and reported as the full buffer size, so only a smaller
        // length proves it whole: 259 characters fit the first 260, anything longer retries with
        // 520, then 1040. Failure gives an empty string.
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0) return {};
            if (length < path.size()) {
                path.resize(length);
                return Narrow(path);
            }
            path.resize(path.size() * 2);
        }
    }

    void Initialize() override {
        if (initialized_) return;
        BecomeDpiAware();
        // WIC, which decodes the pictures, is a COM component.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        largeIcon_ = LoadIconSized(SM_CXICON, SM_CYICON);
        smallIcon_ = LoadIconSized(SM_CXSMICON, SM_CYSMICON);
        fonts_.emplace();
        // The class takes both icons, so they are loaded first, and it must be registered before
        // CreateWindow makes a window of it.
        Win32Window::RegisterClass(largeIcon_, smallIcon_);
        initialized_ = true;
    }

    bool Initialized() const override { return initialized_; }

    std::unique_ptr<backend::NativeWindow> CreateWindow(const backend::WindowSettings& settings) override {
        return std::make_unique<Win32Window>(settings);
    }

    void Run(backend::NativeWindow& mainWindow) override {
        // Holds because CreateWindow makes nothing but Win32Window.
        auto& window = static_cast<Win32Window&>(mainWindow);
        main_ = window.Handle();
        window.Show();
        MSG message;
        // Ends on WM_QUIT, which returns 0, and on an error, which returns -1 and would pass a
        // plain truth test.
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            // Tab and Shift+Tab move between the controls; Enter and Escape reach the window as
            // IDOK and IDCANCEL, which it ignores.
            if (IsWindow(main_) && IsDialogMessageW(main_, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        main_ = nullptr;
    }

    // Called once the forms, and so their windows, are gone.
    void Finalize() override {
        if (!initialized_) return;
        // The class goes before the icons it refers to, and Windows refuses to unregister it while
        // a window of it exists.
        UnregisterClassW(Win32Window::ClassName, GetModuleHandleW(nullptr));
        if (largeIcon_ != nullptr) DestroyIcon(largeIcon_);
        if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
        largeIcon_ = smallIcon_ = nullptr;
        fonts_.reset();
        CoUninitialize();
        initialized_ = false;
    }

    backend::MessageResult ShowError(const std::string& text, const std::string& caption,
                                     backend::MessageButtons buttons) override {
        // Owned by the main window, so that it stays modal to it; Windows breaks lines at the CRs.
        HWND owner = main_ != nullptr && IsWindowVisible(main_) ? main_ : GetActiveWindow();
        const UINT type = MB_ICONERROR | (buttons == backend::MessageButtons::OkCancel ? MB_OKCANCEL : MB_OK);
        const int answer = MessageBoxW(owner, Widen(text).c_str(), Widen(caption).c_str(), type);
        // A box that could not be shown returns 0, which counts as Cancel.
        return answer == IDOK ? backend::MessageResult::Ok : backend::MessageResult::Cancel;
    }

    [[noreturn]] void Halt(int exitCode) override {
        // ExitProcess bypasses the C library's exit, so buffered output is written out first.
        // Neither Finalize nor the callers' destructors run.
        std::fflush(nullptr);
        ExitProcess(static_cast<UINT>(exitCode));
    }

private:
    bool initialized_ = false;
    HWND main_ = nullptr;
    HICON largeIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
    std::optional<PrivateFonts> fonts_;
};

}  // namespace
}  // namespace gui::win32

gui::backend::Backend& gui::backend::TheBackend() {
    // Made on the first call and shared from then on; constructing it touches nothing in Windows,
    // which waits for Initialize.
    static gui::win32::Win32Backend backend;
    return backend;
}
