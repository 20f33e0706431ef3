// The machinists' labour of a rate from the rows of its resource grid.

#include "calculation/TForm1CalcZTM.h"

#include "pricing/PricingTestSupport.h"
#include "support/DemoBaseFixture.h"

namespace {

using Row = TForm1CalcZTM::Row;

Row machine(const char* kod, const char* rashod, long double trud4)
{
    Row r;
    r.kod = QString::fromUtf8(kod);
    const QByteArray number = QString::fromUtf8(kod).right(4).toUtf8();
    r.split = pricing_test::split("Х", "91", "", number.constData());
    r.rashod = QString::fromLatin1(rashod);
    r.cena1 = QStringLiteral("100");
    r.cena2 = QStringLiteral("30");
    r.trud4 = trud4;
    return r;
}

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
    Row blank = machine("", "9", 9);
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

class CalcZTMFromGrid : public testing_support::DemoBaseFixture {};

TEST_F(CalcZTMFromGrid, AGridRowWithoutItsRecordCountsNoLabour)
{
    form->Install.TipNB = QStringLiteral("G");
    form->DefPriceTypes = pricing_test::defaultPriceTypes();
    form->ResourcePriceTypes = pricing_test::gesnPriceTypes();
    const std::vector<std::vector<QString>> grid = {
        {QStringLiteral("Код")},
        {QStringLiteral("Х91-0101"), {}, QStringLiteral("2"), {}, QStringLiteral("100"), QStringLiteral("30")},
        {QStringLiteral("Х91-0102"), {}, QStringLiteral("4"), {}, QStringLiteral("100"), QStringLiteral("30")},
    };
    const TForm1CalcZTM ztm(*form);
    EXPECT_EQ(ztm.CalcZTMFromResursGrid(grid, QStringLiteral("Е1")), QString()) << "no resource part";
    form->ResursRows.resize(1);
    form->ResursRows[0].TRUD_4 = 1.5L;
    EXPECT_EQ(ztm.CalcZTMFromResursGrid(grid, QStringLiteral("Е1")), QStringLiteral("3"));
}

} // namespace
