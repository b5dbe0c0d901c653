// Helpers for driving the real window on Qt's offscreen platform.
#include "qt_test_support.h"

#include <QApplication>
#include <cstdlib>
#include <cstring>

#include "qt_window.h"

bool SlovakUser() {
    const char* language = std::getenv("LANG");
    return language != nullptr && std::strncmp(language, "sk", 2) == 0;
}

QWidget& WindowOf(const gui::TForm& form) { return static_cast<gui::qt::QtWindow&>(form.Native()).Widget(); }

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
}

void MessageBoxAnswerer::Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        // A box that never comes is a test failure seen by the caller, not a reason to spin forever.
        if (++polls_ > 2000) timer_.stop();
        return;
    }
    timer_.stop();
    seen_ = SeenMessageBox{box->windowTitle(),  box->text(),          box->icon(), box->standardButtons(), {},
                           box->parentWidget(), box->windowModality()};
    for (const QAbstractButton* button : box->buttons()) seen_->buttonTexts.append(button->text());
    box->button(answer_)->click();
}
