// A top-level Qt widget standing for a form, and the widgets for its controls.
#pragma once

#include <QWidget>
#include <memory>

#include "gui/backend.h"

namespace gui::qt {

class QtWindow : public backend::NativeWindow {
public:
    explicit QtWindow(const backend::WindowSettings& settings);
    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;
    QWidget& Widget() { return widget_; }

private:
    QWidget widget_;
};

}  // namespace gui::qt
