// A form as an element of the page, and its controls as the page's own form elements.
#pragma once

#include <memory>
#include <vector>

#include "gui/backend.h"
#include "page.h"

namespace gui::web {

class WebWindow : public backend::NativeWindow {
public:
    explicit WebWindow(const backend::WindowSettings& settings);
    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;

    // Runs the click handler of the button with this handle, if it is one of this window's.
    void Click(PageHandle button) const;

private:
    struct Clickable {
        PageHandle Handle;
        backend::EventCallback OnClick;
    };
    PageHandle handle_;
    std::vector<Clickable> clickables_;
};

}  // namespace gui::web
