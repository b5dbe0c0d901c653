// Announcements for screen readers through Qt: an announcement event where Qt has one, else a notification.
#include "qt_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QtGlobal>

namespace gui::qt {

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
namespace {

// Before Qt 6.8 a child widget with this object name carries the text, and the factory gives that
// widget the notification role; from 6.8 on, Say sends an event and needs neither.
constexpr auto NotificationName = "kuchtiklo-announcement";

QAccessibleInterface* NotificationRole(const QString& className, QObject* object) {
    // Other widgets get a null result, which leaves them to Qt's own handling.
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(NotificationName))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
    return nullptr;
}

}  // namespace
#endif

QtAnnouncer::QtAnnouncer(QWidget& window) : window_(window) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // A function-local static, so the factory is installed once however many announcers are made.
    static const bool installed = (QAccessible::installFactory(NotificationRole), true);
    (void)installed;
#endif
}

void QtAnnouncer::Say(const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window_, text);
    QAccessible::updateAccessibility(&announcement);
#else
    if (notification_ == nullptr) {
        notification_ = new QWidget(&window_);  // owned by the window
        notification_->setObjectName(QLatin1String(NotificationName));
        notification_->setGeometry(0, 0, 0, 0);
        notification_->setFocusPolicy(Qt::NoFocus);
    }
    // Showing a visible widget does nothing, so it is hidden first; the name is set before it
    // reappears.
    notification_->hide();
    notification_->setAccessibleName(text);
    notification_->show();
#endif
}

}  // namespace gui::qt
