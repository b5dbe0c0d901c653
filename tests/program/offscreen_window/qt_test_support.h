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
    const std::optional<SeenMessageBox>& Seen() const { return seen_; }

private:
    void Poll();

    QMessageBox::StandardButton answer_;
    std::optional<SeenMessageBox> seen_;
    QTimer timer_;
    int polls_ = 0;
};
