// A form in the live page, and its controls as the page's own form elements. Until the form is
// complete the window exists as markup only; then the page shows it in one step.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gui/backend.h"
#include "page.h"
#include "window_markup.h"

namespace gui::web {

// Where what a control does goes: into the window's markup while the window is made, to the
// page's elements once it is shown.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;
    virtual void SetBounds(PageHandle control, const types::TRect& bounds) = 0;
    virtual void SetText(PageHandle control, const std::string& text) = 0;
    virtual std::string Text(PageHandle control) const = 0;
    virtual void Announce(const std::string& text) = 0;
};

class WebWindow : public backend::NativeWindow {
public:
    // A window made while the program starts (`atStart`) gives the page a turn before it is shown.
    WebWindow(const backend::WindowSettings& settings, bool atStart);
    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;
    void Announce(const std::string& text) override { surface_->Announce(text); }

    // Runs the click handler of the button with this handle, if it is one of this window's.
    void Click(PageHandle button) const;

    WindowSurface& Surface() const { return *surface_; }
    types::TSize TextExtent(PageHandle control, const std::string& text) const;

private:
    struct Clickable {
        PageHandle Handle;
        backend::EventCallback OnClick;
    };
    WindowMarkup markup_;
    bool atStart_;
    std::unique_ptr<WindowSurface> surface_;
    std::vector<Clickable> clickables_;
};

}  // namespace gui::web
