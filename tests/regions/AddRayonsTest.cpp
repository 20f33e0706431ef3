// Adding regions: the checks of the typed rows and the change as a whole on
// demo base G (rows of rayon.dbf, field groups, transport calculations on
// the user's answer; all or nothing; one undo step).

#include "RegionChangeFixture.h"

#include "basefiles/PositionLookups.h"
#include "basefiles/TForm1Normativ.h"
#include "contents/TableHolders.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/Restructure.h"
#include "positions/InstallPosition.h"
#include "regions/TForm1AddRayons.h"
#include "support/BaseSnapshot.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;
using Row = TForm1AddRayons::stRayon;

// The tests enter TForm1AddRayons at three depths: CheckRows only judges typed rows, AddNewRayon
// makes the change from rows handed to it, and AddNewRayonItem1Click runs the dialog around it.
// Results are read back from the files and from the shared state parts, so a return value alone is
// not relied on. HeldTables builds on the same fixture with a window standing on a row and a
// holder that counts its calls.
class AddRayons : public SixRows {};

TEST_F(AddRayons, TypedRowsAreRefusedAtTheirFirstFault)
{
    // An empty refusal means that the rows are accepted. In a row the first value is the code, the
    // second the print code, the third the name and the last the source region.
    struct Case {
        const char* name;
        QList<Row> rows;
        CloneMode mode;
        QString refusal;
    };
    // The limits are met by one character too many: "T12" has 3 where 2 fit, and "123456" has 6
    // where 5 fit. A name of one blank counts as empty. An empty source is a fault in mode Copy
    // only, which is why the Empty cases can leave it out and still reach the later checks. In the
    // case of region 52 the first row is good, so the check has to go on to the second.
    const QList<Case> cases = {
        {"a cell left empty", {{"T1", "T1", " ", "", ""}}, CloneMode::Empty, "Остались незаполненные ячейки!"},
        {"no source in mode 1", {{"T1", "T1", "Новый", "", ""}}, CloneMode::Copy, "Остались незаполненные ячейки!"},
        {"codes differing in blanks and case",
         {{"t1", "A", "Новый", "", ""}, {" T1 ", "B", "Новый", "", ""}},
         CloneMode::Empty,
         "Введены одиаковые коды районов!"},
        {"too long for RAYON",
         {{"T12", "T1", "Новый", "", ""}},
         CloneMode::Empty,
         "Длина значения столбца \"Rayon\" превышает 2"},
        {"a Cyrillic letter",
         {{"Т1", "T1", "Новый", "", ""}},
         CloneMode::Empty,
         "В значениях столбца \"Rayon\" не должно быть русских букв!"},
        {"a print code too long",
         {{"T1", "123456", "Новый", "", ""}},
         CloneMode::Empty,
         "Длина значения столбца \"KodRayon\" превышает 5"},
        {"a region's RAYON",
         {{"T1", "1", "Новый", "", ""}, {"52", "2", "Новый", "", ""}},
         CloneMode::Empty,
         "Район 52 уже существует!"},
        {"a region's RAYON_X", {{"92", "1", "Новый", "", ""}}, CloneMode::Empty, "Район 92 уже существует!"},
        {"a missing source", {{"T1", "1", "Новый", "", "zz"}}, CloneMode::Copy, "Базовый район zz не существует!"},
        {"accepted", {{"t1", "1", "Новый", "", "02"}, {"T2", "2", "Новый", "", "01"}}, CloneMode::Copy, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // CheckRows returns the refusal as text instead of showing it, so no box is queued here.
        // QString compares null and empty as equal, so either one passes for accepted rows.
        EXPECT_EQ(TForm1AddRayons(*form).CheckRows(c.rows, c.mode), c.refusal);
    }
}

TEST_F(AddRayons, NewRowsFieldsAndCalculationsOnTheUsersAnswer)
{
    const Rows calcs = readRows(ktr());
    // Both answers run on the same base, the second on top of the first, so each pass needs a code
    // of its own: 0 copies goes with T1 and 15 copies with T2.
    for (auto [answer, copies] : {std::pair{ui::MsgResult::No, 0}, std::pair{ui::MsgResult::Yes, 15}}) {
        SCOPED_TRACE(copies);
        const QString code = copies ? QStringLiteral("T2") : QStringLiteral("T1");
        // The question comes up inside AddNewRayon, so its answer has to be queued before the
        // call.
        ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), answer);
        ASSERT_TRUE(TForm1AddRayons(*form).AddNewRayon({{code, code, "Новый " + code, "1", "01"}}, CloneMode::Copy));
        EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON").last(), code);
        EXPECT_EQ(region_fixture::column(rayonFile(), "POYAS").last(), code);
        EXPECT_EQ(region_fixture::column(rayonFile(), "NAIM").last(), "Новый " + code);
        // Copying from region 01 does not make 01 the base region of the new one: the field stays
        // blank.
        EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON_BASE").last(), QString());
        EXPECT_EQ(part<RegionState>().RayonList.back().RAYON, code);
        // The field name is the group's common part followed by the region's code, so T1 gives
        // C5_RT1.
        EXPECT_TRUE(fieldsOf('c').contains("C5_R" + code));
        int own = 0;
        const Rows after = readRows(ktr());
        // The stored code may be padded with blanks, hence the trim before comparing. The count is
        // 0 after the answer No and 15 after Yes.
        for (int r = 0; r < after.rows.size(); ++r)
            own += after.at(r, "RAYON").trimmed() == code.toLatin1();
        EXPECT_EQ(own, copies);
    }
    // Each addition counts as one change, with or without cloned calculations.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 2);
}

TEST_F(AddRayons, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    MainWindowState& state = part<MainWindowState>();
    // Taken before the first attempt, so the comparison after the undo spans the whole change and
    // not just its last step.
    const auto files = tablesUnder(base());
    const QList<Row> rows = {{"T1", "1", "Новый", "", "02"}, {"T2", "2", "Новый", "", "01"}};
    // A failed attempt shows a box for which nothing is queued. The empty handler lets it through,
    // and the count of boxes in the attempt checks it instead.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       ui.messages.expect(QStringLiteral("Склонировать"), ui::MsgResult::Yes);
                                       // The list of shown boxes grows over the attempts, so each
                                       // one counts from its own start.
                                       const qsizetype boxes = ui.messages.shown().size();
                                       const bool done = TForm1AddRayons(*form).AddNewRayon(rows, CloneMode::Copy);
                                       // Success shows the question only, 1 box. A failure shows
                                       // the question and then the error, 2 boxes.
                                       EXPECT_EQ(ui.messages.shown().size(), boxes + (done ? 1 : 2));
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       // The base starts with 5 regions and two rows are added, so
                                       // success gives 7. After a failure the list in memory must
                                       // be back at 5 along with the files.
                                       EXPECT_EQ(part<RegionState>().RayonList.size(), done ? 7u : 5u);
                                       return done;
                                   });
    // One undo must take back both regions, their fields and the cloned calculations together.
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
    EXPECT_TRUE(state.O_POZ_Table.Active());
}

TEST_F(AddRayons, TheDialogComesBackWithTheSameRowsWhileAPriceFileRefusesThem)
{
    MainWindowState& state = part<MainWindowState>();
    // z_poz_c.dbf already has a field of region T9.
    const auto parked = state.Base.CloseBaseTables();
    // The base tables are closed while the file is restructured and are reopened from the parked
    // state afterwards.
    const dbf::Header h = dbf::readHeader(priceFile('c'));
    QList<dbf::RestructField> layout;
    // Each existing field is paired with its own index, which keeps the old fields in their order.
    // The stray one gets no index, as it has no field to come from.
    for (int i = 0; i < h.fields.size(); ++i)
        layout.append(dbf::RestructField{h.fields[i], i});
    dbf::RestructField stray;
    stray.def.name = "C5_RT9";
    stray.def.type = 'C';
    stray.def.width = 4;
    layout.append(stray);
    dbf::restructureTable(priceFile('c'), layout);
    state.Base.ReopenBaseTables(parked);

    ScriptedRegionDialogs dialogs;
    const QList<Row> refused = {{"T9", "9", "Девятый", "", ""}};
    const QList<Row> taken = {{"T8", "8", "Восьмой", "", ""}};
    // One entry answers each showing of the dialog: T9 first, then T8 when the dialog returns.
    dialogs.accepted = {refused, taken};
    // The question about calculations is queued once although two attempts are made, so T9 has to
    // be refused without its being asked.
    ui.messages.expect(QStringLiteral("Поле C5_RT9 уже есть в файле z_poz_c.dbf!"));
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    part<RegionState>().CurRayon = first();
    TForm1AddRayons(*form).AddNewRayonItem1Click(dialogs, CloneMode::Empty);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The checks below index both showings, so the test must stop here if there were fewer.
    ASSERT_EQ(dialogs.shown.size(), 2);
    // The dialog opens empty the first time and brings back the refused T9 the second time, so the
    // user need not type it again.
    EXPECT_TRUE(dialogs.shown[0].isEmpty());
    EXPECT_EQ(dialogs.shown[1].size(), 1);
    EXPECT_EQ(dialogs.shown[1].front().rayon, "T9");
    EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON").last(), "T8");
    // The refused attempt is not counted as a change.
    EXPECT_EQ(state.ChangeCount, 1);

    // Cancel changes nothing.
    const auto files = tablesUnder(base());
    // Both scripted answers are used up by now, so this showing ends without rows.
    TForm1AddRayons(*form).AddNewRayonItem1Click(dialogs, CloneMode::Copy);
    EXPECT_EQ(tablesUnder(base()), files);
}

} // namespace

namespace {

// A holder of the window's: how often it let go and took its tables back.
struct CountingHolder : TableHolders {
    int letGo = 0;
    int takenBack = 0;
    void LetGo() override { ++letGo; }
    void TakeBack() override { ++takenBack; }
};

using namespace region_change;

class HeldTables : public AddRayons {
protected:
    void SetUp() override
    {
        AddRayons::SetUp();
        InstallPosition(*world);
        // The port table must reach this very object, since the tests read its counters after
        // AddNewRayon has called it.
        part<PortTable>().Provide<TableHolders>(holder);
        // The row the window stands on, not the first.
        dbf::Table& positions = *part<MainWindowState>().O_POZ_Table;
        // A window that merely reopened its table would stand on the first row. Standing on the
        // second makes a lost position show up.
        positions.First();
        positions.Next();
        row = positions.RecNo();
    }
    void TearDown() override
    {
        // The holder is a member of the fixture, so it is withdrawn while the port table is still
        // there, before the base fixture is torn down.
        part<PortTable>().Withdraw<TableHolders>(holder);
        AddRayons::TearDown();
    }
    testing_support::BaseSnapshot snapshot() const { return testing_support::BaseSnapshot::Take(base()); }

    CountingHolder holder;
    quint32 row = 0;
};

// The position display reads the machines' prices through a handle of its
// own (as the positions list paints): it lets go for the restructure, which
// adds the region's fields to every price file, and the window comes back
// on its row.
TEST_F(HeldTables, AHandleOfThePositionDisplayLetsGoOfThePriceFileItHolds)
{
    MainWindowState& state = part<MainWindowState>();
    // This makes the display open its own handle. Without it there would be nothing to let go of,
    // and the restructure would not be put to the test.
    ASSERT_NE(PositionLookups::Own(*form, TForm1Normativ(*form).PriceTable('x')), nullptr);
    const auto before = snapshot();
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ASSERT_TRUE(TForm1AddRayons(*form).AddNewRayon({{"Q1", "Q1", "Новый", "", ""}}, CloneMode::Empty));
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << ui.messages.unexpected().join(u'\n').toStdString();
    const QStringList changed = testing_support::ChangedFields(testing_support::CompareSnapshots(before, snapshot()));
    // Files that do not exist and kinds without a group of regional fields are passed over, as no
    // new field is due there.
    for (const char kind : QByteArray(schema::priceKinds))
        if (QFileInfo::exists(priceFile(kind)) && !schema::priceTable(kind)->regionGroup.isEmpty()) {
            EXPECT_TRUE(changed.contains(QStringLiteral("zen/z_poz_%1.dbf <fields>").arg(QLatin1Char(kind))))
                << kind << " " << changed.join(u' ').toStdString();
        }
    EXPECT_TRUE(fieldsOf('x').contains("C3_XQ1"));
    EXPECT_EQ(holder.letGo, 1);
    EXPECT_EQ(holder.takenBack, 1);
    ASSERT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.O_POZ_Table->RecNo(), row) << "on the row it stood on";
    // The handle is asked for again instead of kept from before the change. It finds C3_XQ1 only
    // if the table's fields were read after the restructure.
    dbf::Table* own = PositionLookups::Own(*form, TForm1Normativ(*form).PriceTable('x'));
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->FindField(u"C3_XQ1"), nullptr) << "read afresh";
}

// Another program holds the machines' price file: the box names the table in
// Russian, every file stays as it was, and the window comes back as it was.
TEST_F(HeldTables, APriceFileAnotherProgramHoldsIsNamedAndNothingChanges)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regionState = part<RegionState>();
    const QString machines = priceFile('x');
    // The other program starts while this one holds no table (it would keep
    // the handles it inherits), and reads the machines' prices.
    auto parked = state.Base.CloseBaseTables();
    // The position display has handles apart from the base tables, so they are dropped separately.
    part<PositionState>().Lookups.reset();
    // Declared outside the lambda so that the file stays open when the lambda returns. Otherwise
    // closing it would give up the lock before AddNewRayon runs.
    std::unique_ptr<dbf::File> lock;
    dbf_test::Child other([&] {
        lock = dbf::fileSystem().open(machines, dbf::OpenMode::ReadWrite, nullptr);
        // The file lock, shared as a program that reads the table holds it.
        return lock && lock->lock(qint64(1) << 40, dbf::LockKind::Shared, false);
    });
    // The lock must be in place before this program opens its tables again and tries the change.
    ASSERT_TRUE(other.ready());
    state.Base.ReopenBaseTables(parked);
    // The row is set here explicitly, so the check at the end concerns only what AddNewRayon does
    // to the position.
    ASSERT_TRUE(state.O_POZ_Table->GotoBookmark(dbf::Bookmark{row}));
    // Taken after the lock and the reopening, so that any difference comes from AddNewRayon.
    const auto before = snapshot();
    const std::vector<RegionState::sRayon> regions = regionState.RayonList;
    ui.messages.expect(QStringLiteral("Склонировать транспортные калькуляции?"), ui::MsgResult::No);
    ui.messages.expect(QStringLiteral("Не удалось записать в таблицу z_poz_x.dbf: файл занят другой программой."));
    EXPECT_FALSE(TForm1AddRayons(*form).AddNewRayon({{"Q1", "Q1", "Новый", "", ""}}, CloneMode::Empty));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_TRUE(ui.messages.unexpected().isEmpty()) << ui.messages.unexpected().join(u'\n').toStdString();
    // The other program is ended only after the attempt, so the lock stands through all of it.
    EXPECT_TRUE(other.finish());
    const auto changes = testing_support::CompareSnapshots(before, snapshot());
    EXPECT_TRUE(changes.empty()) << testing_support::Describe(changes).toStdString();
    EXPECT_EQ(regionState.RayonList.size(), regions.size());
    // A failed change must pair its calls just as a successful one does: one letting go, one
    // taking back.
    EXPECT_EQ(holder.letGo, 1);
    EXPECT_EQ(holder.takenBack, 1);
    ASSERT_TRUE(state.O_POZ_Table.Active());
    EXPECT_EQ(state.O_POZ_Table->RecNo(), row) << "on the row it stood on";
}

} // namespace
