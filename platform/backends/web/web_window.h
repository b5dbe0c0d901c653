// A form as an element of the page, and its controls as the page's own form elements. Until the
// form is complete the window exists as markup only; then the page shows it in one step.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "gui/backend.h"
#include "page.h"
#include "window_markup.h"

namespace gui::web {

class WebWindow : public backend::NativeWindow {
public:
    // A window made while the program starts (`atStart`) gives the page a turn before it is shown.
    WebWindow(const backend::WindowSettings& settings, bool atStart);
    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;
    void Announce(const std::string& text) override;

    // Runs the click handler of the button with this handle, if it is one of this window's.
    void Click(PageHandle button) const;

    // What a control does goes to the markup until the window is shown, and to the page after.
    void SetBounds(PageHandle control, const types::TRect& bounds);
    void SetText(PageHandle control, const std::string& text);
    std::string Text(PageHandle control) const;
    types::TSize TextExtent(PageHandle control, const std::string& text) const;

private:
    struct Clickable {
        PageHandle Handle;
        backend::EventCallback OnClick;
    };
    struct Picture {
        PageHandle Handle;
        std::span<const unsigned char> Data;
    };
    WindowMarkup markup_;
    bool atStart_;
    bool shown_ = false;
    std::vector<Clickable> clickables_;
    std::vector<Picture> pictures_;
};

}  // namespace gui::web
