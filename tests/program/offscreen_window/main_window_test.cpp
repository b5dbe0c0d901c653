// The real main window on Qt's offscreen platform: its settings, controls, answers and error box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <string>

#include "qt_test_support.h"
#include "rtl/resources.h"
#include "unit1.h"

namespace {

// Builds a new form for each test and shows it, so no test sees the text or result another one
// left. Checks go through the Qt widgets, found by object name, except where the layer's own
// bounds are wanted.
class MainWindow : public testing::Test {
protected:
    void SetUp() override {
        form_ = gui::TForm::Create<TForm1>();
        window_ = &WindowOf(*form_);
        window_->show();
    }

    // A missing or differently typed widget is recorded as a failure, but the null pointer is
    // still returned, and most callers use it at once. Name the widget type for anything that is
    // not a QLabel.
    template <typename Widget = QLabel>
    Widget* Find(const char* name) const {
        auto* widget = window_->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QLineEdit* Edit() const { return Find<QLineEdit>("Edit2"); }
    QPushButton* Button() const { return Find<QPushButton>("Button1"); }
    QString Result() const { return Find("Label6")->text(); }

    // Where the layer placed a label; its widget may be wider, to hold letters leaning out.
    QRect Placed(const char* name) const {
        // Read from the form's labels and not from the widgets, because only the layer's bounds
        // equal the measured text exactly.
        const gui::TLabel* labels[] = {form_->Label1, form_->Label2, form_->Label3, form_->Label4,
                                       form_->Label5, form_->Label6, form_->Label7};
        for (const gui::TLabel* label : labels)
            if (label->Name() == name) {
                const types::TRect& r = label->BoundsRect();
                return {r.Left, r.Top, r.Width, r.Height};
            }
        // An unknown name fails the test without stopping it; the empty rectangle then also fails
        // the caller's comparison.
        ADD_FAILURE() << "no label " << name;
        return {};
    }

    // Every pixel of a label's letters falls inside its widget, so none is cut off (the first
    // letter's edge may start a pixel left of the label, where nothing is drawn but smoothing).
    static void ExpectWholeText(const QLabel* label) {
        const QFontMetrics metrics(label->font());
        // boundingRect is relative to the start of the baseline, so letters have negative y
        // values. Moving it down by the ascent gives coordinates counted from the label's top,
        // which can be compared with its rect.
        const QRect ink = metrics.boundingRect(label->text()).translated(0, metrics.ascent());
        EXPECT_TRUE(label->rect().adjusted(-1, 0, 0, 0).contains(ink))
            << label->objectName().toStdString() << ": ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x"
            << ink.height() << " in " << label->width() << "x" << label->height();
    }

    // Types `input` into the box and presses the button, as the user does.
    void Compute(const QString& input) {
        // setText replaces what the box held, so calls can follow one another. click() runs the
        // handler before it returns: the result can be read straight after, and a test expecting
        // the error box must create its MessageBoxAnswerer first.
        Edit()->setText(input);
        Button()->click();
    }

    // The text shown for `withComma` under the separator the user's locale gives.
    static QString Localised(std::string withComma) {
        // Expected values are written with a comma and changed here: "7,5" becomes "7.5" where the
        // separator is a point. A text without a comma, such as "3", is the same in every locale.
        for (char& c : withComma)
            if (c == ',') c = rtl::DefaultFormatSettings().DecimalSeparator;
        return QString::fromStdString(withComma);
    }

    // Owns the form; window_ only points to that form's window and must not be used after the form
    // is gone.
    std::unique_ptr<TForm1> form_;
    QWidget* window_ = nullptr;
};

TEST_F(MainWindow, StartsWithAnEmptyBoxAndNoResult) {
    EXPECT_EQ(Edit()->text(), "");
    EXPECT_EQ(Result(), "");
    EXPECT_EQ(Find("Label4")->text(), "Mäso bude mať");
    EXPECT_EQ(Find("Label7")->text(), "KG");
    // The result label is still 1 x 1 here: an empty caption is not measured, so the label keeps
    // its described size until the first answer.
    EXPECT_EQ(Find("Label6")->geometry(), QRect(520, 344, 1, 1));
}

TEST_F(MainWindow, PublishesEveryControlToItsField) {
    EXPECT_EQ(form_->Button1->Name(), "Button1");
    EXPECT_EQ(form_->Edit2->Name(), "Edit2");
    EXPECT_EQ(form_->Image1->Name(), "Image1");
    const gui::TLabel* labels[] = {form_->Label1, form_->Label2, form_->Label3, form_->Label4,
                                   form_->Label5, form_->Label6, form_->Label7};
    // The array is in field order, so two fields published under each other's names would fail
    // here: index 0 must be "Label1", index 6 "Label7".
    for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(labels[i]->Name(), "Label" + std::to_string(i + 1));
}

TEST_F(MainWindow, HasTheDesignedWindowSettings) {
    EXPECT_EQ(window_->windowTitle(), "Form1");
    // geometry() leaves out the title bar and borders, so this is the client area alone.
    EXPECT_EQ(window_->geometry(), QRect(432, 119, 762, 744));
    // The run under QT_SCALE_FACTOR=2 really draws at twice the density.
    EXPECT_EQ(window_->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    EXPECT_TRUE(window_->autoFillBackground());
    EXPECT_EQ(window_->palette().color(QPalette::Window), QColor(192, 220, 192));
}

TEST_F(MainWindow, PlacesEveryControlWithItsTextAndFont) {
    // Of the designed rectangle only the top left corner is compared. The size depends on the font
    // that is installed, so it is worked out from the font's metrics instead.
    struct Expected {
        const char* name;
        QRect designed;
        QString text;
        int pixelSize;
    };
    const Expected labels[] = {
        {"Label1", {48, 128, 351, 24}, "Mäso stratilo varením  25% svojej hmotnosti.", 19},
        {"Label2", {48, 168, 415, 24}, "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť", 19},
        {"Label3", {552, 168, 141, 24}, "kg surového mäsa?", 19},
        {"Label5", {208, 40, 291, 43}, "Kuchtiklo ;)", 35},
        {"Label4", {488, 312, 111, 24}, "Mäso bude mať", 19},
        {"Label7", {560, 344, 17, 24}, "KG", 19},
    };
    for (const Expected& expected : labels) {
        SCOPED_TRACE(expected.name);
        const QLabel* label = Find(expected.name);
        EXPECT_EQ(label->text(), expected.text);
        // Sized to its text in its own font, left and top kept.
        const QFontMetrics metrics(label->font());
        EXPECT_EQ(Placed(expected.name), QRect(expected.designed.topLeft(),
                                               QSize(metrics.horizontalAdvance(expected.text), metrics.height())));
        // The widget may be wider than the placed bounds, but only to the right: its own corner
        // must still be the designed one.
        EXPECT_EQ(label->pos(), expected.designed.topLeft());
        ExpectWholeText(label);
        EXPECT_FALSE(label->autoFillBackground());
        // QFont::family() gives the family asked for, installed or not, so this holds on a system
        // that draws the fallback too.
        EXPECT_EQ(label->font().family(), "Balloon Bd AT");
        EXPECT_EQ(label->font().pixelSize(), expected.pixelSize);
        EXPECT_TRUE(label->font().bold());
        EXPECT_TRUE(label->font().italic());
    }
    EXPECT_EQ(Edit()->geometry(), QRect(472, 161, 80, 31));
    EXPECT_EQ(Edit()->font().family(), "Balloon Bd AT");
    EXPECT_EQ(Button()->geometry(), QRect(488, 224, 111, 57));
    EXPECT_EQ(Button()->text(), "Výsledok");
    EXPECT_EQ(Button()->font().pixelSize(), 19);
    // Compared with the application's palette and not with a fixed colour, since the highlight
    // differs between themes.
    EXPECT_EQ(Button()->palette().color(QPalette::Button), QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(Find("Image1")->geometry(), QRect(112, 224, 272, 184));
}

// An embedded picture decoded to RGB32, the format the grabbed widget is converted to as well. An
// unknown name gives a null image, which the callers' size checks catch.
QImage Rendering(const char* name) {
    const auto bytes = rtl::FindResource(name);
    QImage image;
    if (bytes) image.loadFromData(bytes->data(), static_cast<int>(bytes->size()), "JPEG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The mean difference of the colour channels over the top left `size` of both.
double MeanDifference(const QImage& a, const QImage& b, QSize size) {
    long long sum = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return static_cast<double>(sum) / (3.0 * size.width() * size.height());
}

// In logical pixels: under a scale factor the picture grows with the window, as a whole, drawn
// from its rendering at twice the size: at 2 pixel for pixel, at 1.5 that rendering reduced, not
// the natural one enlarged; as sharp as the text.
TEST_F(MainWindow, DrawsThePictureUnscaledFromTheTopLeftAndClipsIt) {
    QLabel* image = Find("Image1");
    const QPixmap picture = image->pixmap();
    const qreal scale = window_->devicePixelRatio();
    ASSERT_EQ(picture.devicePixelRatio(), scale);
    // Sizes here are in device pixels. At a scale of 1.5 the 276 x 183 picture has 414 x 275 of
    // them and the 272 x 184 box 408 x 276.
    ASSERT_EQ(picture.size(), (QSizeF(276, 183) * scale).toSize());
    const QImage drawn = image->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), (QSizeF(272, 184) * scale).toSize());
    const QImage natural = Rendering("meat.jpg");
    const QImage twice = Rendering("meat@2x.jpg");
    ASSERT_EQ(natural.size(), QSize(276, 183));
    ASSERT_EQ(twice.size(), QSize(552, 366));
    // What the box shows of the picture: its width clipped at the box's right edge.
    const QSize shown(drawn.width(), picture.height());
    // At these two scales a rendering of exactly the right size exists, nothing is resampled, and
    // the pixels must match without tolerance.
    if (scale == 1 || scale == 2) {
        EXPECT_EQ(MeanDifference(drawn, scale == 1 ? natural : twice, shown), 0.0);
        return;
    }
    // At other scales both ways of making the picture are repeated here, and the drawn one must be
    // close to the reduced rendering and clearly apart from the enlarged one. With a reduced
    // difference of 0.4, the enlarged one has to exceed 1.8.
    const double reduced =
        MeanDifference(drawn, twice.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), shown);
    const double enlarged =
        MeanDifference(drawn, natural.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), shown);
    EXPECT_LT(reduced, 0.5) << "the rendering at twice the size, reduced to the scale";
    EXPECT_GT(enlarged, 2 * reduced + 1) << "the natural picture, enlarged to the scale";
}

TEST_F(MainWindow, PaintsTheBoxAndButtonAboveLabelsAndPicture) {
    // Qt paints sibling widgets in the order of the children list, so a later index is nearer the
    // top.
    const QObjectList& stack = window_->children();
    const auto position = [&](const char* name) { return stack.indexOf(window_->findChild<QWidget*>(name)); };
    for (const char* below : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Image1"}) {
        EXPECT_LT(position(below), position("Edit2")) << below;
        EXPECT_LT(position(below), position("Button1")) << below;
    }
}

TEST_F(MainWindow, TabsFromTheBoxToTheButtonOnly) {
    EXPECT_EQ(window_->focusWidget(), Edit());
    // The focus chain holds every widget, including those Tab skips, so labels and the picture are
    // passed over. It is a ring: the search ends at the box itself if nothing else takes the
    // focus.
    QWidget* next = Edit()->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, Button());
    for (const char* name : {"Label1", "Label6", "Image1"}) EXPECT_EQ(Find(name)->focusPolicy(), Qt::NoFocus) << name;
}

TEST_F(MainWindow, TypingAndClickingShowsTheCookedMass) {
    // Sent as single key events, unlike Compute, so anything reacting to typing would run.
    QTest::keyClicks(Edit(), "10");
    EXPECT_EQ(Result(), "");  // typing alone computes nothing
    QTest::mouseClick(Button(), Qt::LeftButton);
    EXPECT_EQ(Result(), Localised("7,5"));
}

// A screen reader hears each answer, the same one again too, as the sentence it completes.
TEST_F(MainWindow, AnnouncesEachAnswerAsTheWholeSentence) {
    AnnouncementListener listener(*window_);
    // The second "10" leaves the caption as it was and must be announced all the same.
    for (const char* input : {"10", "10", "4"}) {
        Compute(input);
        ASSERT_FALSE(listener.Said().isEmpty()) << input;
        // The sentence joins the texts of Label4, Label6 and Label7, as in "Mäso bude mať 7,5 KG".
        // Result() supplies the middle, so the user's separator does not matter.
        EXPECT_EQ(listener.Said().last(), QString::fromUtf8("Mäso bude mať ") + Result() + " KG") << input;
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // One announcement for each of the three answers: neither a skipped repeat nor a second one
    // for the same click passes.
    EXPECT_EQ(listener.Said().size(), 3);
#endif
}

TEST_F(MainWindow, EnterAndEscapeDoNotPressTheButton) {
    QTest::keyClicks(Edit(), "10");
    QTest::keyClick(Edit(), Qt::Key_Return);
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_EQ(Result(), "");
    // Escape would close a QDialog, so the window must still be open after it.
    EXPECT_TRUE(window_->isVisible());
}

// One input and the result it gives, written with a decimal comma that Localised adapts.
struct Row {
    const char* input;
    std::optional<std::string> shown;  // none: the error report
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << '"' << row.input << '"'; }

// MainWindow already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Answers : public MainWindow, public testing::WithParamInterface<Row> {};

TEST_P(Answers, AsTheWindowShowsThem) {
    // A known result first, so that a refused input can be seen to leave "3" in place and not
    // merely an empty label.
    Compute("4");
    ASSERT_EQ(Result(), "3");
    const QString input = QString::fromUtf8(GetParam().input);
    if (GetParam().shown) {
        Compute(input);
        EXPECT_EQ(Result(), Localised(*GetParam().shown));
        return;
    }
    MessageBoxAnswerer answer(QMessageBox::Ok);
    Compute(input);
    ASSERT_TRUE(answer.Seen()) << "no error report";
    // The input is quoted exactly as typed, spaces included: "8 " is reported with its trailing
    // space.
    EXPECT_EQ(answer.Seen()->text, "\"" + input +
                                       "\" is an invalid integer.\n\nPress OK to ignore and risk data corruption."
                                       "\nPress Cancel to kill the program.");
    // OK leaves everything as it was.
    EXPECT_EQ(Result(), "3");
    EXPECT_EQ(Edit()->text(), input);
}

// Each result is three quarters of the input. $, x and 0x mark hexadecimal, so $10 is 16 and gives
// 12; % marks binary, so %101 is 5 and gives 3,75; & marks octal, so &17 is 15 and gives 11,25.
// Leading spaces are accepted, trailing ones refused. The limits are those of a signed 32-bit
// integer: 2147483647 is computed, one more is an error.
INSTANTIATE_TEST_SUITE_P(Inputs, Answers,
                         testing::Values(Row{"10", "7,5"}, Row{"9", "6,75"}, Row{"19", "14,25"}, Row{"4", "3"},
                                         Row{"1", "0,75"}, Row{"2", "1,5"}, Row{"0", "0"}, Row{"-4", "-3"},
                                         Row{"+8", "6"}, Row{"  8", "6"}, Row{"$10", "12"}, Row{"x10", "12"},
                                         Row{"0x10", "12"}, Row{"%101", "3,75"}, Row{"&17", "11,25"},
                                         Row{"2147483647", "1610612735,25"}, Row{"-2147483648", "-1610612736"},
                                         Row{"8 ", std::nullopt}, Row{"7.5", std::nullopt}, Row{"7,5", std::nullopt},
                                         Row{"abc", std::nullopt}, Row{"", std::nullopt},
                                         Row{"2147483648", std::nullopt}, Row{"kg", std::nullopt}));

TEST_F(MainWindow, RejectsA256ByteNumberButNotA255ByteOne) {
    // 254 zeros and the 8 make 255 characters, read as 8, which gives 6.
    Compute(QString(254, '0') + "8");
    EXPECT_EQ(Result(), "6");
    MessageBoxAnswerer answer(QMessageBox::Ok);
    // The value would be only 1, so it is the length of 256 that is refused; the 6 from before
    // stays.
    Compute(QString(255, '0') + "1");
    EXPECT_TRUE(answer.Seen());
    EXPECT_EQ(Result(), "6");
}

TEST_F(MainWindow, AfterOkTheNextClickWorksAndRepeatsShowTheSameResult) {
    {
        MessageBoxAnswerer answer(QMessageBox::Ok);
        Compute("abc");
        ASSERT_TRUE(answer.Seen());
        EXPECT_EQ(answer.Seen()->caption, "window_tests");
    }
    // The answerer ended with the block above, so this click has to succeed without any box.
    Compute("10");
    EXPECT_EQ(Result(), Localised("7,5"));
    Button()->click();
    EXPECT_EQ(Result(), Localised("7,5"));
}

// Qt's offscreen platform has no window manager to tell it which window is active.
TEST_F(MainWindow, TheErrorBoxBelongsToTheWindowAndBlocksIt) {
    MessageBoxAnswerer answer(QMessageBox::Ok);
    Compute("abc");
    ASSERT_TRUE(answer.Seen());
    EXPECT_EQ(answer.Seen()->parent, window_);
    // Blocking only the window or the whole application are both accepted.
    EXPECT_NE(answer.Seen()->modality, Qt::NonModal);
}

TEST_F(MainWindow, CancelInTheErrorReportEndsTheProgramWithExitCodeZero) {
    // The statement runs in a child process, so the exit does not end the test run. Code 3 is
    // reached only if Cancel returns to the handler, and it fails the check for 0.
    EXPECT_EXIT(
        {
            MessageBoxAnswerer answer(QMessageBox::Cancel);
            Compute("abc");
            std::exit(3);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(MainWindow, ResultGrowsRightFromItsLeftEdge) {
    const QLabel* result = Find("Label6");
    // Short, long, then short again, so the label has to shrink as well as grow.
    for (const char* input : {"10", "-2147483648", "1"}) {
        Compute(input);
        const QFontMetrics metrics(result->font());
        EXPECT_EQ(Placed("Label6"), QRect(520, 344, metrics.horizontalAdvance(result->text()), metrics.height()))
            << input;
        ExpectWholeText(result);
    }
}

TEST_F(MainWindow, KgStaysInPlaceUntilTheResultWouldRunIntoIt) {
    const QLabel* result = Find("Label6");
    const QLabel* unit = Find("Label7");
    // The gap left between a long result and the unit, measured in the result's own font.
    const int space = QFontMetrics(result->font()).horizontalAdvance(' ');

    Compute("10");
    // Makes sure the case is the intended one with the font in use. Ending exactly at 560 still
    // counts as fitting, since the two only touch.
    ASSERT_LE(Placed("Label6").x() + Placed("Label6").width(), 560);
    EXPECT_EQ(unit->x(), 560);

    Compute("2147483647");
    ASSERT_GT(Placed("Label6").x() + Placed("Label6").width(), 560);
    EXPECT_EQ(unit->x(), Placed("Label6").x() + Placed("Label6").width() + space);
    EXPECT_EQ(unit->y(), 344);

    // A short result after a long one: the unit must return to its designed place, not stay where
    // it was pushed.
    Compute("4");
    EXPECT_EQ(unit->x(), 560);
}

// What a screen reader reads: the box is named by the question around it, the button by its text.
TEST_F(MainWindow, NamesTheBoxAndButtonForScreenReaders) {
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    // Label2's text, an ellipsis for the box itself, and Label3's text.
    EXPECT_EQ(name(Edit()), "Akú hmotnosť bude mať mäso po uvarení, ak dáme variť … kg surového mäsa?");
    EXPECT_EQ(name(Button()), "Výsledok");
    EXPECT_EQ(name(Find("Label6")), "");
}

// Without Balloon the texts are drawn in the fallback the description names, narrowed so
// that the question still ends before the box it leads to.
TEST_F(MainWindow, FallsBackToANarrowedCasualFace) {
    // Which font is installed decides which of the two outcomes is expected, so the test holds on
    // either kind of system.
    const bool designed = QFontDatabase::hasFamily("Balloon Bd AT");
    for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"}) {
        SCOPED_TRACE(name);
        const QFont font = Find(name)->font();
        // QFontInfo tells which face is really drawn, where QFont would only repeat the one asked
        // for.
        EXPECT_EQ(QFontInfo(font).family(), designed ? "Balloon Bd AT" : "Comic Neue");
        EXPECT_TRUE(QFontInfo(font).bold());
        EXPECT_TRUE(QFontInfo(font).italic());
        // A stretch of 0 means that none was set; 90 draws the letters at 90 percent of their
        // width.
        EXPECT_EQ(font.stretch(), designed ? 0 : 90);
    }
    // The question starts at 48 and the box at 472, which leaves 424 pixels for the text.
    EXPECT_LE(Find("Label2")->x() + Find("Label2")->width(), Edit()->x());
    EXPECT_LE(Find("Label1")->width(), 351);
    EXPECT_LE(Find("Label3")->geometry().right(), window_->width());
}

TEST_F(MainWindow, ResizingMovesNothing) {
    const QRect before = Button()->geometry();
    // At this size the button's place at 488,224 lies wholly outside the window, so any layout
    // that adapts to the size would move it.
    window_->resize(300, 200);
    EXPECT_EQ(Button()->geometry(), before);
    EXPECT_EQ(Find("Label1")->pos(), QPoint(48, 128));
}

}  // namespace
