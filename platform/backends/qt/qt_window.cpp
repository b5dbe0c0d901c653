// The form's top-level widget and its controls' widgets, placed and named as the layer asks.
#include "qt_window.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <span>
#include <string>
#include <utility>

#include "gui/placement.h"
#include "qt_convert.h"

namespace gui::qt {
namespace {

// Builds a Qt widget for each control description, styles it and wraps it in an object through
// which the layer moves it and reads or sets its text. The widgets are children of the window's
// own widget, which destroys them; the wrappers keep plain pointers and must not be used after the
// window is gone. The window is constructed first, then its controls, then FinishCreation settles
// stacking, tab order and focus. Show fits the window to the screen before it appears and, if it
// is not exposed by then, once more on its first exposure.
class QtControl : public backend::NativeControl {
public:
    QtControl(QWidget* widget, const types::TRect& bounds) : widget_(widget), bounds_(bounds) { Place(); }

    void SetBounds(const types::TRect& bounds) override {
        bounds_ = bounds;
        Place();
    }

    void SetText(const std::string& text) override {
        const QString value = ToQString(text);
        // The widget's class picks the setter. A picture is a QLabel as well, so a text set on it
        // takes the picture's place; a plain QWidget ignores the call.
        if (auto* label = qobject_cast<QLabel*>(widget_))
            label->setText(value);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget_))
            edit->setText(value);
        else if (auto* button = qobject_cast<QPushButton*>(widget_))
            button->setText(value);
    }

    std::string Text() const override {
        if (auto* label = qobject_cast<QLabel*>(widget_)) return ToStdString(label->text());
        if (auto* edit = qobject_cast<QLineEdit*>(widget_)) return ToStdString(edit->text());
        if (auto* button = qobject_cast<QPushButton*>(widget_)) return ToStdString(button->text());
        return {};
    }

    types::TSize TextExtent(const std::string& text) const override {
        const QFontMetrics metrics(widget_->font());
        return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
    }

    QWidget* Widget() const { return widget_; }

private:
    // A label's room for its ink (NativeControl::SetBounds).
    void Place() {
        int overhang = 0;
        if (auto* label = qobject_cast<QLabel*>(widget_); label != nullptr && !label->text().isEmpty()) {
            const QFontMetrics metrics(label->font());
            // The ink of the last letter, in an italic face for one, may reach past the advance.
            // QRect's right() is the last pixel inside, hence the + 1: with right() 41 and an
            // advance of 40 the overhang is 2, and a label of width 100 becomes 102.
            overhang =
                std::max(0, metrics.boundingRect(label->text()).right() + 1 - metrics.horizontalAdvance(label->text()));
        }
        widget_->setGeometry(bounds_.Left, bounds_.Top, bounds_.Width + overhang, bounds_.Height);
    }

    QWidget* widget_;      // owned by the window's widget
    types::TRect bounds_;  // as the layer placed it
};

// The picture as sharp as the text at the screen's `scale`: above 1, drawn from its rendering at
// twice the size where the program carries one, made exactly as many device pixels as the scale
// asks; its size in logical pixels, and so what the box shows of it, stays the picture's own. At 1,
// or with no such rendering, the picture as it is.
QPixmap AtScale(const QPixmap& picture, std::span<const unsigned char> doubleSize, qreal scale) {
    if (scale <= 1 || picture.isNull() || doubleSize.empty()) return picture;
    QPixmap large;
    if (!large.loadFromData(doubleSize.data(), static_cast<uint>(doubleSize.size()), "JPEG")) return picture;
    const QSize wanted = (QSizeF(picture.size()) * scale).toSize();
    QPixmap drawn =
        large.size() == wanted ? large : large.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    drawn.setDevicePixelRatio(scale);
    return drawn;
}

// An image that draws its picture anew when its window moves to a screen of another scale.
class QtImage : public QLabel {
public:
    QtImage(QPixmap picture, std::span<const unsigned char> doubleSize, QWidget* parent)
        : QLabel(parent), picture_(std::move(picture)), doubleSize_(doubleSize) {
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setPixmap(AtScale(picture_, doubleSize_, devicePixelRatioF()));
    }

protected:
    void changeEvent(QEvent* event) override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        if (event->type() == QEvent::DevicePixelRatioChange)
            setPixmap(AtScale(picture_, doubleSize_, devicePixelRatioF()));
#endif
        QLabel::changeEvent(event);
    }

private:
    QPixmap picture_;
    std::span<const unsigned char> doubleSize_;  // the program's own resource, which outlives it
};

QWidget* MakeWidget(const backend::ControlSettings& settings, QWidget* parent, backend::EventCallback onClick) {
    const QString text = ToQString(settings.Text);
    switch (settings.Kind) {
        case types::ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setTextFormat(Qt::PlainText);
            label->setText(text);
            return label;
        }
        case types::ControlKind::Edit: {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(std::numeric_limits<int>::max());  // an input box takes any length
            edit->setText(text);
            return edit;
        }
        case types::ControlKind::Button: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);
            if (onClick)
                QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] { onClick(); });
            return button;
        }
        case types::ControlKind::Image: {
            QPixmap picture;
            picture.loadFromData(settings.Picture.data(), static_cast<uint>(settings.Picture.size()), "JPEG");
            return new QtImage(std::move(picture), settings.PictureAtDoubleSize, parent);
        }
    }
    return new QWidget(parent);
}

}  // namespace

QtWindow::QtWindow(const backend::WindowSettings& settings) {
    widget_.setWindowTitle(ToQString(settings.Caption));
    const types::TRect& bounds = settings.ClientBounds;
    // Without a positive width and height, size and position are both left to Qt.
    if (bounds.Width > 0 && bounds.Height > 0)
        widget_.setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    if (settings.Color) {
        QPalette palette = widget_.palette();
        palette.setColor(QPalette::Window, ToQColor(*settings.Color));
        widget_.setPalette(palette);
        widget_.setAutoFillBackground(true);
    }
}

std::unique_ptr<backend::NativeControl> QtWindow::CreateControl(const backend::ControlSettings& settings,
                                                                backend::EventCallback onClick) {
    QWidget* widget = MakeWidget(settings, &widget_, std::move(onClick));
    widget->setObjectName(ToQString(settings.Name));
    if (settings.AccessibleName) widget->setAccessibleName(ToQString(*settings.AccessibleName));
    if (settings.AccessibleDescription) widget->setAccessibleDescription(ToQString(*settings.AccessibleDescription));
    if (settings.Font) widget->setFont(Font(*settings.Font));
    if (settings.Color || settings.TextColor) {
        QPalette palette = widget->palette();
        if (settings.Color) palette.setColor(QPalette::Button, ToQColor(*settings.Color));
        if (settings.TextColor) palette.setColor(widget->foregroundRole(), ToQColor(*settings.TextColor));
        widget->setPalette(palette);
    }
    // Comes last because the constructor calls Place, which measures a label's text in its font;
    // both must be set by then.
    return std::make_unique<QtControl>(widget, settings.Bounds);
}

const QFont& QtWindow::Font(const types::TFont& font) {
    const auto known =
        std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& entry) { return entry.first == font; });
    if (known != fonts_.end()) return known->second;
    // The reference holds only until the next new font, which may move the vector's entries;
    // setFont copies the font at once.
    return fonts_.emplace_back(font, ToQFont(font)).second;
}

void QtWindow::Show() {
    KeepOnScreen();
    widget_.show();
    // Until the window manager has framed the window its frame is unknown; once the window is
    // exposed it is framed, and the whole of it is checked once more.
    if (QWindow* window = widget_.windowHandle(); window != nullptr && !window->isExposed())
        window->installEventFilter(&exposure_);
}

void QtWindow::KeepOnScreen() {
    const QRect frame = widget_.frameGeometry();
    // The screen under the frame's centre counts. Where the centre lies off every screen this is
    // null, and the widget's own screen is used.
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = widget_.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const types::TRect placed = PlaceOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                              {area.x(), area.y(), area.width(), area.height()});
    // The client area moves with the frame; placing it is exact whatever the window manager's gravity.
    const QPoint shift(placed.Left - frame.x(), placed.Top - frame.y());
    // Only the position changes, never the size: if a frame at x -20 is placed at 0, the shift is
    // 20 and a client area at -12 moves to 8.
    if (!shift.isNull()) widget_.setGeometry(widget_.geometry().translated(shift));
}

bool QtWindow::FirstExposure::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
        // Removed before the window is moved, so that an expose event caused by the move does not
        // start this again.
        watched->removeEventFilter(this);
        window_.KeepOnScreen();
    }
    // The event must still reach the window, which paints itself on exposure.
    return false;
}

void QtWindow::FinishCreation(std::span<backend::NativeControl* const> focusOrder) {
    // Input boxes and buttons are drawn above labels and pictures, whatever their order.
    QWidget* previous = nullptr;
    for (backend::NativeControl* control : focusOrder) {
        QWidget* widget = static_cast<QtControl*>(control)->Widget();
        widget->raise();
        // Links neighbours in pairs: for A, B, C the calls are (A, B) and (B, C).
        if (previous != nullptr) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    // On a window not yet active, Qt keeps this request and grants the focus on activation.
    if (!focusOrder.empty()) static_cast<QtControl*>(focusOrder.front())->Widget()->setFocus();
}

void QtWindow::Announce(const std::string& text) { announcer_.Say(ToQString(text)); }

}  // namespace gui::qt
