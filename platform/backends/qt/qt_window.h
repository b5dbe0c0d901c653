// A top-level Qt widget standing for a form, and the widgets for its controls.
#pragma once

#include <QFont>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "gui/backend.h"
#include "qt_announcer.h"

namespace gui::qt {

class QtWindow : public backend::NativeWindow {
public:
    explicit QtWindow(const backend::WindowSettings& settings);
    std::unique_ptr<backend::NativeControl> CreateControl(const backend::ControlSettings& settings,
                                                          backend::EventCallback onClick) override;
    void FinishCreation(std::span<backend::NativeControl* const> focusOrder) override;
    void Announce(const std::string& text) override;
    QWidget& Widget() { return widget_; }
    // Shows the window where it was designed, or as near as the screen allows.
    void Show();

private:
    // Calls KeepOnScreen once, when the window is first exposed and so has its frame.
    class FirstExposure : public QObject {
    public:
        explicit FirstExposure(QtWindow& window) : window_(window) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

    private:
        QtWindow& window_;
    };

    // Moves the window, frame included, wholly onto the screen's free area where it is not.
    void KeepOnScreen();

    // Controls share a few fonts; each is worked out once.
    const QFont& Font(const types::TFont& font);

    QWidget widget_;
    std::vector<std::pair<types::TFont, QFont>> fonts_;
    FirstExposure exposure_{*this};
    QtAnnouncer announcer_{widget_};
};

}  // namespace gui::qt
