// The machinists' labour of a rate from the rows of its resource grid.

#include "calculation/TForm1CalcZTM.h"

#include "basefiles/TForm1ResursParty.h"
#include "calculation/TForm1CardPricing.h"
#include "core/WString.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"

#include "pricing/PricingTestSupport.h"
#include "support/DemoBaseFixture.h"

namespace {

using Row = TForm1CalcZTM::Row;

// For Х91-0101 the split gets the number 0101, the last four characters of the code. An empty code
// gives an empty number, which is how the blank row is made.
Row machine(const char* kod, const char* rashod, long double trud4)
{
    Row r;
    r.kod = QString::fromUtf8(kod);
    const QByteArray number = QString::fromUtf8(kod).right(4).toUtf8();
    r.split = pricing_test::split("Х", "91", "", number.constData());
    r.rashod = QString::fromLatin1(rashod);
    // The prices are the same for all machines here, and the expected texts follow from rashod and
    // trud4 alone.
    r.cena1 = QStringLiteral("100");
    r.cena2 = QStringLiteral("30");
    r.trud4 = trud4;
    return r;
}

// The rows are priced by these types without a form, while the grid test below sets the same two
// in the form's CalcState.
TForm1CalcZTM::Options gesn()
{
    TForm1CalcZTM::Options o;
    o.defPriceTypes = pricing_test::defaultPriceTypes();
    o.priceTypes = pricing_test::gesnPriceTypes();
    return o;
}

TEST(TForm1CalcZTM, LabourOfTheMachinesOfTheRows)
{
    Row labour;
    labour.kod = QStringLiteral("З1000-0001  ");
    labour.split = pricing_test::split("З", "1000", "", "1");
    labour.rashod = QStringLiteral("7"); // as stored, replaced
    // If this row were counted, it would add 9 × 9 = 81 to the labour.
    Row blank = machine("", "9", 9);
    // Two machines give 2 × 1.5 + 0.5 × 0.5 = 3.25. With the labour row the result is 2 × 1.5 = 3,
    // so its stored 7 has no part in it. No rows give an empty text, but a machine without labour
    // gives "0".
    const struct {
        const char* what;
        std::vector<Row> rows;
        const char* text;
    } cases[] = {
        {"no rows", {}, ""},
        {"two machines", {machine("Х91-0101", "2", 1.5L), machine("Х91-0102", "0.5", 0.5L)}, "3.25"},
        {"a row without a code left out", {machine("Х91-0101", "2", 1.5L), blank}, "3"},
        {"the labour row with trailing blanks rewritten", {labour, machine("Х91-0101", "2", 1.5L)}, "3"},
        {"a machine without labour", {machine("Х91-0101", "2", 0)}, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TForm1CalcZTM::CalcZTM(c.rows, QStringLiteral("Е01-01-001-01"), gesn()), QString::fromUtf8(c.text))
            << c.what;
}

// GoogleTest wants one fixture class for all tests of a suite, so the tests on a form need a suite
// name other than that of the plain TEST above.
class CalcZTMFromGrid : public testing_support::DemoBaseFixture {};

TEST_F(CalcZTMFromGrid, AGridRowWithoutItsRecordCountsNoLabour)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& position = PartOf<PositionState>(*form);
    CalcState& calc = PartOf<CalcState>(*form);
    state.Install.TipNB = QStringLiteral("G");
    calc.DefPriceTypes = pricing_test::defaultPriceTypes();
    calc.ResourcePriceTypes = pricing_test::gesnPriceTypes();
    // The first row is the heading. In the others the code stands in column 0, the consumption in
    // column 2 and the prices in columns 4 and 5; the labour is not in the grid and comes from
    // ResursRows.
    const std::vector<std::vector<QString>> grid = {
        {QStringLiteral("Код")},
        {QStringLiteral("Х91-0101"), {}, QStringLiteral("2"), {}, QStringLiteral("100"), QStringLiteral("30")},
        {QStringLiteral("Х91-0102"), {}, QStringLiteral("4"), {}, QStringLiteral("100"), QStringLiteral("30")},
    };
    const TForm1CalcZTM ztm(*form);
    EXPECT_EQ(ztm.CalcZTMFromResursGrid(grid, QStringLiteral("Е1")), QString()) << "no resource part";
    position.ResursRows.resize(1);
    position.ResursRows[0].TRUD_4 = 1.5L;
    // One record serves two machines: the first counts 2 × 1.5 = 3, and the second, with a
    // consumption of 4 but no record, adds nothing.
    EXPECT_EQ(ztm.CalcZTMFromResursGrid(grid, QStringLiteral("Е1")), QStringLiteral("3"));
}

} // namespace

namespace {

class CalcTrudNormyOnDemo : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G', 0);
    }
    static PositionKey keyOf(const basegen::Position& p)
    {
        // The key is cut by position: one character of type, then three parts of three characters
        // each.
        return {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
    }
};

TEST_F(CalcTrudNormyOnDemo, TheLabourOfTheRowsAndTheComponentsOfTheCard)
{
    PositionState& position = PartOf<PositionState>(*form);
    const basegen::Position* rate = nullptr;
    long double workers = 0, machinists = 0;
    for (const basegen::Position& p : plan.positions) {
        if (p.role != basegen::Role::Norm || p.priceKind != 'e' || p.resources == 0)
            continue;
        // This fills ResursRows2, which the loop below sums up, so it has to run for each
        // candidate before its rows are looked at.
        TForm1ResursParty(*form).ReadResursParty(keyOf(p), false, true, false);
        workers = machinists = 0;
        for (const PositionRecords::RV& rv : position.ResursRows2) {
            const QString kod = rv.Kod.trimmed();
            // Machines count as consumption times TRUD_4, and the other З rows as workers by
            // consumption alone. З1000-0001 is left out of the workers because it is the
            // machinists' own row. Letters of either case belong to the same kind.
            if (kod.startsWith(u'Х') || kod.startsWith(u'х'))
                machinists += rv.Rashod * rv.TRUD_4; // the engine's labour of the machines
            else if ((kod.startsWith(u'З') || kod.startsWith(u'з')) && kod != u"З1000-0001")
                workers += rv.Rashod;
        }
        // Both sums must be above zero, or an answer that left one of them out could still agree.
        if (workers > 0 && machinists > 0) {
            rate = &p;
            break;
        }
    }
    ASSERT_NE(rate, nullptr) << "a demo rate with workers and machines";
    const size_t rows = position.ResursRows2.size();
    PositionPricing::Row card;
    // The card is priced by another class, which gives c2 and c3 something to be compared with.
    ASSERT_TRUE(TForm1CardPricing(*form).CalcCardRow(keyOf(*rate), rate->code, 0, card));

    NormaPricing::TrudNormy out;
    ASSERT_TRUE(TForm1CalcZTM(*form).CalcTrudNormy(keyOf(*rate), out));
    EXPECT_EQ(pricing_test::decimal(out.trud), pricing_test::decimal(workers));
    // The products are summed separately here, so the two results are compared within a tolerance
    // instead of digit by digit.
    EXPECT_NEAR(double(out.trudMash), double(machinists), 1e-6);
    EXPECT_EQ(pricing_test::decimal(out.c2), pricing_test::decimal(WString::StrToFloat(card[PositionPricing::C2])));
    EXPECT_EQ(pricing_test::decimal(out.c3), pricing_test::decimal(WString::StrToFloat(card[PositionPricing::C3])));
    // Two zeros would also have been equal, so this makes the comparison of c2 mean something.
    EXPECT_GT(out.c2, 0);
    EXPECT_EQ(position.ResursRows2.size(), rows) << "the window holds the rows of the norm priced";

    // The overheads and profit of the rate ask the same by their own name.
    NormaPricing::TrudNormy nrsp;
    ASSERT_TRUE(TForm1CalcZTM(*form).CalcTrudForNRSP(keyOf(*rate), nrsp));
    EXPECT_EQ(pricing_test::decimal(nrsp.trud), pricing_test::decimal(workers));
    EXPECT_NEAR(double(nrsp.trudMash), double(machinists), 1e-6);
    EXPECT_EQ(pricing_test::decimal(nrsp.c2), pricing_test::decimal(out.c2));
    EXPECT_EQ(pricing_test::decimal(nrsp.c3), pricing_test::decimal(out.c3));
}

TEST_F(CalcTrudNormyOnDemo, APositionWithoutResourcesGivesZerosWithoutTheEngine)
{
    CalcState& calc = PartOf<CalcState>(*form);
    const basegen::Position* material = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Material) {
            material = &p;
            break;
        }
    ASSERT_NE(material, nullptr);
    calc.DefPriceTypes.Clear(); // the engine would throw
    // The record starts with values other than zero, so the zeros below must have been written by
    // the call even though it returns false.
    NormaPricing::TrudNormy out{1, 2, 3, 4};
    EXPECT_FALSE(TForm1CalcZTM(*form).CalcTrudNormy(keyOf(*material), out));
    EXPECT_EQ(out.trud + out.trudMash + out.c2 + out.c3, 0);
}

} // namespace
