// The older units editor through its menu items on demo base G: "&Единицы
// измерения..." adds a unit to the units book, which the window's units
// table holds again afterwards, and the base tells its subscribers once; a
// name already there is refused and the
// addition goes on in the box; "Отменить" and No on closing put the file
// back; a table that does not open shows its box and no dialog; typing in
// the grid or the search box goes to the nearest name.

#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/ui/DialogRunner.h"
#include "references/ui/UnitBooks.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/NoticeRecorder.h"
#include "support/UndoDemoFixture.h"
#include "tabletools/TEditParamOldTable.h"
#include "tabletools/ui/InstallTableToolsWindow.h"
#include "tabletools/ui/TEditParam_old1.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>

namespace {

using testing_support::readFile;
using testing_support::u8;

// The menu items run against a real demo base, and the test's function takes the user's place
// while the dialog is up. Boxes and dialogs are both scripted: the queues are filled first, then
// the menu handler is called, and the results are checked once it has returned. Edits reach the
// file at once here, unlike in the newer editor, so Cancel and No have to put the old bytes back.
// The second fixture further down works without the menu: it creates the dialog itself and checks
// undo steps and failed writes.
class EditParamOldDialog : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        ui::installDialogs(&runner);
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        MainWindowState& s = part<MainWindowState>();
        // The path of the units book is worked out from the window's install settings, then turned
        // from its stored form into a native one.
        book = NativePath::fromStored(WEdIzm(s.Install.TipNB, s.Install.PathNB, s.Install.PathDop).GetFileName()).str();
    }
    void TearDown() override
    {
        EXPECT_EQ(runner.pending(), 0);
        // The runner is a member of this fixture, so its pointer is withdrawn before the fixture
        // goes away.
        ui::installDialogs(nullptr);
        DemoBaseFixture::TearDown();
    }
    // Starts an addition and commits the name directly, without a key press. It asks isHidden()
    // because isVisible() is false for any child of a dialog that has not been shown.
    static void add(TEditParam_old1& d, const QString& name)
    {
        d.SpeedButton1_Click();
        ASSERT_FALSE(d.EditNam->isHidden());
        d.EditNam->setText(name);
        d.CommitNameEditor();
    }
    ui::ScriptedDialogs runner;
    QString book;
};

} // namespace

TEST_F(EditParamOldDialog, AUnitAddedToTheUnitsBookIsInTheWindowsUnitsTable)
{
    const QString unit = u8("пог.км");
    runner.expect(QStringLiteral("TEditParam_old1"), [&](QDialog& dialog) {
        auto& d = static_cast<TEditParam_old1&>(dialog);
        EXPECT_FALSE(d.OKBB->isEnabled());
        // The name of row 0 is sure to be a duplicate, whatever the demo base's book holds.
        add(d, d.Table().Name(0));
        EXPECT_EQ(ui.messages.shown().size(), 1) << "the duplicate's box";
        EXPECT_FALSE(d.EditNam->isHidden()) << "the addition goes on";
        // The name is replaced in the box that is still open; Add is not pressed a second time.
        d.EditNam->setText(unit);
        d.CommitNameEditor();
        EXPECT_TRUE(d.OKBB->isEnabled());
        EXPECT_EQ(d.Table().Name(d.CurrentRow()), unit);
        // Closing brings up the save question, whose Yes is queued below. This function does not
        // run before the menu handler is called.
        d.close();
        return int(QDialog::Rejected);
    });
    ui.messages.expect(u8("Такая запись уже есть"));
    ui.messages.expect(u8("Возможно остались несохраненные данные! Сохранить?"), ui::MsgResult::Yes);
    // Created just before the command, so the recorder holds the command's own notices and none
    // from opening the base.
    testing_support::NoticeRecorder notices(part<MainWindowState>().Base);
    EdIzmItem1Click(*form, nullptr);

    // One notice for the base's caches of the units book, after it is open again.
    ASSERT_EQ(notices.captions, QStringList{QStringLiteral("Единицы измерения...")});
    const BaseNotice& notice = notices.notices.back();
    // The notice carries canonical paths, so the book's path is brought to the same form before
    // comparing; two spellings of one file would not match as text.
    const auto it = std::find_if(notice.tables.begin(), notice.tables.end(), [&](const BaseNotice::Table& t) {
        return t.change.path == QFileInfo(book).canonicalFilePath();
    });
    // An ASSERT, because the next line reads through the iterator.
    ASSERT_NE(it, notice.tables.end());
    EXPECT_TRUE(it->id.has_value()) << "the base's own units book";

    // The check for null and for an open table must stop the test here, since the loop below uses
    // the pointer.
    dbf::Table* units = part<MainWindowState>().ED_IZM_Table.get();
    ASSERT_TRUE(units && units->Active()) << "the window's units table open again";
    QStringList names;
    for (units->First(); !units->Eof(); units->Next())
        names << CodePage::fromAnsi(units->FieldByName("ED_IZ_W").AsString()).trimmed();
    EXPECT_TRUE(names.contains(unit)) << names.join(u',').toStdString();
    EXPECT_FALSE(
        QFileInfo::exists(QFileInfo(book).path() + u'/' + QFileInfo(book).completeBaseName() + QStringLiteral(".~db")))
        << "the backup removed";
}

TEST_F(EditParamOldDialog, CancelAndNoOnClosingPutTheFileBack)
{
    const QString measurers = part<MainWindowState>().Base.BaseFolder().file(QStringLiteral("ei_1.dbf")).str();
    const QByteArray before = readFile(measurers);
    runner.expect(QStringLiteral("TEditParam_old1"), [&](QDialog& dialog) {
        auto& d = static_cast<TEditParam_old1&>(dialog);
        const int rows = d.DBGrid->rowCount();
        d.SpeedButton2_Click();
        // The row goes at once with no box; no answer is queued for a delete.
        EXPECT_EQ(d.DBGrid->rowCount(), rows - 1) << "no question";
        d.CancelBBClick();
        EXPECT_EQ(d.DBGrid->rowCount(), rows);
        // The delete had already gone to the file, so Cancel must restore the file as well as the
        // list.
        EXPECT_EQ(readFile(measurers), before);
        // A second edit after Cancel, so that closing has something to ask about and No has
        // something to take back.
        add(d, u8("новый"));
        d.close();
        return int(QDialog::Rejected);
    });
    // The answers are queued in the order the boxes come: first the one from Cancel, then the one
    // from closing.
    ui.messages.expect(u8("Все предыдущие изменения будут утеряны! Продолжить?"), ui::MsgResult::Ok);
    ui.messages.expect(u8("Возможно остались несохраненные данные! Сохранить?"), ui::MsgResult::No);
    IzmeritelItem1Click(*form, nullptr);
    // Compared after the handler has returned, when the dialog has finished with the file.
    EXPECT_EQ(readFile(measurers), before);
}

TEST_F(EditParamOldDialog, ATableThatDoesNotOpenShowsNoDialog)
{
    const QString measurers = part<MainWindowState>().Base.BaseFolder().file(QStringLiteral("ei_1.dbf")).str();
    ASSERT_TRUE(testing_support::writeFile(measurers, "not a table"));
    ui.messages.expect(QString());
    IzmeritelItem1Click(*form, nullptr);
    // The opening fails before a dialog is run, so the runner has seen none.
    EXPECT_TRUE(runner.shown().isEmpty());
}

TEST_F(EditParamOldDialog, TypingInTheGridSearchesAndBracketsEmptyTheBox)
{
    // ei_1.dbf planted with four names; in name order кг, м, м2, т.
    const QString measurers = part<MainWindowState>().Base.BaseFolder().file(QStringLiteral("ei_1.dbf")).str();
    QFile::remove(measurers);
    dbf::createTable(measurers, {{QStringLiteral("KEI"), 'C', 2}, {QStringLiteral("ED_IZ_W"), 'C', 20}});
    {
        dbf::Table t;
        t.SetTableName(measurers);
        t.Open();
        // The records are planted out of name order, so a search that walked them as they stand in
        // the file would land on other rows.
        const char* names[] = {"т", "м2", "кг", "м"};
        for (int i = 0; i < 4; ++i) {
            t.Append();
            // Two equal bytes for each key, from 11 11 for the first record to 14 14 for the
            // fourth, so no two keys are the same.
            t.FieldByName("KEI").SetAsString(QByteArray(2, char(0x11 + i)));
            t.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(u8(names[i])));
            t.Post();
        }
        t.Close();
    }
    runner.expect(QStringLiteral("TEditParam_old1"), [&](QDialog& dialog) {
        auto& d = static_cast<TEditParam_old1&>(dialog);
        d.show();
        // The event is built by hand so that a Cyrillic letter can travel as text with key code 0.
        // It goes straight to the grid, as if typed there.
        const auto type = [&](const QString& text, int key = 0) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(d.DBGrid, &press);
        };
        // The typed characters gather in the search box: м and 2 make м2, and the row goes to м2
        // and not to the shorter м.
        type(u8("м"));
        type(QStringLiteral("2"));
        EXPECT_EQ(d.FindEdit->text(), u8("м2"));
        EXPECT_EQ(d.Table().Name(d.CurrentRow()), u8("м2"));
        // Two steps back empty the box. Then н stands after м2 and before т in name order, so the
        // row goes to т.
        type(QString(), Qt::Key_Backspace);
        type(QString(), Qt::Key_Backspace);
        type(u8("н"));
        EXPECT_EQ(d.Table().Name(d.CurrentRow()), u8("т")) << "the nearest name after н";
        // The bracket clears the search text and is not added to it.
        type(QStringLiteral("("), Qt::Key_ParenLeft);
        EXPECT_EQ(d.FindEdit->text(), QString());
        // In the search box every key let go goes to the nearest name; Enter
        // then moves to the grid and neither closes nor presses a button.
        d.FindEdit->setFocus();
        const auto release = [&](int key) {
            QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
            QCoreApplication::sendEvent(d.FindEdit, &up);
        };
        // The text is set directly, so the key let go only triggers the search and its code does
        // not matter. In name order ки comes after кг and before м, so м is the answer.
        d.FindEdit->setText(u8("ки"));
        release(Qt::Key_B);
        EXPECT_EQ(d.Table().Name(d.CurrentRow()), u8("м")) << "the nearest name after ки";
        EXPECT_EQ(d.focusWidget(), d.FindEdit);
        QTest::keyClick(d.FindEdit, Qt::Key_Return);
        EXPECT_EQ(d.focusWidget(), d.DBGrid);
        EXPECT_TRUE(d.isVisible());
        // Searching changes no data: OK stays disabled, and the closing below has no question
        // queued.
        EXPECT_FALSE(d.OKBB->isEnabled());
        d.close();
        return int(QDialog::Rejected);
    });
    IzmeritelItem1Click(*form, nullptr);
}

namespace {

// The editor over the base's ei_1.dbf with the window's state: its writes
// through RunCommand, the session one undo step.
class EditParamOldCommands : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        measurers = part<MainWindowState>().Base.BaseFolder().file(QStringLiteral("ei_1.dbf")).str();
    }
    // Same steps as in the first fixture. The dialogs of this one are opened without being shown,
    // so isHidden() is the right check here too.
    static void add(TEditParam_old1& d, const QString& name)
    {
        d.SpeedButton1_Click();
        ASSERT_FALSE(d.EditNam->isHidden());
        d.EditNam->setText(name);
        d.CommitNameEditor();
    }
    // The names of the file's records, in record order.
    QStringList names() const
    {
        // Opens the file a second time, beside the dialog's table, so it sees what has been
        // written. Records marked deleted are left out; the test of Accept relies on this.
        dbf::Table t;
        t.SetTableName(measurers);
        t.Open();
        // Reads ED_IZ when the table has no ED_IZ_W. The names are given as hex of their bytes, so
        // lists can be compared without knowing the code page.
        const char* field = t.FindField("ED_IZ_W") ? "ED_IZ_W" : "ED_IZ";
        QStringList out;
        for (t.First(); !t.Eof(); t.Next())
            out << t.FieldByName(field).AsString().trimmed().toHex();
        return out;
    }
    QString measurers;
};

} // namespace

TEST_F(EditParamOldCommands, AnEditingSessionIsOneUndoStepOfItsMenuItem)
{
    const QByteArray before = readFile(measurers);
    // The caption is kept to show later that undoing leads back to the very same step.
    const QString undoBefore = view.texts.value("UndoItem1");
    {
        TEditParam_old1 d(*form, nullptr);
        ASSERT_TRUE(d.OpenTable(measurers));
        // The session saves twice, once with OK in the middle and once with Yes at closing. Both
        // must end up in the same undo step.
        add(d, u8("новая единица"));
        d.SpeedButton2_Click();
        ui.messages.expect(u8("Сохранить все изменения?"), ui::MsgResult::Ok);
        d.OKBBClick();
        add(d, u8("ещё одна"));
        ui.messages.expect(u8("Возможно остались несохраненные данные! Сохранить?"), ui::MsgResult::Yes);
        d.close();
    }
    EXPECT_NE(readFile(measurers), before);
    EXPECT_EQ(view.texts.value("UndoItem1"), u8("Отменить: Измеритель..."));
    undo->UndoItem1Click();
    EXPECT_EQ(readFile(measurers), before) << "one step takes back the whole session";
    // With the old caption back, the session cannot have left a second step behind.
    EXPECT_EQ(view.texts.value("UndoItem1"), undoBefore);
}

TEST_F(EditParamOldCommands, ASessionThatWritesNothingLeavesTheFileAndNoStep)
{
    const QByteArray before = readFile(measurers);
    const QString undoBefore = view.texts.value("UndoItem1");
    {
        TEditParam_old1 d(*form, nullptr);
        ASSERT_TRUE(d.OpenTable(measurers));
        d.close();
    }
    EXPECT_EQ(readFile(measurers), before);
    EXPECT_EQ(view.texts.value("UndoItem1"), undoBefore);
    // The backup kept during the session must be gone even when nothing was written.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(measurers).path() + QStringLiteral("/ei_1.~db")));
}

// Every write of each command failed in turn: the command answers false with
// its one box and the file is as it was; the editing goes on.
TEST_F(EditParamOldCommands, EachWriteFailedInTurnLeavesTheFileAsItWas)
{
    // Each failed write brings a box, and their number depends on the command, so none is
    // scripted.
    ui.messages.onUnexpected = [](const QString&) {};
    // The first function prepares the table with no failures, the second is the command under
    // test. The command answers true when it went through, which ends its run of failed attempts.
    const struct {
        const char* name;
        std::function<void(TEditParamOldTable&)> before;
        std::function<bool(TEditParamOldTable&)> command;
    } cases[] = {
        {"add",
         {},
         [](TEditParamOldTable& t) { return t.CommitName(-1, u8("новая")) == TEditParamOldTable::Commit::Written; }},
        {"rename",
         {},
         [](TEditParamOldTable& t) {
             return t.CommitName(0, u8("другое имя")) == TEditParamOldTable::Commit::Written;
         }},
        {"delete", {}, [](TEditParamOldTable& t) { return t.DeleteRow(0); }},
        {"cancel", [](TEditParamOldTable& t) { t.DeleteRow(0); }, [](TEditParamOldTable& t) { return t.Cancel(); }},
        {"close without saving", [](TEditParamOldTable& t) { t.CommitName(-1, u8("ещё")); },
         [](TEditParamOldTable& t) { return t.Close(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEditParam_old1 d(*form, nullptr);
        ASSERT_TRUE(d.OpenTable(measurers));
        TEditParamOldTable& t = d.Table();
        // Calling an empty std::function throws, so cases without preparation are passed over.
        if (c.before)
            c.before(t);
        testing_support::failEachWrite(
            [&] {
                return testing_support::FileBytes{{measurers, readFile(measurers)}};
            },
            [&] { return c.command(t); });
        // The case that closes without saving has closed the table itself. The others keep their
        // change, so the next case starts from the file as this one leaves it.
        if (t.IsOpen())
            t.Close(true);
    }
}

// Accept purges in one guard and packs in another: a failed purge leaves the
// file as it was with a box, a failed pack leaves the purged records marked
// deleted without one; the next Accept finishes.
TEST_F(EditParamOldCommands, AcceptPurgesAllOrNothingAndAFailedPackIsSilent)
{
    TEditParam_old1 d(*form, nullptr);
    ASSERT_TRUE(d.OpenTable(measurers));
    TEditParamOldTable& t = d.Table();
    const QStringList kept = names();
    // A record still called by the placeholder is what Accept removes, so one is added to give it
    // work. The list without it is kept above for comparison.
    ASSERT_EQ(t.CommitName(-1, TEditParamOldTable::kPlaceholder), TEditParamOldTable::Commit::Written);
    const QStringList withPlaceholder = names();
    QByteArray before = readFile(measurers);
    bool packFailed = false;
    // Round n fails the n-th operation. If Accept makes k of them, rounds 1 to k each fail one,
    // and round k + 1 runs through and ends the loop; 1000 is only a bound.
    for (int n = 1; n < 1000; ++n) {
        SCOPED_TRACE(n);
        dbf::FaultyFileSystem faulty;
        bool fired = false, done = false;
        const int boxes = int(ui.messages.shown().size());
        ui.messages.onUnexpected = [](const QString&) {};
        {
            // The faulty file system is in force for Accept alone, so the checks below read the
            // file through the normal one.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            done = t.Accept();
            fired = faulty.fired();
        }
        // No failure took place, so this was a complete Accept and it must answer true.
        if (!fired) {
            EXPECT_TRUE(done);
            break;
        }
        if (!done) {
            // The placeholder record is back with the rest, so the next round can start from the
            // same bytes without preparation.
            EXPECT_EQ(readFile(measurers), before) << "the purge put back";
            EXPECT_EQ(int(ui.messages.shown().size()), boxes + 1);
        } else {
            // The pack failed: purged, not packed, no box.
            packFailed = true;
            // Accept answers true although the pack failed. The placeholder is marked deleted, so
            // the list is already right while the record still takes up room in the file.
            EXPECT_EQ(names(), kept);
            EXPECT_EQ(int(ui.messages.shown().size()), boxes);
            // The purge has used up the placeholder, so another is added for the next round. The
            // bytes to compare with are taken anew, because the file now differs from the first
            // one.
            ASSERT_EQ(t.CommitName(-1, TEditParamOldTable::kPlaceholder), TEditParamOldTable::Commit::Written);
            ASSERT_EQ(names(), withPlaceholder);
            before = readFile(measurers);
        }
    }
    // Shows that the rounds got past the purge and that the branch for a failed pack was really
    // checked.
    EXPECT_TRUE(packFailed);
    EXPECT_EQ(names(), kept);
    t.Close(true);
}
