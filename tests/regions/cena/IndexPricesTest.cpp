// The prices of resources from the base-price region and a typed index on demo
// base G in the current-price region 51: both prices of materials, machines
// and labour of a range, or the machinists' wages alone; the written fields
// checked, every other byte of the row kept, one undo step, every failed
// write leaving the base as it was.

#include "core/Rounding.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "regions/TForm1CenaByIndex.h"

#include "basefiles/TForm1Normativ.h"
#include "core/WIniFile.h"
#include "edits/EditingFixture.h"
#include "platform/dbf/TagScope.h"
#include "regions/model/RayonFields.h"
#include "support/FailEachWrite.h"
#include "support/TestUi.h"
#include "undo/InstallUndo.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

#include <deque>

using namespace testing_support;

namespace {

// Stands in for the range dialog. An accepted showing overwrites the caller's parameters with the
// scripted answer, a cancelled one leaves them as they were.
struct ScriptedDiapason : PriceCommandsDialogPort {
    std::deque<Diapason> answers; // each showing takes the next; none left: cancelled
    QList<Diapason> shown;
    bool runCheckListDialog(const QString&, const QStringList&, QList<bool>&) override { return false; }
    bool runSelectDiapasonDialog(Diapason& params) override
    {
        // Noted before the answer overwrites it, so the list holds what the command offered, such
        // as the settings it kept from the last run.
        shown << params;
        if (answers.empty())
            return false;
        params = answers.front();
        answers.pop_front();
        return true;
    }
};

// The fields of a kind's two prices (labour has no second).
struct Fields {
    char kind;
    const char* c1;
    // An empty string, not a null pointer, marks a missing second price, because expectFilled
    // reads the first character to decide whether to skip it.
    const char* c2;
};
constexpr Fields kMaterial{'c', "C5_R", "TN5_R"}, kMachine{'x', "C3_X", "C4_X"}, kLabour{'l', "C2_R", ""};

// Two regions take part in each fill: base holds the prices that are multiplied, the current
// region receives the results. The helpers read and plant prices through the price tables
// themselves, so an expectation does not come from the fill under test.
class IndexPrices : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("51"), 'c');
        ui.messages.onUnexpected = [](const QString&) {};
        base = TForm1CenaByIndex(*form).BaseRayon();
        // A wrong base region would make every expected price wrong, so the test body is not run
        // when this fails.
        ASSERT_EQ(base.RAYON.trimmed(), QStringLiteral("01"));
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        // Recording stops first, then the logs are dropped, and only then is the base taken down,
        // so nothing of an undo step reaches the next test.
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        EditingFixture::TearDown();
    }

    dbf::Table& priceTable(char kind) { return *TForm1Normativ(*form).PriceTable(kind); }

    // Every field of the key's row as stored.
    std::map<QString, QByteArray> row(char kind, const PositionKey& key)
    {
        dbf::Table& t = priceTable(kind);
        // The four parts of the key are matched against the index chosen here, so the tag has to
        // be set before FindKey.
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return rowBytes(t);
    }

    QString field(const RegionState::sRayon& region, const char* component) const
    {
        // Each region has its own column for a component. The same row therefore gives the base
        // price or the current one, depending on the region passed in.
        return QString::fromLatin1(prices::RegionFieldName(region, component));
    }

    double price(char kind, const PositionKey& key, const RegionState::sRayon& region, const char* component)
    {
        dbf::Table& t = priceTable(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return double(TForm1Normativ(*form).ReadFloatField(t, field(region, component), true));
    }

    void setPrice(char kind, const PositionKey& key, const char* component, const char* text)
    {
        // Plants a price in the region that is filled. To plant the price that the index
        // multiplies, call setPriceIn with base.
        setPriceIn(part<RegionState>().CurRayon, kind, key, component, text);
    }
    void setPriceIn(const RegionState::sRayon& region, char kind, const PositionKey& key, const char* component,
                    const char* text)
    {
        dbf::Table& t = priceTable(kind);
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        // Plant prices before taking the row's bytes with row(), since expectFilled compares the
        // untouched fields with that earlier copy.
        t.Edit();
        dbf::Field& f = t.FieldByName(field(region, component));
        f.SetAsString(packedField(text, f.Size()));
        t.Post();
    }

    // The row after a fill: the fields named hold the base price times the
    // index, every other field its bytes of before.
    void expectFilled(const Fields& f, const PositionKey& key, const std::map<QString, QByteArray>& before,
                      long double index, bool c1, bool c2)
    {
        RegionState& regions = part<RegionState>();
        const std::map<QString, QByteArray> after = row(f.kind, key);
        QStringList written;
        // A price counts as written only if the kind has it and the caller expects it. Its full
        // column name goes into the list, which keeps it out of the byte comparison below.
        for (const auto& [name, on] : {std::pair{f.c1, c1}, std::pair{f.c2, c2}})
            if (*name && on) {
                written << field(regions.CurRayon, name);
                // The base price is read after the fill. That is sound because the base region's
                // column is not in the list of written fields, so the loop below also requires its
                // bytes to be unchanged.
                EXPECT_DOUBLE_EQ(price(f.kind, key, regions.CurRayon, name),
                                 double(rounding::halfAwayTolerant(price(f.kind, key, base, name) * index, 2)))
                    << name;
            }
        // Goes through the fields of the earlier copy, so the prices of other regions on the same
        // row are compared as well.
        for (const auto& [name, bytes] : before)
            if (!written.contains(name)) {
                EXPECT_EQ(after.at(name), bytes) << name.toStdString();
            }
    }

    FileBytes baseFiles() const
    {
        // One step up from the folder of the position table lies the folder of the whole base. The
        // files are keyed by their path relative to it, so two results also differ when a file was
        // added or removed.
        QDir dir = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
        dir.cdUp();
        FileBytes files;
        QDirIterator it(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files[dir.relativeFilePath(path)] = bytesOf(path);
        }
        return files;
    }

    RegionState::sRayon base;
};

TEST_F(IndexPrices, BothPricesOfEachKindAreTheBaseRegionsTimesTheIndex)
{
    MainWindowState& state = part<MainWindowState>();
    const struct {
        const char* name;
        Fields fields;
        long double index;
        int written;
    } cases[] = {
        {"a material, 1.15", kMaterial, 1.15L, 2},
        {"a machine, 1.0 copies the base prices", kMachine, 1.0L, 2},
        {"labour has one price", kLabour, 2.5L, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PositionKey key = plannedResource(c.fields.kind);
        const auto before = row(c.fields.kind, key);
        const int changes = state.ChangeCount;
        // The result counts prices, not rows: one material gives 2 and one labour row gives 1. The
        // last argument is false, so prices that are already set are overwritten too.
        EXPECT_EQ(TForm1CenaByIndex(*form).CalcCenaByIndexDiapason(c.index, base, {key}, false), c.written);
        // A fill counts as one change however many prices it writes.
        EXPECT_EQ(state.ChangeCount, changes + 1);
        expectFilled(c.fields, key, before, c.index, true, true);
    }
}

// Prices worked by hand: a half kopeck goes away from zero, also where the
// binary product lies just below it.
TEST_F(IndexPrices, AHalfKopeckOfTheProductGoesUp)
{
    const PositionKey material = plannedResource('c'), machine = plannedResource('x');
    // Each product is a half kopeck: 16.055, 0.325, 2.665 and 0.585; the last
    // two are 2.6649999999999999997 and 0.58499999999999999998 in binary.
    setPriceIn(base, 'c', material, "C5_R", "12.35");
    setPriceIn(base, 'c', material, "TN5_R", "0.25");
    setPriceIn(base, 'x', machine, "C3_X", "2.05");
    setPriceIn(base, 'x', machine, "C4_X", "0.45");
    // Two rows with two prices each make 4.
    EXPECT_EQ(TForm1CenaByIndex(*form).CalcCenaByIndexDiapason(1.3L, base, {material, machine}, false), 4);
    const RegionState::sRayon& current = part<RegionState>().CurRayon;
    // The results are written out as numbers, so this test does not lean on the rounding helper
    // that expectFilled calls. Rounding the binary products as they stand would give 2.66 and 0.58
    // for the two machine prices instead of 2.67 and 0.59.
    EXPECT_DOUBLE_EQ(price('c', material, current, "C5_R"), 16.06);
    EXPECT_DOUBLE_EQ(price('c', material, current, "TN5_R"), 0.33);
    EXPECT_DOUBLE_EQ(price('x', machine, current, "C3_X"), 2.67);
    EXPECT_DOUBLE_EQ(price('x', machine, current, "C4_X"), 0.59);
}

TEST_F(IndexPrices, OnlyZeroKeepsEveryPriceAboveTheThreshold)
{
    const PositionKey a = plannedResource('c', 0), b = plannedResource('c', 1), c = plannedResource('c', 2);
    setPrice('c', a, "C5_R", "0");
    setPrice('c', a, "TN5_R", "7.5");
    setPrice('c', b, "C5_R", "0.000000001");
    setPrice('c', b, "TN5_R", "0");
    setPrice('c', c, "C5_R", "3");
    setPrice('c', c, "TN5_R", "4");
    const auto beforeA = row('c', a), beforeB = row('c', b), beforeC = row('c', c);
    // With the last argument true only a price that counts as zero is written. The first row gets
    // C5_R, the second gets both because 0.000000001 lies under the threshold, the third gets
    // none: 1 + 2 + 0 = 3.
    EXPECT_EQ(TForm1CenaByIndex(*form).CalcCenaByIndexDiapason(2, base, {a, b, c}, true), 3);
    expectFilled(kMaterial, a, beforeA, 2, true, false);
    expectFilled(kMaterial, b, beforeB, 2, true, true);
    // A row with nothing to fill must come through with all its bytes unchanged.
    expectFilled(kMaterial, c, beforeC, 2, false, false);
}

TEST_F(IndexPrices, TheRangesGiveTheirPositions)
{
    SbornikState& collection = part<SbornikState>();
    const TForm1CenaByIndex fill(*form);
    // Range 1: the main rows of the current collection.
    const std::vector<PositionKey> sbornik = fill.Diapason(TForm1CenaByIndex::TekSbornik, {}, {});
    int planned = 0;
    // The first four characters of a planned key are the type and the collection, so this counts
    // the rows that the range should hold.
    for (const basegen::Position& p : plan.positions)
        planned += p.key.left(4) == collection.CurSbornik.TIP + collection.CurSbornik.SBOR;
    // The size shows that no row is missing, the loop below that none comes from another
    // collection. Neither check is enough alone.
    EXPECT_EQ(int(sbornik.size()), planned);
    for (const PositionKey& k : sbornik)
        EXPECT_EQ(k.tip + k.sbor, collection.CurSbornik.TIP + collection.CurSbornik.SBOR);
    // Range 0: every main row; range 3: what it is given.
    EXPECT_EQ(fill.Diapason(TForm1CenaByIndex::AllNB, {}, {}).size(), size_t(plan.positions.size()));
    EXPECT_EQ(fill.Diapason(TForm1CenaByIndex::SelectPosition, {}, {sbornik[0]}), std::vector<PositionKey>{sbornik[0]});

    // Range 3 in the book of variant 1.
    const PositionKey rate = plannedResource('e'), material = plannedResource('c'), machine = plannedResource('x');
    // The grid row inside a unit rate. It names the machine while the selected row is the
    // material, so the first case shows which of the two wins.
    PositionState::RV line;
    line.TIP = machine.tip, line.SBOR = machine.sbor, line.TABL = machine.tabl, line.POZ = machine.poz;
    const struct {
        const char* name;
        PositionKey current;
        std::vector<PositionKey> rows;
        // With 1 record the selected machine is passed over for the current material, with 5 the
        // selection counts.
        qint64 records;
        // The order matters in the comparison: selected rows come back in the order in which they
        // were given.
        std::vector<PositionKey> expected;
    } cases[] = {
        {"a unit rate: the resource of the grid row", rate, {material}, 5, {machine}},
        {"no rows selected: the current row", material, {}, 5, {material}},
        {"one record: the current row", material, {machine}, 1, {material}},
        {"the rows selected", material, {machine, material}, 5, {machine, material}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The grid row is passed in every case, so the cases with a material as the current
        // position also show that it is ignored outside a unit rate.
        EXPECT_EQ(TForm1CenaByIndex::SelectedVariant1(c.current, c.rows, c.records, &line), c.expected);
    }
}

TEST_F(IndexPrices, TheItemAsksAgainForAnIndexWithoutANumberAndKeepsTheSettings)
{
    const PositionKey key = plannedResource('c');
    // Taken once for both cases: the first must leave the row alone, so the second starts from the
    // same bytes.
    const auto before = row('c', key);
    const QString ini = part<MainWindowState>().GetIniFileName();
    const struct {
        const char* name;
        std::vector<QString> indexes; // the texts the dialog returns in turn
        ui::MsgResult answer;
        bool filled;
    } cases[] = {
        {"No changes nothing", {"1,15"}, ui::MsgResult::No, false},
        {"a text without a number, then 1,15", {"abc", "1,15"}, ui::MsgResult::Yes, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDiapason dialogs;
        // One answer for each text, with the range of selected positions, so the key to fill comes
        // from the callback given to the command.
        for (const QString& index : c.indexes)
            dialogs.answers.push_back({index, TForm1CenaByIndex::SelectPosition, false, {}});
        // Every text but the last is one without a number, and a box that names it is expected
        // before the dialog comes back. For "abc" and "1,15" that is one box, for a single text
        // none.
        for (size_t i = 1; i < c.indexes.size(); ++i)
            ui.messages.expect(c.indexes[i - 1]);
        // The question repeats the index as it was typed, with its comma, and the trimmed name of
        // the region to be filled. The closing notice is expected only after Yes.
        ui.messages.expect(QStringLiteral("Рассчитать цены на основе индекса ") + c.indexes.back() +
                               QStringLiteral(" для района \"") + part<RegionState>().CurRayon.Naim.trimmed() + u'"',
                           c.answer);
        if (c.filled)
            ui.messages.expect(TForm1CenaByIndex::kDone);
        TForm1CenaByIndex(*form).CalcCenaHandleItem2Click(dialogs, [&] { return std::vector<PositionKey>{key}; });
        EXPECT_EQ(ui.messages.pending(), 0);
        // One showing for each text: a bad index brings the dialog back, a good one does not.
        EXPECT_EQ(dialogs.shown.size(), qsizetype(c.indexes.size()));
        if (c.filled)
            expectFilled(kMaterial, key, before, 1.15L, true, true);
        else
            EXPECT_EQ(row('c', key), before);
        QString kept;
        WIniFile().ReadString(ini, TForm1CenaByIndex::kSection, QStringLiteral("aIndex"), kept);
        // The index is kept even when the question is answered with No, so both cases expect 1,15
        // in the settings.
        EXPECT_EQ(kept, c.indexes.back());
    }
    // The next run starts from the settings kept.
    ScriptedDiapason dialogs;
    // No answer is scripted, so the dialog is cancelled at its first showing and the positions are
    // not needed. Only the parameters it was offered are checked.
    TForm1CenaByIndex(*form).CalcCenaHandleItem2Click(dialogs, {});
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].index, QStringLiteral("1,15"));
    EXPECT_EQ(dialogs.shown[0].vid, int(TForm1CenaByIndex::SelectPosition));
}

TEST_F(IndexPrices, TheWagesCommandFillsZeroWagesOrAllAndKeepsC1)
{
    const PositionKey zero = plannedResource('x', 0), set = plannedResource('x', 1);
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // Planted again in each pass, because the pass before has filled the zero wage. The copies
        // of the rows are taken after this.
        setPrice('x', zero, "C4_X", "0");
        setPrice('x', set, "C4_X", "12.34");
        const auto beforeZero = row('x', zero), beforeSet = row('x', set);
        ui.inputs.expect(QStringLiteral("x"));
        ui.inputs.expect(QStringLiteral("1,5"));
        // The answer x holds no number, so a box about the index comes and the input is asked for
        // again. The second answer, 1,5, goes on to the question.
        ui.messages.expect(QStringLiteral("Индекс"));
        ui.messages.expect(QStringLiteral("Рассчитать з/п машинистов у машин на основе индекса 1,5"),
                           ui::MsgResult::Yes);
        // This answer is all that differs between the passes. After No the wage of 12.34 stays,
        // after Yes it becomes the base wage times 1.5.
        ui.messages.expect(QStringLiteral("Перезаписывать ненулевые цены?"),
                           overwrite ? ui::MsgResult::Yes : ui::MsgResult::No);
        ui.messages.expect(TForm1CenaByIndex::kZPMDone);
        TForm1CenaByIndex(*form).CalcZPMHandleItem1Click();
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(ui.inputs.pending(), 0);
        // The first price is passed as not written in both calls, so C3_X has to keep its bytes
        // like the rest of the row.
        expectFilled(kMachine, zero, beforeZero, 1.5L, false, true);
        expectFilled(kMachine, set, beforeSet, 1.5L, false, overwrite);
    }
}

TEST_F(IndexPrices, AFillIsOneStepThatUndoTakesBack)
{
    MainWindowState& state = part<MainWindowState>();
    // The folder for the snapshots and the ticked menu item are set before undo is installed and
    // before the first fill.
    part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
    view.checked[QStringLiteral("UseUndoItem1")] = true;
    TForm1UndoSnapshots& undo = InstallUndo(*world, {*navigator});
    const FileBytes before = baseFiles();
    TForm1CenaByIndex fill(*form);
    const struct {
        const char* name;
        std::function<bool()> run;
        QString caption;
    } cases[] = {
        {"the current collection's prices",
         [&] { return fill.CalcCenaByIndexDiapason(1.2L, base, fill.Diapason(1, {}, {}), false).has_value(); },
         TForm1CenaByIndex::kCaption},
        {"the wages", [&] { return fill.CalcZPMByIndex(1.2L, base, true).has_value(); },
         TForm1CenaByIndex::kZPMCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int changes = state.ChangeCount;
        ASSERT_TRUE(c.run());
        EXPECT_EQ(state.ChangeCount, changes + 1);
        // Without a real change here, the equality after the undo would prove nothing.
        EXPECT_NE(baseFiles(), before);
        // The whole fill makes a single snapshot. The second case expects 1 again, so undoing the
        // first case must also have used up its snapshot.
        EXPECT_EQ(undo.ListUndoSnapshots().size(), 1);
        EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + c.caption);
        undo.UndoItem1Click();
        EXPECT_EQ(baseFiles(), before);
    }
}

TEST_F(IndexPrices, EveryFailedWriteLeavesTheBaseAsItWas)
{
    const PositionKey material = plannedResource('c'), machine = plannedResource('x');
    // Remembered as a stored key, so that each attempt opens the base on the same position.
    const QByteArray at = material.Stored();
    testing_support::failEachWrite(
        [this] { return baseFiles(); },
        [&] {
            // Each attempt starts from a freshly opened base and counts as done only if both the
            // opening and the fill succeed.
            return reopenOn(at) &&
                   TForm1CenaByIndex(*form).CalcCenaByIndexDiapason(1.3L, base, {material, machine}, false).has_value();
        });
    // In the end the price must really be filled. This shows that the fill did get through, and
    // that the comparisons were not made on a command that writes nothing.
    EXPECT_DOUBLE_EQ(price('c', material, part<RegionState>().CurRayon, "C5_R"),
                     double(rounding::halfAwayTolerant(price('c', material, base, "C5_R") * 1.3L, 2)));
}

} // namespace
