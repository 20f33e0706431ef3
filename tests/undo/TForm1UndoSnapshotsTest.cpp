// Undo and redo on a generated demo base: every file a command wrote comes
// back byte for byte whatever wrote it, the walk over the snapshots with its
// captions and limits, a change during a walk, the mode off, and a write that
// fails during an undo.

#include "undo/TForm1UndoSnapshots.h"
#include "edits/TForm1ModifRash.h"
#include "ground/CopyPasteState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/TreeViewPort.h"
#include "contents/WKnigaID.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WDirFile.h"
#include "core/WIniFile.h"
#include "core/WSQL.h"
#include "openbase/TForm1Undo.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"
#include "support/KillPointChild.h"
#include "support/KnigaPortsOf.h"
#include "support/UndoDemoFixture.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>

using namespace testing_support;

namespace {

// Each test here takes a byte picture of the base folder, runs commands through the same journal,
// guard and menu entry points the program uses, clicks the undo or redo item, and compares
// pictures again. A command announces itself with SaveUndo before it writes, and what it then
// writes becomes the step that the clicks move across. Besides the files, the tests read the item
// captions held by the view, the flags in UndoState and the boxes shown. The form, view, undo
// object and message script come from the base fixture and are shared by the helpers below.
class TForm1UndoSnapshotsTest : public UndoDemoFixture {
protected:
    QString baseFolder() const { return part<MainWindowState>().Base.BaseFolder().str(); }
    QMap<QString, QByteArray> files() const
    {
        // Keys are paths relative to the base folder, such as ZEN/extra.dbf. Index files are
        // dropped in either letter case, so equality of two pictures says nothing about the .mdx
        // files.
        QMap<QString, QByteArray> out = filesUnder(baseFolder());
        out.removeIf([](const auto& f) { return f.key().endsWith(QStringLiteral(".mdx"), Qt::CaseInsensitive); });
        return out;
    }
    // One record write of a command: the name of the n-th position row.
    void edit(int row, const QString& text)
    {
        dbf::Table& t = *part<MainWindowState>().O_POZ_Table;
        // Rows count from 0 in the table's current order: First stands on row 0, so MoveBy(2)
        // stands on the third record. The cursor stays there after Post, which matters to a test
        // that looks at the current position.
        t.First();
        t.MoveBy(row);
        t.Edit();
        t.FieldByName("NAIM").SetAsText(text);
        t.Post();
    }
    void command(const QString& caption, int row)
    {
        // The save comes before the write, because the step must begin while the old bytes are
        // still in place. ASSERT_TRUE leaves this helper alone, not the calling test. The caption
        // is also the text written, so commands with different captions leave different bytes even
        // in the same row.
        ASSERT_TRUE(undo->SaveUndo(caption, QString()));
        edit(row, caption);
    }
};

} // namespace

TEST_F(TForm1UndoSnapshotsTest, EveryPathOfACommandIsUndoneAndRedoneByteForByte)
{
    CopyPasteState& copyPaste = part<CopyPasteState>();
    MainWindowState& state = part<MainWindowState>();
    // This extra table has the columns of o_poz and three rows, the first of them deleted. It is
    // built before the picture and before SaveUndo, so it belongs to the state that undo must
    // return to. The inner block closes the table before its file is read.
    const QString extra = baseFolder() + QStringLiteral("/ZEN/extra.dbf");
    {
        dbf::Table& o = *state.O_POZ_Table;
        dbf::createTable(extra, o.FieldDefs());
        auto t = std::make_unique<dbf::Table>();
        t->SetTableName(extra);
        t->Open();
        for (int i = 0; i < 3; ++i) {
            t->Append();
            t->FieldByName("NAIM").SetAsText(QStringLiteral("строка %1").arg(i));
            t->Post();
        }
        t->First();
        t->Delete();
    }
    const auto before = files();
    ASSERT_TRUE(undo->SaveUndo(QStringLiteral("Все пути"), QString()));

    edit(0, QStringLiteral("правка"));
    dbf::Table& o = *state.O_POZ_Table;
    o.Append();
    o.FieldByName("NAIM").SetAsText(QStringLiteral("новая"));
    o.Post();
    o.First();
    o.Next();
    o.Delete();
    sql::Query q;
    q.SetDatabaseName(baseFolder() + QStringLiteral("/ZEN"));
    ASSERT_TRUE(WSQL().ExecSQL(q, "UPDATE o_poz SET NAIM = 'SQL' WHERE ROST <> ''"));
    // The rows still live in the extra table all have text in NAIM, so this deletes them, and the
    // pack below then cuts their records out. Undo therefore has to restore the length of the file
    // as well as its contents.
    ASSERT_TRUE(WSQL().ExecSQL(q, "DELETE FROM extra WHERE NAIM <> ''"));
    dbf::packTable(extra);
    {
        dbf::Table t;
        t.SetTableName(extra);
        ASSERT_TRUE(WSQL().AddField(t, QStringLiteral("NEWF"), QStringLiteral("5"), 1));
    }
    ASSERT_TRUE(WIniFile().WriteString(baseFolder() + QStringLiteral("/nb.ini"), QStringLiteral("Version"),
                                       QStringLiteral("Date"), QStringLiteral("31.12.2026")));
    ASSERT_TRUE(
        WDirFile().CopyFile(baseFolder() + QStringLiteral("/nb.ini"), baseFolder() + QStringLiteral("/rayon.dbf")));
    // The file exists before the journal hears of it, the reverse of the order used in the disk
    // limit test. The journal cannot then record that it was absent, which is why the comparison
    // after the undo leaves this name out.
    writeFile(baseFolder() + QStringLiteral("/ZEN/brand_new.txt"), "new");
    dbf::noteFileChange(baseFolder() + QStringLiteral("/ZEN/brand_new.txt"));
    ASSERT_TRUE(
        WDirFile().CopyFile(baseFolder() + QStringLiteral("/nb.ini"), baseFolder() + QStringLiteral("/copied.ini")));
    const auto after = files();
    ASSERT_NE(after, before);

    undo->UndoItem1Click();
    auto now = files();
    now.remove(QStringLiteral("ZEN/brand_new.txt")); // written behind the journal's back before it was noted
    EXPECT_EQ(now, before);
    EXPECT_TRUE(state.O_POZ_Table.Active()) << "the tables are open again";
    // The command was the one step in the list, so a single undo empties the undo side and fills
    // the redo side.
    EXPECT_FALSE(copyPaste.UndoState.UndoAvailable);
    EXPECT_TRUE(copyPaste.UndoState.RedoAvailable);
    EXPECT_EQ(view.texts.value("RedoItem1"), QStringLiteral("Вернуть: Все пути")) << "names what redo brings back";

    undo->RedoItem1Click();
    // Nothing is removed from the picture this time: redo must give the full state after the
    // command, brand_new.txt included.
    EXPECT_EQ(files(), after);
    EXPECT_FALSE(copyPaste.UndoState.RedoAvailable);
    EXPECT_EQ(view.texts.value("RedoItem1"), QStringLiteral("Вернуть"));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(TForm1UndoSnapshotsTest, TheWalkOverTheSnapshots)
{
    // states[i] is the base after i commands: states[0] is untouched and states[2] has К1 and К2
    // in force. The walk and the checks after it use the index in this sense.
    std::vector<QMap<QString, QByteArray>> states{files()};
    for (int i = 1; i <= 3; ++i) {
        command(QStringLiteral("К%1").arg(i), i);
        states.push_back(files());
    }
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: К3"));
    EXPECT_TRUE(view.enabled.value("UndoItem1"));
    EXPECT_FALSE(view.enabled.value("RedoItem1"));

    // One click and what must hold after it: undo selects the item to click, state is the index
    // into states, and the rest are the captions and enabled flags of both items.
    struct Step {
        bool undo;
        int state;
        QString undoCaption, redoCaption;
        bool undoOn, redoOn;
    };
    // Each caption names the command its item takes back or brings back.
    const Step walk[] = {
        {true, 2, "Отменить: К2", "Вернуть: К3", true, true},
        {true, 1, "Отменить: К1", "Вернуть: К2", true, true},
        {true, 0, "Отменить", "Вернуть: К1", false, true},
        {true, 0, "Отменить", "Вернуть: К1", false, true}, // nothing more to undo
        {false, 1, "Отменить: К1", "Вернуть: К2", true, true},
        {false, 2, "Отменить: К2", "Вернуть: К3", true, true},
        {false, 3, "Отменить: К3", "Вернуть", true, false},
        {false, 3, "Отменить: К3", "Вернуть", true, false}, // nothing more to redo
    };
    // The walk starts at state 3 and each row goes on from the one before it, so the rows cannot
    // be reordered. The clicks past either end repeat the row before them: they must change
    // neither files nor captions.
    for (const Step& s : walk) {
        if (s.undo)
            undo->UndoItem1Click();
        else
            undo->RedoItem1Click();
        EXPECT_EQ(files(), states[size_t(s.state)]) << s.state;
        EXPECT_EQ(view.texts.value("UndoItem1"), s.undoCaption);
        EXPECT_EQ(view.texts.value("RedoItem1"), s.redoCaption);
        EXPECT_EQ(view.enabled.value("UndoItem1"), s.undoOn);
        EXPECT_EQ(view.enabled.value("RedoItem1"), s.redoOn);
    }

    // Undo, undo, then a new command: redo is gone; undo takes back that command, redo brings it back.
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    ASSERT_EQ(files(), states[1]);
    // The base stands at state 1 here, with К2 and К3 waiting for redo. A new command makes those
    // two unreachable, so the list falls from three steps to К1 plus К4.
    command(QStringLiteral("К4"), 5);
    const auto k4 = files();
    EXPECT_FALSE(part<CopyPasteState>().UndoState.RedoAvailable);
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 2) << "К1 and К4";
    undo->UndoItem1Click();
    EXPECT_EQ(files(), states[1]);
    undo->RedoItem1Click();
    EXPECT_EQ(files(), k4);
    // The first of these clicks takes back К4, the second К1, which leads to the untouched base.
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_EQ(files(), states[0]);
}

TEST_F(TForm1UndoSnapshotsTest, AChangeWithoutASnapshotDuringAWalkEndsIt)
{
    const auto s0 = files();
    command(QStringLiteral("К1"), 1);
    const auto s1 = files();
    undo->UndoItem1Click();
    ASSERT_EQ(files(), s0);
    // This write has no SaveUndo before it, so no command announces it while К1 is waiting for
    // redo.
    edit(2, QStringLiteral("между"));
    const auto changed = files();
    undo->RedoItem1Click();
    EXPECT_EQ(files(), changed) << "redo would lose the change: the walk ends instead";
    EXPECT_FALSE(part<CopyPasteState>().UndoState.RedoAvailable);
    // The unannounced edit has become a step of its own. Undo goes from the changed files back to
    // s0, and redo returns to the changed files, not to s1: К1 can no longer be brought back.
    undo->UndoItem1Click();
    EXPECT_EQ(files(), s0);
    undo->RedoItem1Click();
    EXPECT_EQ(files(), changed);
    Q_UNUSED(s1);
}

TEST_F(TForm1UndoSnapshotsTest, ThirtyThreeSavesKeepThirtyTwoNewestFirst)
{
    // The captions run from К0 to К32 over rows 0 to 4. К5 overwrites the text of К0 in row 0, but
    // with a different caption, so each command does change the file and earns its step. With room
    // for 32, К0 is the one dropped.
    for (int i = 0; i < 33; ++i)
        command(QStringLiteral("К%1").arg(i), i % 5);
    const QStringList list = undo->ListUndoSnapshots();
    ASSERT_EQ(list.size(), TForm1UndoSnapshots::kMaxSnapshots);
    QString name;
    WIniFile().ReadString(list.first() + "/undo.ini", "Undo", "UndoName", name);
    EXPECT_EQ(name, QStringLiteral("К32"));
    WIniFile().ReadString(list.last() + "/undo.ini", "Undo", "UndoName", name);
    EXPECT_EQ(name, QStringLiteral("К1")) << "the oldest went";
    // UndoState keeps one log for each kept step, so dropping a snapshot must drop its log too.
    EXPECT_EQ(part<CopyPasteState>().UndoState.Logs.size(), size_t(32));
}

// One step per command: whatever a command's guards wrote is one step named
// by the caption SaveUndo gave, else by its group or its guard; a command that
// wrote nothing, or whose guard rolled back, leaves no step, no folder and no
// caption.
TEST_F(TForm1UndoSnapshotsTest, EveryCommandThatWritesTakesOneStepAndOneThatWroteNothingNone)
{
    // A guard run under the program title gives its step no useful name. In the three cases that
    // pass it, the expected name comes from SaveUndo, from the group or from the command runner.
    const QString title = part<MainWindowState>().ProgramTitle;
    struct Case {
        const char* name;
        std::function<void()> command;
        QString step; // empty: none
    };
    // The lambdas capture by reference and run later, in the loop below, so the title and the
    // fixture must outlive this list.
    const std::vector<Case> cases = {
        {"a guard without SaveUndo",
         [&] {
             TWriteGuard::Run(QStringLiteral("Правка списка"), [&] {
                 edit(0, QStringLiteral("а"));
                 edit(1, QStringLiteral("б"));
             });
         },
         QStringLiteral("Правка списка")},
        {"SaveUndo, then a guard with the window's caption",
         [&] {
             undo->SaveUndo(QStringLiteral("Удалить позицию"), QString());
             TWriteGuard::Run(title, [&] { edit(2, QStringLiteral("в")); });
         },
         QStringLiteral("Удалить позицию")},
        {"a group of two guards",
         [&] {
             // The group needs a name to live until the end of the lambda. A temporary would be
             // destroyed at the semicolon, before either guard ran, and the two guards would not
             // be joined.
             const dbf::StepGroup group(QStringLiteral("Две части"));
             TWriteGuard::Run(title, [&] { edit(3, QStringLiteral("г")); });
             TWriteGuard::Run(title, [&] { edit(4, QStringLiteral("д")); });
         },
         QStringLiteral("Две части")},
        {"the command runner over two guards",
         [&] {
             RunCommand(*form, QStringLiteral("Команда"), [&] {
                 TWriteGuard::Run(title, [&] { edit(6, QStringLiteral("ж")); });
                 TWriteGuard::Run(title, [&] { edit(7, QStringLiteral("з")); });
             });
         },
         QStringLiteral("Команда")},
        {"the command runner writing nothing", [&] { RunCommand(*form, QStringLiteral("Пусто"), [] {}); }, QString()},
        {"SaveUndo and nothing written", [&] { undo->SaveUndo(QStringLiteral("Ничего"), QString()); }, QString()},
        {"a guard that rolled back",
         [&] {
             // The expected box is registered before the guard runs. The guard catches the
             // exception, shows its text and rolls back the edit made before the throw; nothing is
             // thrown on to the test.
             ui.messages.expect(QStringLiteral("стоп"));
             TWriteGuard::Run(QStringLiteral("Откат"), [&] {
                 edit(5, QStringLiteral("е"));
                 throw std::runtime_error("стоп");
             });
         },
         QString()},
        {"a guard that wrote nothing", [&] { TWriteGuard::Run(QStringLiteral("Пусто"), [] {}); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty history plus one step named Раньше. A case that writes
        // must therefore end with two steps, and one that leaves nothing must still show Раньше on
        // the undo item.
        TForm1Undo(*form).ResetUndo();
        command(QStringLiteral("Раньше"), 7);
        const QStringList listBefore = undo->ListUndoSnapshots();
        const auto before = files();
        c.command();
        // The command under way is done with once the next one begins.
        undo->SaveUndo(QStringLiteral("Следующая"), QString());
        // The save just made writes nothing, so it adds no step itself: neither this list nor the
        // caption may show Следующая.
        const QStringList list = undo->ListUndoSnapshots();
        if (c.step.isEmpty()) {
            EXPECT_EQ(list, listBefore);
            EXPECT_EQ(files(), before);
            EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Раньше"));
            continue;
        }
        ASSERT_EQ(list.size(), listBefore.size() + 1);
        QString name;
        WIniFile().ReadString(list.first() + "/undo.ini", "Undo", "UndoName", name);
        EXPECT_EQ(name, c.step);
        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + c.step);
        undo->UndoItem1Click();
        EXPECT_EQ(files(), before) << "one undo takes back the whole command";
    }
    // Nothing is left in the undo root but the steps.
    TForm1Undo(*form).ResetUndo();
    undo->SaveUndo(QStringLiteral("Ничего"), QString());
    TWriteGuard::Run(QStringLiteral("Пусто"), [] {});
    // QDir gives an empty list for a missing folder as well, so the check holds whether the undo
    // root is empty or was not created at all.
    EXPECT_TRUE(
        QDir(part<CopyPasteState>().UndoState.UndoRoot).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The steps stay under [NB] UndoDiskLimitMB: the oldest go; a command whose
// step alone passes the limit asks first, No writes nothing, Yes writes
// without a step and no earlier step can be undone any more.
TEST_F(TForm1UndoSnapshotsTest, TheStepsStayUnderTheDiskLimitAndAStepPastItAsksFirst)
{
    ASSERT_TRUE(WIniFile().WriteInteger(part<MainWindowState>().GetIniFileName(), QStringLiteral("NB"),
                                        QStringLiteral("UndoDiskLimitMB"), 1));
    const QString big = baseFolder() + QStringLiteral("/ZEN/big.bin");
    // A step keeps the old contents of the file. Two steps of 400 KB make 800 KB and fit into 1
    // MB; a third makes 1200 KB against 1024 KB, so the first must go. This write is outside a
    // guard and not noted, so it makes no step.
    ASSERT_TRUE(writeFile(big, QByteArray(400 * 1024, 'x')));
    auto rewrite = [&](const QString& caption, char fill) {
        return TWriteGuard::Run(caption, [&] {
            // The note must come before the write, while the file still holds the bytes that undo
            // needs. The size of the step thus follows from what is on disk at this moment, not
            // from the 400 KB written next.
            dbf::noteFileChange(big);
            writeFile(big, QByteArray(400 * 1024, fill));
        });
    };
    auto names = [&] {
        QStringList out;
        for (const QString& folder : undo->ListUndoSnapshots()) {
            QString name;
            WIniFile().ReadString(folder + "/undo.ini", "Undo", "UndoName", name);
            out << name;
        }
        return out;
    };
    ASSERT_TRUE(rewrite(QStringLiteral("Первая"), 'a'));
    ASSERT_TRUE(rewrite(QStringLiteral("Вторая"), 'b'));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Вторая"), QStringLiteral("Первая")}));
    ASSERT_TRUE(rewrite(QStringLiteral("Третья"), 'c'));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Третья"), QStringLiteral("Вторая")})) << "the oldest went";

    // A file of 1.5 MB kept whole: past the limit alone.
    ASSERT_TRUE(writeFile(big, QByteArray(1536 * 1024, 'x')));
    const QString question =
        QStringLiteral("Эту операцию нельзя будет отменить: для отмены не хватает отведённого места. Продолжить?");
    const auto before = files();
    ui.messages.expect(question, ui::MsgResult::No);
    // The command writes just 400 KB, but the file it replaces has 1536 KB, and that is what the
    // step would have to hold. The question comes before the write, so after No the guard returns
    // false and both earlier steps remain.
    EXPECT_FALSE(rewrite(QStringLiteral("Большая"), 'd'));
    EXPECT_EQ(files(), before) << "No writes nothing";
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Третья"), QStringLiteral("Вторая")}));
    ui.messages.expect(question, ui::MsgResult::Yes);
    EXPECT_TRUE(rewrite(QStringLiteral("Большая"), 'd'));
    EXPECT_EQ(readFile(big), QByteArray(400 * 1024, 'd'));
    // The large write has no old bytes kept, so an undo of Третья or Вторая would have to pass
    // over a change that cannot be taken back. Both steps are dropped although they fit within the
    // limit.
    EXPECT_TRUE(names().isEmpty()) << "no step before it can be undone any more";
    EXPECT_FALSE(part<CopyPasteState>().UndoState.UndoAvailable);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить"));
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[0].text, question);
}

TEST_F(TForm1UndoSnapshotsTest, SnapshotNamesAndOrder)
{
    // The prefix may be in either case and a numeric suffix after the counter is allowed, but the
    // year needs four digits and a REDO prefix does not count. Folders are made for all five
    // names, so the list below must also filter.
    const struct {
        const char* name;
        bool listed;
    } cases[] = {
        {"UNDO_2024-04-02_09_05_07_0042", true},   {"undo_2024-04-02_09_05_07_0043", true},
        {"UNDO_2024-04-02_09_05_07_0042_1", true}, {"UNDO_24-04-02_09_05_07_0042", false},
        {"REDO_2024-04-02_09_05_07_0042", false},
    };
    const QString root = part<CopyPasteState>().UndoState.UndoRoot;
    for (const auto& c : cases) {
        QDir().mkpath(root + "/" + c.name);
        EXPECT_EQ(TForm1UndoSnapshots::IsSnapshotName(QString::fromLatin1(c.name)), c.listed) << c.name;
    }
    // The name is valid and newer than the others, but it belongs to a file: snapshots are
    // folders, so it must not appear in the list.
    writeFile(root + "/UNDO_2024-04-02_09_05_07_0044", "a file");
    const QStringList list = undo->ListUndoSnapshots();
    QStringList names;
    for (const QString& p : list)
        names << QFileInfo(p).fileName();
    EXPECT_EQ(names, (QStringList{"undo_2024-04-02_09_05_07_0043", "UNDO_2024-04-02_09_05_07_0042_1",
                                  "UNDO_2024-04-02_09_05_07_0042"}))
        << "by stamp, whatever the case of the prefix";
    // The list runs from newest to oldest, so the undo target is the next entry and the redo
    // target the previous one. Past either end the answer is an empty string. For a path not in
    // the list, the redo target is the newest snapshot.
    EXPECT_EQ(undo->GetUndoTarget(list.at(1)), list.at(2));
    EXPECT_EQ(undo->GetUndoTarget(list.at(2)), QString());
    EXPECT_EQ(undo->GetRedoTarget(list.at(0)), QString());
    EXPECT_EQ(undo->GetRedoTarget(QStringLiteral("elsewhere")), list.at(0));
    // The number says how many to keep, not how many to delete: of three snapshots one is left.
    undo->DeleteUndoSnapshots(1, QString());
    EXPECT_EQ(undo->ListUndoSnapshots().size(), 1);
}

TEST_F(TForm1UndoSnapshotsTest, WithTheModeOffNothingIsKept)
{
    KnigaState& kniga = part<KnigaState>();
    view.checked[QStringLiteral("UseUndoItem1")] = false;
    // Cleared first, so that finding it set afterwards proves RunCommand set it, even though the
    // command writes nothing.
    kniga.PositionsChanged = false;
    EXPECT_FALSE(undo->SaveUndo(QStringLiteral("К1"), QString()));
    EXPECT_TRUE(RunCommand(*form, QStringLiteral("К2"), [] {}));
    EXPECT_TRUE(kniga.PositionsChanged) << "a command marks the positions changed, kept or not";
    // The undo root may be missing or present; what matters is that it lists no snapshot.
    EXPECT_FALSE(QFileInfo::exists(part<CopyPasteState>().UndoState.UndoRoot) && !undo->ListUndoSnapshots().isEmpty());
    EXPECT_EQ(dbf::currentChangeLog(), nullptr);
}

TEST_F(TForm1UndoSnapshotsTest, AWriteFailingDuringAnUndoLeavesTheBaseAsBeforeTheUndo)
{
    MainWindowState& state = part<MainWindowState>();
    // Boxes that were not announced are let through here, because their number and text are
    // checked after each undo instead.
    ui.messages.onUnexpected = [](const QString&) {};
    // Round n makes the n-th write of the undo fail. Each round begins with a new command, so
    // there is a fresh step to undo. The loop ends at the first n for which no fault fires, that
    // is, once the undo needs fewer than n writes.
    for (int n = 1;; ++n) {
        command(QStringLiteral("К%1").arg(n), n % 5);
        const auto before = files();
        const qsizetype boxes = ui.messages.shown().size();
        dbf::FaultyFileSystem faulty;
        bool fired = false;
        {
            // The tables reopen through the faulty file system, so the undo's writes go through it.
            dbf::ScopedFileSystem fs(&faulty);
            state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
            // The fault is armed after the tables are open again, so the count starts with the
            // undo and not with the reopening.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            undo->UndoItem1Click();
            fired = faulty.fired();
            // The tables are closed while the faulty file system is still in place, then reopened
            // under the real one. Otherwise they would go on using an object that dies at the end
            // of this round. The two scopes end in reverse order, and the faulty object outlives
            // both.
            const auto parked = state.Base.CloseBaseTables();
            faulty.arm(dbf::FaultyFileSystem::Fault::None, 0);
            dbf::ScopedFileSystem real(nullptr);
            state.Base.ReopenBaseTables(parked);
        }
        if (!fired) {
            // Ending at n = 3 or later means that writes 1 and 2 did fail, so the loop has tested
            // failures in the middle of an undo and not just its first write.
            EXPECT_GT(n, 2) << "the undo writes";
            EXPECT_NE(files(), before);
            EXPECT_EQ(ui.messages.shown().size(), boxes);
            break;
        }
        // The picture was taken after the command, so a failed undo must leave the command fully
        // in force, with no file half restored.
        EXPECT_EQ(files(), before) << "write " << n;
        ASSERT_EQ(ui.messages.shown().size(), boxes + 1) << "one box, write " << n;
        EXPECT_TRUE(ui.messages.texts().last().contains(QStringLiteral("Не удалось отменить")));
    }
}

// An undo killed half way (its hot journal left) is rolled back at the next
// opening, and the box names the step that was being undone.
TEST_F(TForm1UndoSnapshotsTest, AnUndoKilledHalfWayIsRolledBackAtTheNextOpeningAndNamed)
{
    MainWindowState& state = part<MainWindowState>();
    command(QStringLiteral("Правка названия"), 1);
    const auto after = files();
    // Each run starts from the snapshots as the command left them.
    const QString snapshots = part<CopyPasteState>().UndoState.UndoRoot;
    // A killed undo may have changed the snapshot folder, so its contents are kept in memory and
    // written back before each run. Without that, a later run could start with no step to undo.
    const QMap<QString, QByteArray> kept = filesUnder(snapshots);
    // The first kill that leaves a journal with something to roll back.
    ui.messages.onUnexpected = [](const QString&) {};
    // The kill point moves one further each round. Early kills leave no journal, or one with
    // nothing to roll back, and show no box; the loop ends with the first recovery that does. In
    // each round the files must equal the state after the command.
    for (int n = 1; ui.messages.shown().isEmpty(); ++n) {
        QDir(snapshots).removeRecursively();
        for (auto it = kept.begin(); it != kept.end(); ++it) {
            QDir().mkpath(QFileInfo(snapshots + u'/' + it.key()).absolutePath());
            writeFile(snapshots + u'/' + it.key(), it.value());
        }
        const ChildRun r = runKilledAt(n, [this] { undo->UndoItem1Click(); });
        ASSERT_TRUE(r.killed) << "the undo ended before a kill left its journal, at " << n;
        if (dbf::hasHotJournal(baseFolder())) {
            // The next opening: no table of the base open in this program.
            const auto parked = state.Base.CloseBaseTables();
            EXPECT_TRUE(OpenBase::Recover(state.Base.BaseFolder())) << n;
            state.Base.ReopenBaseTables(parked);
            EXPECT_FALSE(dbf::hasHotJournal(baseFolder())) << n;
        }
        ASSERT_TRUE(files() == after) << "killed at " << n;
    }
    EXPECT_EQ(ui.messages.texts(), QStringList{QStringLiteral("Последняя операция над базой была прервана и "
                                                              "отменена: Отменить: Правка названия")});
}

// An undo leaves no stale word list and no stale contents tree: the tree,
// shown, is read again from the restored tables with nothing selected.
TEST_F(TForm1UndoSnapshotsTest, AnUndoDropsTheWordListAndReadsTheContentsTreeAgain)
{
    KnigaState& contents = part<KnigaState>();
    kniga::HeadlessTreeView tree;
    // A shared_ptr calls its deleter even for a null pointer, so this resets KnigaID on any way
    // out of the test. It is declared after the tree and is therefore destroyed before it, so the
    // contents object never outlives the view it points to.
    const std::shared_ptr<void> dropTree(nullptr, [this](void*) { part<KnigaState>().KnigaID.reset(); });
    contents.BindKnigaIDView = [&tree](WKnigaID&) -> kniga::TreeViewPort* { return &tree; };
    TForm1KnigaTabs tabs(*form, view, testing_support::KnigaPortsOf(*form));
    tabs.InitKnigaID();
    view.pages[QStringLiteral("KnigaPageControl1")] = 1;
    tabs.KnigaIDTabSheet1Show();
    WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(*form);
    ASSERT_NE(kniga, nullptr);
    // The tree must have rows and a selection before the undo; otherwise the checks that it was
    // refilled and deselected would prove nothing.
    const int rows = kniga->Model()->rowCount();
    ASSERT_GT(rows, 0);
    ASSERT_NE(kniga->Selected(), nullptr);
    contents.RaszenkiListKey = "stale";

    // The word list is written directly, without telling the journal, so its disappearance comes
    // from the undo dropping it and not from restoring recorded files.
    const QString dict = baseFolder() + QStringLiteral("/ZEN/dict.txt");
    writeFile(dict, "слово\r\n");
    command(QStringLiteral("Правка"), 0);
    undo->UndoItem1Click();

    EXPECT_FALSE(QFileInfo::exists(dict));
    EXPECT_EQ(kniga->Model()->rowCount(), rows) << "filled again";
    EXPECT_EQ(kniga->Selected(), nullptr);
    EXPECT_TRUE(contents.RaszenkiListKey.isEmpty());

    // Not shown: cleared, filled when its tab is shown.
    view.pages[QStringLiteral("KnigaPageControl1")] = 0;
    // The page is switched before the undo, since the undo decides by the page then shown whether
    // to refill the tree or just clear it.
    command(QStringLiteral("Правка 2"), 0);
    undo->UndoItem1Click();
    EXPECT_EQ(kniga->Model()->rowCount(), 0);
}

namespace {

// The consumption fields rewritten with the tables replaced whole: undo puts
// the old tables back byte for byte and opens them, redo the new ones.
TEST_F(TForm1UndoSnapshotsTest, TheConsumptionFieldsRewrittenWholeAreUndoneAndRedone)
{
    MainWindowState& state = part<MainWindowState>();
    const QString parts = baseFolder() + QStringLiteral("/ZEN/r_poz_c.dbf");
    // The command takes the new field widths from the template table, so the test replaces the
    // template with one whose RASH_6 is 48 wide. The base still has 36, which makes the command
    // rewrite the table with a different header.
    QList<dbf::FieldDef> wider = dbf::readHeader(parts).fields;
    for (dbf::FieldDef& f : wider)
        if (f.name == QStringLiteral("RASH_6"))
            f.width = 48;
    const QString templ = root + QStringLiteral("/bin/Kalmora/Shablon/Resurs/r_poz_c.dbf");
    QFile::remove(templ);
    dbf::createTable(templ, wider);
    const auto before = files();
    ui.messages.expect(QStringLiteral("Модифицировать поля с расходом ресурсов?"), ui::MsgResult::Yes);
    ASSERT_TRUE(TForm1ModifRash(*form).ModifRASHrpozcdbfItem1Click());
    const auto after = files();
    ASSERT_NE(after.value(QStringLiteral("ZEN/r_poz_c.dbf")), before.value(QStringLiteral("ZEN/r_poz_c.dbf")));
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Модификация полей с расходом ресурсов"));

    undo->UndoItem1Click();
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(state.R_POZ_C_Table.Active()) << "the tables are open again";
    // The width is read through the reopened table, so this shows that the program sees the old
    // structure again, not just that the bytes on disk are back.
    EXPECT_EQ(state.R_POZ_C_Table->FieldByName("RASH_6").Size(), 36);
    undo->RedoItem1Click();
    EXPECT_EQ(files(), after);
    EXPECT_EQ(state.R_POZ_C_Table->FieldByName("RASH_6").Size(), 48);
    EXPECT_EQ(ui.messages.shown().size(), 1) << "the question alone";
}

} // namespace

TEST_F(TForm1UndoSnapshotsTest, ADictionaryWriteIsUndoneAndRedoneWithTheBase)
{
    const QString dict = part<MainWindowState>().Base.DictFolder().str();
    ASSERT_FALSE(dict.isEmpty());
    // The slash is added so that only a real subfolder matches: with a base in /d/base, a folder
    // /d/base2 is not inside it. Because the dictionaries lie outside, files() does not see them
    // and they need a picture of their own.
    ASSERT_FALSE(QDir(dict).canonicalPath().startsWith(QDir(baseFolder()).canonicalPath() + u'/'))
        << "the demo's dictionaries lie beside the base";
    // The first .dbf in key order is taken: once the name is set, the second condition turns away
    // all later ones.
    QString table;
    for (const auto& [name, bytes] : filesUnder(dict).asKeyValueRange())
        if (name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive) && table.isEmpty())
            table = dict + u'/' + name;
    ASSERT_FALSE(table.isEmpty());
    // Names and digests, so that a failure prints a readable difference.
    auto digests = [&dict] {
        QStringList out;
        for (const auto& [name, bytes] : filesUnder(dict).asKeyValueRange())
            out << name + u' ' + QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
        return out;
    };
    const auto before = digests();
    const auto baseBefore = files();

    ASSERT_TRUE(undo->SaveUndo(QStringLiteral("Справочник"), QString()));
    {
        // The block closes the table, so the copy below is made from a finished file. One blank
        // record is enough to change its bytes.
        dbf::Table t;
        t.SetTableName(table);
        t.Open();
        t.Append();
        t.Post();
    }
    // Written outside a guarded span, as the restore copies of the dictionary editors are.
    ASSERT_TRUE(WDirFile().CopyFile(table, dict + QStringLiteral("/copy.dbf")));
    // The same step now spans both folders, so one undo has to restore the dictionary and the base
    // together.
    edit(0, QStringLiteral("правка"));
    const auto after = digests();
    ASSERT_NE(after, before);

    undo->UndoItem1Click();
    EXPECT_EQ(digests(), before);
    EXPECT_EQ(files(), baseBefore);
    undo->RedoItem1Click();
    EXPECT_EQ(digests(), after);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(TForm1UndoSnapshotsTest, WithNothingToRedoOrUndoTheItemsNameNoStep)
{
    // Undone, then the mode switched off and on, or the state reset as an
    // opening does: neither item names a step it cannot take.
    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "reset by an opening" : "mode off and on");
        // The second round writes the same text into the same row. It still counts as a change,
        // because the undo of the first round has put the old text back.
        command(QStringLiteral("Добавление кода ОКП"), 3);
        undo->UndoItem1Click();
        ASSERT_EQ(view.texts.value("RedoItem1"), QStringLiteral("Вернуть: Добавление кода ОКП"));
        if (reopen) {
            // The view is passed so that the reset can also refresh the two menu items, which are
            // checked right after it.
            TForm1Undo(*form, &view).ResetUndo();
        } else {
            // The check mark is set by hand, then the handler is called to act on it, once for off
            // and once for on. Switching back on must not revive the old steps.
            view.checked[QStringLiteral("UseUndoItem1")] = false;
            undo->UseUndoItem1Click();
            view.checked[QStringLiteral("UseUndoItem1")] = true;
            undo->UseUndoItem1Click();
        }
        EXPECT_EQ(view.texts.value("RedoItem1"), QStringLiteral("Вернуть"));
        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить"));
        EXPECT_FALSE(view.enabled.value("RedoItem1"));
        EXPECT_FALSE(view.enabled.value("UndoItem1"));
    }
}

TEST_F(TForm1UndoSnapshotsTest, AnUndoGoesToThePositionItsStepWasSavedAt)
{
    // A norm and a material: the step keeps the position current when it was
    // saved, and the undo goes there by its planned code, first letter upper case.
    for (const char kind : {'e', 'c'}) {
        const basegen::Position* p = plannedOfKind(kind);
        ASSERT_NE(p, nullptr) << kind;
        SCOPED_TRACE(p->code.toStdString());
        // The position must be current before SaveUndo, since that is when the step records it.
        // The edit then moves the cursor to row 2, so an undo that used the position current at
        // the click could end up elsewhere.
        goToPosition(p->key);
        ASSERT_TRUE(undo->SaveUndo(QStringLiteral("Правка"), QString()));
        edit(2, QStringLiteral("Правка ") + QChar::fromLatin1(kind));
        // Cleared just before the click, so that the list compared below holds the calls of the
        // undo alone. A code e12-3, for example, is expected as GotoKod E12-3 0.
        goTo.calls.clear();
        undo->UndoItem1Click();
        EXPECT_EQ(goTo.calls,
                  QStringList{QStringLiteral("GotoKod %1%2 0").arg(p->code.left(1).toUpper(), p->code.mid(1))});
        TForm1Undo(*form, &view).ResetUndo();
    }
}
