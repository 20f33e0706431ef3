// The collection chooser over the book of a generated base of kind "G".
#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "collections/ui/TSelectSbornikDialog1.h"
#include "core/TCommonDLL.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/FileOps.h"
#include "support/BaseTable.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"
#include "undo/RunCommand.h"

#include "GeneratedChooserBase.h"
#include "TypeKeys.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using testing_support::TempDir;

namespace {

// Each test fills the chooser with FormActivate, picks a node by writing a code into Edit1 or by
// moving the tree's current index, and ends the run with a button or key. The outcome is then read
// from two places: ChoiceResult of the dialog and CurSbornik in the SbornikState part of the form.
// One dialog serves a whole test, so calling FormActivate again stands for the next run. The form,
// base folder and scripted messages come from GeneratedChooserBase, which is constructed before
// the dialog member that needs the form.
class SelectSbornik : public ::testing::Test, public GeneratedChooserBase {
protected:
    SelectSbornik() : GeneratedChooserBase('G') {}

    QString knig() const { return testing_support::baseTable(base, schema::TableId::NKnig); }
    QString tabl() const { return testing_support::baseTable(base, schema::TableId::NTabl); }
    QStringList roots() const
    {
        QStringList out;
        // Top-level rows are the categories; collections hang one level below and are not listed
        // here.
        for (int r = 0; r < dialog.KnigaTreeView1->model()->rowCount(); ++r)
            out << dialog.KnigaTreeView1->model()->index(r, 0).data().toString();
        return out;
    }
    // No handle of the chooser is left on the contents tables.
    void expectTablesLetGo() const
    {
        // Packing serves as the probe: a throw from either table fails the test while the dialog
        // is still alive.
        EXPECT_NO_THROW(dbf::packTable(knig()));
        EXPECT_NO_THROW(dbf::packTable(tabl()));
    }

    TSelectSbornikDialog1 dialog{form};
};

TEST_F(SelectSbornik, ShowsTheBookWithTheFirstCollectionSelectedWhenNoneWasChosen)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    // With a remembered code the chooser would select that one, so the default selection is tested
    // only from an empty KodCopy.
    ASSERT_TRUE(sbornik.CurSbornik.KodCopy.isEmpty());
    dialog.FormActivate();
    const QStringList r = roots();
    ASSERT_GE(r.size(), 3);
    EXPECT_EQ(r.first(), "Строительные работы");
    EXPECT_EQ(r.last(), "Прочие");
    const QModelIndex current = dialog.KnigaTreeView1->currentIndex();
    EXPECT_EQ(current.parent(), dialog.KnigaTreeView1->model()->index(0, 0));
    EXPECT_EQ(current.row(), 0) << "the first collection of the first category";
    EXPECT_TRUE(dialog.KnigaTreeView1->isExpanded(current.parent()));
    EXPECT_TRUE(dialog.NextButton1->isEnabled());

    // A category cannot be chosen.
    dialog.KnigaTreeView1->setCurrentIndex(current.parent());
    EXPECT_FALSE(dialog.NextButton1->isEnabled()) << "a category cannot be chosen";
    // click() on a disabled button does nothing, so the handler is called directly to show that it
    // refuses a category by itself.
    dialog.NextButton1Click();
    EXPECT_EQ(dialog.ChoiceResult, 0);
    expectTablesLetGo();
}

// The chooser on screen, driven by keys and clicks sent to its window.
class SelectSbornikShown : public SelectSbornik {
protected:
    void show()
    {
        // The tree is filled before the window appears. The window must then be active, because
        // pressKey names no widget and relies on the focus.
        dialog.FormActivate();
        ASSERT_TRUE(testing_support::showActive(dialog));
    }
    QTreeView& tree() { return *dialog.KnigaTreeView1; }
    QAbstractItemModel& model() { return *tree().model(); }
    int expandedCategories()
    {
        int n = 0;
        // isExpanded adds 1 or 0 for each category; collections opened below them do not count.
        for (int r = 0; r < model().rowCount(); ++r)
            n += tree().isExpanded(model().index(r, 0));
        return n;
    }
};

TEST_F(SelectSbornikShown, EnterInTheTreeTakesTheFirstCollectionWhenNoneWasChosen)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    show();
    EXPECT_TRUE(tree().hasFocus());
    testing_support::pressKey(Qt::Key_Return);
    EXPECT_EQ(dialog.ChoiceResult, 1);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // A node's text begins with its code and a colon, so a text such as "Е02: name" gives "Е02" as
    // the expected KodCopy.
    EXPECT_EQ(sbornik.CurSbornik.KodCopy,
              model().index(0, 0, model().index(0, 0)).data().toString().section(u':', 0, 0));
}

TEST_F(SelectSbornikShown, F3AndF2GoToTheCodeBoxAndTheNameBox)
{
    show();
    // F3 comes twice so that the code box is reached once from the tree and once from inside the
    // name box.
    const struct {
        Qt::Key key;
        QWidget* focus;
    } cases[] = {{Qt::Key_F3, dialog.Edit1}, {Qt::Key_F2, dialog.Memo1}, {Qt::Key_F3, dialog.Edit1}};
    for (const auto& c : cases) {
        testing_support::pressKey(c.key);
        EXPECT_EQ(QApplication::focusWidget(), c.focus) << QKeySequence(c.key).toString().toStdString();
    }
    // The label's letter goes to the code box too.
    testing_support::clickOn(tree().viewport(), tree().visualRect(tree().currentIndex()).center());
    // Qt::Key has no constants for Cyrillic letters, so the key is made from the character's code.
    testing_support::pressKey(Qt::Key(u'Ш'), Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Edit1);
}

TEST_F(SelectSbornikShown, TheTreeMenuClosesEverythingAndOpensEveryCategoryAgain)
{
    show();
    // Kept to compare with the count after reopening; more than one open category makes "every
    // group" differ from a single one.
    const int open = expandedCategories();
    ASSERT_GT(open, 1) << "the categories come open";
    const QRect first = tree().visualRect(tree().currentIndex());
    testing_support::rightClickOn(tree().viewport(), first.center());
    QMenu* menu = testing_support::shownPopup();
    ASSERT_EQ(menu, dialog.PopupMenu1);
    QStringList texts;
    // Separators are written as "-" so that their place in the menu is compared too; the
    // ampersands mark the mnemonic letters.
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"&Закрыть все", "&Открыть все группы сборников", "-", "Добавить сборник",
                                  "Удалить сборник"}));

    ASSERT_TRUE(testing_support::clickMenuItem(menu, dialog.CloseAllItem1));
    EXPECT_EQ(expandedCategories(), 0);

    // With all categories closed a collection has no visible rectangle, so the click aims at the
    // first category.
    testing_support::rightClickOn(tree().viewport(), tree().visualRect(model().index(0, 0)).center());
    ASSERT_TRUE(testing_support::clickMenuItem(testing_support::shownPopup(), dialog.OpenAllGroupItem1));
    EXPECT_EQ(expandedCategories(), open);
    EXPECT_TRUE(tree().hasFocus());
}

TEST_F(SelectSbornik, NextChoosesTheCollectionOrTable)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    dialog.FormActivate();
    dialog.Edit1->setText("Е02");
    ASSERT_TRUE(dialog.NextButton1->isEnabled());
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 1);
    // A whole collection gives its code three ways, "Е02" and with a dash "Е02-", the letter alone
    // in the OEM code page as TIP, and three blanks in TABL, meaning no table.
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, "Е02");
    EXPECT_EQ(sbornik.CurSbornik.KodPrefix, "Е02-");
    EXPECT_EQ(sbornik.CurSbornik.KodCopy, "Е02");
    EXPECT_EQ(sbornik.CurSbornik.TIP, CodePage::toOem(u"Е"));
    EXPECT_EQ(sbornik.CurSbornik.TABL, "   ");
    EXPECT_EQ(sbornik.CurSbornik.Naim, "Бетонные и железобетонные конструкции монолитные");

    // With the tables shown, a table of the collection.
    dialog.FormActivate();
    // click() also emits clicked, as a user's click does; setChecked would emit only toggled.
    dialog.ViewTableCheckBox1->click();
    dialog.Edit1->setText("Е02");
    // With the check box on, Expand gives the collection its table rows, so the longer code set
    // next has a row to land on.
    dialog.Kniga.Expand(dialog.KnigaTreeView1->currentIndex());
    dialog.Edit1->setText("Е02-01-002");
    ASSERT_TRUE(dialog.Kniga.IsSelectedTable());
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 1);
    // For a table the same field holds the full table code, and TABL is no longer blank.
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, "Е02-01-002");
    EXPECT_NE(sbornik.CurSbornik.TABL.trimmed(), "");
    EXPECT_EQ(sbornik.CurSbornik.Naim, "Устройство бетонной подготовки, в стесненных условиях");
    expectTablesLetGo();
}

TEST_F(SelectSbornik, ACodeTypedInTheLatinLayoutFindsWhatTheCyrillicOneFinds)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    dialog.FormActivate();
    // The key of Latin "t" carries "е" in the Russian layout, so "t03" must turn into "Е03",
    // upper-cased as well.
    typeKeys(dialog.Edit1, QStringLiteral("t03"));
    EXPECT_EQ(dialog.Edit1->text(), "Е03");
    EXPECT_EQ(dialog.Kniga.GetSelectedKod(), "Е03");
    // The box is emptied and a category made current, so the second search cannot pass on the
    // selection left by the first.
    dialog.Edit1->clear();
    dialog.KnigaTreeView1->setCurrentIndex(dialog.KnigaTreeView1->model()->index(0, 0));
    typeKeys(dialog.Edit1, QStringLiteral("Е03"));
    EXPECT_EQ(dialog.Kniga.GetSelectedKod(), "Е03");
    QTest::keyClick(dialog.Edit1, Qt::Key_Return);
    EXPECT_EQ(dialog.ChoiceResult, 1) << "Enter in the code box goes on";
    EXPECT_EQ(sbornik.CurSbornik.KodSbornika, "Е03");
}

TEST_F(SelectSbornik, TheNextRunOnTheSameBaseFindsTheLastChoiceAndItsTablesDropped)
{
    dialog.ViewTableCheckBox1->setChecked(true);
    dialog.FormActivate();
    dialog.Edit1->setText("Е02");
    dialog.Kniga.Expand(dialog.KnigaTreeView1->currentIndex());
    // Without table rows here, the zero rows expected in the next run would prove nothing.
    ASSERT_GT(dialog.KnigaTreeView1->model()->rowCount(dialog.KnigaTreeView1->currentIndex()), 0);
    dialog.NextButton1->click();

    // The second run selects the collection stored by Next, but its node comes back closed and
    // without the table rows loaded before.
    dialog.FormActivate();
    const QModelIndex current = dialog.KnigaTreeView1->currentIndex();
    EXPECT_EQ(dialog.Kniga.GetSelectedKod(), "Е02");
    EXPECT_EQ(dialog.KnigaTreeView1->model()->rowCount(current), 0);
    EXPECT_FALSE(dialog.KnigaTreeView1->isExpanded(current));
}

// The chooser lives for the whole run: a collection another command adds
// (or an undo takes away) shows at its next showing, through the notice that
// names the collections table.
TEST_F(SelectSbornik, ACollectionAddedElsewhereShowsAtTheNextShowing)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    state.Base.SetFolders(state.Install.PathNB, QString());
    dialog.FormActivate();
    dialog.Edit1->setText("Е45");
    ASSERT_NE(dialog.Kniga.GetSelectedKod(), "Е45") << "no such collection yet";
    dialog.CancelButton1->click();

    TForm1SbornikUpkeep::Key key;
    // ParseKodSbornika fills the three parts of the key through its reference arguments.
    ASSERT_TRUE(TForm1Sbornik(form).ParseKodSbornika(QStringLiteral("Е45"), key.TIP, key.SBOR, key.TABL, QString()));
    bool bound = false;
    bool added = false;
    // AddSbornik's own answer leaves the lambda through "added"; RunCommand's return value is
    // checked apart from it.
    ASSERT_TRUE(RunCommand(form, QStringLiteral("Добавить сборник"), [&] {
        added = TForm1SbornikUpkeep(form).AddSbornik(key, QStringLiteral("Новый сборник"), bound);
    }));
    ASSERT_TRUE(added);

    dialog.FormActivate();
    // The box may still hold "Е45" from the first showing, and QLineEdit emits no textChanged for
    // an equal text, so it is emptied first to make the search run again.
    dialog.Edit1->clear();
    dialog.Edit1->setText("Е45");
    EXPECT_EQ(dialog.Kniga.GetSelectedKod(), "Е45");
}

TEST_F(SelectSbornik, BackEscapeAndCancelChooseNothing)
{
    SbornikState& sbornik = PartOf<SbornikState>(form);
    const struct {
        const char* how;
        int result;
    } cases[] = {{"back", 0}, {"escape", 0}, {"cancel", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A marker that must survive: TIP would become the OEM letter if any of these ways stored
        // the selected "Е02".
        sbornik.CurSbornik.TIP = "9";
        dialog.FormActivate();
        dialog.Edit1->setText("Е02");
        // None of the three ways ends in 5, so the 0 or -1 checked below must have been written by
        // this run's end.
        dialog.ChoiceResult = 5;
        const QByteArray how(c.how);
        if (how == "back")
            dialog.PrevButton1->click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.CancelButton1->click();
        EXPECT_EQ(dialog.ChoiceResult, c.result);
        EXPECT_EQ(sbornik.CurSbornik.TIP, "9");
        expectTablesLetGo();
    }
}

TEST_F(SelectSbornik, WithoutTheCollectionsTableThereIsNothingToChoose)
{
    QFile::remove(knig());
    // The message has to be expected before FormActivate, which meets the missing table.
    ui.messages.expect("n_knig");
    dialog.FormActivate();
    // The categories do not depend on the removed table, so all 18 remain, with no collection
    // below them to enable Next.
    EXPECT_EQ(roots().size(), 18) << "the categories stay";
    EXPECT_FALSE(dialog.NextButton1->isEnabled());
    dialog.NextButton1->click();
    EXPECT_EQ(dialog.ChoiceResult, 0) << "the run goes on";
}

// The view settings (the tables check box, the group panel's width) are kept
// when "Далее" or "Назад" ends the run; Esc and "Отменить" leave them as they
// were.
TEST_F(SelectSbornik, NextAndBackKeepTheViewSettingsEscapeAndCancelDoNot)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const struct {
        const char* how;
        bool kept;
    } cases[] = {{"next", true}, {"back", true}, {"escape", false}, {"cancel", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Each pass starts without the ini file, so a value found afterwards can only come from
        // this pass.
        QFile::remove(state.GetIniFileName());
        dialog.FormActivate();
        dialog.Edit1->setText("Е02");
        const QByteArray how(c.how);
        if (how == "next")
            dialog.NextButton1->click();
        else if (how == "back")
            dialog.PrevButton1->click();
        else if (how == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.CancelButton1->click();
        // Next gives 1, cancel -1, and both back and escape 0: the result alone does not tell
        // whether the settings were kept.
        EXPECT_EQ(dialog.ChoiceResult, how == "next" ? 1 : how == "cancel" ? -1 : 0);
        for (const char* key : {"Visible", "GroupSborWidth"}) {
            QString value;
            WIniFile().ReadString(state.GetIniFileName(), QStringLiteral("SelectTable"), QString::fromLatin1(key),
                                  value);
            // The value starts empty, so a key absent from the file reads as not kept; both keys
            // must agree with the expected outcome.
            EXPECT_EQ(!value.isEmpty(), c.kept) << key;
        }
    }
}

} // namespace
