// Helpers for driving the real window on Qt's offscreen platform.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "gui/forms.h"

QWidget& WindowOf(const gui::TForm& form);

// Whether the tests run under a Slovak user locale (LANG), as ctest sets it for one of the runs.
bool SlovakUser();

struct SeenMessageBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QStringList buttonTexts;  // as the buttons read, in the box's order
    const QWidget* parent = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
};

// Answers the next modal message box with `answer` and keeps what it showed.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer);
    ~MessageBoxAnswerer();
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;
    const std::optional<SeenMessageBox>& Seen() const { return seen_; }
    // Also writes the box's text to standard error as it answers: a death test's child, which ends
    // right after the box, is seen only by what it writes there.
    void TellOnStandardError() { tell_ = true; }
    // Whether some test is waiting for a box now.
    static bool AnyWaiting() { return waiting_ > 0; }

private:
    void Poll();

    static inline int waiting_ = 0;

    QMessageBox::StandardButton answer_;
    std::optional<SeenMessageBox> seen_;
    QTimer timer_;
    int polls_ = 0;
    bool tell_ = false;
};

// What the window announces to screen readers from now on, in order: Qt 6.8's announcement
// events, or on an older Qt the texts its notification shows as.
class AnnouncementListener {
public:
    explicit AnnouncementListener(QWidget& window);
    ~AnnouncementListener();
    AnnouncementListener(const AnnouncementListener&) = delete;
    AnnouncementListener& operator=(const AnnouncementListener&) = delete;
    QStringList Said() const;

private:
    QWidget& window_;
};

// From now on, a message box that opens with no answerer waiting fails the running test and is
// answered with OK (which leaves the window as it was): a box nobody expected, such as the error
// report for a number the program should have taken, would otherwise wait for a click forever.
void FailOnUnexpectedMessageBoxes();
