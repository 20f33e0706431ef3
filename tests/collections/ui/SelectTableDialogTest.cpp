// The table chooser without tables to list: only adding is offered and
// "Далее" chooses nothing.
#include "collections/ui/TSelectTableDialog1.h"
#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/FileOps.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using testing_support::TempDir;

namespace {

// Drives the table chooser on a bare base folder, where n_tabl.dbf is either missing or has no
// rows, and later types a full code into its box at minimum size. Both tests follow the same
// order: program folder, form, CommonDll, table file, then SetParams before FormActivate. The
// missing and the empty file must leave the dialog in the same state, differing only in the
// message shown.
TEST(SelectTableDialog, WithoutTablesCommandsStayDisabled)
{
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "missing n_tabl.dbf" : "empty n_tabl.dbf");
        TempDir dir;
        testing_support::TestProgramFolder program(dir.file("bin"), false);
        testing_support::ScopedScriptedWidgets ui;
        TCommonDLL::SetProgramDir(program.path);
        const TForm1Ptr owned = MakeTForm1(dir.path() + "/bin");
        TForm1& form = *owned;
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = std::make_unique<TCommonDLL>();
        const QString base = dir.path() + "/base/";
        QDir().mkpath(base + "ZEN");
        // Only the missing file is announced to the user; the empty table has to open without a
        // message.
        if (missing)
            ui.messages.expect("не найден");
        else
            dbf::createTable(
                base + "ZEN/n_tabl.dbf",
                {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"ROST", 'C', 1}, {"NAIM", 'C', 40}});
        TSelectTableDialog1 dialog(form);
        // The collection is passed in its stored form: the type letter in the OEM code page and
        // the number packed.
        dialog.SetParams('G', base, CodePage::toOem(u"Е"), commondll::upacksU("     1"));
        dialog.FormActivate();
        EXPECT_EQ(dialog.Tables.RowCount(), 0);
        for (QPushButton* b : {dialog.EditTableButton1, dialog.DeleteTableButton1})
            EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
        EXPECT_TRUE(dialog.AddTableButton1->isEnabled());
        EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());
        EXPECT_TRUE(dialog.EdIzmEdit1->text().isEmpty());
        // True does not mean that a row was found here, since the list has none.
        EXPECT_TRUE(dialog.FindTable(QStringLiteral("Е1-1")));
        dialog.NextButton1Click();
        // 0 is the value of a dialog that was never accepted, so Next must not have closed it as a
        // choice.
        EXPECT_EQ(dialog.result(), 0) << "nothing to choose";
        EXPECT_TRUE(dialog.Tabl.isEmpty());
        dialog.reject();
        // The program folder is static and would otherwise go on naming a temporary folder after
        // this pass ends.
        TCommonDLL::SetProgramDir(QString());
    }
}

TEST(SelectTableDialog, TheCodeBoxShowsAWholePositionCodeAtTheSmallestSize)
{
    TempDir dir;
    testing_support::TestProgramFolder program(dir.file("bin"), false);
    testing_support::ScopedScriptedWidgets ui;
    TCommonDLL::SetProgramDir(program.path);
    const TForm1Ptr owned = MakeTForm1(dir.path() + "/bin");
    TForm1& form = *owned;
    MainWindowState& state = PartOf<MainWindowState>(form);
    state.CommonDll = std::make_unique<TCommonDLL>();
    const QString base = dir.path() + "/base/";
    QDir().mkpath(base + "ZEN");
    dbf::createTable(base + "ZEN/n_tabl.dbf",
                     {{"TIP", 'C', 1}, {"SBOR", 'C', 3}, {"TABL", 'C', 3}, {"ROST", 'C', 1}, {"NAIM", 'C', 40}});
    TSelectTableDialog1 dialog(form);
    dialog.SetParams('G', base, CodePage::toOem(u"Е"), commondll::upacksU("     1"));
    dialog.FormActivate();
    ASSERT_TRUE(testing_support::showActive(dialog));
    dialog.resize(dialog.minimumSize());
    // Lets the resize and the layout take effect before the box is clicked and measured.
    QCoreApplication::processEvents();
    const QString code = QStringLiteral("Е01-01-001-02");
    testing_support::clickOn(dialog.Edit1);
    testing_support::pressKey(Qt::Key_A, Qt::ControlModifier); // over what the box holds
    testing_support::typeText(code);
    ASSERT_EQ(dialog.Edit1->text(), code);
    // The caret after the whole code, nothing scrolled out on the left.
    const int shown = dialog.Edit1->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    // If the code is 90 pixels wide, an unscrolled caret stands at 90 or further right. A box only
    // 60 wide would scroll and keep the caret below 60, failing here.
    EXPECT_GE(shown, dialog.Edit1->fontMetrics().horizontalAdvance(code)) << "the first letter scrolled away";
    EXPECT_LT(shown, dialog.Edit1->width());
    dialog.reject();
    TCommonDLL::SetProgramDir(QString());
}

} // namespace
