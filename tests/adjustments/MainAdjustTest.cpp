// The adjustments editor on demo base G generated with 40 adjustments
// ("П-1" … "П-40", order numbers 1 … 40, three ranges each): its list, the
// code check, find, sort, save and undo, the close question, and what the
// card's tab reads afterwards.

#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/RequiredTool.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/CtOutFrmAdjust.h"
#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TDockFormHost.h"
#include "adjustments/TFNachRows.h"
#include "adjustments/TFPrcValues.h"
#include "adjustments/TFRangeRows.h"
#include "adjustments/TFResursRows.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/WBazPop.h"
#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/ui/Desktop.h"
#include "reportengine/FormParamsEditing.h"
#include "reportengine/OfficeConversion.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <sys/wait.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <numeric>
#include <optional>

using namespace testing_support;
using BasAdjust::TMainAdjust;

namespace {

// Takes the place of the editor's window: the menu handler prepares the editor, calls in here, and
// the script works on it through its methods. The counter tells a run that ended quietly from one
// where the editor did not open.
struct ScriptedAdjustEditor final : AdjustEditorPort {
    std::function<void(TMainAdjust&)> script;
    int runs = 0;
    void runMainAdjust(TMainAdjust& editor) override
    {
        ++runs;
        script(editor);
    }
};

// Character fields are filled up with blanks and numeric ones have them in front, as in "  41.0".
// Stripping both ends lets a stored value be compared with the plain text.
QByteArray trimmed(const QByteArray& bytes)
{
    return bytes.trimmed();
}

class MainAdjust : public DemoBaseFixture {
protected:
    // The number of adjustments must be in the options before the base is opened, since opening
    // generates it. Derived fixtures set that number in their constructors, which run before this.
    // The undo root and its menu check are set before the undo is installed.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.adjustments = adjustments;
        open('G');
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
        view.setCaption(QStringLiteral("Kalmora"));
    }
    // The change log and the undo records are dropped before the base fixture takes its own state
    // down, so nothing of one case's journal is carried into the next.
    void TearDown() override
    {
        dbf::stopChangeLog();
        part<CopyPasteState>().UndoState.Logs.clear();
        part<CopyPasteState>().UndoState.WalkLog.reset();
        DemoBaseFixture::TearDown();
    }

    QString baseFolder() const { return part<MainWindowState>().Base.BaseFolder().str(); }
    FileBytes files() const
    {
        // Index files are left out, with the ending matched in either case. The byte comparisons
        // built on this speak of the tables and other files, and not of how an index happens to be
        // laid out.
        FileBytes out;
        const QMap<QString, QByteArray> all = filesUnder(baseFolder());
        for (auto it = all.begin(); it != all.end(); ++it)
            if (!it.key().endsWith(QStringLiteral(".mdx"), Qt::CaseInsensitive))
                out[it.key()] = it.value();
        return out;
    }
    // The editor opened from the tab's popup, driven by the script.
    void runEditor(const std::function<void(TMainAdjust&)>& script, const QString& code = {})
    {
        // The script is stored first because the click handler runs it before it returns. Changes
        // that the script does not save are lost when the editor ends, which several cases use to
        // start again from the same base.
        editor.script = script;
        TForm1BasAdjust(*form, view).BasePopravkiItem1Click(editor, code);
    }
    QStringList codesAt(const QByteArray& key)
    {
        std::vector<WBazPop::stDiapason> list;
        // A key is one byte of type and three parts of three bytes. They are cut by position and
        // not by content, because packed parts may hold any byte. The entries become "code|name",
        // so one comparison checks both.
        WBazPop(part<MainWindowState>().Base)
            .ReadList({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}, list);
        QStringList out;
        for (const auto& d : list)
            out << d.KOD + u'|' + d.NAIM;
        return out;
    }
    // A planned norm that the first range of the adjustment covers, by the
    // bytes of the range's bounds as the generator wrote them.
    QByteArray coveredBy(const QByteArray& id)
    {
        const BaseSnapshot snapshot = BaseSnapshot::Take(baseFolder());
        const TableSnapshot& dbp = snapshot.table(QStringLiteral("popravki/dbp.dbf"));
        // The ID field is ten bytes wide and filled with blanks, so the number is padded the same
        // way to match. Several ranges may belong to one adjustment, and the first norm inside any
        // of them is enough.
        for (const QList<QByteArray>* r : dbp.recordsWith({"ID"}, id.leftJustified(10, ' '))) {
            const QByteArray lower = dbp.valuesOf(*r, {"TIP_OT", "SBOR_OT", "TABL_OT", "POS_OT"});
            const QByteArray upper = dbp.valuesOf(*r, {"TIP_DO", "SBOR_DO", "TABL_DO", "POS_DO"});
            // Both ends belong to the range, hence the two negated comparisons: the key is not
            // below the lower end and the upper end is not below the key. The bytes are compared
            // as stored, in the way the card's tab does.
            for (const basegen::Position& p : plan.positions)
                if (p.role == basegen::Role::Norm && !(p.key < lower) && !(upper < p.key))
                    return p.key;
        }
        ADD_FAILURE() << "no norm in the ranges of " << id.constData();
        return {};
    }

    int adjustments = 40;
    ScriptedAdjustEditor editor;
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(MainAdjust, ListsTheAdjustmentsInOrderAndOpensOnTheSelectedOne)
{
    runEditor([](TMainAdjust& e) {
        ASSERT_EQ(e.RowCount(), 40);
        // Row 9 tells the two possible orders apart. By order number it holds "П-10"; in the byte
        // order of the codes "П-10" would stand on row 1.
        for (int row : {0, 1, 9, 39}) {
            EXPECT_EQ(e.Code(row), QStringLiteral("П-%1").arg(row + 1));
            EXPECT_EQ(e.Name(row), QStringLiteral("Поправка %1 к нормам сборника").arg(row + 1));
            EXPECT_EQ(e.Note(row), QStringLiteral("Примечание к поправке %1").arg(row + 1));
        }
        EXPECT_EQ(e.CurrentRow(), 0);
        // CloseQuery() is told that everything is saved and lets the editor close without a
        // question. The check after the runs that no message was shown covers this too.
        EXPECT_TRUE(e.CloseQuery(e.Saved()));
    });
    // A code passed to the menu handler selects its row when the editor opens: "П-17" is the
    // seventeenth by order number and so stands on row 16.
    runEditor([](TMainAdjust& e) { EXPECT_EQ(e.CurrentRow(), 16); }, QStringLiteral("П-17"));
    EXPECT_EQ(editor.runs, 2);
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty()) << "closing without changes writes nothing";
}

TEST_F(MainAdjust, AnAddedRowIsStoredOnceItsCodeIsFree)
{
    const BaseSnapshot before = BaseSnapshot::Take(baseFolder());
    const FileBytes bytesBefore = files();
    // Three warnings are due, in this order: editing the new row while it has no code, giving it
    // the taken code "П-3", and giving row 5 the code "П-41" after the new row has got it. The two
    // refusals in between must show nothing.
    ui.messages.expect(QStringLiteral("Введите код поправки!"));
    ui.messages.expect(QStringLiteral("Поправка с кодом: П-3 уже существует"));
    ui.messages.expect(QStringLiteral("Поправка с кодом: П-41 уже существует"));
    runEditor([](TMainAdjust& e) {
        e.Add();
        ASSERT_EQ(e.RowCount(), 41);
        EXPECT_TRUE(e.IsAppended(40));
        EXPECT_EQ(e.CurrentRow(), 40);
        EXPECT_FALSE(e.EditCurrent()) << "a row with no code yet";
        struct Case {
            QString code;
            bool stored;
        };
        // The row stays an appended one through each refusal and becomes a stored one when a free
        // code is accepted. The order matters: had a good code come first, the later cases would
        // test a change of code and not the storing of a new row.
        const Case cases[] = {
            {QStringLiteral("П-3"), false}, // taken: the warning
            {QStringLiteral("   "), false}, // refused silently
            {QString(31, u'К'), false},     // longer than KOD: refused silently
            {QStringLiteral("П-41"), true}, // free
        };
        for (const Case& c : cases) {
            EXPECT_EQ(e.PostCode(40, c.code), c.stored) << c.code.toStdString();
            EXPECT_EQ(e.IsAppended(40), !c.stored);
        }
        EXPECT_FALSE(e.Saved());
        EXPECT_TRUE(e.PostName(40, QStringLiteral("Новая поправка")));
        EXPECT_TRUE(e.PostName(2, QStringLiteral("Переименованная")));
        EXPECT_FALSE(e.PostCode(5, QStringLiteral("П-41"))) << "now taken";
        // Posting a row's own code again is accepted, so the search for a taken code leaves out
        // the row itself. Otherwise leaving the cell without a change would raise the warning.
        EXPECT_TRUE(e.PostCode(5, QStringLiteral("П-6"))) << "its own code";
        EXPECT_TRUE(e.EditCurrent());
        // The new ID is 41, one above the highest of the generated adjustments, and EditCurrent()
        // has loaded the pending row into Current before anything was saved to the base.
        EXPECT_EQ(e.Current.mDescript.mId, 41);
        EXPECT_EQ(e.Current.mDescript.mCode, QStringLiteral("П-41"));
        EXPECT_TRUE(e.Save());
        EXPECT_TRUE(e.Saved());
        EXPECT_EQ(e.CurrentRow(), 40);
        EXPECT_TRUE(e.CloseQuery(true)) << "nothing pending: no question";
    });
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << ui.messages.unexpected().join(u'\n').toStdString();

    // The base: one adjustment more, after the last order number, and one name changed.
    const BaseSnapshot after = BaseSnapshot::Take(baseFolder());
    // The comparison names each kind of difference once: one record more and one changed name. It
    // also shows that the refused codes and the repeated own code left no trace in any other field
    // or table.
    const auto differences = CompareSnapshots(before, after);
    EXPECT_EQ(ChangedFields(differences),
              (QStringList{QStringLiteral("popravki/obp.dbf <record>"), QStringLiteral("popravki/obp.dbf NAIM")}))
        << Describe(differences).toStdString();
    const TableSnapshot& obp = after.table(QStringLiteral("popravki/obp.dbf"));
    const auto added = obp.recordsWith({"ID"}, QByteArray("41").leftJustified(10, ' '));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(trimmed(obp.valuesOf(*added[0], {"KOD"})), CodePage::toOem(QStringLiteral("П-41")));
    EXPECT_EQ(trimmed(obp.valuesOf(*added[0], {"NAIM"})), CodePage::toOem(QStringLiteral("Новая поправка")));
    // The new row has the order number after the last one, 41, stored right-aligned with one
    // decimal in a field of six characters. The untrimmed bytes are compared to fix that layout.
    EXPECT_EQ(obp.valuesOf(*added[0], {"NN_POZ"}), QByteArray("  41.0"));

    // The card's tab reads the new name without the base opened again.
    const QByteArray key = coveredBy("3");
    EXPECT_TRUE(codesAt(key).contains(QStringLiteral("П-3|Переименованная"))) << codesAt(key).join(u',').toStdString();

    // Undone from the main window, byte for byte.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    const FileBytes undone = files();
    for (const auto& [path, bytes] : undone)
        EXPECT_EQ(bytesBefore.count(path) ? bytesBefore.at(path) : QByteArray("<none>"), bytes) << path.toStdString();
    for (const auto& [path, bytes] : bytesBefore)
        EXPECT_EQ(undone.count(path), 1u) << path.toStdString();
    EXPECT_TRUE(codesAt(key).contains(QStringLiteral("П-3|Поправка 3 к нормам сборника")));
}

TEST_F(MainAdjust, ASaveIsWholeOrNothing)
{
    // Failed writes bring up error boxes whose number and text depend on where the write failed.
    // They are accepted here, since the case is about the state of the files and not the wording.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      // The action makes two changes in different rows, a new record and a new
                      // name, and reports what Save() returned. With two changes a save that
                      // stopped halfway would leave files that match neither the old state nor the
                      // new one.
                      bool saved = false;
                      runEditor([&](TMainAdjust& e) {
                          e.Add();
                          e.PostCode(40, QStringLiteral("П-41"));
                          e.PostName(0, QStringLiteral("Первая"));
                          saved = e.Save();
                      });
                      return saved;
                  });
}

TEST_F(MainAdjust, FindGoesToTheFirstCodeNotBelowTheText)
{
    runEditor([](TMainAdjust& e) {
        // Codes in byte order: П-1, П-10 … П-19, П-2, П-20 …, П-4, П-40, П-5 … П-9.
        struct Case {
            QString typed;
            QString found;
        };
        // The search is a lower bound over the byte order of the codes. "П-125" lies above "П-12"
        // and below "П-13", so it finds the latter. "П-41" is above "П-40", and the next code in
        // that order is "П-5". Past the end it stays on the last code and does not fail.
        const Case cases[] = {
            {QStringLiteral("П-12"), QStringLiteral("П-12")}, {QStringLiteral("П-125"), QStringLiteral("П-13")},
            {QStringLiteral("П-1"), QStringLiteral("П-1")},   {QStringLiteral("П-41"), QStringLiteral("П-5")},
            {QStringLiteral("П-99"), QStringLiteral("П-9")}, // past the last: the last
            {QStringLiteral("12"), QStringLiteral("П-1")},   // "1" lies below "П"
        };
        for (const Case& c : cases) {
            e.FindTyped(c.typed);
            EXPECT_EQ(e.Code(e.CurrentRow()), c.found) << c.typed.toStdString();
        }
        e.FindTyped(QStringLiteral("П-12"));
        // Closing the search returns to the order of the order numbers but keeps the adjustment
        // found: "П-12" is the twelfth there and so stands on row 11, with "П-13" right behind it.
        e.FindClosed();
        EXPECT_EQ(e.CurrentRow(), 11) << "the row found, in order-number order";
        EXPECT_EQ(e.Code(12), QStringLiteral("П-13"));
        EXPECT_TRUE(e.Saved()) << "find changes nothing";
    });
}

TEST_F(MainAdjust, SortingRenumbersInCodeOrderAndUndoTakesItBack)
{
    const FileBytes before = files();
    // The question is answered once, with No, and belongs to the last step of the script, where a
    // name is pending. If sorting or the undo left something unsaved that asked earlier, the queue
    // would run out before that step.
    ui.messages.expect(QStringLiteral("Остались несохраненные изменения!"), ui::MsgResult::No);
    runEditor([](TMainAdjust& e) {
        e.SortByCode();
        const QStringList expected = {"П-1",  "П-10", "П-11", "П-12", "П-13", "П-14", "П-15",
                                      "П-16", "П-17", "П-18", "П-19", "П-2",  "П-20"};
        for (int row = 0; row < expected.size(); ++row)
            EXPECT_EQ(e.Code(row), expected[row]) << row;
        EXPECT_EQ(e.Code(39), QStringLiteral("П-9"));
        EXPECT_EQ(e.CurrentRow(), 0);
        // Sorting changes the order numbers and still counts as saved, so it raises no question
        // when the editor closes. Undo() takes the new order back all the same.
        EXPECT_TRUE(e.Saved()) << "sorting leaves the saved state";

        // Undo returns to the row of the same order number.
        e.SetCurrentRow(5);
        e.Add();
        ASSERT_TRUE(e.PostCode(40, QStringLiteral("П-41")));
        // Row 5 of the sorted list is "П-14" with order number 6. After the undo the current row
        // is again the one numbered 6, now "П-6", so the editor keeps the place in the list and
        // not the adjustment.
        e.SetCurrentRow(5);
        e.Undo();
        EXPECT_TRUE(e.Saved());
        ASSERT_EQ(e.RowCount(), 40);
        EXPECT_EQ(e.Code(1), QStringLiteral("П-2")) << "the order of the base again";
        EXPECT_EQ(e.CurrentRow(), 5);
        EXPECT_EQ(e.Code(5), QStringLiteral("П-6"));

        e.PostName(0, QStringLiteral("Первая"));
        // A pending name and the answer No let the editor close. The files compared below must
        // equal the first state, which covers the sorting, the added row and this name together.
        EXPECT_TRUE(e.CloseQuery(false));
    });
    EXPECT_EQ(files(), before);
}

TEST_F(MainAdjust, TheCloseQuestionSavesDropsOrStays)
{
    struct Case {
        ui::MsgResult answer;
        bool closes;
        bool written;
    };
    // Cancel keeps the editor open with the change still pending, No closes it without writing,
    // and Yes writes and closes. For No the editor stays unsaved although it may close, so Saved()
    // and the permission to close are separate results.
    const Case cases[] = {
        {ui::MsgResult::Cancel, false, false},
        {ui::MsgResult::No, true, false},
        {ui::MsgResult::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // The files are taken anew for each answer, because the case answered Yes changes the
        // base. The posted name contains the number of the answer, so each run really changes
        // something.
        const FileBytes before = files();
        ui.messages.expect(QStringLiteral("Остались несохраненные изменения!\n\tСохранить?"), c.answer);
        runEditor([&](TMainAdjust& e) {
            ASSERT_TRUE(e.PostName(3, QStringLiteral("Имя %1").arg(int(c.answer))));
            EXPECT_EQ(e.CloseQuery(e.Saved()), c.closes);
            EXPECT_EQ(e.Saved(), c.written);
            if (!c.closes) {
                EXPECT_EQ(e.Name(3), QStringLiteral("Имя %1").arg(int(c.answer))) << "still pending";
            }
        });
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(files() != before, c.written);
    }
    const ui::MessageRequest& question = ui.messages.shown().front();
    EXPECT_EQ(question.buttons, ui::MsgButtons::YesNoCancel);
    // Button 3 of Yes, No and Cancel is the last one. Pressing Enter without reading therefore
    // neither writes nor drops the pending changes.
    EXPECT_EQ(question.defaultButton, 3) << "Cancel";
    EXPECT_EQ(question.icon, ui::MsgIcon::Warning);
    EXPECT_EQ(question.caption, TMainAdjust::kCaption);
}

class MainAdjustWithoutTables : public MainAdjust {
protected:
    // The number is set in the constructor because SetUp() reads it when it generates the base.
    // With 0 the base has no Popravki folder at all, as the first case asserts.
    MainAdjustWithoutTables() { adjustments = 0; }
};

TEST_F(MainAdjustWithoutTables, TheFirstSaveMakesTheTablesTheTabReads)
{
    ASSERT_FALSE(QDir(baseFolder() + QStringLiteral("/Popravki")).exists());
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && !norm)
            norm = &p;
    ASSERT_TRUE(norm);
    runEditor([&](TMainAdjust& e) {
        EXPECT_EQ(e.RowCount(), 0);
        e.Add();
        ASSERT_TRUE(e.PostCode(0, QStringLiteral("Н-1")));
        ASSERT_TRUE(e.PostName(0, QStringLiteral("Единственная")));
        ASSERT_TRUE(e.EditCurrent());
        // A range over the norm's table: the position part left open.
        BasAdjust::TRangeBody range;
        // Part 1 is the single type byte; parts 2 and 3 are the bytes at 1 and 4, three each. Part
        // 4 is not set, which makes the range cover every position of that table.
        for (int part = 1; part <= 3; ++part) {
            const QByteArray bytes = part == 1 ? norm->key.left(1) : norm->key.mid(1 + (part - 2) * 3, 3);
            range.mBegin.SetPart(part, Str::CStr::fromAnsi(bytes));
        }
        range.mEnd = range.mBegin;
        e.Current.mDescript.mRange.mRanges.push_back(range);
        // UpdateAdjustment() puts Current into the pending tables; Save() then writes these to the
        // base. A range pushed into Current without this call would stay in memory.
        ASSERT_NO_THROW(e.Driver().UpdateAdjustment(e.Current));
        EXPECT_TRUE(e.Save());
    });
    EXPECT_EQ(codesAt(norm->key), QStringList{QStringLiteral("Н-1|Единственная")});
    const BaseSnapshot snapshot = BaseSnapshot::Take(baseFolder());
    const TableSnapshot& dbp = snapshot.table(QStringLiteral("popravki/dbp.dbf"));
    ASSERT_EQ(dbp.records.size(), 1u);
    // An open part is stored as three bytes 01 in the lower bound and three bytes FF in the upper
    // one. A byte comparison then finds a real position between them, where blanks in the upper
    // bound would put it outside.
    EXPECT_EQ(dbp.valuesOf(dbp.records[0], {"POS_OT"}), QByteArray(3, '\x01'));
    EXPECT_EQ(dbp.valuesOf(dbp.records[0], {"POS_DO"}), QByteArray(3, '\xFF'));
}

// With packed collection numbers the bytes of the bounds compare as the
// numbers: collection 10 does not lie in a range over collections 1 to 2.
TEST_F(MainAdjustWithoutTables, PackedCollectionsCompareAsNumbers)
{
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    // Six digits are packed two to a byte into the three bytes of a collection part. With the
    // nibble values used in unpackDigits(), "000001" gives 55 55 56, "000002" gives 55 55 57 and
    // "000010" gives 55 55 65.
    const auto sbor = [&](const char* digits) { return PackFieldText(dll, QString::fromLatin1(digits), 6); };
    const QByteArray E = CodePage::toOem(QStringLiteral("Е"));
    runEditor([&](TMainAdjust& e) {
        e.Add();
        ASSERT_TRUE(e.PostCode(0, QStringLiteral("С-1")));
        ASSERT_TRUE(e.EditCurrent());
        // Only type and collection are set in the two bounds, so table and position are open at
        // both ends. The range then takes in collections 1 and 2 whole.
        BasAdjust::TRangeBody range;
        range.mBegin.SetPart(1, Str::CStr::fromAnsi(E));
        range.mBegin.SetPart(2, Str::CStr::fromAnsi(sbor("000001")));
        range.mEnd.SetPart(1, Str::CStr::fromAnsi(E));
        range.mEnd.SetPart(2, Str::CStr::fromAnsi(sbor("000002")));
        e.Current.mDescript.mRange.mRanges.push_back(range);
        e.Driver().UpdateAdjustment(e.Current);
        EXPECT_TRUE(e.Save());
    });
    const QByteArray anyPart("\x11\x11\x11"); // a packed blank part
    struct Case {
        const char* collection;
        bool covered;
    };
    // Bytes 55 55 65 for collection 10 are above 55 55 57, the upper end, so it is outside, unlike
    // the digit text "10 ". The blank parts 11 11 11 lie between the 01 and FF bytes that fill the
    // open parts, so collections 1 and 2 are found whatever follows them.
    const Case cases[] = {{"000001", true}, {"000002", true}, {"000010", false}, {"000003", false}};
    for (const Case& c : cases)
        EXPECT_EQ(!codesAt(E + sbor(c.collection) + anyPart + anyPart).isEmpty(), c.covered) << c.collection;
}

} // namespace

namespace {

// The lists the frames offer, read by the driver when it binds: the units of
// the base's units table, the determinants of the dictionaries, the accruals
// of the kind's table of global parameters; compared with the tables read
// apart from the engine.
TEST_F(MainAdjust, BindingFillsTheListsOfTheBase)
{
    // An empty script is enough: the driver binds before the editor runs and fills the block that
    // the whole process shares, so the lists can still be read after the editor has closed.
    runEditor([](TMainAdjust&) {});
    const BasAdjust::TAdjustGlobalParametrs& p = BasAdjust::GetAdjustGlobalParametrs();
    EXPECT_EQ(p.GetTypeNB(), 'G');
    const BaseSnapshot base = BaseSnapshot::Take(baseFolder());
    const TableSnapshot& units = base.table(QStringLiteral("ei1.dbf"));
    ASSERT_FALSE(units.records.empty());
    ASSERT_EQ(p.GetEI().size(), units.records.size());
    for (size_t i = 0; i < units.records.size(); ++i) {
        // Unit codes are packed bytes and are compared raw, while the names are text and are
        // converted from the OEM code page first. The lists must also keep the order of the table,
        // since the records are compared by index.
        EXPECT_EQ(p.GetEI()[i].mCode.toAnsi(), trimmed(units.valuesOf(units.records[i], {"KEI"}))) << i;
        EXPECT_EQ(p.GetEI()[i].mName, CodePage::fromOem(trimmed(units.valuesOf(units.records[i], {"ED_IZ"}))));
    }
    const BaseSnapshot dictionaries = BaseSnapshot::Take(part<MainWindowState>().Base.DictFolder().str());
    const TableSnapshot& opred = dictionaries.table(QStringLiteral("dop/opred.dbf"));
    ASSERT_EQ(p.GetOpred().size(), opred.records.size());
    // The dictionary of determinants may be empty, in which case equal sizes are the whole check
    // and there is no first record to read.
    if (!opred.records.empty()) {
        EXPECT_EQ(QByteArray(1, p.GetOpred()[0].mLetter), opred.valuesOf(opred.records[0], {"OPR"}));
    }
    const TableSnapshot& h00 = dictionaries.table(QStringLiteral("dop/h00_gesn.dbf"));
    ASSERT_FALSE(h00.records.empty());
    ASSERT_EQ(p.GetNach().size(), h00.records.size());
    // The number field may hold other characters beside the digits. The list is keyed by the
    // digits alone read as a number, so the same reduction is made here before the lookup.
    const QByteArray first = h00.valuesOf(h00.records[0], {"H_"});
    QByteArray digits;
    for (char c : first)
        if (c >= '0' && c <= '9')
            digits += c;
    ASSERT_TRUE(p.GetNach().count(digits.toInt())) << first.constData();
    EXPECT_EQ(p.GetNach().at(digits.toInt()).mName, CodePage::fromOem(trimmed(h00.valuesOf(h00.records[0], {"NAIM"}))));
}

} // namespace

namespace {

// While another program holds the base's adjustments tables (a child
// process with them open exclusively, as the editor holds them), the editor
// does not open: a box says they are in use.
TEST_F(MainAdjust, TablesHeldByAnotherProgramAreInUse)
{
    const QString obp = part<MainWindowState>().Base.File(schema::TableId::Obp).str();
    // One pipe tells this process that the child has finished its attempt to open the table, the
    // other tells the child that it may end. Without them the editor could start before the child
    // had got that far.
    int ready[2], done[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(done), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 0;
        try {
            dbf::Table t;
            t.SetDatabaseName(QFileInfo(obp).absolutePath());
            t.SetTableName(QFileInfo(obp).fileName());
            t.SetExclusive(true);
            t.Open();
            byte = 1;
        } catch (...) {
        }
        [[maybe_unused]] auto w = write(ready[1], &byte, 1);
        [[maybe_unused]] auto r = read(done[0], &byte, 1);
        // Leaves at once, without running the exit handlers and static destructors that the child
        // got as a copy. A normal exit would let it run the clean-up of the test program a second
        // time.
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1) << "the child holds the table";
    ui.messages.expect(QStringLiteral("Таблицы базовых поправок заняты другой программой"));
    runEditor([](TMainAdjust&) { ADD_FAILURE() << "the editor opened"; });
    // The counter stays 0, so the refusal comes before the editor gets control: a box is shown and
    // the handler returns. The script fails the case if it is entered anyway.
    EXPECT_EQ(editor.runs, 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Kalmora"));
    [[maybe_unused]] auto w = write(done[1], &held, 1);
    // The child has to be gone before the second attempt, so its end is waited for here. The
    // editor must then open with all 40 rows, which shows that the refusal left nothing behind in
    // this process.
    int status = 0;
    waitpid(child, &status, 0);
    runEditor([](TMainAdjust& e) { EXPECT_EQ(e.RowCount(), 40); });
    EXPECT_EQ(editor.runs, 1) << "free again";
}

} // namespace

namespace {

// Every member of a record as "name=value" lines, codes by their stored bytes.
QStringList describe(const BasAdjust::TAdjustment& a)
{
    const auto code = [](const CcKodSplit& c) {
        QStringList parts;
        // A part that was not set prints as "-", and one that is set prints as the hex of its
        // bytes, even when these are blanks. The two are stored differently, so the text keeps
        // them apart.
        for (int part = 1; part <= 4; ++part)
            parts << (c.Contains(part) ? QString::fromLatin1(c.GetPartText(part).toAnsi().toHex())
                                       : QStringLiteral("-"));
        return parts.join(u'.');
    };
    const auto number = [](double v) { return QString::number(v, 'g', 15); };
    QStringList out;
    const BasAdjust::TDescriptAdjust& d = a.mDescript;
    out << "code=" + d.mCode << "name=" + d.mName << "note=" + d.mNote;
    for (const BasAdjust::TRangeBody& r : d.mRange.mRanges)
        out << "range=" + code(r.mBegin) + ".." + code(r.mEnd);
    const BasAdjust::TGeneral& g = a.mBody.mGeneral;
    out << "ei=" + QString::fromLatin1(g.mEI.mCode.toAnsi().toHex()) + "|" + g.mEI.mName
        << "opred=" + QString::number(int(g.mOpred.mLetter)) + "|" + g.mOpred.mName;
    for (const auto& [column, value] : g.mPrice)
        out << QStringLiteral("price%1=").arg(column) + value;
    for (const auto& [column, value] : g.mPoprav)
        out << QStringLiteral("poprav%1=").arg(column) + value;
    out << "adjName=" + g.mAdjName << "adjNote=" + g.mAdjNote << "nr=" + number(g.mNR) << "sp=" + number(g.mSP)
        << "zimTrud=" + number(g.mZimTrud) << "zimMat=" + number(g.mZimMat)
        << QStringLiteral("types=%1,%2").arg(g.mNRType).arg(g.mSPType)
        << QStringLiteral("modes=%1,%2").arg(g.mAdjNameMode).arg(g.mAdjNoteMode);
    for (const BasAdjust::TResource& r : a.mBody.mResources)
        out << "resource=" + code(r.mCodeOld) + ">" + code(r.mCodeNew) + " " + QChar::fromLatin1(r.mSign) + r.mFormula +
                   " " + QString::fromLatin1(r.mEI.mCode.toAnsi().toHex()) + "|" + r.mEI.mName + " " + number(r.mC1) +
                   " " + number(r.mC2) + " " + r.mExtra1 + "|" + r.mExtra2;
    for (const auto& [n, v] : a.mBody.mNach)
        out << QStringLiteral("nach%1=").arg(n) + v.mValue + "|" + v.mExtra;
    return out;
}

// Position i of the list becomes part i + 1. A null array leaves its part unset, so a code with a
// gap in the middle can be built; an array that is empty but not null would still set the part.
CcKodSplit split(const QList<QByteArray>& parts)
{
    CcKodSplit c;
    for (int i = 0; i < parts.size(); ++i)
        if (!parts[i].isNull())
            c.SetPart(i + 1, Str::CStr::fromAnsi(parts[i]));
    return c;
}

TEST_F(MainAdjust, AnAdjustmentIsStoredWholeAndReadBack)
{
    const basegen::Position& norm =
        *std::find_if(plan.positions.begin(), plan.positions.end(),
                      [](const basegen::Position& p) { return p.role == basegen::Role::Norm; });
    const QByteArray& k = norm.key;
    const QByteArray E = CodePage::toOem(QStringLiteral("Е"));
    BasAdjust::TAdjustment a;
    a.mDescript.mCode = QStringLiteral("П-50");
    a.mDescript.mName = QStringLiteral("Полная");
    a.mDescript.mNote = QStringLiteral("Её примечание");
    // The first range sets all four parts of a real norm and the second leaves table and position
    // open. Together they check that unset parts come back as unset and not as the filler bytes
    // they are stored with.
    a.mDescript.mRange.mRanges.push_back({split({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}),
                                          split({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)})});
    a.mDescript.mRange.mRanges.push_back({split({E, k.mid(1, 3)}), split({E, k.mid(1, 3)})});
    BasAdjust::TGeneral& g = a.mBody.mGeneral;
    g.mEI = {Str::CStr::fromAnsi(QByteArray("\x11\x13")), QStringLiteral("м2")};
    g.mPrice = {{1, QStringLiteral("10.5")}, {3, QStringLiteral("7")}};
    g.mPoprav = {{1, QStringLiteral("1.1")}};
    g.mAdjName = QStringLiteral("в стесненных условиях");
    g.mAdjNote = QStringLiteral("к примечанию");
    g.mAdjNameMode = 1;
    g.mNR = 0; // a rate of 0 is a rate, not "not set"
    g.mSP = 12.5;
    // One winter rate is 0 and the other keeps its default of -1. Stored side by side they show
    // that 0 is written as a number and -1 as an empty field.
    g.mZimMat = 0;
    g.mNRType = 2;
    BasAdjust::TResource r1;
    r1.mCodeOld = split({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    // Part 3 is missing between two parts that are set, and the bytes are packed ones, not text.
    // Reading back must give the same gap and the same bytes.
    r1.mCodeNew = split({E, QByteArray("\x11\x11\x12"), QByteArray(), QByteArray("\x11V ")});
    r1.mSign = '=';
    r1.mFormula = QStringLiteral("2*1.5");
    r1.mC1 = -2.0; // the base's price
    r1.mExtra1 = QStringLiteral("x1");
    r1.mExtra2 = QStringLiteral("x2");
    BasAdjust::TResource r2;
    r2.mCodeOld = r1.mCodeNew;
    r2.mEI = {Str::CStr::fromAnsi(QByteArray("\x11\x12")), QStringLiteral("м3")};
    r2.mC1 = 10.25;
    a.mBody.mResources = {r1, r2};
    a.mBody.mNach = {{1, {QString(), QStringLiteral("1.2"), QString()}},
                     {5, {QString(), QStringLiteral("0"), QString()}}};

    int id = 0;
    runEditor([&](TMainAdjust& e) {
        ASSERT_TRUE(e.Driver().InsertAdjustment(a));
        BasAdjust::TAdjustment stored;
        // InsertAdjustment() leaves the driver on the new record, so ReadCurrent() finds the ID it
        // was given. The record passed in is const and cannot carry that ID back.
        e.Driver().ReadCurrent(stored);
        id = stored.mDescript.mId;
        EXPECT_EQ(id, 41);
        EXPECT_TRUE(e.Save());
    });
    // Read back by a driver bound afresh.
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment back;
    driver.ReadAdjustment(id, back);
    EXPECT_EQ(back.mDescript.mId, id);
    EXPECT_EQ(describe(back), describe(a));
    driver.Close();

    // As stored, read apart from the engine.
    const BaseSnapshot snapshot = BaseSnapshot::Take(baseFolder());
    const TableSnapshot& obp = snapshot.table(QStringLiteral("popravki/obp.dbf"));
    const auto row = obp.recordsWith({"ID"}, QByteArray("41").leftJustified(10, ' '));
    ASSERT_EQ(row.size(), 1u);
    struct Field {
        QByteArray name, value;
    };
    // An unset rate or type is an empty field, not "-1", while 0 is stored as "0". Reading has to
    // turn the empty field back into -1, or an unset rate would become a real rate of zero.
    const Field fields[] = {{"NR_ZP", "0"},      {"SP_ZP", "12.5"},  {"ZIM_TR", ""},  {"ZIM_MT", "0"},
                            {"VID_RUN_NR", "2"}, {"VID_RUN_SP", ""}, {"ACTION", "1"}, {"ACT_R", "0"}};
    for (const Field& f : fields)
        EXPECT_EQ(trimmed(obp.valuesOf(*row[0], {f.name})), f.value) << f.name.constData();
    const TableSnapshot& rbp = snapshot.table(QStringLiteral("popravki/rbp.dbf"));
    const auto resources = rbp.recordsWith({"ID"}, QByteArray("41").leftJustified(10, ' '));
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(trimmed(rbp.valuesOf(*resources[0], {"METKA"})), "=");
    EXPECT_EQ(trimmed(rbp.valuesOf(*resources[0], {"RASH"})), "2*1.5");
    // The marker for the base's price is written as the number -2, whereas the unset price beside
    // it becomes an empty field. The records come in the order of the list, r1 before r2.
    EXPECT_EQ(trimmed(rbp.valuesOf(*resources[0], {"CENA_1"})), "-2");
    EXPECT_EQ(trimmed(rbp.valuesOf(*resources[0], {"CENA_2"})), "") << "not set";
    EXPECT_EQ(trimmed(rbp.valuesOf(*resources[1], {"CENA_1"})), "10.25");
}

// The bodies the generator gave its adjustments, read through the driver.
TEST_F(MainAdjust, GeneratedBodiesAreRead)
{
    runEditor([](TMainAdjust& e) {
        struct Case {
            int id;
            size_t resources;
            QString nach1;
            QString price1;
            double nr;
            int mode;
        };
        // The chosen IDs show the parts alone and combined: 1 has none of them, 2 a resource, 3 an
        // accrual, 5 an overhead rate, and 12 has resource, accrual and price at once. Where a
        // price is expected it is 100 plus the ID, so 4 gives "104" and 12 gives "112".
        const Case cases[] = {
            {1, 0, "", "", -1.0, 0},    {2, 1, "", "", -1.0, 1}, {3, 0, "1.15", "", -1.0, 0},
            {4, 1, "", "104", -1.0, 1}, {5, 0, "", "", 95.0, 0}, {12, 1, "1.15", "112", -1.0, 1},
        };
        for (const Case& c : cases) {
            BasAdjust::TAdjustment a;
            e.Driver().ReadAdjustment(c.id, a);
            EXPECT_EQ(a.mDescript.mCode, QStringLiteral("П-%1").arg(c.id));
            EXPECT_EQ(a.mDescript.mRange.Count(), 3) << c.id;
            EXPECT_EQ(a.mBody.mResources.size(), c.resources) << c.id;
            if (!a.mBody.mResources.empty()) {
                EXPECT_EQ(a.mBody.mResources[0].mSign, '*');
                EXPECT_EQ(a.mBody.mResources[0].mC1, -2.0);
                EXPECT_EQ(a.mBody.mResources[0].mC2, -1.0);
            }
            // The entry is looked up before it is read, because at() throws for a number that is
            // not there. An absent accrual or price is compared as an empty text.
            EXPECT_EQ(a.mBody.mNach.count(1) ? QString(a.mBody.mNach.at(1).mValue) : QString(), c.nach1) << c.id;
            EXPECT_EQ(a.mBody.mGeneral.mPrice.count(1) ? QString(a.mBody.mGeneral.mPrice.at(1)) : QString(), c.price1);
            EXPECT_EQ(a.mBody.mGeneral.mNR, c.nr) << c.id;
            EXPECT_EQ(a.mBody.mGeneral.mAdjNameMode, c.mode) << c.id;
        }
    });
}

} // namespace

namespace {

// The adjustment window's parts: each frame's rows saved into the pending
// changes and read back through the driver; closing saves only what changed.
class AdjustmentWindow : public MainAdjust {
protected:
    const TCommonDLL& dll() { return *part<MainWindowState>().CommonDll; }
    const basegen::Position& norm(int n)
    {
        // The counter goes down for norms alone, as the role is tested first; norm(0) is the first
        // norm and norm(1) the second. If there are too few, the first position of the plan is
        // returned, whatever its role.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && n-- == 0)
                return p;
        return plan.positions.front();
    }
};

TEST_F(AdjustmentWindow, EachFrameSavesItsPart)
{
    const basegen::Position& a = norm(0);
    const basegen::Position& b = norm(1);
    const basegen::Position& material = plan.positions[size_t(plan.materials.at(0))];
    runEditor([&](TMainAdjust& e) {
        e.SetCurrentRow(6); // П-7
        ASSERT_TRUE(e.EditCurrent());
        int saves = 0;
        // The host works on the editor's Current through its driver and calls back after each part
        // it has saved. The callback tells the editor that it now has pending changes.
        BasAdjust::TDockFormHost host(e.Driver(), e.Current, [&] {
            ++saves;
            e.PartSaved();
        });
        EXPECT_EQ(host.Caption(), QStringLiteral("Поправка : П-7"));
        struct Case {
            BasAdjust::TDockFormHost::Part part;
            BasAdjust::TDockFormHost::Filler fill;
            std::function<void(const BasAdjust::TAdjustment&)> check;
        };
        // Each case has a filler that turns the rows of a frame into records, as the frame would
        // on saving, and a check of what must be stored. In the resource row "*1,25" is split into
        // the sign "*" and the formula "1.25", an empty C1 means the base's price and becomes -2,
        // and "3" becomes 3.
        const Case cases[] = {
            {BasAdjust::TDockFormHost::Ranges,
             [&](BasAdjust::TAdjustment& x) {
                 x.mDescript.mRange = BasAdjust::TFRangeRows(dll(), 'G').Save({{a.code, b.code}});
             },
             [&](const BasAdjust::TAdjustment& x) {
                 ASSERT_EQ(x.mDescript.mRange.Count(), 1);
                 EXPECT_EQ(x.mDescript.mRange.Begin(0).Text(), a.key);
                 EXPECT_EQ(x.mDescript.mRange.End(0).Text(), b.key);
             }},
            {BasAdjust::TDockFormHost::Resources,
             [&](BasAdjust::TAdjustment& x) {
                 x.mBody.mResources = BasAdjust::TFResursRows(dll(), 'G')
                                          .Save({{material.code,
                                                  QString(),
                                                  QString(),
                                                  {},
                                                  QStringLiteral("*1,25"),
                                                  QString(),
                                                  QStringLiteral("3")}});
             },
             [&](const BasAdjust::TAdjustment& x) {
                 ASSERT_EQ(x.mBody.mResources.size(), 1u);
                 EXPECT_EQ(x.mBody.mResources[0].mSign, '*');
                 EXPECT_EQ(x.mBody.mResources[0].mFormula, QStringLiteral("1.25"));
                 EXPECT_EQ(x.mBody.mResources[0].mC1, -2.0);
                 EXPECT_EQ(x.mBody.mResources[0].mC2, 3.0);
             }},
            {BasAdjust::TDockFormHost::Nach,
             [&](BasAdjust::TAdjustment& x) {
                 auto rows =
                     BasAdjust::TFNachRows::Load(BasAdjust::GetAdjustGlobalParametrs().GetNach(), x.mBody.mNach);
                 ASSERT_GE(rows.size(), 2u);
                 // One accrual gets a value of its own. Rows left without one are not stored, so a
                 // single entry remains, under the number of the second accrual in the dictionary
                 // and with the comma turned into a point.
                 rows[1].own = QStringLiteral("7,5");
                 x.mBody.mNach = BasAdjust::TFNachRows::Save(rows);
             },
             [&](const BasAdjust::TAdjustment& x) {
                 const int second = std::next(BasAdjust::GetAdjustGlobalParametrs().GetNach().begin())->first;
                 ASSERT_EQ(x.mBody.mNach.size(), 1u);
                 EXPECT_EQ(x.mBody.mNach.at(second).mValue, QStringLiteral("7.5"));
             }},
            {BasAdjust::TDockFormHost::General,
             [&](BasAdjust::TAdjustment& x) {
                 // RateOf() returns an optional, and both texts are valid numbers, so reading it
                 // directly is sound. "0" must come back as a rate of 0 and not as an unset one.
                 x.mBody.mGeneral.mNR = *BasAdjust::TFPrcValues::RateOf(QStringLiteral("0"));
                 x.mBody.mGeneral.mSP = *BasAdjust::TFPrcValues::RateOf(QStringLiteral("12,5"));
                 x.mBody.mGeneral.mEI = BasAdjust::GetAdjustGlobalParametrs().GetEI().at(1);
             },
             [&](const BasAdjust::TAdjustment& x) {
                 EXPECT_EQ(x.mBody.mGeneral.mNR, 0.0);
                 EXPECT_EQ(x.mBody.mGeneral.mSP, 12.5);
                 EXPECT_EQ(x.mBody.mGeneral.mEI.mName, BasAdjust::GetAdjustGlobalParametrs().GetEI().at(1).mName);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(int(c.part));
            // The mark is set as a frame sets it when the user edits, and a successful save has to
            // clear it. The result is then checked twice, as read back through the driver and as
            // held by the host, so the two cannot drift apart.
            host.MarkChanged(c.part);
            ASSERT_TRUE(host.Save(c.part, c.fill));
            EXPECT_FALSE(host.Changed(c.part));
            BasAdjust::TAdjustment back;
            e.Driver().ReadAdjustment(7, back);
            c.check(back);
            c.check(host.Adjustment());
        }
        // One callback for each of the four parts. The editor stays unsaved because the host
        // writes into the pending changes; the base gets them with the editor's own Save().
        EXPECT_EQ(saves, 4);
        EXPECT_FALSE(e.Saved()) << "the parts are pending changes of the editor";
        EXPECT_TRUE(e.Save());
    });
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment stored;
    driver.ReadAdjustment(7, stored);
    EXPECT_EQ(stored.mDescript.mRange.Count(), 1) << "in the base after the editor's save";
    EXPECT_EQ(stored.mBody.mResources.size(), 1u);
    EXPECT_EQ(stored.mBody.mGeneral.mNR, 0.0);
    driver.Close();
    EXPECT_EQ(codesAt(a.key).count(QStringLiteral("П-7|Поправка 7 к нормам сборника")), 1)
        << "the card's tab reads the new range";
}

TEST_F(AdjustmentWindow, ClosingSavesTheChangedPartsAndAFailureKeepsItOpen)
{
    const basegen::Position& a = norm(0);
    ui.messages.expect(QStringLiteral("ошибка в формуле"));
    runEditor([&](TMainAdjust& e) {
        e.SetCurrentRow(1); // П-2, one resource
        ASSERT_TRUE(e.EditCurrent());
        // A copy is kept from before the fillers run, because the failing one works on an
        // adjustment too. The stored resource is compared with it afterwards.
        BasAdjust::TAdjustment before = e.Current;
        BasAdjust::TDockFormHost host(e.Driver(), e.Current, [&] { e.PartSaved(); });
        std::array<int, BasAdjust::TDockFormHost::kParts> calls{};
        // Wraps a filler so that its calls are counted under the index of its part. The count goes
        // up before the filler runs, so one that fails is counted as well.
        const auto counted = [&calls](int part, BasAdjust::TDockFormHost::Filler fill) {
            return [&calls, part, fill](BasAdjust::TAdjustment& x) {
                ++calls[size_t(part)];
                fill(x);
            };
        };
        // The fillers are listed by part number: general, resources, accruals, ranges. The general
        // one and the accruals would store values that are easy to spot, but their parts are not
        // marked and must not be called. The formula "=2*(" has an open bracket and makes the
        // resource part fail.
        const std::array<BasAdjust::TDockFormHost::Filler, BasAdjust::TDockFormHost::kParts> fillers = {
            counted(0, [](BasAdjust::TAdjustment& x) { x.mBody.mGeneral.mSP = 3; }),
            counted(1,
                    [&](BasAdjust::TAdjustment& x) {
                        x.mBody.mResources =
                            BasAdjust::TFResursRows(dll(), 'G')
                                .Save(
                                    {{a.code, QString(), QString(), {}, QStringLiteral("=2*("), QString(), QString()}});
                    }),
            counted(2, [](BasAdjust::TAdjustment& x) { x.mBody.mNach[1].mValue = QStringLiteral("9"); }),
            counted(3,
                    [&](BasAdjust::TAdjustment& x) {
                        x.mDescript.mRange = BasAdjust::TFRangeRows(dll(), 'G').Save({{a.code, a.code}});
                    }),
        };
        host.MarkChanged(BasAdjust::TDockFormHost::Resources);
        host.MarkChanged(BasAdjust::TDockFormHost::Ranges);
        // Closing does not stop at the first failure: the ranges come after the resources and are
        // still saved. The result is false because one part could not be stored, and the window
        // stays open for the user to correct it.
        EXPECT_FALSE(host.Close(fillers)) << "the window stays open";
        EXPECT_EQ(calls, (std::array<int, 4>{0, 1, 0, 1})) << "only the changed parts";
        const ui::MessageRequest& box = ui.messages.shown().back();
        EXPECT_TRUE(box.text.endsWith(QStringLiteral("\nДанные не сохранены"))) << box.text.toStdString();
        EXPECT_EQ(box.caption, QStringLiteral("Ошибка"));
        BasAdjust::TAdjustment back;
        e.Driver().ReadAdjustment(2, back);
        EXPECT_EQ(back.mBody.mResources.size(), before.mBody.mResources.size()) << "the failed part as it was";
        EXPECT_EQ(back.mBody.mResources[0].mFormula, before.mBody.mResources[0].mFormula);
        ASSERT_EQ(back.mDescript.mRange.Count(), 1) << "the later part saved";
        EXPECT_EQ(back.mDescript.mRange.Begin(0).Text(), a.key);
        // The failed part keeps its mark, so it still counts as unsaved, while the ranges lose
        // theirs. This is what lets a later attempt tell the finished parts from the open one.
        EXPECT_TRUE(host.Changed(BasAdjust::TDockFormHost::Resources));
        EXPECT_FALSE(host.Changed(BasAdjust::TDockFormHost::Ranges));
        EXPECT_EQ(back.mBody.mGeneral.mSP, -1.0) << "an unchanged part is not written";
    });
    EXPECT_EQ(ui.messages.pending(), 0);
}

} // namespace

namespace {

// Each write of the frames' saves failed in turn: the frame whose write
// failed shows its box and keeps its part as it was, the other frame is
// saved, and the window stays open.
TEST_F(AdjustmentWindow, AFrameWhoseWriteFailsLeavesTheOthersSaved)
{
    const basegen::Position& a = norm(0);
    ui.messages.onUnexpected = [](const QString&) {};
    bool fired = true;
    int failures = 0;
    // Run n lets the n-th write of the closing fail. The loop ends with the first run in which no
    // write was left to fail, and the limit of 300 keeps it from running on if that never happens.
    for (int n = 1; fired && n < 300; ++n) {
        SCOPED_TRACE(n);
        runEditor([&](TMainAdjust& e) {
            e.SetCurrentRow(3); // П-4: price cell 1 at 104, three ranges
            ASSERT_TRUE(e.EditCurrent());
            const QStringList before = describe(e.Current);
            BasAdjust::TDockFormHost host(e.Driver(), e.Current, [&] { e.PartSaved(); });
            // The accruals and resources are not marked as changed, so their fillers have nothing
            // to do; the array still needs an entry at each part's place.
            const BasAdjust::TDockFormHost::Filler none = [](BasAdjust::TAdjustment&) {};
            host.MarkChanged(BasAdjust::TDockFormHost::General);
            host.MarkChanged(BasAdjust::TDockFormHost::Ranges);
            const std::array<BasAdjust::TDockFormHost::Filler, BasAdjust::TDockFormHost::kParts> fillers = {
                [](BasAdjust::TAdjustment& x) {
                    x.mBody.mGeneral.mSP = 4;
                    x.mBody.mGeneral.mPrice = {{2, QStringLiteral("20")}, {5, QStringLiteral("50")}};
                },
                none, none,
                [&](BasAdjust::TAdjustment& x) {
                    x.mDescript.mRange = BasAdjust::TFRangeRows(dll(), 'G').Save({{a.code, a.code}});
                }};
            const size_t boxes = ui.messages.shown().size();
            bool closed = false;
            {
                // The faulty file system is in force inside this block alone. The reading that
                // follows it must go to the real one, or the check itself could fail instead of
                // the save.
                dbf::FaultyFileSystem faulty;
                dbf::ScopedFileSystem scope(&faulty);
                e.Driver().Undo(); // the session's tables opened through it, nothing pending yet
                // Arming comes after the undo has reopened the tables, so the count starts with
                // the writes of the closing. Armed earlier, it could hit the reopening, which is
                // not what is tested.
                faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
                closed = host.Close(fillers);
                fired = faulty.fired();
            }
            const bool generalSaved = !host.Changed(BasAdjust::TDockFormHost::General);
            const bool rangesSaved = !host.Changed(BasAdjust::TDockFormHost::Ranges);
            BasAdjust::TAdjustment back;
            e.Driver().ReadAdjustment(4, back);
            const QStringList stored = describe(back);
            // The general part is written as one unit: the new rate, the new price 2 and the loss
            // of the old price 1 either all happened or none did. The host's mark has to say which
            // of the two it was.
            EXPECT_EQ(stored.contains(QStringLiteral("sp=4")), generalSaved);
            EXPECT_EQ(stored.contains(QStringLiteral("price2=20")), generalSaved);
            EXPECT_EQ(stored.contains(QStringLiteral("price1=104")), !generalSaved) << "the failed part as it was";
            EXPECT_EQ(back.mDescript.mRange.Count() == 1, rangesSaved);
            // No write was left to fail, so this is the complete run: the window closes and both
            // frames are stored. Returning here skips the checks that need a failure.
            if (!fired) {
                EXPECT_TRUE(closed);
                EXPECT_TRUE(generalSaved && rangesSaved);
                return;
            }
            ++failures;
            EXPECT_FALSE(closed) << "the window stays open";
            // A single write fails in each run, and the frames are saved one by one, so exactly
            // one of them is lost. One box is shown for it and the other frame's part is in the
            // pending tables.
            EXPECT_NE(generalSaved, rangesSaved) << "one frame failed, the other saved";
            ASSERT_EQ(ui.messages.shown().size(), boxes + 1);
            EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral("\nДанные не сохранены")));
            EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Ошибка"));
            if (!rangesSaved) {
                EXPECT_EQ(stored.filter(QStringLiteral("range=")), before.filter(QStringLiteral("range=")));
            }
        });
    }
    // Makes sure that the loop ended because the writes ran out and not because of its limit. The
    // count of failures guards against the opposite, a loop that ended before it had tested
    // anything worth the name.
    EXPECT_FALSE(fired) << "a run without a fault was reached";
    EXPECT_GT(failures, 2);
}

} // namespace

namespace {

// The price frame of each base kind on its demo base: the cells of its
// columns saved, the columns it does not show kept, read back through the
// driver after the editor's save.
class PriceFrames : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    // Five adjustments are enough, since the case works on "П-4", which the generator gives a
    // price. The kind of the base is the test's parameter and is known before the base is opened.
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.adjustments = 5;
        open(GetParam());
    }
};

TEST_P(PriceFrames, TheKindsColumnsAreSavedTheOthersKept)
{
    const char kind = GetParam();
    struct Expected {
        char kind;
        std::map<int, QString> prices; // after the save
    };
    // Before: price 1 of the generator (104), and 6 and 8 set here. The frame
    // types 20 into its second column (price 2) and empties the others.
    const Expected table[] = {
        {'G', {{2, "20"}, {6, "6"}, {8, "8"}}},  // 6 and 8 not shown
        {'M', {{2, "20"}, {6, "66"}, {8, "8"}}}, // 6 is "Возврат"; 8 not shown
        {'4', {{2, "20"}}},                      // every column shown
    };
    // The entry is read without a check for the end of the table, so each kind the suite is run
    // with must have its row above.
    const Expected& expected =
        *std::find_if(std::begin(table), std::end(table), [kind](const Expected& e) { return e.kind == kind; });
    ScriptedAdjustEditor editor;
    editor.script = [&](TMainAdjust& e) {
        e.SetCurrentRow(3);
        ASSERT_TRUE(e.EditCurrent());
        ASSERT_EQ(e.Current.mBody.mGeneral.mPrice.count(1), 1u) << "the generator's price cell";
        // Prices 6 and 8 are put in through the driver, under ID 4, before the frame saves. They
        // stand for values that were stored earlier and that the frame of some kinds does not
        // show.
        e.Current.mBody.mGeneral.mPrice[6] = QStringLiteral("6");
        e.Current.mBody.mGeneral.mPrice[8] = QStringLiteral("8");
        e.Driver().SaveGeneral(4, e.Current.mBody.mGeneral);
        BasAdjust::TDockFormHost host(e.Driver(), e.Current, [&] { e.PartSaved(); });
        ASSERT_TRUE(host.Save(BasAdjust::TDockFormHost::General, [kind](BasAdjust::TAdjustment& x) {
            // The vector has one text for each column of the kind, all empty but the second. An
            // empty text removes the price of a shown column, so price 1 disappears. A column the
            // frame does not show has no text here, and its price has to be left alone.
            std::vector<QString> prices(BasAdjust::TFPrcValues::Columns(kind).size());
            prices[1] = QStringLiteral("20");
            // The text "66" is the separate return cell. It reaches price 6 on base M alone; on G
            // the earlier "6" is kept, and on '4', where every column is shown, 6 and 8 are
            // emptied like the rest.
            BasAdjust::TFPrcValues::StoreCells(kind, prices, {}, QStringLiteral("66"), x.mBody.mGeneral);
        }));
        EXPECT_TRUE(e.Save());
    };
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(editor);
    BasAdjust::TDataDriverAdjust driver(part<MainWindowState>().Base, BasAdjust::GetAdjustGlobalParametrs());
    driver.Bind();
    BasAdjust::TAdjustment back;
    driver.ReadAdjustment(4, back);
    driver.Close();
    // Copied into a plain map of the same type as the expected one, so that the comparison covers
    // the columns present and their texts in one step, and a column too many fails as well.
    std::map<int, QString> prices;
    for (const auto& [n, v] : back.mBody.mGeneral.mPrice)
        prices[n] = v;
    EXPECT_EQ(prices, expected.prices);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PriceFrames, ::testing::Values('G', 'M', '4'));

} // namespace

namespace {

// A digit text packed two characters a byte as docs/FORMATS.md gives it
// (nibble 1 a blank, 3 "-", 4 ".", 5 to 14 the digits).
QString unpackDigits(const QByteArray& bytes)
{
    // The high nibble is the first character. Byte 0x56 gives 0 and 1, that is "01", and 0x11
    // gives two blanks, which the final trimming removes when they stand at an end.
    QString out;
    for (char byte : bytes)
        for (int nibble : {(uchar(byte) >> 4) & 15, uchar(byte) & 15})
            out += nibble == 1 ? u' ' : nibble == 3 ? u'-' : nibble == 4 ? u'.' : QChar(u'0' + (nibble - 5));
    return out.trimmed();
}

// The resources frame compares its rows with the open base: a C1 equal to the
// base's is the base's price (-2), shown as the base's value; the unit of the
// base is stored empty.
TEST_F(AdjustmentWindow, ResourcesAreComparedWithTheBase)
{
    // C1 of a material in the first region (01) as its price file stores it.
    const auto storedC1 = [this](const QByteArray& key) {
        const BaseSnapshot snapshot = BaseSnapshot::Take(baseFolder());
        // The price files are several, so each one that has the column for region 01 is searched
        // for the key, which is compared as the joined bytes of its four parts. A price that
        // cannot be found is reported, and -1 is returned so that the comparison fails too.
        for (const auto& [name, prices] : snapshot.tables) {
            if (!name.startsWith(QStringLiteral("zen/z_poz_")) || !prices.fields.contains("C5_R01"))
                continue;
            for (const QList<QByteArray>& r : prices.records)
                if (prices.valuesOf(r, {"TIP", "SBOR", "TABL", "POZ"}) == key)
                    return unpackDigits(prices.valuesOf(r, {"C5_R01"})).toDouble();
        }
        ADD_FAILURE() << "no price row of " << key.toHex().constData();
        return -1.0;
    };
    const basegen::Position& material = plan.positions[size_t(plan.materials.at(0))];
    runEditor([&](TMainAdjust&) {
        const BasAdjust::TFResursRows::BaseReader base = BasAdjust::TFResursRows::ReadBaseResource(*form);
        BasAdjust::TFResursRows rows(dll(), 'G', base);
        // Rows built without a base reader serve to turn the printed code into its stored parts.
        // Those parts are what the reader takes as its key.
        const std::vector<BasAdjust::TResource> plain =
            BasAdjust::TFResursRows(dll(), 'G').Save({{material.code, {}, {}, {}, {}, {}, {}}});
        const std::optional<BasAdjust::TFResursRows::BaseResource> b = base(plain.at(0).mCodeOld);
        ASSERT_TRUE(b.has_value());
        // The price is read twice in independent ways, by the engine and from the packed bytes.
        // The tolerance is half of a hundredth, so prices that agree to two decimals pass.
        EXPECT_NEAR(b->c1, storedC1(material.key), 0.005) << "C5_R01 of the material's price file";
        EXPECT_EQ(b->unit.mCode.toAnsi(), material.kei);
        ASSERT_FALSE(b->unit.mName.isEmpty());
        // The price is turned into text with 15 digits, in the way a frame would hold it. A
        // shorter text could read back as a slightly different number and would then not be
        // recognised as the base's own.
        const QString c1 = QString::number(b->c1, 'g', 15);
        // The row repeats the base's C1 and unit and differs in C2. Saving recognises the repeats
        // and stores the marker -2 and an empty unit, so that the adjustment keeps following the
        // base; the 7 is stored as it is.
        const std::vector<BasAdjust::TResource> r = rows.Save(
            {{material.code, {}, b->unit.mName, b->unit.mCode, QStringLiteral("=1"), c1, QStringLiteral("7")}});
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].mC1, -2.0) << "the base's price";
        EXPECT_EQ(r[0].mC2, 7.0);
        EXPECT_TRUE(r[0].mEI.mCode.isEmpty()) << "the base's unit";
        // Loading goes the other way and shows the base's price and unit in place of the marker
        // and the empty code. The user sees the same row that was entered.
        const auto shown = rows.Load(r);
        EXPECT_EQ(shown[0].c1, c1) << "-2 shows the base's value";
        EXPECT_EQ(shown[0].unitText, b->unit.mName);
    });
}

} // namespace

namespace {

// The paste question answered from a queue: a code (nullopt: "Отмена") and,
// for the first one, the place.
struct ScriptedPasteQuestion final : BasAdjust::PasteQuestion {
    struct Answer {
        std::optional<QString> code;
        int placement = 0;
    };
    std::deque<Answer> answers;
    QStringList captions;
    std::vector<bool> firsts;
    bool Ask(const QString& caption, QString& code, int& placement, bool first) override
    {
        // The caption is recorded before the answer overwrites the code, because the code comes in
        // holding the one of the copied adjustment, which the user is offered first.
        captions << caption + u'|' + code;
        firsts.push_back(first);
        // A question beyond the queue fails the case and is answered as cancelled, so the paste
        // ends instead of going on with an empty answer.
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << caption.toStdString();
            return false;
        }
        const Answer a = answers.front();
        answers.pop_front();
        if (!a.code)
            return false;
        code = *a.code;
        // The place is handed back with the first question alone. An answer that names another
        // place later is ignored, as the dialog would not ask for it again.
        if (first)
            placement = a.placement;
        return true;
    }
};

// The rows as "code@order number".
QStringList rowsOf(TMainAdjust& e)
{
    QStringList out;
    for (int row = 0; row < e.RowCount(); ++row)
        out << e.Code(row) + u'@' + QString::number(e.OrderOf(row));
    return out;
}

// Builds the expected rows with the numbers 1, 2, 3 and so on. Each comparison with it therefore
// also demands that the numbering has no gaps and no duplicates.
QStringList numbered(const QStringList& codes)
{
    QStringList out;
    for (int i = 0; i < codes.size(); ++i)
        out << codes[i] + u'@' + QString::number(i + 1);
    return out;
}

// Demo base G with six adjustments П-1 … П-6, order numbers 1 … 6.
class Clipboard : public MainAdjust {
protected:
    Clipboard() { adjustments = 6; }
};

} // namespace

TEST_F(Clipboard, PastedAdjustmentsLandAfterOrBeforeTheCurrentRowUnderTheirCodes)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        int current;
        int placement;
        QStringList codes;
        std::vector<int> copiedIds;
        QStringList expected;
    };
    // A placement of 0 puts the copies after the current row and 1 puts them before it. The copies
    // keep their own order among themselves, and the rows behind them move up: "two after row 3"
    // turns "П-4" from number 4 into number 6. An empty selection copies the current row.
    const Case cases[] = {
        {"two after row 3",
         {0, 1},
         2,
         0,
         {"К-1", "К-2"},
         {1, 2},
         {"П-1", "П-2", "П-3", "К-1", "К-2", "П-4", "П-5", "П-6"}},
        {"two before row 1",
         {4, 5},
         0,
         1,
         {"К-5", "К-6"},
         {5, 6},
         {"К-5", "К-6", "П-1", "П-2", "П-3", "П-4", "П-5", "П-6"}},
        {"after the last", {0}, 5, 0, {"К-1"}, {1}, {"П-1", "П-2", "П-3", "П-4", "П-5", "П-6", "К-1"}},
        {"no selection: the current row", {}, 3, 0, {"К-4"}, {4}, {"П-1", "П-2", "П-3", "П-4", "К-4", "П-5", "П-6"}},
        // П-5 is taken: that insert is refused and the next one keeps its place.
        {"a refused code", {0, 1}, 2, 0, {"П-5", "К-2"}, {1, 2}, {"П-1", "П-2", "П-3", "К-2", "П-4", "П-5", "П-6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runEditor([&](TMainAdjust& e) {
            e.SetCurrentRow(c.current);
            e.CopySelection(c.selected);
            std::vector<int> ids;
            // The clipboard holds pairs whose first member is the ID of the copied adjustment. In
            // this base the ID n belongs to "П-n", which is also how the expected caption is
            // built.
            for (const auto& entry : e.Clipboard)
                ids.push_back(entry.first);
            EXPECT_EQ(ids, c.copiedIds);
            ScriptedPasteQuestion question;
            for (const QString& code : c.codes)
                question.answers.push_back({code, c.placement});
            // The paste reports success even in the case where one code is refused. That
            // adjustment is left out, takes no order number, and the next one moves into its
            // place.
            EXPECT_TRUE(e.Paste(question));
            EXPECT_EQ(rowsOf(e), numbered(c.expected));
            EXPECT_EQ(question.captions.value(0),
                      QStringLiteral("Вставка поправки 1 из %1|П-%2").arg(c.copiedIds.size()).arg(c.copiedIds.front()));
            EXPECT_FALSE(e.Saved());
            // A pasted adjustment is its source whole under the new code.
            const int row = int(c.expected.indexOf(c.codes.back()));
            const int id = c.copiedIds.back();
            e.SetCurrentRow(row);
            ASSERT_TRUE(e.EditCurrent());
            BasAdjust::TAdjustment source;
            e.Driver().ReadAdjustment(id, source);
            EXPECT_NE(e.Current.mDescript.mId, id);
            // The source and the pasted adjustment are compared member by member. Their
            // descriptions may differ in the first line alone, the code; the ID is not part of a
            // description and is checked to be a new one.
            QStringList expected = describe(source);
            expected[0] = "code=" + c.codes.back();
            EXPECT_EQ(describe(e.Current), expected);
            EXPECT_EQ(e.Clipboard.size(), c.copiedIds.size()) << "a paste keeps the clipboard";
            // Taking the paste back here returns to the six rows of the base, so the next case
            // starts from the same list and the same free codes.
            e.Undo();
        });
    }
}

TEST_F(Clipboard, TheFirstQuestionCancelsTheLaterOnesDoNot)
{
    runEditor([](TMainAdjust& e) {
        e.CopySelection({0, 1});
        ScriptedPasteQuestion question;
        // An empty code stands for the cancel button. On the first question it ends the paste
        // before anything is inserted, so the rows stay as they were and the editor still counts
        // as saved.
        question.answers.push_back({std::nullopt, 0});
        EXPECT_FALSE(e.Paste(question));
        EXPECT_EQ(rowsOf(e), numbered({"П-1", "П-2", "П-3", "П-4", "П-5", "П-6"}));
        EXPECT_TRUE(e.Saved());

        question.answers.push_back({QStringLiteral("К-1"), 1});
        // The second answer says "after", but the place was settled by the first one. Both copies
        // go before row 1, with "К-2" following "К-1".
        question.answers.push_back({QStringLiteral("К-2"), 0}); // the place is not asked again
        EXPECT_TRUE(e.Paste(question));
        EXPECT_EQ(question.firsts, (std::vector<bool>{true, true, false}));
        EXPECT_EQ(rowsOf(e), numbered({"К-1", "К-2", "П-1", "П-2", "П-3", "П-4", "П-5", "П-6"}));
        e.Undo();
    });
}

TEST_F(Clipboard, AMissingTargetTakesThePasteBack)
{
    runEditor([&](TMainAdjust& e) {
        // П-6 without an order number: it comes first, and no row has its number.
        dbf::Table& t = e.Driver().Table();
        // The record is reached by its number, the sixth being "П-6", and is changed directly in
        // the table, since the editor has no way to take an order number away. Saving makes the
        // next run open with that state.
        t.GotoBookmark(dbf::Bookmark{6});
        t.Edit();
        t.FieldByName("NN_POZ").SetAsString("");
        t.Post();
        ASSERT_TRUE(e.Save());
    });
    ui.messages.expect(QStringLiteral("Ошибка!"));
    runEditor([&](TMainAdjust& e) {
        e.SetCurrentRow(0);
        ASSERT_EQ(e.Code(0), QStringLiteral("П-6"));
        e.CopySelection({1, 2});
        // The session's own folder is compared and not the base, because a paste writes to the
        // pending tables. Whatever it had written before it failed must be gone from there.
        const BaseSnapshot before = BaseSnapshot::Take(e.Driver().SessionFolder());
        ScriptedPasteQuestion question;
        question.answers.push_back({QStringLiteral("К-1"), 0});
        question.answers.push_back({QStringLiteral("К-2"), 0});
        EXPECT_FALSE(e.Paste(question));
        // The first copy could not be placed because the current row has no order number to go
        // after. The error ends the whole paste, so the second code is not asked for, although an
        // answer is waiting.
        EXPECT_EQ(question.captions.size(), 1) << "the paste ends at the first missing target";
        EXPECT_EQ(e.RowCount(), 6);
        const auto differences = CompareSnapshots(before, BaseSnapshot::Take(e.Driver().SessionFolder()));
        EXPECT_TRUE(differences.empty()) << Describe(differences).toStdString();
        e.Undo();
    });
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(Clipboard, CutAsksThenRenumbersBehindTheCut)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        int current;
        ui::MsgResult answer;
        QString question;
        QStringList expected;
        QString standsOn;
    };
    // The wording follows the number of rows cut, "записи" for several and "запись" for one. After
    // the cut the rest is renumbered from 1, and if the current row itself was cut the next one
    // becomes current. The answer No changes nothing.
    const Case cases[] = {
        {"two rows", {1, 2}, 0, ui::MsgResult::Yes, "Вырезать записи?", {"П-1", "П-4", "П-5", "П-6"}, "П-1"},
        {"the first row", {}, 0, ui::MsgResult::Yes, "Вырезать запись?", {"П-2", "П-3", "П-4", "П-5", "П-6"}, "П-2"},
        {"answered No",
         {3},
         0,
         ui::MsgResult::No,
         "Вырезать запись?",
         {"П-1", "П-2", "П-3", "П-4", "П-5", "П-6"},
         "П-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.expect(c.question, c.answer);
        runEditor([&](TMainAdjust& e) {
            e.SetCurrentRow(c.current);
            EXPECT_EQ(e.Cut(c.selected), c.answer == ui::MsgResult::Yes);
            EXPECT_EQ(rowsOf(e), numbered(c.expected));
            EXPECT_EQ(e.Code(e.CurrentRow()), c.standsOn);
            // With no selection the current row is cut, which gives one entry, hence the maximum
            // with 1. An answer of No must leave the clipboard empty as well, since the copying
            // belongs to the confirmed cut.
            EXPECT_EQ(e.Clipboard.size(), c.answer == ui::MsgResult::Yes ? std::max<size_t>(1, c.selected.size()) : 0u);
            EXPECT_EQ(e.Saved(), c.answer != ui::MsgResult::Yes) << "a cut is a pending change";
            e.Undo();
        });
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

TEST_F(Clipboard, ACutPastedBackGivesTheSameAdjustments)
{
    ui.messages.expect(QStringLiteral("Вырезать записи?"), ui::MsgResult::Yes);
    runEditor([](TMainAdjust& e) {
        // The descriptions are taken before the cut, because the originals are deleted by it and
        // the pasted adjustments get new IDs under which they must look the same.
        std::vector<QStringList> before;
        for (int id = 1; id <= 6; ++id) {
            BasAdjust::TAdjustment a;
            e.Driver().ReadAdjustment(id, a);
            before.push_back(describe(a));
        }
        // The current row stays on "П-1" after the cut, so pasting "after" puts the two back
        // between "П-1" and "П-4", the place they came from.
        ASSERT_TRUE(e.Cut({1, 2}));
        ScriptedPasteQuestion question;
        question.answers.push_back({QStringLiteral("П-2"), 0});
        question.answers.push_back({QStringLiteral("П-3"), 0});
        ASSERT_TRUE(e.Paste(question));
        EXPECT_EQ(rowsOf(e), numbered({"П-1", "П-2", "П-3", "П-4", "П-5", "П-6"}));
        for (int row = 0; row < 6; ++row) {
            e.SetCurrentRow(row);
            ASSERT_TRUE(e.EditCurrent());
            EXPECT_EQ(describe(e.Current), before[size_t(row)]) << row;
        }
        ASSERT_TRUE(e.Save());
    });
    // The base: П-2 and П-3 under new IDs, in their places again.
    const BaseSnapshot after = BaseSnapshot::Take(baseFolder());
    const TableSnapshot& obp = after.table(QStringLiteral("popravki/obp.dbf"));
    QStringList stored;
    for (const auto& r : obp.records)
        stored << CodePage::fromOem(trimmed(obp.valuesOf(r, {"KOD"}))) + u'@' +
                      QString::fromLatin1(trimmed(obp.valuesOf(r, {"NN_POZ"}))) + u'#' +
                      QString::fromLatin1(trimmed(obp.valuesOf(r, {"ID"})));
    // Records are stored in the order they were written, which is not the order of the rows, so
    // the texts are sorted before the comparison. The IDs 7 and 8 follow the highest one in use,
    // 6; the freed 2 and 3 are not taken again.
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"П-1@1.0#1", "П-2@2.0#7", "П-3@3.0#8", "П-4@4.0#4", "П-5@5.0#5", "П-6@6.0#6"}));
}

TEST_F(Clipboard, DeletedRowsTakeTheirPartsWithThem)
{
    struct Case {
        const char* what;
        std::vector<int> selected;
        int current;
        QString question;
        std::vector<int> deletedIds;
        QStringList expected;
        QString standsOn;
    };
    // In the second case the current row is deleted and the row behind it, "П-5", becomes current.
    // The IDs to be deleted equal the numbers in the codes, which holds for both cases because the
    // first one is undone at its end.
    const Case cases[] = {
        {"a selection", {1, 3}, 0, "Удалить записи?", {2, 4}, {"П-1", "П-3", "П-5", "П-6"}, "П-1"},
        {"row 4 of 6", {}, 3, "Удалить запись?", {4}, {"П-1", "П-2", "П-3", "П-5", "П-6"}, "П-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BaseSnapshot before = BaseSnapshot::Take(baseFolder());
        ui.messages.expect(c.question, ui::MsgResult::Yes);
        runEditor([&](TMainAdjust& e) {
            e.SetCurrentRow(c.current);
            EXPECT_TRUE(e.Delete(c.selected));
            EXPECT_EQ(rowsOf(e), numbered(c.expected));
            EXPECT_EQ(e.Code(e.CurrentRow()), c.standsOn);
            EXPECT_FALSE(e.Saved());
            EXPECT_TRUE(e.Save());
        });
        const BaseSnapshot after = BaseSnapshot::Take(baseFolder());
        // The adjustment's own table and the four with its parts are checked. A record left in one
        // of the part tables would belong to no adjustment, and a later adjustment could come to
        // share its ID.
        for (const char* table : {"obp", "dbp", "rbp", "nbp", "cbp"}) {
            const TableSnapshot& t = after.table(QStringLiteral("popravki/%1.dbf").arg(QLatin1String(table)));
            const TableSnapshot& was = before.table(QStringLiteral("popravki/%1.dbf").arg(QLatin1String(table)));
            size_t gone = 0;
            for (int id : c.deletedIds) {
                const QByteArray key = QByteArray::number(id).leftJustified(10, ' ');
                EXPECT_TRUE(t.recordsWith({"ID"}, key).empty()) << table << " " << id;
                gone += was.recordsWith({"ID"}, key).size();
            }
            // Each adjustment has its own record and some ranges, so these two tables must have
            // lost something. The others may hold nothing for the chosen IDs, and demanding a loss
            // there would fail for no reason.
            if (QByteArray(table) == "obp" || QByteArray(table) == "dbp") {
                EXPECT_GT(gone, 0u) << table;
            }
            // The count shows that nothing beyond the deleted IDs has gone. Looking for the
            // deleted keys alone would not notice a table that had lost too much.
            EXPECT_EQ(t.records.size(), was.records.size() - gone) << table;
        }
        // The first case is taken back from the main window, which tests the undo and gives the
        // second case the full base again. The delete, the renumbering and the save form a single
        // undo step.
        if (&c == &cases[0]) { // undone from the main window
            ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
            undo->UndoItem1Click();
            EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(baseFolder())).empty()) << "undone";
        }
    }
}

TEST_F(MainAdjust, DeletingMoreThanTwentyRowsShowsTheProgress)
{
    for (const int count : {20, 21}) {
        SCOPED_TRACE(count);
        // The progress runs pile up over the whole case, so their number is noted first and only
        // the new ones are looked at. Each pass deletes from all 40 rows, as the deletion before
        // it was not saved.
        const qsizetype runs = ui.progress.runs().size();
        ui.messages.expect(QStringLiteral("Удалить записи?"), ui::MsgResult::Yes);
        runEditor([&](TMainAdjust& e) {
            std::vector<int> rows(static_cast<size_t>(count));
            std::iota(rows.begin(), rows.end(), 0);
            EXPECT_TRUE(e.Delete(rows));
            EXPECT_EQ(e.RowCount(), 40 - count);
        });
        const QList<ui::ScriptedProgress::Run> shown = ui.progress.runs().mid(runs);
        // The limit is exclusive: 20 rows are deleted without a progress window and 21 with one,
        // which must count up to its total and be closed as finished.
        if (count == 20) {
            EXPECT_TRUE(shown.isEmpty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].caption, QStringLiteral("Удаление..."));
        EXPECT_EQ(shown[0].total, 21);
        EXPECT_EQ(shown[0].lastValue, 21);
        EXPECT_TRUE(shown[0].finished);
    }
}

TEST_F(MainAdjust, TheLibraryReportGetsEveryAdjustmentInTheRowsOrder)
{
    // Records the arguments and the content of the tree instead of producing a document. The tree
    // is read during the call, since it belongs to the caller and may be gone afterwards.
    struct Library final : ReportLibrary {
        std::vector<QString> call;
        std::vector<QStringList> children; // code, NPP, ranges on rows 0..
        bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                                 const QString& templateName, const QString& ini, const QString& out) override
        {
            call = {library, templates, templateName, ini, out};
            for (int i = 0; i < root.ChildCount(); ++i) {
                const CcReportElement& a = root.Child(i);
                QStringList c{a.Attribute(QStringLiteral("Code")), a.Attribute(QStringLiteral("NPP"))};
                // The first range stands on the adjustment's own element and the others on its
                // children, as FillReportElement() lays them out. Counting both places gives the
                // three ranges of a generated adjustment; the children alone would give two.
                int ranges = !a.Attribute(QStringLiteral("OtDo")).isEmpty();
                for (int r = 0; r < a.ChildCount(); ++r)
                    ranges += !a.Child(r).Attribute(QStringLiteral("OtDo")).isEmpty();
                c << QString::number(ranges);
                children.push_back(c);
            }
            return true;
        }
    } library;
    const MainWindowState& state = part<MainWindowState>();
    runEditor([&](TMainAdjust& e) {
        // Sorting makes the order of the rows differ from that of the records: "П-10" comes
        // second. The expected numbers NPP start at 0 and follow the rows.
        e.SortByCode(); // the rows' order, not the records'
        QStringList codes;
        for (int row = 0; row < e.RowCount(); ++row)
            codes << e.Code(row);
        EXPECT_TRUE(e.ReportFromLibrary(&library, *state.CommonDll));
        ASSERT_EQ(library.children.size(), 40u);
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(library.children[size_t(i)], (QStringList{codes[i], QString::number(i), "3"})) << i;
        EXPECT_EQ(ui.progress.runs().back().caption, QStringLiteral("Подготовка..."));
        EXPECT_EQ(ui.progress.runs().back().total, 40);

        ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
        // Without a library the report ends with a message and a false result. The sort is then
        // taken back, and the recorded call still holds the arguments of the first, successful
        // report.
        EXPECT_FALSE(e.ReportFromLibrary(nullptr, *state.CommonDll)) << "no library";
        e.Undo();
    });
    EXPECT_EQ(library.call, (std::vector<QString>{state.ProgramFolder + "Tabulon/DLL/Reports.dll",
                                                  state.ProgramFolder + "Tabulon/XML", "BaseAdjust.xml",
                                                  state.ProgramRoot + "INIFILES/Tabulon", state.SmrDir + "RAB/DOC"}));
    EXPECT_TRUE(QFileInfo(state.SmrDir + "RAB/DOC").isDir());
}

// "Экспорт в Word" as LibreOffice reads the document: the parameters as the
// dialog hands them back (the editor stands in for it), then the text.
struct WordParams final : FormParamsEditor {
    std::function<bool(CtFrmParameters&)> edit;
    bool EditParams(CtFrmParameters& live, const CtFrmParameters&, const Str::CStr&, const Str::CStr&,
                    const Str::CStr& title) override
    {
        EXPECT_EQ(title, QStringLiteral("Базовые поправки"));
        return edit(live);
    }
};

TEST_F(MainAdjust, ExportToWordWritesEveryAdjustmentAsATableRow)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    TempDir dir;
    ui::ScriptedDesktop desktop;
    // Both installed objects are locals of this body, so they are taken out again at its end. The
    // desktop records the files that would be opened, and nothing is started on the machine.
    ui::installDesktop(&desktop);
    WordParams params;
    installFormParamsEditor(&params);
    const MainWindowState& state = part<MainWindowState>();
    const QString docs = state.SmrDir + "RAB/DOC";
    // Stored before: the width of Код alone (the column stays shown), and Наименование hidden.
    ASSERT_TRUE(writeFile(state.IniFileName, "[CtOutFrmAdjust]\r\n02_KodA4LS=5\r\n03_NAMEA4LS_Show=0\r\n"));
    struct Case {
        const char* what;
        std::function<bool(CtFrmParameters&)> edit;
        bool written;
        QStringList present, absent;
        bool cancel = false; // the progress cancelled at its first step
    };
    // Cancel pressed once the first row is written.
    struct CancelAtFirstStep final : ui::Feedback {
        void setValue(qint64 done) override
        {
            ui::Feedback::setValue(done);
            if (done >= 1)
                cancel();
        }
    };
    const Case cases[] = {
        {"A4 landscape, the stored choice",
         [](CtFrmParameters& p) {
             EXPECT_EQ(p.Widths().Get("02_KodA4LS").GetWidth(), 5.0L) << "the width read";
             EXPECT_TRUE(p.Shows().Get("02_KodA4LS_Show").IsShown()) << "its flag apart";
             EXPECT_FALSE(p.Shows().Get("03_NAMEA4LS_Show").IsShown());
             return true;
         },
         true,
         {"№ п/п", "Код", "Диапазон(ы)", "Сметная прибыль", "П-1", "П-40"},
         {"Наименование", "Поправка 1 к нормам"}},
        {"A3 portrait, three columns",
         [](CtFrmParameters& p) {
             p.Params().Get("PageSize").SetInt(1);
             p.Params().Get("OrientPortrait").SetBool(true);
             p.Params().Get("OrientLandScape").SetBool(false);
             // All columns are hidden and three are shown again, for the A3 portrait set. The
             // choice is kept for each paper, so the settings stored for A4 landscape do not
             // matter here and the name column appears.
             for (const BasAdjust::CtOutFrmAdjust::Column& c : BasAdjust::CtOutFrmAdjust::kColumns)
                 p.Shows().Get(QString::fromLatin1(c.key) + "A3PT_Show").SetShown(false);
             for (const char* key : {"01_NPPA3PT_Show", "02_KodA3PT_Show", "03_NAMEA3PT_Show"})
                 p.Shows().Get(key).SetShown(true);
             return true;
         },
         true,
         {"№ п/п", "Код", "Наименование", "П-1", "Поправка 1 к нормам сборника", "П-40"},
         {"Диапазон(ы)", "Сметная прибыль"}},
        {"no column shown",
         [](CtFrmParameters& p) {
             for (const BasAdjust::CtOutFrmAdjust::Column& c : BasAdjust::CtOutFrmAdjust::kColumns)
                 p.Shows().Get(QString::fromLatin1(c.key) + "A4LS_Show").SetShown(false);
             return true;
         },
         true,
         {},
         {"№ п/п", "Код", "П-1"}},
        {"the dialog refused", [](CtFrmParameters&) { return false; }, false, {}, {}},
        {"cancelled at the first row", [](CtFrmParameters&) { return true; }, false, {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        params.edit = c.edit;
        desktop.opened.clear();
        // The list of files from before is the measure for "nothing left": documents of earlier
        // cases stay in the folder, so it cannot simply be expected to be empty.
        const QStringList before = QDir(docs).entryList(QDir::Files);
        QString file;
        runEditor([&](TMainAdjust& e) {
            ui::SilentFeedback silent;
            CancelAtFirstStep cancelling;
            // The two objects are of different types, and the conditional needs one common type.
            // The cast makes it the base class, which the other one converts to.
            file = e.ExportToWord(*state.CommonDll, c.cancel ? static_cast<ui::Feedback&>(cancelling) : silent);
        });
        if (!c.written) {
            EXPECT_TRUE(file.isEmpty());
            EXPECT_EQ(QDir(docs).entryList(QDir::Files), before) << "no file left";
            EXPECT_TRUE(desktop.opened.isEmpty());
            continue;
        }
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(QFileInfo(file).fileName().startsWith("out_poprav_")) << file.toStdString();
        EXPECT_TRUE(file.endsWith(".rtf"));
        ASSERT_EQ(desktop.opened.size(), 1);
        EXPECT_EQ(desktop.opened[0].toLocalFile(), file);
        QString error;
        const QStringList texts = office::convert({file}, "txt", dir.file("office"), error);
        ASSERT_EQ(texts.size(), 1) << error.toStdString();
        for (const QString& t : c.present)
            EXPECT_TRUE(texts[0].contains(t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(texts[0].contains(t)) << t.toStdString();
        // Without a visible column there is no table to look at, so the checks of the lines end
        // here; the file itself must still have been made and opened.
        if (c.present.isEmpty())
            continue;
        // With the defaults the caption and number cells have thin lines and
        // the data cells none.
        const QStringList html = office::convert({file}, "html", dir.file("html"), error);
        ASSERT_EQ(html.size(), 1) << error.toStdString();
        // A cell is lined when any of its sides is (a line two cells share is
        // drawn by one of them).
        const QRegularExpression td(QStringLiteral("<td([^>]*)>"));
        QStringList borders;
        for (auto m = td.globalMatch(html[0]); m.hasNext();)
            borders << (m.next().captured(1).contains(QStringLiteral("solid")) ? QStringLiteral("lined")
                                                                               : QStringLiteral("none"));
        // The number of columns is taken from the first row of the document and is not assumed.
        // The total is 42 rows: the captions, the row of column numbers and the 40 adjustments. A
        // row with merged or lost cells would break the product.
        const qsizetype columns = html[0].left(html[0].indexOf("</tr>")).count("<td");
        ASSERT_GT(columns, 0);
        ASSERT_EQ(borders.size(), columns * 42);
        // The number row repeats on each page (the default): a 1-point empty
        // line stands between the captions and the table it heads.
        ASSERT_EQ(html[0].count("<table"), 2);
        const QStringList flat = office::convert({file}, "fodt", dir.file("fodt"), error);
        ASSERT_EQ(flat.size(), 1) << error.toStdString();
        QXmlStreamReader xml(flat[0]);
        // In the flat document the styles come before the text that uses them, so one pass is
        // enough: the sizes are collected first and looked up when the paragraph is reached.
        QHash<QString, QString> sizes; // paragraph style -> its font size
        QString style, gapSize;
        int tablesEnded = 0;
        bool inGap = false, gapSeen = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"style")
                style = xml.attributes().value("urn:oasis:names:tc:opendocument:xmlns:style:1.0", "name").toString();
            if (xml.isStartElement() && xml.name() == u"text-properties") {
                const auto size =
                    xml.attributes().value("urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", "font-size");
                if (!size.isEmpty())
                    sizes[style] = size.toString();
            }
            // The gap opens at the end of the first table and closes at the start of the next one.
            // The counter goes up at table ends alone, because the test before it fails for
            // anything else, and the value 1 keeps the end of the second table from opening the
            // gap again.
            if (xml.isEndElement() && xml.name() == u"table" && ++tablesEnded == 1)
                inGap = true;
            if (xml.isStartElement() && xml.name() == u"table")
                inGap = false;
            // The first paragraph inside the gap is the separating line, and its style name leads
            // to the size collected above. Two tables that follow each other without a paragraph
            // would be caught by the check that one was seen.
            if (inGap && !gapSeen && xml.isStartElement() && xml.name() == u"p") {
                gapSeen = true;
                gapSize = sizes.value(
                    xml.attributes().value("urn:oasis:names:tc:opendocument:xmlns:text:1.0", "style-name").toString());
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(gapSeen) << "a paragraph between the two tables";
        EXPECT_EQ(gapSize, "1pt");
        // The first two rows, captions and column numbers, have lines by default, and the 40 rows
        // of data have none. This is the document's side of the default borders, thin for the
        // header and no grid for the table.
        EXPECT_EQ(borders.mid(0, 2 * columns), QStringList(2 * columns, "lined"));
        EXPECT_EQ(borders.mid(2 * columns), QStringList(40 * columns, "none"));
    }
    installFormParamsEditor(nullptr);
    ui::installDesktop(nullptr);
}

// "Сформировать отчет" through the linked report library, its document as
// LibreOffice reads it.
TEST_F(MainAdjust, TheReportLibraryDocumentHoldsEveryAdjustment)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    struct Linked final : ReportLibrary {
        bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                                 const QString& templateName, const QString& ini, const QString& out) override
        {
            // The global function has the same name as this method, so it is called with its scope
            // written out. It takes the tree as non-const, which the cast allows, and the output
            // folder is handed over for its last two settings.
            LinkedReportHost host;
            ::CreateReportFromDLL(host, const_cast<CcReportElement*>(&root),
                                  {library, templates, templateName, ini, out, out});
            return true;
        }
    } library;
    TempDir dir;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    const MainWindowState& state = part<MainWindowState>();
    // The template as the program folder holds it.
    const QString templates = state.ProgramFolder + "Tabulon/XML";
    // The report looks for its template below the program folder, where the fixture has not put
    // it. The real template is copied there, so the case also tests that template.
    ASSERT_TRUE(QDir().mkpath(templates));
    ASSERT_TRUE(
        QFile::copy(sourceDir() + "/src/reports/library/templates/BaseAdjust.xml", templates + "/BaseAdjust.xml"));
    runEditor([&](TMainAdjust& e) { EXPECT_TRUE(e.ReportFromLibrary(&library, *state.CommonDll)); });
    ui::installDesktop(nullptr);
    ASSERT_EQ(desktop.opened.size(), 1);
    const QString file = desktop.opened[0].toLocalFile();
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith("BaseAdjust_")) << file.toStdString();
    QString error;
    const QStringList texts = office::convert({file}, "txt", dir.file("office"), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // In the text each cell stands on a line of its own. Trimming and dropping empty lines gives a
    // flat list of cell texts, in which an adjustment is the stretch from its code to the next
    // code.
    QStringList lines = texts[0].split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // The template's table: its title, the captions, a row an adjustment
    // with the rows of its ranges and resources under it.
    ASSERT_GT(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"Поправки нормативной базы", "№", "Код"}));
    // From the generator's rules: "П-n", its name and note; every second one
    // replaces a material with consumption "1.<n mod 10>" and С1 -2 (С2 unset, -1);
    // three ranges each, the first on the adjustment's own row.
    const QRegularExpression range(QStringLiteral("^(\\S+) - \\1$"));
    const QRegularExpression material(QStringLiteral("^С\\d{3}-\\d{4}$"));
    qsizetype at = 0;
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        // The search compares whole lines, so "П-1" does not stop at "П-10", and it starts at the
        // previous code, which forces the adjustments to stand in order. The number printed before
        // a code is why the position must lie above the start.
        const qsizetype code = lines.indexOf(QStringLiteral("П-%1").arg(n), at);
        ASSERT_GT(code, at);
        const qsizetype next = n < 40 ? lines.indexOf(QStringLiteral("П-%1").arg(n + 1), code) : lines.size();
        ASSERT_GT(next, code);
        const QStringList own = lines.mid(code, next - code);
        EXPECT_TRUE(own.contains(QStringLiteral("Поправка %1 к нормам сборника").arg(n)));
        EXPECT_TRUE(own.contains(QStringLiteral("Примечание к поправке %1").arg(n)));
        EXPECT_EQ(lines[code - 1], QString::number(n)) << "the number before the code";
        int ranges = 0, materials = 0;
        for (const QString& l : own) {
            ranges += range.match(l).hasMatch();
            materials += material.match(l).hasMatch();
        }
        EXPECT_EQ(ranges, 3);
        // Even adjustments have one resource with an old and a new material code, which makes two
        // matching lines; odd ones have none.
        EXPECT_EQ(materials, n % 2 ? 0 : 2) << "the replaced and the replacing code";
        // The expected formula follows the last digit of the number: adjustment 12 has "*1.2" and
        // adjustment 10 has "*1.0". The library's document prints the markers -2 and -1 as
        // numbers, unlike the RTF table, which shows blanks for them.
        const qsizetype formula = own.indexOf(QStringLiteral("*1.%1").arg(n % 10));
        EXPECT_EQ(formula >= 0, n % 2 == 0);
        if (formula >= 0) { // С1 and С2 follow the formula on the resource's row
            EXPECT_EQ(own.mid(formula + 1, 2), (QStringList{"-2", "-1"}));
        }
        at = code;
    }
}

TEST_F(Clipboard, DeletingRenumbersInTheOrderOfTheRowsNotOfTheRecords)
{
    ui.messages.expect(QStringLiteral("Удалить записи?"), ui::MsgResult::Yes);
    runEditor([](TMainAdjust& e) {
        // К-6 is the last record and the first row.
        e.SetCurrentRow(5);
        e.CopySelection({});
        e.SetCurrentRow(0);
        ScriptedPasteQuestion question;
        // Copying "П-6" and pasting it before row 0 gives a record that is the last one in the
        // table and the first one in the list. It separates the two orders, which agree in a
        // freshly generated base.
        question.answers.push_back({QStringLiteral("К-6"), 1});
        ASSERT_TRUE(e.Paste(question));
        ASSERT_EQ(rowsOf(e), numbered({"К-6", "П-1", "П-2", "П-3", "П-4", "П-5", "П-6"}));
        // After "П-1" and "П-2" are gone the numbers are dealt out again along the rows, and "К-6"
        // keeps 1. Numbering along the records would have sent it to the end of the list.
        EXPECT_TRUE(e.Delete({1, 2}));
        EXPECT_EQ(rowsOf(e), numbered({"К-6", "П-3", "П-4", "П-5", "П-6"}));
        e.Undo();
    });
}

TEST_F(Clipboard, DeletingAndSavingIsWholeOrNothing)
{
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWrite([this] { return files(); },
                  [&] {
                      bool saved = false;
                      runEditor([&](TMainAdjust& e) {
                          // The question is queued inside the script because the action is run
                          // several times, and each run asks it once. Queued outside, it would
                          // answer the first run alone.
                          ui.messages.expect(QStringLiteral("Удалить записи?"), ui::MsgResult::Yes);
                          // Two adjustments that are not neighbours are deleted, so the parts of
                          // both go and the rows between and behind them are renumbered. That
                          // spreads the writes of the save over several tables, any of which may
                          // be the one that fails.
                          e.Delete({0, 4});
                          saved = e.Save();
                      });
                      return saved;
                  });
}

namespace {

// The adjustments of a file as python3's XML parser reads them, in the lines
// of describe() and the printable codes as "code:<part hex>=<text>".
QStringList readByPython(const QString& path, QStringList* printed = nullptr)
{
    // The file is read by a parser that shares no code with the program. The script prints the
    // same lines as describe(), closing each adjustment with "--", and sends the printable codes
    // to the error stream so that the two lists do not mix.
    QProcess python;
    python.start(QStringLiteral(KALMORA_SYSTEM_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == 'BasePopravki' and root.get('version') == '1', root.attrib
out = []
def num(s):
    return '%.15g' % float(s)
def code(e):
    parts = [e.get('part%d' % i) or '-' for i in range(1, 5)]
    if e.get('code'):
        out.append('printed:' + '.'.join(parts) + '=' + e.get('code'))
    return '.'.join(parts)
for a in root.findall('Adjustment'):
    lines = ['code=' + a.get('code'), 'name=' + a.get('name'), 'note=' + a.get('note')]
    for r in a.findall('Range'):
        lines.append('range=' + code(r.find('Begin')) + '..' + code(r.find('End')))
    g = a.find('General')
    letter = g.get('determinant')
    n = ord(letter) if letter else 0
    lines.append('ei=' + g.get('unitCode') + '|' + g.get('unit'))
    lines.append('opred=%d|%s' % (n - 256 if n > 127 else n, g.get('determinantName')))
    for tag, name in (('Price', 'price'), ('PriceAdjustment', 'poprav')):
        for c in sorted(g.findall(tag), key=lambda c: int(c.get('column'))):
            lines.append('%s%s=%s' % (name, c.get('column'), c.get('value')))
    lines += ['adjName=' + g.get('nameText'), 'adjNote=' + g.get('noteText'), 'nr=' + num(g.get('overhead')),
              'sp=' + num(g.get('profit')), 'zimTrud=' + num(g.get('winterLabour')),
              'zimMat=' + num(g.get('winterMaterials')),
              'types=%s,%s' % (g.get('overheadBase'), g.get('profitBase')),
              'modes=%s,%s' % (g.get('nameMode'), g.get('noteMode'))]
    for r in a.findall('Resource'):
        lines.append('resource=' + code(r.find('Old')) + '>' + code(r.find('New')) + ' ' + r.get('sign') +
                     r.get('formula') + ' ' + r.get('unitCode') + '|' + r.get('unit') + ' ' + num(r.get('c1')) + ' ' +
                     num(r.get('c2')) + ' ' + r.get('extra1') + '|' + r.get('extra2'))
    for n in sorted(a.findall('Accrual'), key=lambda n: int(n.get('number'))):
        lines.append('nach%s=%s|%s' % (n.get('number'), n.get('value'), n.get('extra')))
    print('\n'.join(lines))
    print('--')
for line in out:
    print(line, file=sys.stderr)
)"),
                                                         path});
    python.waitForFinished(60000);
    // The error stream has two uses: after a good run it holds the lines with the printable codes,
    // and after a bad one the script's error text, which is then shown with the failed exit code.
    const QString err = QString::fromUtf8(python.readAllStandardError()).trimmed();
    EXPECT_EQ(python.exitCode(), 0) << err.toStdString();
    if (printed)
        *printed = err.split(u'\n', Qt::SkipEmptyParts);
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Sorted, so that a case can state which adjustments exist without saying in which rows an import
// has put them.
QStringList codesOf(TMainAdjust& e)
{
    QStringList out;
    for (int row = 0; row < e.RowCount(); ++row)
        out << e.Code(row);
    out.sort();
    return out;
}

class AdjustmentFiles : public MainAdjust {
protected:
    AdjustmentFiles() { adjustments = 3; }
    TempDir dir;
};

} // namespace

TEST_F(AdjustmentFiles, AnExportHoldsEveryMemberOfEveryAdjustment)
{
    ui.messages.expect(QStringLiteral("Данные были успешно выгружены"));
    QStringList expected;
    runEditor([&](TMainAdjust& e) {
        // One adjustment with every member set, beside the generated ones.
        e.SetCurrentRow(1);
        ASSERT_TRUE(e.EditCurrent());
        // The reference changes the editor's current adjustment, and SaveGeneral() with ID 2 then
        // puts it into the pending tables. Nothing is saved to the base, so the export has to
        // write the pending state.
        BasAdjust::TGeneral& g = e.Current.mBody.mGeneral;
        // Quotation marks, an ampersand and angle brackets are characters that XML treats
        // specially or that lie outside ASCII. They must come back from the foreign parser
        // unchanged.
        g.mAdjName = QStringLiteral("и «кавычки» & <угол>");
        g.mAdjNameMode = 1;
        g.mNR = 0;
        g.mSP = 12.5;
        g.mNRType = 2;
        g.mZimTrud = 1.25;
        g.mPoprav[3] = QStringLiteral("1.1");
        e.Driver().SaveGeneral(2, g);
        // The expected lines are read through the driver after the change, so they contain the
        // pending values, and they are put in ID order, the order in which the file must list
        // them.
        for (int id = 1; id <= 3; ++id) {
            BasAdjust::TAdjustment a;
            e.Driver().ReadAdjustment(id, a);
            expected << describe(a) << QStringLiteral("--");
        }
        EXPECT_TRUE(e.Export(dir.file(QStringLiteral("all")),
                             BasAdjust::PrintableCodes(*part<MainWindowState>().CommonDll, 'G')));
    });
    ASSERT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("all.bpf")))) << "the extension added";
    QStringList printed;
    EXPECT_EQ(readByPython(dir.file(QStringLiteral("all.bpf")), &printed), expected);
    // Every code of a range or a resource is printed beside its parts.
    ASSERT_FALSE(printed.isEmpty());
    for (const QString& line : printed)
        EXPECT_FALSE(line.endsWith(u'=')) << line.toStdString();
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(AdjustmentFiles, AnExportKeepsAGivenExtensionAndAsksBeforeOverwriting)
{
    QFile existing(dir.file(QStringLiteral("old.bpf")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    // The messages come in the order of the three exports: success for "list.txt", a question
    // answered No for "old", then the question answered Yes and a success. The second export must
    // end without a success message.
    ui.messages.expect(QStringLiteral("Данные были успешно выгружены"));
    ui.messages.expect(QStringLiteral("Перезаписать?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Перезаписать?"), ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Данные были успешно выгружены"));
    runEditor([&](TMainAdjust& e) {
        EXPECT_TRUE(e.Export(dir.file(QStringLiteral("list.txt"))));
        // The name has no extension and is completed to "old.bpf" before the file is looked for,
        // otherwise the existing one would not be noticed. Answered No, the export returns false
        // and the old bytes stay.
        EXPECT_FALSE(e.Export(dir.file(QStringLiteral("old"))));
        QFile f(dir.file(QStringLiteral("old.bpf")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("old"));
        // Closed before the next export writes to the same file, so that the overwriting does not
        // depend on how the platform treats a file that is still open elsewhere.
        f.close();
        EXPECT_TRUE(e.Export(dir.file(QStringLiteral("old.bpf"))));
    });
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("list.txt"))));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("list.txt.bpf"))));
    EXPECT_EQ(readByPython(dir.file(QStringLiteral("old.bpf"))).count(QStringLiteral("--")), 3);
    EXPECT_EQ(ui.messages.pending(), 0);
}

TEST_F(AdjustmentFiles, AnImportFromBaseGIntoBaseMGivesTheSetOfItsMode)
{
    // Base G's three adjustments into a file.
    const QString file = dir.file(QStringLiteral("g.bpf"));
    std::vector<QStringList> fromG;
    ui.messages.expect(QStringLiteral("Данные были успешно выгружены"));
    runEditor([&](TMainAdjust& e) {
        // The descriptions are taken from base G before the switch and are the measure for what
        // arrives in base M. They hold codes as stored bytes, so a conversion between the kinds
        // would be noticed.
        for (int id = 1; id <= 3; ++id) {
            BasAdjust::TAdjustment a;
            e.Driver().ReadAdjustment(id, a);
            fromG.push_back(describe(a));
        }
        ASSERT_TRUE(e.Export(file));
    });
    // Base M has П-1 (renamed "Своя"), П-2 and М-3 (was П-3).
    open('M');
    struct Case {
        int mode;
        QStringList codes;
        bool firstIsG; // П-1 replaced by the file's
    };
    // Base M holds "П-1", "П-2" and "М-3", and the file "П-1" to "П-3". Mode 0 adds what is
    // absent, so only "П-3" comes in. Mode 1 also replaces adjustments with the same code, and
    // "М-3" stays. Mode 2 replaces the whole list, so "М-3" is gone.
    const Case cases[] = {
        {0, {"М-3", "П-1", "П-2", "П-3"}, false},
        {1, {"М-3", "П-1", "П-2", "П-3"}, true},
        {2, {"П-1", "П-2", "П-3"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui.messages.expect(QStringLiteral("Данные были успешно загружены"));
        // Each run starts from the base as saved: the editor is left without saving.
        runEditor([&](TMainAdjust& e) {
            // These two changes are pending when the import starts, and the import saves them
            // before it loads. The base then keeps them for the runs with modes 1 and 2, so the
            // case with mode 0 has to come first.
            if (c.mode == 0) { // saved by the import before it loads
                ASSERT_TRUE(e.PostName(0, QStringLiteral("Своя")));
                ASSERT_TRUE(e.PostCode(2, QStringLiteral("М-3")));
            }
            ASSERT_TRUE(e.Import({file}, c.mode));
            EXPECT_FALSE(e.Saved()) << "the loaded adjustments are pending";
            EXPECT_EQ(codesOf(e), c.codes);
            int first = -1;
            for (int row = 0; row < e.RowCount(); ++row)
                if (e.Code(row) == QStringLiteral("П-1"))
                    first = row;
            ASSERT_GE(first, 0);
            // In modes 0 and 1 the adjustment "П-1" is kept or overwritten in place, and its ID
            // remains 1. Mode 2 builds the list anew, and nothing is demanded of the IDs there.
            if (c.mode < 2) {
                EXPECT_EQ(e.RowOfId(1), first) << "П-1 keeps its ID";
            }
            e.SetCurrentRow(first);
            ASSERT_TRUE(e.EditCurrent());
            if (c.firstIsG)
                EXPECT_EQ(describe(e.Current), fromG[0]);
            else
                EXPECT_EQ(e.Current.mDescript.mName, QStringLiteral("Своя"));
            for (int row = 0; row < e.RowCount(); ++row)
                if (e.Code(row) == QStringLiteral("П-3")) {
                    e.SetCurrentRow(row);
                    ASSERT_TRUE(e.EditCurrent());
                    EXPECT_EQ(describe(e.Current), fromG[2]);
                }
        });
        EXPECT_EQ(ui.messages.pending(), 0);
    }
}

TEST_F(AdjustmentFiles, ARefusedFileIsNamedWithItsReasonAndEndsTheImport)
{
    // The file object is local, so the content is flushed and the file closed when the helper
    // returns, before an import opens it.
    const auto write = [this](const QString& name, const QByteArray& text) {
        QFile f(dir.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return dir.file(name);
    };
    // Written by hand: one adjustment with one range of stored parts.
    const QString first = write(QStringLiteral("first.bpf"), QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<BasePopravki version="1" kind="G">
 <Adjustment id="7" code="Ф-1" name="Из файла" note="">
  <Range><Begin part1="45" part2="303031" part3="" part4=""/><End part1="45" part2="303031" part3="" part4=""/></Range>
  <Accrual number="5" value="1.5" extra=""/>
 </Adjustment>
</BasePopravki>
)")
                                                                 .toUtf8());
    const QString newer =
        write(QStringLiteral("newer.bpf"), R"(<?xml version="1.0"?><BasePopravki version="2" kind="G"/>)");
    const QString broken = write(QStringLiteral("broken.bpf"), R"(<?xml version="1.0"?><BasePopravki version="1">)");
    const QString third = write(QStringLiteral("third.bpf"), QStringLiteral(R"(<?xml version="1.0"?>
<BasePopravki version="1" kind="G"><Adjustment id="1" code="Ф-3" name="" note=""/></BasePopravki>)")
                                                                 .toUtf8());
    struct Case {
        QStringList files;
        QString refused;
        QString reason;
    };
    // The first case refuses a well-formed file because of its version, with a fixed reason. In
    // the second the reason comes from the XML parser, so its wording is left open and the check
    // below asks just for some text behind the file name.
    const Case cases[] = {
        {{first, newer, third}, newer, QStringLiteral("неизвестная версия файла: 2")},
        {{first, broken}, broken, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused.toStdString());
        ui.messages.expect(c.refused);
        runEditor([&](TMainAdjust& e) {
            EXPECT_FALSE(e.Import(c.files, 0));
            ASSERT_EQ(ui.messages.shown().size() > 0, true);
            const ui::MessageRequest& box = ui.messages.shown().back();
            EXPECT_EQ(box.caption, QStringLiteral("Ошибка загрузки"));
            EXPECT_TRUE(box.text.startsWith(c.refused + u'\n')) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(c.reason)) << box.text.toStdString();
            EXPECT_GT(box.text.size(), c.refused.size() + 1) << "a reason is given";
            // Files are loaded one after another: "Ф-1" from the first is in the list, and "Ф-3"
            // from the third is not, as the import ended at the refused one. The loaded adjustment
            // stays pending, and the user can still drop it.
            EXPECT_EQ(codesOf(e), (QStringList{"П-1", "П-2", "П-3", "Ф-1"}))
                << "the file before stays loaded (pending), the one after is not read";
            EXPECT_FALSE(e.Saved());
            for (int r = 0; r < e.RowCount(); ++r)
                if (e.Code(r) == QStringLiteral("Ф-1"))
                    e.SetCurrentRow(r);
            ASSERT_TRUE(e.EditCurrent());
            // Parts are written in hex: "303031" is the three bytes 30 30 31. An empty attribute
            // means a part that is not set, which the description shows as "-", so the range is
            // open in table and position.
            EXPECT_EQ(describe(e.Current).filter(QStringLiteral("range=")),
                      QStringList{QStringLiteral("range=45.303031.-.-..45.303031.-.-")});
            EXPECT_EQ(e.Current.mBody.mNach.at(5).mValue, QStringLiteral("1.5"));
        });
    }
}

#include "adjustments/TSheetImport.h"

TEST(SheetCells, CodeFormsNumberedCellsAndModes)
{
    using BasAdjust::TSheetImport;
    struct CodeCase {
        QString code;
        bool valid;
        bool wrong;
    };
    // There are three outcomes. A valid code starts a block; some texts, such as "А1" and "АБ",
    // are neither valid nor wrong and are passed over; the rest are flagged as wrong. Letter case
    // matters, so "а01" is wrong while "А01" is valid.
    const CodeCase codes[] = {
        {"А01", true, false}, {"Б.12", true, false}, {"Я.1x", true, false},    {"А.12", true, false},
        {"А1", false, false}, {"АБ", false, false},  {"А.1", false, true},     {"а01", false, true},
        {"X05", false, true}, {"П-1", false, true},  {"Таблица", false, true},
    };
    for (const CodeCase& c : codes) {
        // The flag is cleared for each code because both checks write to the same variable. The
        // second check runs when the first one has refused the text, so a code in either form is
        // accepted.
        bool wrong = false;
        const bool valid =
            TSheetImport::IsCodeWithDigits(c.code, wrong) || TSheetImport::IsCodeWithPoint(c.code, wrong);
        EXPECT_EQ(valid, c.valid) << c.code.toStdString();
        EXPECT_EQ(wrong, c.wrong) << c.code.toStdString();
    }
    struct NumberedCase {
        QString cell;
        QChar letter1, letter2;
        bool parsed;
        int number;
        QString value;
    };
    // A numbered cell is a letter, a number, then " = " with both blanks, and a value. The letter
    // may be either of two given ones and in lower case. The value is not examined here, so "C3 =
    // x" is parsed and refused later. A number too large for an int is refused instead of wrapping
    // round.
    const NumberedCase numbered[] = {
        {"Н5 = 1,5", u'Н', u'H', true, 5, "1,5"},
        {"h5 = 2", u'Н', u'H', true, 5, "2"},
        {"Н5=1,5", u'Н', u'H', false, 0, ""},
        {"НР5 = 1", u'Н', u'H', false, 0, ""},
        {"С3 = 12.40", u'С', u'C', true, 3, "12.40"},
        {"C3 = x", u'С', u'C', true, 3, "x"},
        {"Z3 = 1", u'С', u'C', false, 0, ""},
        {"П12 = 0,5", u'П', QChar(), true, 12, "0,5"},
        {"П = 1", u'П', QChar(), false, 0, ""},
        {"П1 = ", u'П', QChar(), false, 0, ""},
        {"П99999999999 = 1", u'П', QChar(), false, 0, ""},
    };
    for (const NumberedCase& c : numbered) {
        int number = 0;
        QString value;
        EXPECT_EQ(TSheetImport::ParseNumberedCell(c.cell, c.letter1, c.letter2, number, value), c.parsed)
            << c.cell.toStdString();
        EXPECT_EQ(number, c.number) << c.cell.toStdString();
        EXPECT_EQ(value, c.value) << c.cell.toStdString();
    }
    // An underscore before the sign is skipped, and a lone character is returned as it is, even
    // "x". Anything longer, such as "+=", and an empty cell give the null character, which stands
    // for no mode.
    for (const auto& [cell, mode] : {std::pair{"_=", u'='}, std::pair{"+", u'+'}, std::pair{"_+", u'+'},
                                     std::pair{"x", u'x'}, std::pair{"+=", u'\0'}, std::pair{"", u'\0'}})
        EXPECT_EQ(TSheetImport::GetModeChar(QString::fromUtf8(cell)), QChar(mode)) << cell;
    EXPECT_EQ(TSheetImport::GetNRSPTypeIndex(QStringLiteral("от ОЗП")), 2);
    // The base name is compared exactly, including letter case, and -1 is the same value that an
    // unset type has in the records.
    EXPECT_EQ(TSheetImport::GetNRSPTypeIndex(QStringLiteral("от озп")), -1);
}

namespace {

// Columns of the worksheets below: A code, B name, C range, D resource code,
// E formula, F accrual, G price cell, H overhead, I name adjustment.
const BasAdjust::ColumnMap kColumns = {
    {BasAdjust::ctCode, 1},    {BasAdjust::ctName, 2},       {BasAdjust::ctRange, 3},
    {BasAdjust::ctResCode, 4}, {BasAdjust::ctResFormula, 5}, {BasAdjust::ctNach, 6},
    {BasAdjust::ctPrice, 7},   {BasAdjust::ctNR, 8},         {BasAdjust::ctAdjName, 9}};

// Rows and columns are counted from 1. Short rows are filled up with empty texts to nine columns,
// so the cases can leave out the cells at the end of a row.
BasAdjust::SheetCells sheet(const std::vector<QStringList>& rows)
{
    BasAdjust::SheetCells cells;
    int key = 1;
    for (const QStringList& row : rows) {
        auto& out = cells[key++];
        for (int column = 1; column <= 9; ++column)
            out[column] = row.value(column - 1);
    }
    return cells;
}

} // namespace

TEST_F(Clipboard, AWorksheetAddsAndOverwritesItsBlocksAndListsWhatItCannotRead)
{
    const basegen::Position& norm =
        *std::find_if(plan.positions.begin(), plan.positions.end(),
                      [](const basegen::Position& p) { return p.role == basegen::Role::Norm; });
    const QString range = norm.code + QStringLiteral(" - ") + norm.code;
    const QString tooLong = QStringLiteral("А01") + QString(30, u'9');
    // A valid code in column A opens a block, and rows with an empty column A belong to the block
    // above. "X05" is not a valid code, so its range row is skipped with it. "А01" appears twice,
    // "В02" exists already, and the last code is too long to be stored.
    const BasAdjust::SheetCells cells = sheet({
        {"Таблица поправок"},
        {"Код", "Наименование"},
        {"А01", "Первая", range, "", "", "", "", "12", "="},
        {"", "", "", "", "", "Н5 = 1,5", "", "от ОЗП", "к наименованию"},
        {"", "", "", "", "", "Н5=1,5", "С3 = 12.40"},
        {"Б.12", "Вторая", "", "", "", "", "С2 = x"},
        {"", "", "", "М123", "*2"},
        {"", "", "abc - abc"},
        {"X05", "Пропущенная"},
        {"", "", range},
        {"В02", "Заменённая"},
        {"А01", "", range},
        {tooLong, "Слишком длинный код"},
    });
    QString caption;
    QStringList lines;
    runEditor([&](TMainAdjust& e) {
        // Renames "П-6" so that the worksheet meets a code that is already in the list. The change
        // is pending only, so the import must look at the current rows and not at the saved base.
        ASSERT_TRUE(e.PostCode(5, QStringLiteral("В02")));
        const BasAdjust::SheetImportResult result = e.ImportSheet(cells, kColumns, *part<MainWindowState>().CommonDll,
                                                                  [&](const QString& c, const QStringList& l) {
                                                                      caption = c;
                                                                      lines = l;
                                                                  });
        // Two are added, "А01" and "Б.12". The second block of "А01" goes into the adjustment the
        // first one made and is counted neither as added nor as overwritten.
        EXPECT_EQ(result.added, 2);
        EXPECT_EQ(result.overwritten, 1);
        EXPECT_FALSE(e.Saved());
        // The overwritten "В02" keeps its place and number, and the new ones follow after the last
        // row in the order of the worksheet.
        EXPECT_EQ(rowsOf(e), numbered({"П-1", "П-2", "П-3", "П-4", "П-5", "В02", "А01", "Б.12"}));

        const QString key = QString::fromLatin1(norm.key.left(1).toHex() + '.' + norm.key.mid(1, 3).toHex() + '.' +
                                                norm.key.mid(4, 3).toHex() + '.' + norm.key.mid(7, 3).toHex());
        e.SetCurrentRow(6);
        ASSERT_TRUE(e.EditCurrent());
        const QStringList first = describe(e.Current);
        EXPECT_EQ(first.filter(QStringLiteral("range=")),
                  (QStringList{"range=" + key + ".." + key, "range=" + key + ".." + key}))
            << "the second block of А01 adds its range to the first";
        // Overhead and name adjustment take two rows each: "12" above "от ОЗП" gives the rate 12
        // with type 2, and "=" above the text gives mode 1. In the row with the unreadable
        // "Н5=1,5" the price beside it is still taken, so one bad cell does not lose its row.
        for (const char* line : {"name=Первая", "nr=12", "types=2,-1", "modes=1,0", "adjName=к наименованию",
                                 "nach5=1.5|", "price3=12.40"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line << "\n" << first.join(u'\n').toStdString();
        e.SetCurrentRow(7);
        ASSERT_TRUE(e.EditCurrent());
        EXPECT_EQ(e.Current.mDescript.mName, QStringLiteral("Вторая"));
        EXPECT_TRUE(e.Current.mBody.mGeneral.mPrice.empty()) << "С2 = x is no number";
        EXPECT_TRUE(e.Current.mBody.mResources.empty());
        e.SetCurrentRow(5);
        ASSERT_TRUE(e.EditCurrent());
        // Overwriting keeps the ID but replaces the content: the new name is there, and the ranges
        // of the former "П-6" are gone, since the worksheet gave none for this code.
        EXPECT_EQ(e.Current.mDescript.mId, 6) << "overwritten under its ID";
        EXPECT_EQ(e.Current.mDescript.mName, QStringLiteral("Заменённая"));
        EXPECT_TRUE(e.Current.mDescript.mRange.mRanges.empty());
        e.Undo();
    });
    EXPECT_EQ(caption, QStringLiteral("Протокол ошибок. Добавлено 2 поправок. Перезаписано 1 поправок."));
    // Problems are listed in the order of the worksheet, each with its block's code and the cell
    // text as it stood, so the user can find the place. "Б.12" is stored although three of its
    // cells were refused, while an unreadable code loses its whole block.
    EXPECT_EQ(lines, (QStringList{"Некорректное начисление: А01 Н5=1,5", "Некорректная ЗЧР: Б.12 С2 = x",
                                  "Некорректный ресурс: Б.12 М123 *2", "Некорректный диапазон: Б.12 abc - abc",
                                  "Некорректный код поправки: X05", "Поправка не записана: " + tooLong}));
}

TEST_F(Clipboard, AWorksheetReportsItsCountsOrThatNothingWasWritten)
{
    struct Case {
        const char* what;
        std::vector<QStringList> rows;
        qint64 cancelAt; // 0: not cancelled
        QString box;
        QStringList codes;
    };
    // The second case has no valid code at all: "Код" is a heading and "А1" is passed over without
    // a message. In the third the import is stopped at the second row, and the block read before
    // that is kept and counted.
    const Case cases[] = {
        {"two blocks",
         {{"А01", "Первая"}, {"А02", "Вторая"}},
         0,
         "Добавлено 2 поправок.\nПерезаписано 0 поправок.",
         {"А01", "А02"}},
        {"no block", {{"Код"}, {"А1"}}, 0, "Не записана ни одна поправка", {}},
        {"cancelled at the second row",
         {{"А01"}, {"А02"}, {"А03"}},
         2,
         "Добавлено 1 поправок.\nПерезаписано 0 поправок.",
         {"А01"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.cancelAt > 0)
            ui.progress.cancelNextAt(c.cancelAt);
        ui.messages.expect(c.box);
        runEditor([&](TMainAdjust& e) {
            // When each cell could be read, the list of problems must not be shown; the counts
            // come in a message box instead. The callback therefore fails the case if it is
            // called.
            e.ImportSheet(sheet(c.rows), kColumns, *part<MainWindowState>().CommonDll,
                          [](const QString&, const QStringList& l) { ADD_FAILURE() << l.join(u'\n').toStdString(); });
            QStringList added;
            // Six adjustments exist before the import, so the added ones begin at row 6. They are
            // pending and are taken back below, which lets the next case use the code "А01" again.
            for (int row = 6; row < e.RowCount(); ++row)
                added << e.Code(row);
            EXPECT_EQ(added, c.codes);
            e.Undo();
        });
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(ui.messages.shown().back().text, c.box);
    }
}
