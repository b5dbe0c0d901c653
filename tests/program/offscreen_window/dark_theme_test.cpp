// Under a dark theme the labels, drawn straight on the window's fixed green, stay dark and
// readable; the input box follows the theme.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>

#include "gui/contrast.h"
#include "qt_test_support.h"
#include "unit1.h"

namespace {

constexpr types::TRgb MoneyGreen{192, 220, 192};

// A dark desktop theme: light text on dark surfaces, as Adwaita-dark or a dark qt6ct scheme gives.
QPalette DarkPalette() {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, QColor(240, 240, 240));
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, QColor(240, 240, 240));
    palette.setColor(QPalette::Button, QColor(53, 53, 53));
    palette.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    return palette;
}

// The best contrast any of the widget's drawn pixels reaches against the window's green.
double BestContrastOnGreen(QWidget& widget) {
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    double best = 1.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const types::TRgb colour{static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                                     static_cast<std::uint8_t>(qBlue(pixel))};
            best = std::max(best, gui::ContrastRatio(colour, MoneyGreen));
        }
    return best;
}

class DarkTheme : public testing::Test {
protected:
    void SetUp() override {
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkPalette());
        form_ = gui::TForm::Create<TForm1>();
        WindowOf(*form_).show();
    }
    void TearDown() override {
        form_.reset();
        QApplication::setPalette(saved_);
    }

    QPalette saved_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(DarkTheme, LabelsStayReadableOnTheGreen) {
    QWidget& window = WindowOf(*form_);
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label7"}) {
        auto* label = window.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_GE(BestContrastOnGreen(*label), 4.5) << name;
    }
    // A result set later is drawn as readably as the texts there from the start.
    form_->Edit2->SetText("10");
    form_->Button1->Click();
    EXPECT_GE(BestContrastOnGreen(*window.findChild<QLabel*>("Label6")), 4.5);
}

TEST_F(DarkTheme, TheInputBoxFollowsTheTheme) {
    const auto* edit = WindowOf(*form_).findChild<QLineEdit*>("Edit2");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(35, 35, 35));
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(240, 240, 240));
    EXPECT_EQ(WindowOf(*form_).palette().color(QPalette::Window), QColor(192, 220, 192));
}

}  // namespace
