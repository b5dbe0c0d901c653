// The form's top-level window and its standard child controls, placed as the layer asks.
#include "win32_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "gui/placement.h"
#include "win32_accessible.h"
#include "win32_dpi.h"
#include "win32_fonts.h"
#include "win32_picture.h"
#include "win32_text.h"

namespace gui::win32 {
namespace {

// Puts a native top-level window and its children behind the NativeWindow and NativeControl
// interfaces. RegisterClass must run before the first window is made, because creation looks the
// class up by name. CreateControl gives the caller ownership of a control and keeps a plain
// pointer in controls_, which the control's destructor removes through Forget, so controls must be
// destroyed before their window object. Messages enter at Procedure, which gets the object from
// the window's user data and calls HandleMessage; that uses Find to reach the control concerned.
// FinishCreation chooses the first focus, which Show then sets.
constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD WindowExStyle = WS_EX_CONTROLPARENT;

COLORREF ToColorRef(const types::TColor& color) {
    // A system colour is looked up at the time of the call, so a brush made from the result does
    // not follow a later change of the user's colours.
    if (const auto* rgb = std::get_if<types::TRgb>(&color)) return RGB(rgb->Red, rgb->Green, rgb->Blue);
    switch (std::get<types::TSystemColor>(color)) {
        case types::TSystemColor::Highlight: return GetSysColor(COLOR_HIGHLIGHT);
        case types::TSystemColor::HighlightText: return GetSysColor(COLOR_HIGHLIGHTTEXT);
        case types::TSystemColor::ButtonFace: return GetSysColor(COLOR_BTNFACE);
        case types::TSystemColor::Window: return GetSysColor(COLOR_WINDOW);
        case types::TSystemColor::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    }
    return GetSysColor(COLOR_WINDOW);
}

struct ControlClass {
    const wchar_t* Name;
    DWORD Style;
    DWORD ExStyle;
    // An input box takes any length; an edit control stops at 30,000 characters unless told.
    bool AnyLength = false;
};

ControlClass ClassOf(types::ControlKind kind) {
    // Standard classes, so that accessibility tools and test drivers know them. No control is a
    // default button: Enter in the input box must not press anything.
    constexpr DWORD child = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    switch (kind) {
        // SS_NOPREFIX shows an ampersand as written; without it, the static control would take it
        // as the mark of an access key.
        case types::ControlKind::Label: return {L"STATIC", child | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0};
        case types::ControlKind::Edit:
            // ES_AUTOHSCROLL lets the text scroll on past the right edge; without it, typing would
            // stop where the box is full.
            return {L"EDIT", child | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true};
        case types::ControlKind::Button: return {L"BUTTON", child | WS_TABSTOP | BS_PUSHBUTTON, 0};
        // An owner-drawn static paints nothing itself: it sends the window WM_DRAWITEM, where the
        // picture is drawn.
        case types::ControlKind::Image: return {L"STATIC", child | SS_OWNERDRAW, 0};
    }
    return {L"STATIC", child, 0};
}

}  // namespace

class Win32Control : public backend::NativeControl {
public:
    // `handle`, `id` and `font` are what the window made for `settings`, placed at `placed`.
    Win32Control(Win32Window& window, HWND handle, int id, HFONT font, const backend::ControlSettings& settings,
                 const types::TRect& placed, backend::EventCallback onClick)
        : window_(window),
          handle_(handle),
          id_(id),
          kind_(settings.Kind),
          font_(font),
          onClick_(std::move(onClick)),
          bounds_(settings.Bounds),
          placed_(placed) {
        if (types::RowOf(kind_).SizesToText) Place();
        if (settings.Color) {
            colour_ = ToColorRef(*settings.Color);
            brush_ = CreateSolidBrush(colour_);
        }
        if (settings.TextColor) textColour_ = ToColorRef(*settings.TextColor);
        if (!settings.Picture.empty()) {
            picture_ = std::make_unique<Picture>(settings.Picture, settings.PictureAtDoubleSize);
            picture_->Render(window_.Dpi());
        }
    }

    ~Win32Control() override {
        // Forget comes first, so that messages sent while the child is being destroyed no longer
        // find this object. The brush goes last, when no painting can ask for it.
        window_.Forget(*this);
        if (IsWindow(handle_)) DestroyWindow(handle_);
        if (brush_ != nullptr) DeleteObject(brush_);
    }

    Win32Control(const Win32Control&) = delete;
    Win32Control& operator=(const Win32Control&) = delete;

    void SetBounds(const types::TRect& bounds) override {
        bounds_ = bounds;
        Place();
    }

    // A new result is read out through the window's live region (Announce): NVDA and Narrator
    // speak a name change only for the control that has the focus, which a label never has.
    void SetText(const std::string& text) override { SetWindowTextW(handle_, Widen(text).c_str()); }

    std::string Text() const override { return Narrow(WideText()); }

    // Measured in the font at the window's DPI, and told in design pixels, rounded up.
    types::TSize TextExtent(const std::string& text) const override {
        const UINT dpi = window_.Dpi();
        const SIZE extent = Measure(Widen(text)).Extent;
        return {Unscaled(extent.cx, dpi), Unscaled(extent.cy, dpi)};
    }

    HWND Handle() const { return handle_; }
    int Id() const { return id_; }
    types::ControlKind Kind() const { return kind_; }

    void Click() const {
        if (onClick_) onClick_();
    }

    // The brush for WM_CTLCOLOR*, or null when the control keeps the system's colours.
    HBRUSH Colour(HDC dc) const {
        if (brush_ == nullptr) return nullptr;
        // The brush fills the area, but the cells behind the letters take the DC's background
        // colour; if the two differed, the text would stand in a box of its own.
        SetBkColor(dc, colour_);
        return brush_;
    }

    // Sets the text colour of its own, if it has one, for WM_CTLCOLOR*.
    void TextColour(HDC dc) const {
        if (textColour_) SetTextColor(dc, *textColour_);
    }

    void DrawPicture(HDC dc, const RECT& box) const {
        if (picture_) picture_->Draw(dc, box);
    }

    // Takes the window's new DPI: `font` is its font made anew for it (or null for none).
    void Rescale(HFONT font) {
        font_ = font;
        if (font_ != nullptr) SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        if (picture_) picture_->Render(window_.Dpi());
        Place();
        InvalidateRect(handle_, nullptr, TRUE);
    }

    HFONT FontHandle() const { return font_; }

private:
    // A text's advance and cell height, and how far the ink of its last letter reaches past the advance.
    struct Ink {
        SIZE Extent{};
        int Overhang = 0;
    };

    std::wstring WideText() const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    Ink Measure(const std::wstring& text) const {
        HDC dc = GetDC(handle_);
        HGDIOBJ previous = SelectObject(dc, font_ != nullptr ? font_ : GetStockObject(DEFAULT_GUI_FONT));
        Ink ink;
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ink.Extent);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        ink.Extent.cy = metrics.tmHeight;
        ABC widths{};
        if (!text.empty() && GetCharABCWidthsW(dc, text.back(), text.back(), &widths))
            ink.Overhang = std::max(0, -widths.abcC);
        SelectObject(dc, previous);
        ReleaseDC(handle_, dc);
        return ink;
    }

    // The layer's design pixels scaled to the window's DPI. A label with a text takes its text's own
    // extent there, which rounding a design width could cut short by a pixel, and room for its ink
    // (NativeControl::SetBounds). The window moves only when its place changes.
    void Place() {
        const UINT dpi = window_.Dpi();
        types::TRect placed = Scaled(bounds_, dpi);
        if (types::RowOf(kind_).SizesToText) {
            if (const std::wstring text = WideText(); !text.empty()) {
                const Ink ink = Measure(text);
                placed.Width = static_cast<int>(ink.Extent.cx) + ink.Overhang;
                placed.Height = static_cast<int>(ink.Extent.cy);
            }
        }
        if (placed == placed_) return;
        placed_ = placed;
        MoveWindow(handle_, placed.Left, placed.Top, placed.Width, placed.Height, TRUE);
    }

    Win32Window& window_;
    HWND handle_;
    int id_;
    types::ControlKind kind_;
    HFONT font_;  // owned by the window, shared by the controls with the same font
    COLORREF colour_ = 0;
    HBRUSH brush_ = nullptr;
    // Unset means the control has no text colour of its own; 0 could not say that, being black.
    std::optional<COLORREF> textColour_;
    std::unique_ptr<Picture> picture_;
    backend::EventCallback onClick_;
    types::TRect bounds_;  // as the layer placed it
    types::TRect placed_;  // as the window lies, with a label's room for its last letter
};

void Win32Window::RegisterClass(HICON largeIcon, HICON smallIcon) {
    // The class gets no background brush: the colour belongs to the single form, and HandleMessage
    // fills it on WM_ERASEBKGND.
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = largeIcon;
    windowClass.hIconSm = smallIcon;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = ClassName;
    RegisterClassExW(&windowClass);
}

Win32Window::Win32Window(const backend::WindowSettings& settings)
    : background_(CreateSolidBrush(ToColorRef(settings.Color.value_or(types::TSystemColor::ButtonFace)))),
      client_(settings.ClientBounds),
      dpi_(DpiOf(nullptr)),
      onRemeasure_(settings.OnRemeasure) {
    int left = CW_USEDEFAULT;
    int top = CW_USEDEFAULT;
    int width = CW_USEDEFAULT;
    int height = CW_USEDEFAULT;
    if (Designed()) {
        const RECT frame = DesignedFrame();
        left = frame.left;
        top = frame.top;
        width = frame.right - frame.left;
        height = frame.bottom - frame.top;
    }
    handle_ = CreateWindowExW(WindowExStyle, ClassName, Widen(settings.Caption).c_str(), WindowStyle, left, top, width,
                              height, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (handle_ == nullptr) throw rtl::Exception("The window could not be created");
    // Made at the system's DPI, it may have landed on a monitor of another.
    if (const UINT dpi = DpiOf(handle_); dpi != dpi_) {
        dpi_ = dpi;
        if (Designed()) {
            const RECT scaled = DesignedFrame();
            SetWindowPos(handle_, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                         scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    const HICON largeIcon = reinterpret_cast<HICON>(GetClassLongPtrW(handle_, GCLP_HICON));
    const HICON smallIcon = reinterpret_cast<HICON>(GetClassLongPtrW(handle_, GCLP_HICONSM));
    if (largeIcon != nullptr) SendMessageW(handle_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    if (smallIcon != nullptr) SendMessageW(handle_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
}

Win32Window::~Win32Window() {
    // The window goes before the fonts and the brush, because its children may still use them
    // until they are destroyed. When the user has closed it, the handle is dead already and only
    // the GDI objects are left.
    if (IsWindow(handle_)) DestroyWindow(handle_);
    for (const auto& [font, handle] : fonts_) DeleteObject(handle);
    DeleteObject(background_);
}

bool Win32Window::Designed() const { return client_.Width > 0 && client_.Height > 0; }

RECT Win32Window::DesignedClient() const {
    return {Scaled(client_.Left, dpi_), Scaled(client_.Top, dpi_), Scaled(client_.Right(), dpi_),
            Scaled(client_.Top + client_.Height, dpi_)};
}

// The description places the client area; the frame goes around it.
RECT Win32Window::DesignedFrame() const { return FrameAround(DesignedClient(), WindowStyle, WindowExStyle, dpi_); }

HFONT Win32Window::Font(const types::TFont& font) {
    const auto known =
        std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& entry) { return entry.first == font; });
    if (known != fonts_.end()) return known->second;
    const LOGFONTW logFont = LogFontOf(font, dpi_);
    HFONT handle = CreateFontIndirectW(&logFont);
    fonts_.emplace_back(font, handle);
    return handle;
}

void Win32Window::ChangeDpi(UINT dpi, const RECT& suggested) {
    dpi_ = dpi;
    SetWindowPos(handle_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (Designed()) {
        // The suggestion allows for the frame as the system draws it; where that is not at the new
        // DPI (Wine draws every frame at the system's), the client area is given its size still.
        RECT client{};
        GetClientRect(handle_, &client);
        const RECT designed = DesignedClient();
        const LONG wider = (designed.right - designed.left) - client.right;
        const LONG taller = (designed.bottom - designed.top) - client.bottom;
        if (wider != 0 || taller != 0)
            SetWindowPos(handle_, nullptr, 0, 0, suggested.right - suggested.left + wider,
                         suggested.bottom - suggested.top + taller, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Every font made anew at the new DPI; the old ones go once no control has them.
    auto old = std::move(fonts_);
    fonts_.clear();
    for (Win32Control* control : controls_) {
        const auto used = std::find_if(old.begin(), old.end(),
                                       [&](const auto& entry) { return entry.second == control->FontHandle(); });
        control->Rescale(used != old.end() ? Font(used->first) : nullptr);
    }
    for (const auto& [font, handle] : old) DeleteObject(handle);
    if (onRemeasure_) onRemeasure_();
    InvalidateRect(handle_, nullptr, TRUE);
}

std::unique_ptr<backend::NativeControl> Win32Window::CreateControl(const backend::ControlSettings& settings,
                                                                   backend::EventCallback onClick) {
    const ControlClass kind = ClassOf(settings.Kind);
    const types::TRect& bounds = settings.Bounds;
    const types::TRect placed = Scaled(bounds, dpi_);
    const int id = nextId_++;
    HWND handle = CreateWindowExW(
        kind.ExStyle, kind.Name, Widen(settings.Text).c_str(), kind.Style, placed.Left, placed.Top, placed.Width,
        placed.Height, handle_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    if (handle == nullptr) throw rtl::Exception("The control " + settings.Name + " could not be created");
    HFONT font = settings.Font ? Font(*settings.Font) : nullptr;
    if (font != nullptr) SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (settings.AccessibleName)
        SetAccessibleTexts(handle,
                           {Widen(*settings.AccessibleName), Widen(settings.AccessibleDescription.value_or(""))});
    if (kind.AnyLength) SendMessageW(handle, EM_SETLIMITTEXT, 0, 0);
    auto control = std::make_unique<Win32Control>(*this, handle, id, font, settings, placed, std::move(onClick));
    controls_.push_back(control.get());
    return control;
}

void Win32Window::Announce(const std::string& text) {
    if (liveRegion_ == nullptr) liveRegion_ = CreateLiveRegion(handle_);
    Say(liveRegion_, Widen(text));
}

void Win32Window::FinishCreation(std::span<backend::NativeControl* const> focusOrder) {
    // Z-order is both the painting order and the order Tab walks: the focusable controls go on
    // top of labels and pictures, in their tab order.
    HWND previous = HWND_TOP;
    // Each control is put directly behind the one before it: for A, B, C the first goes to the
    // top, B under A and C under B, with everything else below. The cast requires controls made by
    // CreateControl.
    for (backend::NativeControl* control : focusOrder) {
        HWND handle = static_cast<Win32Control*>(control)->Handle();
        SetWindowPos(handle, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = handle;
    }
    focus_ = focusOrder.empty() ? nullptr : static_cast<Win32Control*>(focusOrder.front())->Handle();
}

void Win32Window::Show() {
    // Read at WM_DESTROY: a window that did not go through Show closes without posting the quit
    // message.
    main_ = true;
    // Moved while still hidden, so the user does not see it jump.
    KeepOnScreen();
    ShowWindow(handle_, SW_SHOWNORMAL);
    UpdateWindow(handle_);
    if (focus_ != nullptr) SetFocus(focus_);
}

void Win32Window::KeepOnScreen() {
    RECT frame{};
    GetWindowRect(handle_, &frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The nearest monitor is taken even if the frame touches none, as when its screen has been
    // unplugged. The work area leaves out the taskbar. If the query fails, the window stays where
    // it is.
    if (!GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor)) return;
    const RECT& area = monitor.rcWork;
    // RECT holds edges and TRect sizes, hence the subtractions. Of the result just the position is
    // applied; the window keeps its size.
    const types::TRect placed =
        PlaceOnScreen({frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top},
                      {area.left, area.top, area.right - area.left, area.bottom - area.top});
    if (placed.Left != frame.left || placed.Top != frame.top)
        SetWindowPos(handle_, nullptr, placed.Left, placed.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Window::Forget(const Win32Control& control) {
    std::erase(controls_, &control);
    // A remembered handle would otherwise outlive its window, and the system may give the same
    // value to another one.
    if (focus_ == control.Handle()) focus_ = nullptr;
}

Win32Control* Win32Window::Find(HWND handle) const {
    // Commands that do not come from a control have a null lParam; no control has a null handle,
    // so they yield null here.
    const auto found = std::find_if(controls_.begin(), controls_.end(), [&](auto* c) { return c->Handle() == handle; });
    return found == controls_.end() ? nullptr : *found;
}

LRESULT CALLBACK Win32Window::Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* window = static_cast<Win32Window*>(create->lpCreateParams);
        // HandleMessage works with handle_, and CreateWindowExW has not returned yet to set it.
        window->handle_ = handle;
        SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(handle, GWLP_USERDATA));
    // Some messages, such as WM_GETMINMAXINFO, arrive before WM_NCCREATE, while the user data is
    // still zero.
    if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);
    // No C++ exception may unwind through the system's code that called us.
    try {
        return window->HandleMessage(message, wParam, lParam);
    } catch (...) {
        return DefWindowProcW(handle, message, wParam, lParam);
    }
}

LRESULT Win32Window::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND: {
            RECT client;
            GetClientRect(handle_, &client);
            FillRect(reinterpret_cast<HDC>(wParam), &client, background_);
            return 1;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wParam);
            const Win32Control* control = Find(reinterpret_cast<HWND>(lParam));
            if (control == nullptr) break;
            control->TextColour(dc);
            if (HBRUSH brush = control->Colour(dc)) return reinterpret_cast<LRESULT>(brush);
            if (message == WM_CTLCOLORSTATIC && types::RowOf(control->Kind()).OnFormColor) {
                // Labels show the window's colour through: text only, over the window's own brush.
                SetBkMode(dc, TRANSPARENT);
                return reinterpret_cast<LRESULT>(background_);
            }
            break;
        }
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            const Win32Control* control = Find(item->hwndItem);
            if (item->CtlType != ODT_STATIC || control == nullptr) break;
            FillRect(item->hDC, &item->rcItem, background_);
            control->DrawPicture(item->hDC, item->rcItem);
            return TRUE;
        }
        case WM_COMMAND: {
            // Enter and Escape arrive here as IDOK and IDCANCEL, which no control has: they do nothing.
            const Win32Control* control = Find(reinterpret_cast<HWND>(lParam));
            // Only buttons notify (no static control has SS_NOTIFY), and only those with a handler act.
            if (control != nullptr && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == control->Id()) {
                control->Click();
                return 0;
            }
            break;
        }
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE) {
                HWND focused = GetFocus();
                if (focused != nullptr && IsChild(handle_, focused)) focus_ = focused;
            }
            break;
        case WM_SETFOCUS:
            if (focus_ != nullptr && IsWindow(focus_)) {
                SetFocus(focus_);
                return 0;
            }
            break;
        case WM_DPICHANGED:
            // Moved to a monitor of another scale: Windows suggests the place and size there.
            ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_DESTROY:
            if (main_) PostQuitMessage(0);
            return 0;
        default: break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

}  // namespace gui::win32
