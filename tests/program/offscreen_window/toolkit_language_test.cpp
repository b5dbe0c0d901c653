// Qt's own texts in the window speak the user's language, as the rest of a Slovak desktop does;
// the error report's own text stays as it is.
#include <gtest/gtest.h>

#include <QMenu>
#include <memory>

#include "gui/application.h"
#include "gui/error_report.h"
#include "qt_test_support.h"
#include "unit1.h"

namespace {

// Compares the texts of Qt's own buttons and menu entries with a Slovak or an English list, picked
// by SlovakUser(), so the same tests hold under either locale. The error box is answered by a
// timer set up before it opens; the menu is read without being shown.
TEST(ToolkitLanguage, TheErrorBoxButtonsFollowTheUserLanguage) {
    MessageBoxAnswerer answer(QMessageBox::Ok);
    gui::ReportError("\"abc\" is an invalid integer");
    ASSERT_TRUE(answer.Seen());
    EXPECT_EQ(answer.Seen()->buttonTexts, SlovakUser() ? QStringList({"OK", "Zrušiť"}) : QStringList({"OK", "Cancel"}));
    EXPECT_EQ(answer.Seen()->text,
              "\"abc\" is an invalid integer.\n\nPress OK to ignore and risk data corruption.\n"
              "Press Cancel to kill the program.");
}

TEST(ToolkitLanguage, TheInputBoxMenuFollowsTheUserLanguage) {
    const std::unique_ptr<TForm1> form = gui::TForm::Create<TForm1>();
    auto* edit = WindowOf(*form).findChild<QLineEdit*>("Edit2");
    ASSERT_NE(edit, nullptr);
    // The caller owns this menu. Declared after the form, it is deleted first, while the input box
    // still exists.
    const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    QStringList entries;
    // Qt may append the shortcut after a tab, so "&Undo\tCtrl+Z" is cut to "&Undo".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) entries.append(action->text().section('\t', 0, 0));
    const QStringList slovak = {"&Späť",   "Zn&ovu",    "Vys&trihnúť",  "&Kopírovať",
                                "V&ložiť", "Odstrániť", "Vybrať všetko"};
    const QStringList english = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};
    EXPECT_EQ(entries, SlovakUser() ? slovak : english);
}

}  // namespace
