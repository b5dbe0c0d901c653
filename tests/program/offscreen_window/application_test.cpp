// The application object and its error report through the Qt backend: the title, the locale, the icon, the box's two
// choices.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <cstdlib>

#include "gui/application.h"
#include "gui/error_report.h"
#include "gui/program_title.h"
#include "qt_test_support.h"
#include "unit1.h"

namespace {

// The title comes from the running executable, here the test program itself, so the expected name
// changes with the test target's.
TEST(ApplicationTitle, IsThisExecutablesName) { EXPECT_EQ(gui::ProgramTitle(), "window_tests"); }

TEST(UserLocale, DecimalSeparatorFollowsTheLanguageReadAtStartUp) {
    EXPECT_EQ(rtl::DefaultFormatSettings().DecimalSeparator, SlovakUser() ? ',' : '.');
}

// The macro has to expand to a comma-separated list of numbers, as it fills the braces of the
// loop's list.
TEST(ApplicationIcon, HasEveryEmbeddedSize) {
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (const int size : {KUCHTIKLO_ICON_SIZES}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// The inner block ends the first answerer before the second is made. The Cancel half runs in a
// child process, whose exit code tells the cases apart: 0 from the report, 3 if the call returned.
TEST(ErrorReport, OkCarriesOnAndCancelEndsTheProcessWithExitCodeZero) {
    {
        MessageBoxAnswerer answer(QMessageBox::Ok);
        gui::ReportError("first");
        ASSERT_TRUE(answer.Seen());
        EXPECT_EQ(answer.Seen()->caption, "window_tests");
        EXPECT_EQ(answer.Seen()->icon, QMessageBox::Critical);
        EXPECT_EQ(answer.Seen()->buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }
    EXPECT_EXIT(
        {
            MessageBoxAnswerer answer(QMessageBox::Cancel);
            gui::ReportError("second");
            std::exit(3);  // reached only if Cancel did not end the process
        },
        testing::ExitedWithCode(0), "");
}

// A message of 1000 characters is shown whole; a longer one loses its middle and keeps its last 200.
TEST(ErrorReport, ShowsAThousandCharactersWhole) {
    const std::string whole(1000, 'a');
    const std::string longer = std::string(800, 'b') + std::string(201, 'c');
    {
        MessageBoxAnswerer answer(QMessageBox::Ok);
        gui::ReportError(whole);
        ASSERT_TRUE(answer.Seen());
        EXPECT_TRUE(answer.Seen()->text.startsWith(QString::fromStdString(whole + ".\n")));
    }
    MessageBoxAnswerer answer(QMessageBox::Ok);
    gui::ReportError(longer);
    ASSERT_TRUE(answer.Seen());
    EXPECT_TRUE(answer.Seen()->text.startsWith(QString::fromStdString(std::string(799, 'b')) + QChar(0x2026) +
                                               QString::fromStdString(std::string(200, 'c') + ".\n")));
}

// Run hands the main window to the event loop, and returns once the window is closed.
TEST(ApplicationRun, RunsTheEventLoopUntilTheMainWindowCloses) {
    EXPECT_EXIT(
        {
            TForm1* form = nullptr;
            gui::Application.CreateForm(form);
            static bool looped = false;
            QTimer::singleShot(0, [form] {
                looped = true;
                WindowOf(*form).close();
            });
            gui::Application.Run();
            std::exit(looped ? 7 : 3);
        },
        testing::ExitedWithCode(7), "");
}

// The failed conversion leaves the lambda at once, so the flag stays false, yet the test carries
// on after Guard. The box shows line feeds where the report's text has carriage returns.
TEST(ErrorDispatch, StopsAtTheLayerBoundary) {
    MessageBoxAnswerer answer(QMessageBox::Ok);
    bool after = false;
    gui::Guard([&] {
        rtl::StrToInt("bad");
        after = true;
    });
    EXPECT_FALSE(after);
    ASSERT_TRUE(answer.Seen());
    EXPECT_TRUE(answer.Seen()->text.startsWith("\"bad\" is an invalid integer.\n\n"));
}

}  // namespace
