// The benchmark's baseline on Windows: the main window written directly against Win32, with the
// same ten standard controls, fonts, colours, icon and picture as project1.exe and the same
// answer to a click, but no description reader and no layer in between. Like the program it
// carries Comic Neue for where Balloon is not installed, names the input box for screen readers
// (the question, then the 25 % it rests on), and scales itself to the display's DPI, through the
// program's own Win32 helpers (win32_fonts.cpp, win32_accessible.cpp, win32_dpi.cpp,
// win32_picture.cpp): the same fonts measured the same way, the same picture at every scale, and
// the same libraries loaded at start (oleacc).
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cwchar>
#include <optional>
#include <span>
#include <string>

#include "win32_accessible.h"
#include "win32_dpi.h"
#include "win32_fonts.h"
#include "win32_picture.h"

namespace {

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT;
constexpr DWORD Child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
constexpr int ImageId = 6;
constexpr int ResultLeft = 520;
constexpr int ResultTop = 344;

HBRUSH background;
HBRUSH buttonBrush;
COLORREF buttonColour;
HWND button;
HWND edit;
HWND result;
HFONT textFont;
HWND image;
std::optional<gui::win32::Picture> picture;
UINT dpi;

int S(int designed) { return gui::win32::Scaled(designed, dpi); }

// A resource's bytes, which live as long as the process.
std::span<const unsigned char> Resource(const wchar_t* name) {
    HRSRC found = FindResourceW(nullptr, name, MAKEINTRESOURCEW(10));
    if (found == nullptr) return {};
    return {static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, found))),
            SizeofResource(nullptr, found)};
}

// Balloon where it is installed, else the Comic Neue that the executable carries, narrowed to 90%
// of its width: chosen by the program's own Win32 font helper, so the measured lfWidth is the same.
HFONT BalloonFont(int height) {
    const types::TFont font{"Balloon Bd AT",
                            height,
                            true,
                            true,
                            types::TFontPitch::Variable,
                            EASTEUROPE_CHARSET,
                            types::TFontQuality::Draft,
                            "Comic Neue",
                            90};
    const LOGFONTW logFont = gui::win32::LogFontOf(font, dpi);
    return CreateFontIndirectW(&logFont);
}

HWND Control(HWND form, const wchar_t* kind, DWORD style, DWORD exStyle, const wchar_t* text, int left, int top,
             int width, int height, int id, HFONT font) {
    HWND control =
        CreateWindowExW(exStyle, kind, text, style, S(left), S(top), S(width), S(height), form,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (font != nullptr) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// Sizes a one-line label to its text, as the program's labels are: its advance, plus room for
// the ink of an italic last letter that leans past it (the caron of "ť" in "mať").
void FitLabel(HWND label, int left, int top, HFONT font) {
    wchar_t text[256] = {};
    const int length = GetWindowTextW(label, text, 256);
    if (length == 0) return;
    HDC dc = GetDC(label);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    ABC last{};
    const UINT letter = text[length - 1];
    const int overhang = GetCharABCWidthsW(dc, letter, letter, &last) ? std::max(0, -last.abcC) : 0;
    SelectObject(dc, previous);
    ReleaseDC(label, dc);
    MoveWindow(label, S(left), S(top), size.cx + overhang, metrics.tmHeight, TRUE);
}

HWND Label(HWND form, const wchar_t* text, int left, int top, int width, int height, int id, HFONT font) {
    HWND label =
        Control(form, L"STATIC", Child | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, text, left, top, width, height, id, font);
    FitLabel(label, left, top, font);
    return label;
}

// The button's answer, as the program gives it: the cooked mass of the raw mass typed, or the
// error box with the same text and buttons.
void ShowResult(HWND form) {
    wchar_t typed[256] = {};
    GetWindowTextW(edit, typed, 256);
    wchar_t* end = nullptr;
    const long raw = wcstol(typed, &end, 10);
    if (typed[0] != L'\0' && *end == L'\0') {
        wchar_t shown[32] = {};
        swprintf(shown, 32, L"%.15g", raw * 0.75);
        SetWindowTextW(result, shown);
        FitLabel(result, ResultLeft, ResultTop, textFont);
        // Read out as the program reads it out: the whole sentence, through a live region.
        static HWND liveRegion = gui::win32::CreateLiveRegion(form);
        gui::win32::Say(liveRegion, L"Mäso bude mať " + std::wstring(shown) + L" KG");
        return;
    }
    wchar_t report[400] = {};
    swprintf(report, 400,
             L"\"%ls\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
             L"Press Cancel to kill the program.",
             typed);
    if (MessageBoxW(form, report, L"project1", MB_ICONERROR | MB_OKCANCEL) == IDCANCEL) DestroyWindow(form);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(window, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background);
            return 1;
        }
        case WM_CTLCOLORBTN:
            if (reinterpret_cast<HWND>(lParam) != button) break;
            SetBkColor(reinterpret_cast<HDC>(wParam), buttonColour);
            return reinterpret_cast<LRESULT>(buttonBrush);
        case WM_CTLCOLORSTATIC:
            if (reinterpret_cast<HWND>(lParam) == image) break;
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<LRESULT>(background);
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlType != ODT_STATIC) break;
            FillRect(item->hDC, &item->rcItem, background);
            picture->Draw(item->hDC, item->rcItem);
            return TRUE;
        }
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) != button || HIWORD(wParam) != BN_CLICKED) break;
            ShowResult(window);
            return 0;
        case WM_DESTROY: PostQuitMessage(0); return 0;
        default: break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    gui::win32::BecomeDpiAware();
    dpi = gui::win32::DpiOf(nullptr);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    const gui::win32::PrivateFonts fonts;  // Comic Neue from the FONTFILE resource, for this process alone

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                                                      GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    windowClass.hIconSm =
        static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                      GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = L"Baseline.Form";
    RegisterClassExW(&windowClass);

    background = CreateSolidBrush(RGB(192, 220, 192));
    buttonColour = GetSysColor(COLOR_HIGHLIGHT);
    buttonBrush = CreateSolidBrush(buttonColour);
    const RECT frame =
        gui::win32::FrameAround({S(432), S(119), S(432 + 762), S(119 + 744)}, WindowStyle, WindowExStyle, dpi);
    HWND form =
        CreateWindowExW(WindowExStyle, windowClass.lpszClassName, L"Form1", WindowStyle, frame.left, frame.top,
                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    SendMessageW(form, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(windowClass.hIcon));
    SendMessageW(form, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(windowClass.hIconSm));

    HFONT text = textFont = BalloonFont(-19);
    HFONT heading = BalloonFont(-35);
    Label(form, L"Mäso stratilo varením  25% svojej hmotnosti.", 48, 128, 351, 24, 1, text);
    Label(form, L"Akú hmotnosť bude mať mäso po uvarení, ak dáme variť", 48, 168, 415, 24, 2, text);
    Label(form, L"kg surového mäsa?", 552, 168, 141, 24, 3, text);
    edit = Control(form, L"EDIT", Child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, L"", 472, 161, 80,
                   31, 4, text);
    gui::win32::SetAccessibleTexts(edit,
                                   {L"Akú hmotnosť bude mať mäso po uvarení, ak dáme variť \u2026 kg surového mäsa?",
                                    L"Mäso stratilo varením  25% svojej hmotnosti."});
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    Label(form, L"Kuchtiklo ;)", 208, 40, 291, 43, 5, heading);
    picture.emplace(Resource(L"MEAT"), Resource(L"MEAT2X"));
    picture->Render(dpi);
    image = Control(form, L"STATIC", Child | SS_OWNERDRAW, 0, L"", 112, 224, 272, 184, ImageId, nullptr);
    Label(form, L"Mäso bude mať", 488, 312, 111, 24, 7, text);
    result = Label(form, L"", ResultLeft, ResultTop, 1, 1, 8, text);
    Label(form, L"KG", 560, 344, 17, 24, 9, text);
    button = Control(form, L"BUTTON", Child | WS_TABSTOP | BS_PUSHBUTTON, 0, L"Výsledok", 488, 224, 111, 57, 10, text);
    SetWindowPos(edit, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(button, edit, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    ShowWindow(form, SW_SHOWNORMAL);
    UpdateWindow(form);
    SetFocus(edit);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(form, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
