// Says a short text to screen readers without moving the focus, as far as the running Qt allows.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace gui::qt {

class QtAnnouncer {
public:
    // Announces on behalf of `window`, a top-level widget that outlives the announcer.
    explicit QtAnnouncer(QWidget& window);
    void Say(const QString& text);

private:
    QWidget& window_;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.4 has no announcement event: an empty, unsized notification that is shown anew for each
    // text; Orca speaks a notification as it shows (its name).
    QWidget* notification_ = nullptr;
#endif
};

}  // namespace gui::qt
