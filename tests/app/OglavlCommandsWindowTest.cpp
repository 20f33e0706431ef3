// The contents commands in the main window over the demo base G, their
// dialogs driven through the modal runner and their boxes through the
// message service: find from the menu (a hit, then nothing more), the book
// filter confirmed and cancelled, sorting the selected node by code, and the
// modification item disabled while no job is there.

#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include "contents/WKnigaID.h"
#include "contents/ui/TFilterSettingsDialog1.h"
#include "contents/ui/TFindInOglavlenieDialog1.h"
#include "contents/ui/TfSortNodeByCode.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WIniFile.h"
#include "platform/base/StoredPath.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

using namespace testing_support;

namespace {

// Runs contents commands by triggering their menu actions on the open demo base, then checks the
// tree, the settings file, the boxes shown and the stored table. The fixture extends the opening
// of a base with showing the contents tree, and tests pick a node by its one-letter kind. Dialog
// handlers and expected messages are queued on ui before the trigger, because the modal dialog
// runs inside trigger(). A handler works the real widgets and returns the dialog's result, which
// the command receives as the outcome of the modal run.
class OglavlCommandsWindow : public OpenBaseWindow {
protected:
    void openDemo()
    {
        // The qualifier is needed: a plain openDemo() here would call this method again without
        // end.
        OpenBaseWindow::openDemo();
        showContentsTree();
    }
    // Looked up on each call and dereferenced without a check, so KnigaID must be set by then.
    WKnigaID& kniga() { return *PartOf<KnigaState>(window->form()).KnigaID; }
    // The first node of a kind with at least `children` loaded children once opened.
    WKnigaID::Node* firstOfKind(char vid)
    {
        // Stays null when no node has the kind, so callers assert on the result before using it.
        WKnigaID::Node* found = nullptr;
        // Opened before the walk so that nodes loaded on opening are visited too. The tree is left
        // expanded, which is why the find test collapses it again.
        kniga().ExpandAll();
        // The walk is not cut short at the first match; the test on found keeps later nodes of the
        // same kind from replacing it.
        kniga().TreeModel().Walk([&](const WKnigaID::Node& n) {
            if (!found && n.Rec.Vid == vid)
                found = const_cast<WKnigaID::Node*>(&n);
        });
        return found;
    }
};

TEST_F(OglavlCommandsWindow, FindFromTheMenuSelectsTheHitThenReportsNothingMore)
{
    KnigaState& contentsBook = PartOf<KnigaState>(window->form());
    openDemo();
    WKnigaID::Node* table = firstOfKind('T');
    ASSERT_NE(table, nullptr);
    // A copy, so neither the collapse below nor the search can affect the text the handler types.
    const QString name = table->Rec.Naim;
    kniga().FullCollapse();
    ui.dialogs.expect("TFindInOglavlenieDialog1", [name](QDialog& dialog) {
        auto& d = static_cast<TFindInOglavlenieDialog1&>(dialog);
        EXPECT_FALSE(d.ContinueButton1->isEnabled()) << "nothing to continue after the opening";
        d.Edit1->setText(name);
        // This choice limits the search to tables, hence the check for kind 'T' on the hit.
        d.ComboBox1->setCurrentIndex(2); // "В таблицах"
        d.OkButton1->click();
        return d.result();
    });
    window->action("FindInOglavlenieItem2")->trigger();
    ASSERT_NE(kniga().Selected(), nullptr);
    EXPECT_EQ(kniga().Selected()->Rec.Vid, 'T');
    // The text may occur in the name of an earlier table as well, so the hit has to contain it but
    // need not be the node it was taken from.
    EXPECT_TRUE(kniga().Selected()->Rec.Naim.contains(name));

    // Continued until nothing more is found.
    for (int i = 0; i < 20 && contentsBook.FindInOglavlenieCounter >= 0; ++i) {
        // Taken anew before each round: the round that finds nothing must leave the selection on
        // this node.
        const QByteArray at = kniga().GetSelectedID();
        ui.dialogs.expect("TFindInOglavlenieDialog1", [](QDialog& dialog) {
            auto& d = static_cast<TFindInOglavlenieDialog1&>(dialog);
            EXPECT_TRUE(d.ContinueButton1->isEnabled());
            d.ContinueButton1->click();
            return d.result();
        });
        // The number of hits is not known beforehand, so the closing box cannot be queued for a
        // certain round. The empty handler lets it pass, and its text is checked from shown()
        // afterwards.
        ui.messages.onUnexpected = [](const QString&) {};
        window->action("FindInOglavlenieItem2")->trigger();
        if (contentsBook.FindInOglavlenieCounter < 0) {
            EXPECT_EQ(kniga().GetSelectedID(), at) << "back where the search went on from";
            ASSERT_FALSE(ui.messages.shown().isEmpty());
            EXPECT_EQ(ui.messages.shown().back().text, QStringLiteral("Поиск закончен. Указанный текст не найден."));
        }
    }
    // Fails as well when 20 rounds did not reach the end, since the loop then stops with the
    // counter still at zero or above.
    EXPECT_EQ(contentsBook.FindInOglavlenieCounter, -1);
    window->close();
}

TEST_F(OglavlCommandsWindow, TheFilterDialogSetsTheModeOnlyWhenAccepted)
{
    // Hides the fixture's kniga() within this test: here the name means the form's state, not the
    // tree.
    KnigaState& kniga = PartOf<KnigaState>(window->form());
    openDemo();
    ui.dialogs.expect("TFilterSettingsDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TFilterSettingsDialog1&>(dialog);
        EXPECT_FALSE(d.SetFilterCheckBox1->isChecked()) << "off after the opening";
        // Ticked before Cancel on purpose: a command that read the box without looking at the
        // dialog's result would switch the mode on and fail the check.
        d.SetFilterCheckBox1->setChecked(true);
        d.CancelButton1->click();
        return d.result();
    });
    window->action("FilterSettingsItem1")->trigger();
    EXPECT_FALSE(kniga.KnigaFilterMode);

    ui.dialogs.expect("TFilterSettingsDialog1", [](QDialog& dialog) {
        auto& d = static_cast<TFilterSettingsDialog1&>(dialog);
        d.SetFilterCheckBox1->setChecked(true);
        d.MassaBruttoFilterCheckBox1->setChecked(true);
        d.NoMassaBruttoRadioButton1->setChecked(true);
        d.OkButton1->click();
        return d.result();
    });
    window->action("FilterSettingsItem1")->trigger();
    EXPECT_TRUE(kniga.KnigaFilterMode);
    // Starts at 1, the opposite of the expected 0, so a read that leaves the variable untouched
    // cannot pass.
    int mask = 1;
    WIniFile().ReadInteger(PartOf<MainWindowState>(window->form()).IniFileName, QStringLiteral("KnigaFilterSettings"),
                           QStringLiteral("MaskaMassaBrutto"), mask);
    EXPECT_EQ(mask, 0);
    window->close();
}

TEST_F(OglavlCommandsWindow, SortingTheSelectedNodeThroughItsFormAndTheReportBox)
{
    openDemo();
    WKnigaID::Node* collection = firstOfKind('S');
    ASSERT_NE(collection, nullptr);
    kniga().Select(collection);
    ui.dialogs.expect("TfSortNodeByCode", [](QDialog& dialog) {
        auto& d = static_cast<TfSortNodeByCode&>(dialog);
        // The handler presses OK without choosing a scope, so the sort depends on this button
        // being set when the form opens.
        EXPECT_TRUE(d.rbtSelNodes->isChecked());
        d.bbtOk->click();
        return d.result();
    });
    ui.messages.expect(QStringLiteral("Сортировка узлов оглавления закончена."));
    window->action("SortNodeByCodeItem1")->trigger();
    EXPECT_EQ(ui.messages.shown().back().caption, PartOf<MainWindowState>(window->form()).ProgramTitle);
    window->close();
}

// "Статистика..." of the tree's menu on a collection node and on a category:
// the nodes below and their main rows, counted by an independent reader.
TEST_F(OglavlCommandsWindow, TheStatisticCountsTheNodesAndPositionsBelowTheSelectedNode)
{
    openDemo();
    const QString folder =
        StoredPath::withoutSlash(StoredPath::resolve(PartOf<MainWindowState>(window->form()).Install.PathNB));
    WKnigaID::Node* collection = firstOfKind('S');
    ASSERT_NE(collection, nullptr);
    // The second node is the first top-level row of the model, so the same counts are compared at
    // two depths of the tree.
    for (WKnigaID::Node* node : {collection, kniga().NodeOf(kniga().Model()->index(0, 0))}) {
        ASSERT_NE(node, nullptr);
        const QByteArray id = node->Rec.ID;
        SCOPED_TRACE(id.toHex().toStdString());
        QProcess p;
        // The ID is raw bytes and travels as hex digits: the bytes 01 2F are passed as 012f.
        p.start(QStringLiteral("/usr/bin/python3"),
                {sourceDir() + QStringLiteral("/tests/collections/golden/node_statistic.py"), folder,
                 QString::fromLatin1(id.toHex())});
        // A start that fails, a run over two minutes, a crash and a non-zero exit code all end the
        // test here, before any output is read.
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            FAIL() << "python3-dbfread is missing (scripts/setup.sh installs it): the test cannot run";
        }
        // The script prints two numbers parted by one blank. An output of "12 340" would give 12
        // for the contents and 340 for the positions; the size check guards both indexes.
        const QStringList counts = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u' ');
        ASSERT_EQ(counts.size(), 2);
        EXPECT_NE(counts[1], QStringLiteral("0")) << "a node with positions";
        kniga().Select(node);
        QAction* item = window->action("StatisticItem1");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(window->hasCommand(QStringLiteral("StatisticItem1")));
        ui.messages.expect(QStringLiteral("Содержит позиций в оглавлении: ") + counts[0] +
                           QStringLiteral("\nСодержит позиций в номенклатуре: ") + counts[1]);
        item->trigger();
        // Checked within the loop, so a box missing for the first node is reported under that
        // node's trace.
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    window->close();
}

TEST_F(OglavlCommandsWindow, TheModificationItemStaysOffWhileNoJobIsThere)
{
    openDemo();
    QAction* item = window->action("ModifOglavItem1");
    ASSERT_NE(item, nullptr);
    QObject* action1 = window->control(QStringLiteral("Action1"));
    // The control may be the menu itself or an action that carries one; if it is neither, menu
    // stays null and the assert stops the test.
    QMenu* menu = qobject_cast<QMenu*>(action1);
    if (!menu)
        if (auto* a = qobject_cast<QAction*>(action1))
            menu = a->menu();
    ASSERT_NE(menu, nullptr);
    // Runs whatever is connected to the signal without putting the menu on screen; the item's
    // state is read only after that.
    emit menu->aboutToShow();
    EXPECT_FALSE(item->isEnabled());
    window->close();
}

TEST_F(OglavlCommandsWindow, EnterInTheNameMemoRenamesAContentsNodeButNotACategory)
{
    openDemo();
    // sendEvent() delivers at once and does not take ownership, so one event on the stack serves
    // both sends.
    QFocusEvent in(QEvent::FocusIn);
    kniga().Select(kniga().NodeOf(kniga().Model()->index(0, 0)));
    QCoreApplication::sendEvent(window->Memo1, &in);
    EXPECT_TRUE(window->Memo1->isReadOnly()) << "a category keeps its name";

    WKnigaID::Node* node = firstOfKind('T');
    ASSERT_NE(node, nullptr);
    const QByteArray id = node->Rec.ID;
    kniga().Select(node);
    // Sent again after the new selection, because the memo's read-only state is checked as of
    // entering it with that node selected.
    QCoreApplication::sendEvent(window->Memo1, &in);
    ASSERT_FALSE(window->Memo1->isReadOnly());
    // The line break is dropped on saving and no blank takes its place, so the two parts are
    // expected joined as one word.
    window->Memo1->setPlainText(QStringLiteral("Новое имя\r\nтаблицы"));
    QTest::keyClick(window->Memo1, Qt::Key_Return);
    // The name is read back through a table opened for this check, so it shows what was stored and
    // not just what the tree holds.
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    ASSERT_TRUE(OpenBase::OpenFile(contents,
                                   PartOf<MainWindowState>(window->form()).Base.File(schema::TableId::NTabl).str(), o));
    EXPECT_EQ(WKnigaID::GetNaimByID(*contents, id).trimmed(), QStringLiteral("Новое имятаблицы"));
    window->close();
}

TEST_F(OglavlCommandsWindow, TheAddSubmenuAddsANodeOfItsKindUnderTheSelectedNode)
{
    openDemo();
    WKnigaID::Node* collection = firstOfKind('S');
    ASSERT_NE(collection, nullptr);
    // Copied before the command, as the selection moves to the new node and its parent is compared
    // with this ID.
    const QByteArray parent = collection->Rec.ID;
    kniga().Select(collection);
    const auto menuOf = [this](const char* name) {
        QObject* o = window->control(QString::fromLatin1(name));
        QMenu* menu = qobject_cast<QMenu*>(o);
        if (!menu)
            if (auto* a = qobject_cast<QAction*>(o))
                menu = a->menu();
        // Null when the control is neither a menu nor an action with one; both results are
        // asserted before use.
        return menu;
    };
    QMenu* popup = menuOf("PopupMenu2");
    QMenu* add = menuOf("AddPosInOglavlItem1");
    ASSERT_TRUE(popup && add);
    // The signal goes out before the submenu is read, so its items are judged for the collection
    // selected above.
    emit popup->aboutToShow();
    QAction* group = nullptr;
    QAction* table = nullptr;
    // Items are told apart by their visible text, so a changed caption leaves the pointer null and
    // stops the test at the assert.
    for (QAction* a : add->actions()) {
        if (a->text() == QStringLiteral("Группа"))
            group = a;
        if (a->text() == QStringLiteral("Таблица"))
            table = a;
    }
    ASSERT_TRUE(group && table);
    EXPECT_TRUE(group->isEnabled());
    EXPECT_FALSE(table->isEnabled()) << "a table node is not added here";
    group->trigger();
    ASSERT_NE(kniga().Selected(), nullptr);
    EXPECT_EQ(kniga().Selected()->Rec.Vid, 'G');
    EXPECT_EQ(kniga().GetSelectedParentID(), parent);
    window->close();
}

} // namespace
