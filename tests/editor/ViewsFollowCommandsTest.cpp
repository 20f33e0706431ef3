// Real commands on the demo base G with the views installed as the program
// installs them: after each command, and after its undo and its redo, the
// card, the positions grid and the menu state show what the tables hold,
// refreshed by the notice of the commit alone (the commands call no view).
// A command that fails sends no notice, leaves no undo step, and the views
// keep what they showed.

#include "copypaste/PlannedPositions.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/TForm1PasteNorma.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursBulk.h"
#include "editor/TAddResursSave.h"
#include "edits/EditingDialogPort.h"
#include "edits/TForm1Attributes.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "menus/TForm1MenuState.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/FileIo.h"
#include "positions/ViewFixture.h"
#include "regions/model/TForm1Rayon.h"
#include "support/EditorPortsOf.h"
#include "support/NoticeRecorder.h"
#include "support/ScriptedProtocols.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

using namespace testing_support;

namespace {

// What a person sees: the texts and string-grid cells of the window (the
// card, its side tabs and price panels, the resource grid), the rows of the
// positions grid, and what the menus are made from.
struct Shown {
    QHash<QString, QString> texts;
    QHash<QString, QMap<QPair<int, int>, QString>> cells;
    QList<QStringList> grid;
    qint64 rows = 0;
    QString positionKod;
    QString positionLetter;

    // Compares texts, cells, grid rows, row count, position code and letter together, so one
    // EXPECT_EQ on two values covers the card, the grid and the menu state at once.
    bool operator==(const Shown&) const = default;
};

// GoogleTest finds this by argument lookup when a comparison fails. It prints at most three grid
// rows and the first 60 characters of each text, and leaves out cells and positionLetter, so two
// values that print alike can still differ.
void PrintTo(const Shown& s, std::ostream* os)
{
    *os << "rows " << s.rows << ", position " << s.positionKod.toStdString() << ", grid of " << s.grid.size()
        << " rows";
    for (const QStringList& row : s.grid.mid(0, 3))
        *os << "\n  " << row.join(u'|').toStdString();
    for (auto it = s.texts.begin(); it != s.texts.end(); ++it)
        *os << "\n  " << it.key().toStdString() << ": " << it.value().left(60).toStdString();
}

// Accepts every input box with "2", whatever its title or prompt, and declines the parameters
// dialog.
class AnswerOpred final : public EditingDialogPort {
public:
    bool runDopParametersDialog(DopParameters&) override { return false; }
    bool runInputBox(const QString&, const QString&, QString& value) override
    {
        value = QStringLiteral("2");
        return true;
    }
};

// Declared ahead because Command holds a pointer to a function taking the fixture, while the
// fixture is itself parameterized by Command.
class ViewsFollowCommands;

struct Command {
    const char* name;
    const char* caption; // of its notice and undo step
    bool (*run)(ViewsFollowCommands&);
    // This flag and the next work one way: true demands a difference from the state before the
    // command, false asserts nothing about it. This one is checked against texts only, not cells.
    bool cardChanges; // the card of the current position shows something else
    bool gridChanges; // the positions grid shows something else
};

void PrintTo(const Command& c, std::ostream* os)
{
    *os << c.name;
}

class ViewsFollowCommands : public ViewFixture, public ::testing::WithParamInterface<Command> {
protected:
    RecordingProtocols protocols;

    void SetUp() override
    {
        ViewFixture::SetUp();
        make('G');
        const int best = collectionWithMostNorms(plan);
        openCollection(best);
        // norms() reads listed, so it must name the opened collection before the first call below.
        listed = best;
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {navigation()});
        // The grid is filled and the table put on the first norm here, so that each command starts
        // from a known current position.
        positionsView().ShowSbornikPositions(QString());
        gotoListedKey(*form, keyOfPlanned(*norms().at(0)));
        // Messages nobody scripted do not fail the test. The outcome is judged by the command's
        // result, the notices and the views instead.
        ui.messages.onUnexpected = [](const QString&) {};
        // Made last, so captions starts without anything announced during the setup. The first
        // test relies on this: it compares captions right after the command without clearing them.
        notices = std::make_unique<NoticeRecorder>(part<MainWindowState>().Base);
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        // The recorder was built on the Base, so it goes before the base class tears the world
        // down. The change log is likewise stopped before the undo logs are dropped.
        notices.reset();
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        ViewFixture::TearDown();
    }

    // Worked out anew from the plan on each call, not from the tables, so the list stays the same
    // after a command deletes or adds positions.
    std::vector<const basegen::Position*> norms() const { return normsWithParts(plan, listed); }

    Shown shown()
    {
        Shown s;
        s.texts = view.texts;
        s.cells = view.cells;
        // Reads every cell through the model, as a grid would, so stale rows held by the model
        // show up in the comparison.
        grid::TableModel& m = grid().Model();
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < m.columnCount(); ++c)
                row << m.data(m.index(r, c)).toString();
            s.grid << row;
        }
        const MenuConditions c = TForm1MenuState(*form, view).Collect();
        s.rows = c.rows;
        s.positionKod = c.positionKod;
        s.positionLetter = c.positionLetter;
        return s;
    }
    // What the views show when made again from the tables as they are now.
    Shown remade()
    {
        // This changes the views as well as reading them, so the caller must take shown() first,
        // as the tests do by storing it in a variable. Afterwards the views are fresh, and a
        // refresh missed in one step does not carry over into the check of the next.
        TForm1Card(*form, view).O_POZ_TableAfterScroll(*part<MainWindowState>().O_POZ_Table);
        grid().Model().Invalidate();
        return shown();
    }

public:
    // ---- the commands, as the window runs them ----

    static bool save(ViewsFollowCommands& t)
    {
        // Edits the first norm in place: edit mode under its own code, with a new name ending and
        // two new numbers. Any result other than Saved counts as failure.
        const basegen::Position& p = *t.norms().at(0);
        TAddResursSave::Values v;
        v.editMode = true;
        v.kod = p.code;
        v.nameEnd = QStringLiteral("Имя после правки");
        v.c[0] = QStringLiteral("123.45");
        v.c[1] = QStringLiteral("67.8");
        return TAddResursSave(*t.form, t.view, EditorPortsOf(*t.form, t.protocols),
                              QStringLiteral("Редактирование норматива"))
                   .SaveRecord(v) == TAddResursSave::Result::Saved;
    }
    // Copies the second norm into a local buffer and pastes it under a free code. The callback
    // supplies that code and the key parsed from it; a code that does not parse makes it return
    // false.
    static bool paste(ViewsFollowCommands& t)
    {
        const basegen::Position& p = *t.norms().at(1);
        TForm1CopyNorma::Buffer buffer;
        if (!TForm1CopyNorma(*t.form).CopyNorma(keyOfPlanned(p), buffer))
            return false;
        const QString code = t.freeCode(p.code);
        return TForm1PasteNorma(*t.form, t.view, *t.controls, {t.navigation(), t.closedRates})
            .PasteNormativ(buffer, true, false, [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
                kod = code;
                ClGetKod::Parts parts;
                if (!TForm1KodNormativa(*t.form).ParseKod(code, 'G', false, parts))
                    return false;
                key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
                return true;
            });
    }
    static bool remove(ViewsFollowCommands& t)
    {
        MainWindowState& state = PartOf<MainWindowState>(*t.form);
        const auto list = t.norms();
        // The selection is built from record numbers, which gotoListedKey returns while moving the
        // table. The loop therefore ends on the second norm, and the call after it goes back to
        // the first.
        state.SelectedRecNos.clear();
        for (size_t i = 0; i < 2; ++i)
            state.SelectedRecNos.push_back(gotoListedKey(*t.form, keyOfPlanned(*list.at(i))));
        gotoListedKey(*t.form, keyOfPlanned(*list.at(0)));
        // Both questions are scripted in the order they are to be asked, before the deletion runs.
        t.ui.messages.expect(QStringLiteral("Удалить позиции?"), ui::MsgResult::Yes);
        t.ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить выделенные позиции?"), ui::MsgResult::Yes);
        return TForm1DeletePositions(*t.form, t.view, *t.controls).DeleteResursFromNB1Click(nullptr, t.navigation());
    }
    static bool percentage(ViewsFollowCommands& t)
    {
        TAddResursBulk::NrSpRun run;
        run.Procent = QStringLiteral("7");
        TAddResursBulk bulk(*t.form, QStringLiteral("Редактирование норматива"), nullptr);
        return bulk.WriteProcentNRSP('x', run, TForm1Rayon(*t.form).GetRayonList());
    }
    static bool sqlUpdate(ViewsFollowCommands& t)
    {
        AnswerOpred dialogs;
        const qsizetype before = t.notices->captions.size();
        // The click's own result is not used here, so success is read from the notices: with 0
        // captions before and 1 after, the command is taken as done.
        TForm1Attributes(*t.form, t.view).InputOpredItem1Click(dialogs);
        return t.notices->captions.size() > before;
    }

protected:
    int listed = 0;
    // Points to the object InstallUndo returned by reference; the fixture does not delete it.
    TForm1UndoSnapshots* undo = nullptr;
    std::unique_ptr<NoticeRecorder> notices;
};

TEST_P(ViewsFollowCommands, TheViewsShowTheCommandItsUndoAndItsRedo)
{
    const Command& c = GetParam();
    const Shown before = shown();
    // Guards against an empty listing, where the later comparisons would pass without showing
    // anything.
    ASSERT_FALSE(before.grid.isEmpty());
    ASSERT_GT(before.rows, 0);

    // The counter is compared with its value before the run because the setup may already have
    // raised it. More than one refresh is allowed, but exactly one notice.
    const int refreshed = refreshes;
    ASSERT_TRUE(c.run(*this));
    EXPECT_EQ(notices->captions, QStringList{QString::fromUtf8(c.caption)}) << "one notice, named by the command";
    EXPECT_GE(refreshes, refreshed + 1) << "the card heard of the commit";
    const Shown after = shown();
    EXPECT_EQ(after, remade()) << "the views show the tables as the command left them";
    if (c.cardChanges) {
        EXPECT_NE(after.texts, before.texts);
    }
    if (c.gridChanges) {
        EXPECT_NE(after.grid, before.grid);
    }

    // Cleared so that the count of 1 below belongs to the undo alone; the same is done before the
    // redo.
    notices->clear();
    undo->UndoItem1Click();
    EXPECT_EQ(notices->captions.size(), 1) << "the undo's reverts are one notice";
    const Shown undone = shown();
    EXPECT_EQ(undone, remade()) << "the views show the tables as the undo left them";
    // Only the grid and the row count must return to what they were. The card and the current
    // position are checked against remade(), so the undo may leave the table on another record.
    EXPECT_EQ(undone.grid, before.grid);
    EXPECT_EQ(undone.rows, before.rows);

    notices->clear();
    undo->RedoItem1Click();
    EXPECT_EQ(notices->captions.size(), 1) << "the redo's writes are one notice";
    const Shown redone = shown();
    EXPECT_EQ(redone, remade()) << "the views show the tables as the redo left them";
    EXPECT_EQ(redone.grid, after.grid);
    EXPECT_EQ(redone.rows, after.rows);
}

// Every write of the command failed in turn: nothing is announced, the card
// is not refreshed, and every view shows what it showed before.
TEST_P(ViewsFollowCommands, AFailedCommandSendsNoNoticeAndTheViewsKeepTheirState)
{
    MainWindowState& state = part<MainWindowState>();
    const Command& c = GetParam();
    // A copy of the key, used to reopen the base on the same position in each round.
    const QByteArray key = norms().at(0)->key;
    int failed = 0;
    // n runs 1, 4, 7 and so on, up to 397 at most. The loop normally ends earlier, at the first n
    // the command finishes without reaching.
    for (int n = 1; n < 400; n += 3) {
        SCOPED_TRACE(n);
        // Declared outside the inner block so that it outlives the scope that holds its address.
        dbf::FaultyFileSystem faulty;
        bool done = false;
        {
            // The base opened again so that every handle writes through the failing files.
            dbf::ScopedFileSystem scope(&faulty);
            ASSERT_TRUE(reopenOn(key));
            positionsView().ShowSbornikPositions(QString());
            gotoListedKey(*form, keyOfPlanned(*norms().at(0)));
            const Shown before = shown();
            const quint32 record = state.O_POZ_Table->RecNo();
            notices->clear();
            // Armed only after the base is reopened and the views are read, so the fault falls in
            // the command and not in the preparation.
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            done = c.run(*this);
            // No fault fired, so the command ran undisturbed and must succeed; larger values of n
            // would add nothing.
            if (!faulty.fired()) {
                EXPECT_TRUE(done);
                break;
            }
            ++failed;
            ASSERT_FALSE(done);
            EXPECT_TRUE(notices->captions.isEmpty());
            // A deletion stands the table on what it deletes before it writes.
            if (state.O_POZ_Table->RecNo() != record)
                state.O_POZ_Table->GotoBookmark(dbf::Bookmark{record});
            // The current position is part of the comparison, which is why the record is restored
            // first. A mismatch stops the test at this n, which SCOPED_TRACE names.
            ASSERT_EQ(shown(), before);
        }
    }
    // Without this the test would pass if the very first round met no fault and nothing had been
    // checked.
    EXPECT_GT(failed, 0);
}

// The run functions are named from outside the class, so they have to be public statics.
// PositionSave and PercentageOverAPriceFile share a caption, so tell them apart by name.
const Command kCommands[] = {
    {"PositionSave", "Редактирование норматива", &ViewsFollowCommands::save, true, true},
    {"PasteOfANorm", "Вставить расценку/ресурс", &ViewsFollowCommands::paste, false, true},
    {"DeletionWithDependents", "Удалить позиции", &ViewsFollowCommands::remove, true, true},
    {"PercentageOverAPriceFile", "Редактирование норматива", &ViewsFollowCommands::percentage, false, false},
    {"SqlUpdate", "Внесение определителя", &ViewsFollowCommands::sqlUpdate, false, false},
};

// Two tests over five commands give ten cases. The name becomes the suffix of the test name, so a
// new entry needs a unique one without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Commands, ViewsFollowCommands, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<Command>& info) { return std::string(info.param.name); });

} // namespace
