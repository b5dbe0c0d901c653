// A top-level Qt widget standing for a form, and the widgets for its controls.
#pragma once

#include <QFont>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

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
    // Controls share a few fonts; each is worked out once.
    const QFont& Font(const TFont& font);

    QWidget widget_;
    std::vector<std::pair<TFont, QFont>> fonts_;
};

}  // namespace gui::qt
