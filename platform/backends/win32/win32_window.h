// A top-level window standing for a form, and the standard child controls for its controls.
#pragma once

#include "win32_api.h"

#include <memory>
#include <utility>
#include <vector>

#include "gui/backend.h"

namespace gui::win32 {

class Win32Control;

class Win32Window : public backend::NativeWindow {
public:
    static constexpr const wchar_t* ClassName = L"Kuchtiklo.Form";
    // Registers the window class once the process has its icons.
    static void RegisterClass(HICON largeIcon, HICON smallIcon);

    explicit Win32Window(const backend::WindowSettings& settings);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;
    void Announce(const std::string& text) override;

    HWND Handle() const { return handle_; }
    // The DPI the window is drawn at; the layer's figures are pixels at 96 DPI.
    UINT Dpi() const { return dpi_; }
    // Shows the window as the main one: closing it ends the event loop.
    void Show();
    void Forget(const Win32Control& control);

private:
    static LRESULT CALLBACK Procedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    Win32Control* Find(HWND handle) const;
    HFONT Font(const types::TFont& font);
    // Whether the description sizes the client area.
    bool Designed() const;
    // The described client area on screen, and the frame around it, at the window's DPI.
    RECT DesignedClient() const;
    RECT DesignedFrame() const;
    // Takes `dpi` and the place `suggested` for it, and lays out the controls and their fonts anew.
    void ChangeDpi(UINT dpi, const RECT& suggested);
    // Moves the window, frame included, wholly onto its monitor's work area where it is not.
    void KeepOnScreen();

    HWND handle_ = nullptr;
    HWND liveRegion_ = nullptr;  // made on the first announcement
    HBRUSH background_ = nullptr;
    types::TRect client_;  // as described: the client area's place on screen and its size, at 96 DPI
    UINT dpi_;
    backend::EventCallback onRemeasure_;
    HWND focus_ = nullptr;  // the child that had the focus when the window was last active
    bool main_ = false;
    int nextId_ = 100;  // clear of IDOK and IDCANCEL, which Enter and Escape send
    std::vector<Win32Control*> controls_;
    std::vector<std::pair<types::TFont, HFONT>> fonts_;
};

}  // namespace gui::win32
