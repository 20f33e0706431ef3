// "4.2.1 Рассчитать цены машин": the sum of one machine's parts (a table of
// cases), and the command on demo base G over current-price regions 51 and 52:
// each region's fields from its own parts and fuel prices, the transport
// machines left alone, the protocol of fuels without a price, the refusals,
// cancel, undo and every write failed in turn.

#include "ImportFixture.h"

#include "priceimport/TForm1CalcCenaMashine.h"

#include "core/WEdIzm.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/RegionState.h"
#include "regions/model/RayonFields.h"
#include "support/ScriptedProtocols.h"

#include <QDir>

using namespace priceimport_test;

namespace {

using Mashine = PositionRecords::stNormativ::stMashine;
using Cena = TForm1CalcCenaMashine::Cena;
using Pair = std::pair<long double, long double>;

// Checks the price of a machine hour at two levels. The table of cases calls the static Calc with
// a made-up price list and unit factor, so no base is needed. The fixture below runs the whole
// command on a base: scripted regions stand in for the chooser, ui.messages answers the boxes, and
// setParts prepares machines whose sums can be worked out by hand. Tests that expect no change
// compare the bytes of the base files before and after.
TEST(CalcCenaMashineSum, TheMachineHourPriceIsTheSumOfItsParts)
{
    const QString diesel = QStringLiteral("С101-0001"), unknown = QStringLiteral("С999-9999");
    const TForm1CalcCenaMashine::MaterialPrice price = [&](const QString& code) -> std::optional<long double> {
        if (code == diesel)
            return 50;
        return std::nullopt;
    };
    // кг against т; every other pair 1.
    const TForm1CalcCenaMashine::UnitFactor factor = [](const QString&, const QString& kei) {
        return kei == u"kg" ? 0.001L : 1.0L;
    };
    // An empty nr, sp or fuel entry means that Calc worked out no new value and the stored one
    // went into the sum. With a percent the stored value is ignored: 15 % of 123.45 is 18.5175,
    // rounded to 18.52, and the stored 99 plays no part. A percent of 2e-8 already counts, so the
    // stored profit gives way to 0. In fuel, BENZ is entry 0, DT 1 and AIR 3; unpriced holds such
    // indexes.
    const struct {
        const char* name;
        long double wage;
        std::function<void(Mashine&)> parts;
        long double c3;
        std::optional<long double> nr, sp;
        std::array<std::optional<long double>, 5> fuel;
        std::vector<size_t> unpriced;
    } cases[] = {
        {"plain parts",
         100,
         [](Mashine& m) { m.AMORT_X = 30, m.RTO_X = 20, m.ZAMENA_X = 1, m.SMAZKA_X = 2, m.ZPB_X = 3; },
         156,
         std::nullopt,
         std::nullopt,
         {},
         {}},
        {"overheads of 15 % of 123.45",
         123.45L,
         [](Mashine& m) { m.NR_X = 99, m.NR_PRC_X = 15; },
         123.45L + 18.52L,
         18.52L,
         std::nullopt,
         {},
         {}},
        {"no percent: the stored overheads",
         10,
         [](Mashine& m) { m.NR_X = 4, m.SP_X = 3; },
         17,
         std::nullopt,
         std::nullopt,
         {},
         {}},
        {"a percent of 1e-8 is none",
         10,
         [](Mashine& m) { m.NR_X = 4, m.NR_PRC_X = 1e-8L, m.SP_PRC_X = 2e-8L; },
         14 + 0.0L,
         std::nullopt,
         0.0L,
         {},
         {}},
        {"profit of 50 %", 10, [](Mashine& m) { m.SP_X = 1, m.SP_PRC_X = 50; }, 15, std::nullopt, 5, {}, {}},
        {"diesel of 50 a т, 2.5 кг an hour",
         0,
         [&](Mashine& m) {
             // 50 × 2.5 × 0.001 = 0.125, which rounds away from zero to 0.13. The stored cost of 9
             // is replaced, not added.
             m.DT = {diesel, QStringLiteral("kg"), 2.5L, 9};
         },
         0.13L,
         std::nullopt,
         std::nullopt,
         {std::nullopt, 0.13L, std::nullopt, std::nullopt, std::nullopt},
         {}},
        {"a fuel without a price costs 0",
         1,
         [&](Mashine& m) {
             // A code that has no price turns the stored 9 into 0 and reports index 0 as unpriced,
             // so the sum is the wage of 1 alone.
             m.BENZ = {unknown, QStringLiteral("!"), 3, 9};
         },
         1,
         std::nullopt,
         std::nullopt,
         {0.0L, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
         {0}},
        {"an empty code keeps the stored cost",
         1,
         [&](Mashine& m) {
             // No code means nothing to look up: the stored 9 stays in the sum, and the fuel is
             // not reported as unpriced.
             m.ELECT = {QString(), QStringLiteral("!"), 3, 9};
             // 50 × 0.1 × 1 = 5 takes the place of the stored 0.
             m.AIR = {diesel, QStringLiteral("!"), 0.1L, 0};
         },
         1 + 9 + 5.0L,
         std::nullopt,
         std::nullopt,
         {std::nullopt, std::nullopt, std::nullopt, 5.0L, std::nullopt},
         {}},
        {"parts of more than two decimals are not rounded",
         1.1L,
         [](Mashine& m) { m.AMORT_X = 0.1234567L, m.HYDRA.X = 0.0000001L; },
         1.1L + 0.1234567L + 0.0000001L,
         std::nullopt,
         std::nullopt,
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Mashine m;
        c.parts(m);
        const Cena got = TForm1CalcCenaMashine::Calc(c.wage, m, price, factor);
        // The sum gets a tolerance because adding binary fractions leaves small remainders. The
        // overheads, profit and fuel costs below are compared exactly, since they are rounded
        // values.
        EXPECT_NEAR(double(got.C3), double(c.c3), 1e-12);
        EXPECT_EQ(got.NR, c.nr);
        EXPECT_EQ(got.SP, c.sp);
        EXPECT_EQ(got.Fuel, c.fuel);
        EXPECT_EQ(got.Unpriced, c.unpriced);
    }
}

class CalcCenaMashine : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        MainWindowState& state = part<MainWindowState>();
        part<PortTable>().Provide<Protocols>(protocols);
        scripted.regions = {listedRegion(QStringLiteral("51")), listedRegion(QStringLiteral("52"))};
        // Only machines are taken, and the prefix Х310 sets apart the transport machines, which
        // the command must leave alone.
        for (const basegen::Position& p : plan.positions) {
            if (p.priceKind != 'x')
                continue;
            (p.code.startsWith(QStringLiteral("Х310")) ? transport : machines) << p.code;
        }
        ASSERT_GE(machines.size(), 3);
        ASSERT_FALSE(transport.isEmpty());
        // A material of unit т, and the code of the unit кг.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), p.kei) == u"т") {
                // A price per т with a use in кг makes the unit factor matter: without the 0.001
                // the fuel would cost a thousand times more.
                material = p.code;
                break;
            }
        ASSERT_FALSE(material.isEmpty());
        kg = CodePage::fromOem(WEdIzm::GetEdIzmKod(state.ED_IZM_Table.get(), QStringLiteral("кг")));
        // The sums expected below need the factor between т and кг, so setup stops if the unit
        // table gives "!" for кг.
        ASSERT_NE(kg, QStringLiteral("!"));
    }
    void TearDown() override
    {
        // Withdrawn before the base fixture is taken down, in the reverse order of SetUp.
        part<PortTable>().Withdraw<Protocols>(protocols);
        ImportFixture::TearDown();
    }

    // Gives -1 when the command is refused or declined before writing; otherwise a positive
    // number, which is below the number of machines after a cancel.
    int run() { return TForm1CalcCenaMashine(*form).CalcCenaMashineItem1Click(scripted, protocols); }

    // The parts of a machine in a region, and its wage.
    void setParts(const QString& kod, const QString& rayon, long double wage, const Mashine& parts)
    {
        // The writers work on the current region, so the scope makes the given one current for
        // this command. The wage goes into C2, from which the calculation takes it. This is a
        // command of its own that changes the base, so byte copies and counters to compare with
        // must be taken after it.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            const prices::CurRayonScope scope(*form, listedRegion(rayon));
            TForm1ResursCena(*form).WriteResursCena(keyOf(kod), TForm1ResursCena::Cena::C2, wage);
            TForm1CenaWriter(*form).WriteMashineFields(keyOf(kod), parts, false);
        }));
    }
    void expectRun()
    {
        // The boxes are expected in this order: the question answered Yes, then the closing
        // message. A test that stops the run early must expect the question alone.
        ui.messages.expect(TForm1CalcCenaMashine::kQuestion, ui::MsgResult::Yes);
        ui.messages.expect(TForm1CalcCenaMashine::kDone);
    }

    testing_support::RecordingProtocols protocols;
    QStringList machines, transport;
    QString material, kg;
};

TEST_F(CalcCenaMashine, EachChosenRegionIsSummedFromItsOwnPartsAndFuelPrices)
{
    MainWindowState& state = part<MainWindowState>();
    // The first figure, 50 here and 80 in region 52, is the one that prices the fuel; the second
    // is different so that a mix-up would change the sums.
    setCena({material}, {QStringLiteral("51")}, 50, 40);
    setCena({material}, {QStringLiteral("52")}, 80, 70);
    Mashine a;
    a.AMORT_X = 10, a.RTO_X = 5, a.NR_PRC_X = 15, a.SP_X = 2;
    a.DT = {material, kg, 2.5L, 0};
    setParts(machines[0], QStringLiteral("51"), 123.45L, a);
    // Region 52 gets the same parts but for the amortization and the overheads, which now come
    // from the stored 4 because the percent is 0. Regions that shared parts or prices would give
    // wrong sums.
    a.AMORT_X = 20, a.NR_PRC_X = 0, a.NR_X = 4;
    setParts(machines[0], QStringLiteral("52"), 100, a);
    const QByteArray transportRow = row(transport[0]);
    const QString otherIn01 = stored(machines[1], QStringLiteral("01"), "C3_X");
    // Taken after the setup commands, so that only the run itself is counted.
    const int changes = state.ChangeCount;

    expectRun();
    EXPECT_GT(run(), 0);
    EXPECT_EQ(ui.messages.pending(), 0);
    // Both regions and all their machines make a single change.
    EXPECT_EQ(state.ChangeCount, changes + 1);

    // 51: 123.45 + 10 + 5 + halfAwayTolerant(50 × 2.5 × 0.001, 2) + 18.52 + 2
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "C3_X"), QStringLiteral("159.1"));
    // 15 % of the wage of 123.45 alone is 18.5175, stored as 18.52; the amortization and the other
    // parts do not enter the base of the percent.
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "NR_X"), QStringLiteral("18.52"));
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "DT_X"), QStringLiteral("0.13"));
    // The profit has no percent, so the stored 2 stays as it was.
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "SP_X"), QStringLiteral("2"));
    // 52: 100 + 20 + 5 + halfAwayTolerant(80 × 2.5 × 0.001, 2) + 4 + 2
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "C3_X"), QStringLiteral("131.2"));
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "NR_X"), QStringLiteral("4"));
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "DT_X"), QStringLiteral("0.2"));
    // Another machine: its wage, parts and energies as the base has them
    // (its diesel has no material code to price it: its DT_X stays).
    const Pair wage = cena(machines[1], QStringLiteral("51"));
    // The parts are read back after the run, so the sum below is made of the values now stored.
    PositionRecords::stNormativRead read;
    TForm1Normativ(*form, read, {listedRegion(QStringLiteral("51")), nullptr, {}})
        .ReadNormativ(keyOf(machines[1]), true);
    const Mashine& m = read.Normativ.Mashine;
    // C3 must equal the wage from C2 plus every part and energy cost. The tolerance covers the
    // remainders of binary addition.
    EXPECT_NEAR(cena(machines[1], QStringLiteral("51")).first,
                wage.second + m.AMORT_X + m.RTO_X + m.ZAMENA_X + m.SMAZKA_X + m.ZPB_X + m.NR_X + m.SP_X + m.BENZ.X +
                    m.DT.X + m.ELECT.X + m.AIR.X + m.HYDRA.X,
                1e-9);
    EXPECT_EQ(stored(machines[1], QStringLiteral("01"), "C3_X"), otherIn01) << "a region not chosen";
    EXPECT_EQ(row(transport[0]), transportRow) << "a machine of a transport collection";
    EXPECT_TRUE(protocols.shown.isEmpty()) << "every fuel priced";
}

TEST_F(CalcCenaMashine, AFuelWithoutAPriceCostsZeroAndIsProtocolled)
{
    MainWindowState& state = part<MainWindowState>();
    Mashine a;
    // The stored cost of 7 is there to be overwritten: the fuel has a code but no price.
    a.BENZ = {QStringLiteral("С999-9999"), QStringLiteral("!"), 3, 7};
    a.HYDRA = {material, QStringLiteral("!"), 1, 0};
    setParts(machines[0], QStringLiteral("51"), 1, a);
    setParts(machines[0], QStringLiteral("52"), 1, a);
    expectRun();
    EXPECT_GT(run(), 0);
    // A cost of zero reads back as an empty field, not as "0".
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "BENZ_X"), QString());
    // Two regions with the same unpriced fuel still show one protocol, once.
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    QFile protocol(state.ProtocolFile());
    ASSERT_TRUE(protocol.open(QIODevice::ReadOnly));
    expectGolden(QStringLiteral("mashine_protocol.txt"), protocol.readAll());
}

TEST_F(CalcCenaMashine, NothingIsWrittenWithoutRegionsAYesAllFieldsOrAProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    // One copy serves all the refusals below: the comparison at the end shows that none of them
    // wrote to the base.
    const testing_support::FileBytes before = baseFiles();
    const int changes = state.ChangeCount;

    // With two regions a chooser that is not accepted ends the command before the question, so no
    // box is expected here.
    scripted.regionsAccepted = false;
    EXPECT_EQ(run(), -1) << "two regions, not accepted";
    scripted.regions.clear();
    scripted.regionsAccepted = true;
    EXPECT_EQ(run(), -1) << "no region";

    scripted.regions = {listedRegion(QStringLiteral("51"))};
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(TForm1CalcCenaMashine::kQuestion, answer);
        EXPECT_EQ(run(), -1);
    }

    // The field name is built from RAYON_X and the message names the region by its number, hence
    // C3_X99 and 52. Region 51 has its fields, yet nothing is written for it either: the fields of
    // all chosen regions are checked before the first write.
    RegionState::sRayon lacking = listedRegion(QStringLiteral("52"));
    lacking.RAYON_X = QStringLiteral("99");
    scripted.regions = {listedRegion(QStringLiteral("51")), lacking};
    ui.messages.expect(TForm1CalcCenaMashine::kQuestion, ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("В файле цен машин нет поля C3_X99 района 52"));
    EXPECT_EQ(run(), -1);

    scripted.regions = {listedRegion(QStringLiteral("51"))};
    // A folder in the protocol's place makes creating the file fail. The file has to go first,
    // because mkpath cannot make a folder over it.
    QFile::remove(state.ProtocolFile());
    ASSERT_TRUE(QDir().mkpath(state.ProtocolFile()));
    ui.messages.expect(TForm1CalcCenaMashine::kQuestion, ui::MsgResult::Yes);
    ui.messages.expect(QStringLiteral("Ошибка при создании файла: ") + QDir::toNativeSeparators(state.ProtocolFile()));
    EXPECT_EQ(run(), -1);
    QDir().rmdir(state.ProtocolFile());

    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);
    EXPECT_EQ(state.ChangeCount, changes);
    // A refused run must leave no snapshot, or the user would be offered an undo that changes
    // nothing.
    EXPECT_TRUE(undo->ListUndoSnapshots().isEmpty());
}

TEST_F(CalcCenaMashine, OneRegionIsTakenAsTheChooserTookItAndUndoPutsEveryByteBack)
{
    // With a single region the refusal flag does not stop the run, unlike with the two regions of
    // the test above.
    scripted.regions = {listedRegion(QStringLiteral("51"))};
    scripted.regionsAccepted = false; // the chooser closed by itself
    const testing_support::FileBytes before = baseFiles();
    const QString in52 = stored(machines[0], QStringLiteral("52"), "C3_X");
    expectRun();
    EXPECT_GT(run(), 0);
    EXPECT_NE(baseFiles(), before);
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "C3_X"), in52);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1CalcCenaMashine::kCaption);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CalcCenaMashine, CancelKeepsTheMachinesDoneAsOneStep)
{
    // The command's own list of machines gives the point of cancelling, so the test holds for any
    // number of machines in the base.
    const std::optional<std::vector<PositionKey>> keys = TForm1CalcCenaMashine(*form).MashineKeys();
    ASSERT_TRUE(keys);
    const testing_support::FileBytes before = baseFiles();
    ui.progress.cancelNextAt(qint64(keys->size() / 2));
    // Only the question is expected: a cancelled run shows no closing message.
    ui.messages.expect(TForm1CalcCenaMashine::kQuestion, ui::MsgResult::Yes);
    const int written = run();
    EXPECT_GT(written, 0);
    EXPECT_LT(written, int(keys->size()));
    EXPECT_EQ(ui.messages.pending(), 0);
    // The machines written before the cancel are kept under one snapshot, and a single undo brings
    // back every byte.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    undo->UndoItem1Click();
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(CalcCenaMashine, OneMachineInTheCurrentRegion)
{
    // CalcCenaMashine for one machine takes no region: it works on the current one, so the test
    // sets that first.
    part<RegionState>().CurRayon = listedRegion(QStringLiteral("52"));
    const QString in51 = stored(machines[0], QStringLiteral("51"), "C3_X");
    Mashine a;
    a.AMORT_X = 7;
    setParts(machines[0], QStringLiteral("52"), 3, a);
    // The call writes to the base without asking anything, so it is run inside a command here. The
    // result is 3 + 7 = 10.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("test"),
                           [&] { TForm1CalcCenaMashine(*form).CalcCenaMashine(keyOf(machines[0])); }));
    EXPECT_EQ(stored(machines[0], QStringLiteral("52"), "C3_X"), QStringLiteral("10"));
    EXPECT_EQ(stored(machines[0], QStringLiteral("51"), "C3_X"), in51);
}

TEST_F(CalcCenaMashine, EveryFailedWriteLeavesTheBaseAsItWasWithOneBox)
{
    // The text of the box differs with the write that fails, so boxes not expected are let through
    // here and only counted below.
    ui.messages.onUnexpected = [](const QString&) {};
    failEachWriteReopenedOn(
        keyOf(machines[0]).Stored(), [this] { return baseFiles(); },
        [&] {
            ui.messages.expect(TForm1CalcCenaMashine::kQuestion, ui::MsgResult::Yes);
            const qsizetype shown = ui.messages.shown().size();
            const int written = run();
            // Two boxes fit both endings: the question and an error when a write fails, or the
            // question and the closing message when all writes succeed.
            EXPECT_EQ(ui.messages.shown().size(), shown + 2) << "one box after the question";
            return written > 0;
        });
}

} // namespace
