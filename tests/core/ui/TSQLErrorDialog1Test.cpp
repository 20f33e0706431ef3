/*
 * Checks which texts the SQL error dialog shows and how its popup menu acts on them. The fixture
 * creates the dialog, which also becomes reachable through the global SQLErrorDialog1, and WSQL
 * shows it when a statement fails. A scripted handler reads the boxes and closes the dialog, so
 * nothing waits for a user.
 */
#include "core/ui/TSQLErrorDialog1.h"
#include "core/WSQL.h"
#include "support/TestUiWidgets.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

using testing_support::ScopedScriptedWidgets;

namespace {

struct Shown {
    QString statement;
    QString error;
    // Starts as true so that a false afterwards proves the handler ran and read the action.
    bool copyEnabled = true;
};

class SqlErrorDialogTest : public testing::Test {
protected:
    void SetUp() override { owned.reset(static_cast<TSQLErrorDialog1*>(createSQLErrorDialog1(nullptr))); }
    void TearDown() override { owned.reset(); }

    // Expects the dialog once and records what it shows.
    void expectDialog(Shown& shown)
    {
        // The handler keeps a reference to shown, so that object must still exist when the failing
        // statement opens the dialog.
        ui.dialogs.expect("TSQLErrorDialog1", [&shown](QDialog& d) {
            auto& dialog = static_cast<TSQLErrorDialog1&>(d);
            shown.statement = dialog.RichEdit1->toPlainText();
            shown.error = dialog.RichEdit2->toPlainText();
            // Opening the menu is what updates the Copy action, so this has to come before
            // isEnabled is read.
            dialog.PopupMenu1Popup();
            shown.copyEnabled = dialog.Copy1->isEnabled();
            dialog.CancelButton1->click();
            return int(dialog.result());
        });
    }

    // Declared before owned and therefore destroyed after it.
    ScopedScriptedWidgets ui;
    std::unique_ptr<TSQLErrorDialog1> owned;
};

} // namespace

TEST_F(SqlErrorDialogTest, FailedStatementShowsStatementAndEngineMessage)
{
    ASSERT_EQ(SQLErrorDialog1, owned.get());
    Shown shown;
    expectDialog(shown);
    sql::Query q;
    EXPECT_FALSE(WSQL().ExecSQL(q, "update t\nset = 1"));
    EXPECT_EQ(ui.dialogs.pending(), 0);
    EXPECT_FALSE(q.Active());
    EXPECT_EQ(shown.statement, "update t\nset = 1");
    EXPECT_TRUE(shown.error.contains("Field name expected")) << shown.error.toStdString();
    EXPECT_TRUE(shown.error.contains("line 2")) << shown.error.toStdString();
    EXPECT_FALSE(shown.copyEnabled);
}

TEST_F(SqlErrorDialogTest, FailureWithoutMessageKeepsTheLastErrorText)
{
    owned->RichEdit2->setPlainText("earlier error");
    Shown shown;
    expectDialog(shown);
    WSQL::ShowError("select 1", std::nullopt);
    EXPECT_EQ(shown.statement, "select 1");
    EXPECT_EQ(shown.error, "earlier error");
}

TEST_F(SqlErrorDialogTest, SelectAllAndCopyActOnTheStatementBox)
{
    owned->RichEdit1->setPlainText("select * from o_poz");
    owned->RichEdit2->setPlainText("message");
    owned->PopupMenu1Popup();
    EXPECT_FALSE(owned->Copy1->isEnabled());
    owned->SelectAll1->trigger();
    // The menu has to be opened again after selecting: Copy1 was disabled by the first opening,
    // and triggering a disabled QAction does nothing.
    owned->PopupMenu1Popup();
    EXPECT_TRUE(owned->Copy1->isEnabled());
    owned->Copy1->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "select * from o_poz");
    EXPECT_TRUE(owned->RichEdit1->isReadOnly());
    EXPECT_EQ(owned->RichEdit1->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_EQ(owned->windowTitle(), "Ошибка");
}

TEST_F(SqlErrorDialogTest, DestroyedDialogIsNoLongerShown)
{
    owned.reset();
    EXPECT_EQ(SQLErrorDialog1, nullptr);
    sql::Query q;
    EXPECT_FALSE(WSQL().ExecSQL(q, "nonsense")); // logged, no dialog expected
}
