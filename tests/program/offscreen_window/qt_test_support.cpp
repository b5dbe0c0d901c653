// Helpers for driving the real window on Qt's offscreen platform.
#include "qt_test_support.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "qt_window.h"

// Lets tests drive modal Qt boxes with no user present. Timers do the work, as they still fire
// inside a box's own event loop: a MessageBoxAnswerer polls for the box, records it and clicks,
// while a watch timer fails the test for a box without an answerer. The two share the count
// waiting_, which an answerer raises for its whole lifetime. Announcements go into one file-wide
// list, emptied by each new listener.
bool SlovakUser() {
    const char* language = std::getenv("LANG");
    // Only the first two letters count: "sk_SK.UTF-8" gives true, "en_US.UTF-8" or an unset LANG
    // false.
    return language != nullptr && std::strncmp(language, "sk", 2) == 0;
}

QWidget& WindowOf(const gui::TForm& form) { return static_cast<gui::qt::QtWindow&>(form.Native()).Widget(); }

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
    ++waiting_;
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

MessageBoxAnswerer::~MessageBoxAnswerer() { --waiting_; }

namespace {

QStringList announced;

}  // namespace

AnnouncementListener::AnnouncementListener(QWidget& window) : window_(window) {
    announced.clear();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The handler is a plain function pointer, so the lambda can capture nothing and writes to the
    // file-wide list.
    QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
        if (event->type() == QAccessible::Announcement)
            announced.append(static_cast<QAccessibleAnnouncementEvent*>(event)->message());
    });
#endif
}

AnnouncementListener::~AnnouncementListener() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessible::installUpdateHandler(nullptr);
#endif
}

QStringList AnnouncementListener::Said() const {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    return announced;
#else
    // The notification keeps only its last text.
    const auto* notification = window_.findChild<QWidget*>("kuchtiklo-announcement");
    return notification == nullptr ? QStringList() : QStringList{notification->accessibleName()};
#endif
}

void FailOnUnexpectedMessageBoxes() {
    auto* watch = new QTimer(qApp);  // lives as long as the application
    QObject::connect(watch, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || MessageBoxAnswerer::AnyWaiting()) return;
        ADD_FAILURE() << "a message box opened that no test waited for: " << box->text().toStdString();
        // A box without an OK button is dismissed by reject(), so the test run goes on either way.
        box->button(QMessageBox::Ok) != nullptr ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    watch->start(50);
}

void MessageBoxAnswerer::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // At 5 ms a poll, 2000 empty polls make about ten seconds.
    if (box == nullptr) {
        // A box that never comes is a test failure seen by the caller, not a reason to spin forever.
        if (++polls_ > 2000) timer_.stop();
        return;
    }
    timer_.stop();
    // Everything is copied before the click, because the click closes the box and its owner may
    // then destroy it.
    seen_ = SeenMessageBox{box->windowTitle(),  box->text(),          box->icon(), box->standardButtons(), {},
                           box->parentWidget(), box->windowModality()};
    for (const QAbstractButton* button : box->buttons()) seen_->buttonTexts.append(button->text());
    if (tell_) std::fputs(("the box said: " + box->text().toStdString() + "\n").c_str(), stderr);
    box->button(answer_)->click();
}
