// The comparison of one matched position: the price rule, the component rule,
// the unit rescaling through a correspondence and every line the protocol can
// get, each worked out by hand from the rules of the comparison.

#include "comparison/PositionCompare.h"

#include "indices/TForm1EdIzmKoef.h"

#include "WrittenProtocol.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <functional>

using comparison_test::Written;

namespace {

const QString kE = QStringLiteral("Е01-01-001-01"); // a unit rate
const QString kZ = QStringLiteral("З1-100-20");     // labour
const QString kX = QStringLiteral("Х91-01-001");    // a machine
const QString kC = QStringLiteral("С101-0001");     // a material
const QString kP = QStringLiteral("П01-01-001");    // a price-list position

// Passed to PositionCompare as its source of unit factors: the result tells whether a pair joins
// the two units, and the factor comes back through f.
bool indexFactor(const QString& from, const QString& to, long double& f)
{
    return TForm1EdIzmKoef::GetEdIzmKoef(from, to, f);
}

// Zero prices are dealt with before any deviation, which also keeps a zero out of the divisor. Two
// zeros are equal, and a single zero gets its own line whatever the kind. After that, kind 0
// measures the deviation as a percent of the second price and kind 1 as the ratio of the larger
// price to the smaller; another kind writes nothing. The percent must exceed the tolerance, while
// the ratio may just reach it.
TEST(PositionCompare, ThePriceRuleWritesADeviationBeyondTheToleranceAndZeroPricesAlways)
{
    const QString L = QStringLiteral("L");
    const struct {
        const char* name;
        // The current price, the second price and the tolerance, in the order of the call. The
        // order matters for the percent: 111 against 100 is 11.00 %, but 100 against 111 would be
        // 9.91 %.
        long double a, b, t;
        int kind;
        QString expected;
    } cases[] = {
        {"both zero", 0, 0, 10, 0, ""},
        {"no tolerance", 5, 100, 0, 0, ""},
        {"current zero", 0, 100, 10, 0,
         "1: Норматив Е01-01-001-01 текущей базы имеет нулевую цену в значении параметра \"L\"\r\n"},
        {"second zero", 100, 0, 10, 1,
         "1: Норматив Е01-01-001-01 исходной базы имеет нулевую цену в значении параметра \"L\"\r\n"},
        {"zero under another kind", 0, 100, 10, 7,
         "1: Норматив Е01-01-001-01 текущей базы имеет нулевую цену в значении параметра \"L\"\r\n"},
        {"another kind, no deviation line", 1, 100, 10, 7, ""},
        // |110 - 100| / 100 * 100 = 10.00, not above 10.
        {"percent: exactly the tolerance", 110, 100, 10, 0, ""},
        // |111 - 100| / 100 * 100 = 11.00.
        {"percent: above it", 111, 100, 10, 0,
         "1: Норматив Е01-01-001-01 (L): отклонение цен 111.00 и 100.00 на 11.00%\r\n"},
        // |90 - 100| / 100 * 100 = 10.00 against 9.5.
        {"percent: below the second", 90, 100, 9.5L, 0,
         "1: Норматив Е01-01-001-01 (L): отклонение цен 90.00 и 100.00 на 10.00%\r\n"},
        // The least tolerance: 100.01 against 100 deviates by 0.01 %.
        {"percent: the least tolerance", 100.01L, 100, 1e-8L, 0,
         "1: Норматив Е01-01-001-01 (L): отклонение цен 100.01 и 100.00 на 0.01%\r\n"},
        // 50 <= 100 / 2: 100 / 50 = 2.00.
        {"coefficient: less, bound included", 50, 100, 2, 1,
         "1: Норматив Е01-01-001-01 (L): цена 50.00 меньше 100.00 в 2.00 раз\r\n"},
        {"coefficient: within", 60, 100, 2, 1, ""},
        {"coefficient: greater, bound included", 200, 100, 2, 1,
         "1: Норматив Е01-01-001-01 (L): цена 200.00 больше 100.00 в 2.00 раз\r\n"},
        // 330 >= 100 * 3: 330 / 100 = 3.30.
        {"coefficient: greater", 330, 100, 3, 1,
         "1: Норматив Е01-01-001-01 (L): цена 330.00 больше 100.00 в 3.30 раз\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Written w;
        // Default settings will do here, because the price rule gets its tolerance and kind as
        // arguments.
        PositionCompare pc(w.protocol, CompareSettings{}, indexFactor);
        // The result is true when no line was written, so it has to agree with both the text and
        // Clean.
        EXPECT_EQ(pc.CompareCenaParam(kE, L, c.a, c.b, c.t, c.kind), c.expected.isEmpty());
        EXPECT_EQ(w.text(), c.expected);
        EXPECT_EQ(w.protocol.Clean(), c.expected.isEmpty());
    }
}

// The two flags gate the code and the cost only; unit and consumption are compared in any case.
// The cost goes through the price rule, so its line has the same form as that of a price and obeys
// the same tolerance.
TEST(PositionCompare, TheComponentRuleComparesCodesUnitsConsumptionAndCostsAsAsked)
{
    // The case without a change expects an empty protocol, so the lines of the other cases come
    // from their single changed field.
    const FuelPart base{QStringLiteral("С101-0100"), QStringLiteral("кг"), 2.5L, 40};
    const struct {
        const char* name;
        bool codes, prices;
        std::function<void(FuelPart&)> change;
        QString expected;
    } cases[] = {
        {"equal", true, true, [](FuelPart&) {}, ""},
        {"code, compared", true, false, [](FuelPart& p) { p.kod = QStringLiteral("С101-0200"); },
         "1: Норматив Х91-01-001 (бензин код представителя): \"С101-0100\" и \"С101-0200\"\r\n"},
        {"code, not compared", false, false, [](FuelPart& p) { p.kod = QStringLiteral("С101-0200"); }, ""},
        {"unit, trailing blanks do not count", false, false, [](FuelPart& p) { p.edIzm = QStringLiteral("кг  "); }, ""},
        {"unit", false, false, [](FuelPart& p) { p.edIzm = QStringLiteral("т"); },
         "1: Норматив Х91-01-001 (бензин ед. изм.): \"кг\" и \"т\"\r\n"},
        {"consumption", false, false, [](FuelPart& p) { p.rash = 3; },
         "1: Норматив Х91-01-001 (бензин расход): 2.5 и 3\r\n"},
        // |40 - 50| / 50 * 100 = 20.00 against 10.
        {"cost, compared", false, true, [](FuelPart& p) { p.cost = 50; },
         "1: Норматив Х91-01-001 (бензин затраты): отклонение цен 40.00 и 50.00 на 20.00%\r\n"},
        {"cost, not compared", false, false, [](FuelPart& p) { p.cost = 50; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Written w;
        PositionCompare pc(w.protocol, CompareSettings{}, indexFactor);
        // The change is made on a copy, so the base part stays as it is for the cases that follow.
        FuelPart second = base;
        c.change(second);
        // The given name opens the label in brackets, followed by what was compared, as in "бензин
        // расход". The 10 and 0 are the tolerance and the kind: 10 percent.
        EXPECT_EQ(pc.CompareResursSost(kX, QStringLiteral("бензин"), c.codes, c.prices, 10, 0, base, second),
                  c.expected.isEmpty());
        EXPECT_EQ(w.text(), c.expected);
    }
}

// The count is the run of digits at the front, with a point or comma inside it, and the rest keeps
// the blank before the unit. A text without a count gets "1" and a rest with a blank put before
// it, so count and rest can be joined again: "м3" becomes "1" and " м3".
TEST(PositionCompare, AUnitTextSplitsIntoItsLeadingCountAndTheRest)
{
    const struct {
        QString text, count, rest;
    } cases[] = {
        {"100 м3", "100", " м3"}, {"м3", "1", " м3"}, {"0,5 т", "0,5", " т"},
        {"12", "12", ""},         {"", "1", " "},     {"1.5м", "1.5", "м"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QString count, rest;
        PositionCompare::SplitEdIzm(c.text, count, rest);
        EXPECT_EQ(count, c.count);
        EXPECT_EQ(rest, c.rest);
    }
}

// The count of one side is divided by the coefficient: 100 м3 through 100 gives 1, and a count of
// 1 is not written, which leaves "м3". Only whole counts are divided, and the result is rounded to
// a whole number. A coefficient of 0 means no division at all.
TEST(PositionCompare, UnitsAreRescaledThroughTheCoefficientOfTheCorrespondence)
{
    const struct {
        const char* name;
        QString current, second;
        // Chooses the side that is rescaled: the second one when the correspondence is taken as
        // stored, the current one when it is swapped. The other side keeps its count.
        bool direct;
        long double k;
        // Asks for a further step through the unit pairs. In the case with 1000 кг and т the
        // coefficient is 1 and changes nothing, so this step alone makes the two texts equal.
        bool multiples;
        QString currentAfter, secondAfter;
    } cases[] = {
        {"the second side by 100", "м3", "100 м3", true, 100, false, "м3", "м3"},
        {"the current side when swapped", "100 м3", "м3", false, 100, false, "м3", "м3"},
        // Swapped, the current count 1 (none written) / 100 = 0.01 rounds to 0; the second side stays.
        {"swapped: the current side rescaled", "м3", "100 м3", false, 100, false, "0 м3", "100 м3"},
        // 10 / 2 = 5.
        {"a count divided", "5 м", "10 м", true, 2, false, "5 м", "5 м"},
        // 7 / 2 = 3.5, rounded half away from zero.
        {"rounded to a whole number", "м", "7 м", true, 2, false, "м", "4 м"},
        {"a decimal comma is never rescaled", "т", "0,5 т", true, 2, false, "т", "0,5 т"},
        {"a decimal point neither", "т", "0.5 т", true, 2, false, "т", "0.5 т"},
        {"no coefficient", "т", "100 т", true, 0, false, "т", "100 т"},
        // 1000 кг / 1 × 0.001 (кг to т) = 1 т.
        {"a multiple through the unit pairs", "т", "1000 кг", true, 1, true, "т", "т"},
        {"multiples not asked", "т", "1000 кг", true, 1, false, "т", "1000 кг"},
        // No pair joins кг and м: the rest stays.
        {"no pair", "м", "1000 кг", true, 1, true, "м", "1000 кг"},
        {"trailing blanks go", "м3  ", "100 м3 ", true, 100, false, "м3", "м3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both texts are changed in place, so the call works on copies and the table of cases
        // stays constant.
        QString current = c.current, second = c.second;
        PositionCompare::ConvertEdIzmByKoeff(current, second, c.direct, c.k, c.multiples, indexFactor);
        EXPECT_EQ(current, c.currentAfter);
        EXPECT_EQ(second, c.secondAfter);
    }
}

TEST(PositionCompare, ADeterminantIsWrittenAsItsNumber)
{
    // Windows codes: Б 0xC1 = 193, Н 0xCD = 205, А 0xC0 = 192, "1" 49; plus 63, as a signed byte.
    const struct {
        // The sum is cut to one signed byte: Б gives 193 + 63 = 256, which wraps to 0, Н gives 268
        // and so 12, А gives 255 and so -1. The "1" gives 49 + 63 = 112, which fits. An empty
        // determinant stays empty and does not become 63.
        QString opred, number;
    } cases[] = {{"Б", "0"}, {"Н", "12"}, {"А", "-1"}, {"1", "112"}, {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PositionCompare::OpredNumber(c.opred), c.number) << c.opred.toStdString();
}

// One position compared under one change of the settings and of the second side.
struct LineCase {
    const char* name;
    QString kod;
    std::function<void(CompareSettings&)> settings;
    // Changes the second side only; the current side stays as sideFor makes it, so the first value
    // in a line is the one set there unless a coefficient rescales it.
    std::function<void(ComparedSide&)> second;
    QString expected;
    // Found or not, the coefficient, and whether the correspondence is taken as stored or swapped.
    // Cases that leave it out compare without rescaling.
    SootState soot{};
};

// Only the switch a case names is on.
CompareSettings nothingOn()
{
    CompareSettings s;
    // Switched off here so that the component lines appear only in the cases that ask for them.
    s.CompareSost = false;
    // A tolerance is needed even in cases about prices alone, because the price rule writes no
    // deviation when it is 0. The changed prices in the table deviate by more than these 10
    // percent wherever a line is expected.
    s.ProcentCena = QStringLiteral("10");
    return s;
}

// Both sides of a case are built here and are equal in each field until the case changes the
// second, so a line can only come from that change or from a coefficient.
ComparedSide sideFor()
{
    ComparedSide s;
    s.name = QStringLiteral("Бетон тяжелый");
    s.edIzm = QStringLiteral("м3");
    s.sostav = QStringLiteral("Укладка бетона.");
    s.opred = QStringLiteral("Б");
    s.kodOkp = QStringLiteral("571000");
    s.alt = QStringLiteral("А1");
    s.src = QStringLiteral("И1");
    s.version = QStringLiteral("0001");
    s.c2 = 100;
    s.c3 = 200;
    // This is a part of the machine costs and not a cost of its own, so it stays out of the total:
    // 100 + 200 + 300 + 10 + 5 = 615.
    s.c4 = 20;
    s.c5 = 300;
    s.nr = 10;
    s.sp = 5;
    s.price1 = 100;
    s.price2 = 80;
    s.mass = QStringLiteral("2.4");
    s.massEdIzm = QStringLiteral("т");
    s.massName = QStringLiteral("бетон");
    s.k2 = 1.5L;
    // One value for all of them keeps the expected percent the same: a change to 20 gives |10 -
    // 20| / 20 = 50.00 %.
    s.amort = s.rto = s.zamena = s.smazka = s.zpb = 10;
    // The parts are all alike, so only the label in a line tells which one was compared. The cases
    // below tie index 1 to diesel, 2 to electricity, 3 to compressed air and 4 to hydraulic fluid;
    // changing the order of the array would change the labels.
    for (FuelPart& f : s.fuels)
        f = FuelPart{QStringLiteral("С101-0100"), QStringLiteral("кг"), 2, 10};
    s.machinists = 1;
    s.nrX = s.spX = 10;
    s.nrPrc = 95;
    s.spPrc = 65;
    s.cargoClass = QStringLiteral("1");
    s.tr = s.store = 10;
    s.trPrc = 4;
    s.storePrc = 2;
    // Masses are held as texts, which lets a line show them as they were typed: the case with
    // "1,6" is written with its comma.
    s.masN = s.masB = QStringLiteral("1.5");
    s.masNEdIzm = s.masBEdIzm = QStringLiteral("кг");
    s.volume = s.area = s.length = 2;
    s.volumeEdIzm = QStringLiteral("м3");
    s.areaEdIzm = QStringLiteral("м2");
    s.lengthEdIzm = QStringLiteral("м");
    return s;
}

// Runs one case from start to end: settings with nothing on, then the case's switch, two equal
// sides, then the change to the second. It returns the whole text of the protocol, so a line too
// many fails a case just as a missing one does.
QString compared(const LineCase& c)
{
    CompareSettings s = nothingOn();
    c.settings(s);
    ComparedSide current = sideFor(), second = sideFor();
    c.second(second);
    Written w;
    PositionCompare pc(w.protocol, s, indexFactor);
    // The kind of a position is the first letter of its code. It decides which prices and which
    // components are compared.
    const QString tip = c.kod.left(1);
    pc.Compare(c.kod, tip, current, second, c.soot, CurrentFields{true, true});
    return w.text();
}

TEST(PositionCompare, EachDifferenceHasItsLine)
{
    using S = CompareSettings;
    using D = ComparedSide;
    auto cena = [](S& s) { s.CompareCena = true; };
    auto sost = [](S& s) { s.CompareSost = true; };
    // The price components of machines and materials need both switches. With CompareSost alone a
    // changed depreciation of 20 against 10 writes nothing, as one of the cases below shows.
    auto rubl = [](S& s) {
        s.CompareSost = true;
        s.CompareRublSost = true;
    };
    // Texts are not all treated alike, and the expected lines depend on it. The product code and
    // the name of the mass lose their trailing blanks, whereas the alternative code and the cargo
    // class are written with them. The masses are compared as numbers, so "2.40" equals "2.4", and
    // " 2.5 " is written without its blanks. A percent of 0 is written as no number, which leaves
    // a bare "%".
    const LineCase cases[] = {
        // Prices of a unit rate: |100 - 130| / 130 = 23.08 %; the total 100+200+300+10+5 = 615 against 715 is 13.99 %.
        {"rate: wages", kE, cena, [](D& d) { d.c2 = 130; },
         "1: Норматив Е01-01-001-01 (основная заработная плата): отклонение цен 100.00 и 130.00 на 23.08%\r\n"},
        {"rate: machines", kE, cena, [](D& d) { d.c3 = 100; },
         "1: Норматив Е01-01-001-01 (стоимость эксплуатации машин): отклонение цен 200.00 и 100.00 на 100.00%\r\n"},
        {"rate: machinists' wages", kE, cena, [](D& d) { d.c4 = 10; },
         "1: Норматив Е01-01-001-01 (в том числе оплата труда механизаторов): отклонение цен 20.00 и 10.00 на "
         "100.00%\r\n"},
        {"rate: materials", kE, cena, [](D& d) { d.c5 = 0; },
         "1: Норматив Е01-01-001-01 исходной базы имеет нулевую цену в значении параметра \"стоимость "
         "материалов\"\r\n"},
        {"rate: the direct costs alone", kE,
         [](S& s) {
             s.CompareCena = true;
             // With this switch the total is compared in place of its parts: materials of 300
             // against 400 are 25 % apart and still get no line of their own. Without it the total
             // is left out, as in the machines case, where 615 against 515 would be 19.42 % but
             // only the machine costs are written.
             s.bCompareOnlyC1 = true;
         },
         [](D& d) { d.c5 = 400; },
         "1: Норматив Е01-01-001-01 (прямые затраты): отклонение цен 615.00 и 715.00 на 13.99%\r\n"},
        {"labour", kZ, cena, [](D& d) { d.price1 = 50; },
         "1: Норматив З1-100-20 (затраты труда): отклонение цен 100.00 и 50.00 на 100.00%\r\n"},
        {"machine: operation", kX, cena, [](D& d) { d.price1 = 50; },
         "1: Норматив Х91-01-001 (ст-ть экспл. машин): отклонение цен 100.00 и 50.00 на 100.00%\r\n"},
        {"machine: wages", kX, cena, [](D& d) { d.price2 = 40; },
         "1: Норматив Х91-01-001 (в т.ч. з/п маш.): отклонение цен 80.00 и 40.00 на 100.00%\r\n"},
        {"material: estimate price", kC, cena, [](D& d) { d.price1 = 50; },
         "1: Норматив С101-0001 (сметная цена): отклонение цен 100.00 и 50.00 на 100.00%\r\n"},
        {"material: release price", kC, cena, [](D& d) { d.price2 = 40; },
         "1: Норматив С101-0001 (отпускная цена): отклонение цен 80.00 и 40.00 на 100.00%\r\n"},
        {"price list", kP, cena, [](D& d) { d.price1 = 50; },
         "1: Норматив П01-01-001 (прейскуранты): отклонение цен 100.00 и 50.00 на 100.00%\r\n"},
        // A coefficient of 0 when swapped makes the current prices 0.
        {"resource: zero in the current base", kC,
         [](S& s) {
             s.CompareCena = true;
             // This asks for one line on the position as a whole. Once it is written, the separate
             // lines for the estimate price and the release price do not follow, although both
             // current prices are 0 here.
             s.InputInProtocolZeroCena = true;
         },
         [](D&) {}, "1: Норматив С101-0001 текущей базы имеет нулевую цену\r\n", SootState{true, 0, false}},
        {"resource: zero in the second base", kC,
         [](S& s) {
             s.CompareCena = true;
             // A negative price counts as zero too, hence the -1. In the case after this one the
             // switch is off, and a zero price of a resource then writes no line at all, not even
             // the one that names the parameter.
             s.InputInProtocolZeroCena = true;
         },
         [](D& d) { d.price1 = -1; }, "1: Норматив С101-0001 исходной базы имеет нулевую цену\r\n"},
        {"resource: zero, not asked", kC, cena, [](D& d) { d.price1 = 0; }, ""},
        // k = 10 as stored: 1000 / 10 = 100 against 100, 800 / 10 = 80 against 80.
        {"resource: the second price through k", kC, cena,
         [](D& d) {
             // Both prices are set to ten times those of the current side, so the protocol stays
             // empty only if the estimate price and the release price are both divided.
             d.price1 = 1000;
             d.price2 = 800;
         },
         "", SootState{true, 10, true}},
        // Swapped: the current 100 / 10 = 10 against 1000.
        {"resource: swapped, the current price through k", kC, cena,
         [](D& d) {
             // The line shows the current price after the division and not as it was read: 100 /
             // 10 = 10.00, and |10 - 1000| / 1000 = 99.00 %.
             d.price1 = 1000;
             d.price2 = 800;
         },
         "1: Норматив С101-0001 (сметная цена): отклонение цен 10.00 и 1000.00 на 99.00%\r\n"
         "2: Норматив С101-0001 (отпускная цена): отклонение цен 8.00 и 800.00 на 99.00%\r\n",
         SootState{true, 10, false}},
        {"name", kC, [](S& s) { s.CompareName = true; }, [](D& d) { d.name = QStringLiteral("Бетон легкий"); },
         "1: Норматив С101-0001 (наименование):\r\n     \"Бетон тяжелый\" и\r\n     \"Бетон легкий\"\r\n"},
        {"name, case ignored", kC,
         [](S& s) {
             s.CompareName = true;
             // The first of the cleaning switches for names ignores case, so the capitals of the
             // second name do not count.
             s.Name[0] = true;
         },
         [](D& d) { d.name = QStringLiteral("БЕТОН ТЯЖЕЛЫЙ"); }, ""},
        {"unit", kC, [](S& s) { s.CompareEdIzm = true; }, [](D& d) { d.edIzm = QStringLiteral("т"); },
         "1: Норматив С101-0001 (ед. изм.): \"м3\" и \"т\"\r\n"},
        {"unit: a final point is a difference", kC, [](S& s) { s.CompareEdIzm = true; },
         [](D& d) { d.edIzm = QStringLiteral("м3."); }, "1: Норматив С101-0001 (ед. изм.): \"м3\" и \"м3.\"\r\n"},
        {"unit: a final point ignored", kC,
         [](S& s) {
             s.CompareEdIzm = true;
             // What this switch drops here is a point at the end, whatever its name says; the case
             // before it shows the same texts as a difference.
             s.bNoUseLastComma = true;
         },
         [](D& d) { d.edIzm = QStringLiteral("м3."); }, ""},
        {"unit: a leading one is a difference", kC, [](S& s) { s.CompareEdIzm = true; },
         [](D& d) { d.edIzm = QStringLiteral("1 м3"); }, "1: Норматив С101-0001 (ед. изм.): \"м3\" и \"1 м3\"\r\n"},
        {"unit: a leading one ignored", kC,
         [](S& s) {
             s.CompareEdIzm = true;
             // Drops a leading count of one, so "1 м3" and "м3" become equal without any
             // correspondence.
             s.ChistkaEdIzm = true;
         },
         [](D& d) { d.edIzm = QStringLiteral("1 м3"); }, ""},
        // Through k = 100 the second «100 м3» is «м3»; the line would show the texts as read.
        {"unit: rescaled through k", kC, [](S& s) { s.CompareEdIzm = true; },
         [](D& d) { d.edIzm = QStringLiteral("100 м3"); }, "", SootState{true, 100, true}},
        {"work composition of a unit rate", kE, [](S& s) { s.CompareSostavRabot = true; },
         [](D& d) { d.sostav = QStringLiteral("Укладка."); },
         "1: Норматив Е01-01-001-01 (Состав работ):\r\n     \"Укладка бетона.\" и\r\n     \"Укладка.\"\r\n"},
        {"work composition of a material is not compared", kC, [](S& s) { s.CompareSostavRabot = true; },
         [](D& d) { d.sostav = QStringLiteral("Укладка."); }, ""},
        {"determinant", kE, [](S& s) { s.CompareOpred = true; }, [](D& d) { d.opred = QStringLiteral("Н"); },
         "1: Норматив Е01-01-001-01 (определитель): 0 и 12\r\n"},
        {"determinant in one base only", kE, [](S& s) { s.CompareOpred = true; }, [](D& d) { d.opred.clear(); },
         "1: Норматив Е01-01-001-01 (определитель): 0 и \r\n"},
        {"product code", kC, [](S& s) { s.CompareKodOKP = true; }, [](D& d) { d.kodOkp = QStringLiteral("572000  "); },
         "1: Норматив С101-0001 (код ОКП): \"571000\" и \"572000\"\r\n"},
        {"alternative code", kC, [](S& s) { s.CompareAlterSourceKod = true; },
         [](D& d) { d.alt = QStringLiteral("А2 "); },
         "1: Норматив С101-0001 (альтернативный код): \"А1\" и \"А2 \"\r\n"},
        {"source code", kC, [](S& s) { s.CompareAlterSourceKod = true; }, [](D& d) { d.src = QStringLiteral("И2"); },
         "1: Норматив С101-0001 (исходный код): \"И1\" и \"И2\"\r\n"},
        {"version", kC, [](S& s) { s.CompareVersion = true; }, [](D& d) { d.version = QStringLiteral("0002"); },
         "1: Норматив С101-0001 (номер версии): \"0001\" и \"0002\"\r\n"},
        {"rate: mass", kE, sost, [](D& d) { d.mass = QStringLiteral(" 2.5 "); },
         "1: Норматив Е01-01-001-01 (масса): 2.4 и 2.5\r\n"},
        {"rate: mass written otherwise", kE, sost, [](D& d) { d.mass = QStringLiteral("2.40"); }, ""},
        {"rate: unit of the mass", kE, sost, [](D& d) { d.massEdIzm = QStringLiteral("кг"); },
         "1: Норматив Е01-01-001-01 (ед. изм. массы): \"т\" и \"кг\"\r\n"},
        {"rate: name of the mass", kE, sost, [](D& d) { d.massName = QStringLiteral("раствор  "); },
         "1: Норматив Е01-01-001-01 (наименование массы): \"бетон\" и \"раствор\"\r\n"},
        {"rate: not with its kind off", kE,
         [](S& s) {
             s.CompareSost = true;
             // The filter of positions by kind is asked here as well: with unit rates switched
             // off, a mass of 9 against 2.4 gets no line although components are compared.
             s.CheckEdRaszenka = false;
         },
         [](D& d) { d.mass = QStringLiteral("9"); }, ""},
        {"labour: tariff coefficient", kZ, sost, [](D& d) { d.k2 = 1.75L; },
         "1: Норматив З1-100-20 (тарифный коэф-т): 1.5 и 1.75\r\n"},
        {"machine: depreciation", kX, rubl, [](D& d) { d.amort = 20; },
         "1: Норматив Х91-01-001 (амортизация): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: repairs", kX, rubl, [](D& d) { d.rto = 20; },
         "1: Норматив Х91-01-001 (ремонт и ТО): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: parts", kX, rubl, [](D& d) { d.zamena = 20; },
         "1: Норматив Х91-01-001 (замена БЧ): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: lubricants, label with a Latin c", kX, rubl, [](D& d) { d.smazka = 20; },
         "1: Норматив Х91-01-001 (c\u043c\u0430\u0437. материалы): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: relocation", kX, rubl, [](D& d) { d.zpb = 20; },
         "1: Норматив Х91-01-001 (перебазировка): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: price components not asked", kX, sost, [](D& d) { d.amort = 20; }, ""},
        {"machine: diesel code", kX,
         [](S& s) {
             s.CompareSost = true;
             // The codes of the fuels need this switch on top of CompareSost. Their units and
             // consumption are compared with CompareSost alone, as the electricity and compressed
             // air cases show.
             s.CompareKodGSMMasine = true;
         },
         [](D& d) { d.fuels[1].kod = QStringLiteral("С101-0200"); },
         "1: Норматив Х91-01-001 (диз. топливо код представителя): \"С101-0100\" и \"С101-0200\"\r\n"},
        {"machine: electricity unit", kX, sost, [](D& d) { d.fuels[2].edIzm = QStringLiteral("кВт-ч"); },
         "1: Норматив Х91-01-001 (электроэнергия ед. изм.): \"кг\" и \"кВт-ч\"\r\n"},
        {"machine: air consumption", kX, sost, [](D& d) { d.fuels[3].rash = 0.25L; },
         "1: Норматив Х91-01-001 (сжатый воздух расход): 2 и 0.25\r\n"},
        {"machine: hydraulic fluid cost", kX, rubl, [](D& d) { d.fuels[4].cost = 20; },
         "1: Норматив Х91-01-001 (гидр. жидкость затраты): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: machinists", kX, sost, [](D& d) { d.machinists = 2; },
         "1: Норматив Х91-01-001 (количество машинистов): 1 и 2\r\n"},
        {"machine: overheads", kX, rubl, [](D& d) { d.nrX = 20; },
         "1: Норматив Х91-01-001 (НР): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: overhead percent", kX, sost, [](D& d) { d.nrPrc = 97.5L; },
         "1: Норматив Х91-01-001 (процент НР): 95% и 97.5%\r\n"},
        {"machine: profit", kX, rubl, [](D& d) { d.spX = 20; },
         "1: Норматив Х91-01-001 (СП): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"machine: profit percent", kX, sost, [](D& d) { d.spPrc = 0; },
         "1: Норматив Х91-01-001 (процент СП): 65% и %\r\n"},
        {"material: cargo class", kC, sost, [](D& d) { d.cargoClass = QStringLiteral("2 "); },
         "1: Норматив С101-0001 (класс груза): 1 и 2 \r\n"},
        {"material: transport", kC, rubl, [](D& d) { d.tr = 20; },
         "1: Норматив С101-0001 (транспортные расходы): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"material: transport percent", kC, sost, [](D& d) { d.trPrc = 5; },
         "1: Норматив С101-0001 (процент транспортных расходов): 4% и 5%\r\n"},
        {"material: storage", kC, rubl, [](D& d) { d.store = 20; },
         "1: Норматив С101-0001 (заготовительно-складские расходы): отклонение цен 10.00 и 20.00 на 50.00%\r\n"},
        {"material: storage percent", kC, sost, [](D& d) { d.storePrc = 2.5L; },
         "1: Норматив С101-0001 (процент ЗСР): 2% и 2.5%\r\n"},
        {"material: net mass", kC, sost, [](D& d) { d.masN = QStringLiteral("1,6"); },
         "1: Норматив С101-0001 (масса нетто): 1.5 и 1,6\r\n"},
        {"material: unit of the net mass", kC, sost, [](D& d) { d.masNEdIzm = QStringLiteral("т"); },
         "1: Норматив С101-0001 (ед. изм. массы нетто): \"кг\" и \"т\"\r\n"},
        {"material: gross mass", kC, sost, [](D& d) { d.masB = QStringLiteral("2"); },
         "1: Норматив С101-0001 (масса брутто): 1.5 и 2\r\n"},
        {"material: unit of the gross mass", kC, sost, [](D& d) { d.masBEdIzm = QStringLiteral("т"); },
         "1: Норматив С101-0001 (ед. изм. массы брутто): \"кг\" и \"т\"\r\n"},
        {"material: volume", kC, sost, [](D& d) { d.volume = 3; }, "1: Норматив С101-0001 (объем): 2 и 3\r\n"},
        {"material: unit of the volume", kC, sost, [](D& d) { d.volumeEdIzm = QStringLiteral("л"); },
         "1: Норматив С101-0001 (ед. изм. объема): \"м3\" и \"л\"\r\n"},
        {"material: area", kC, sost, [](D& d) { d.area = 3; }, "1: Норматив С101-0001 (площадь): 2 и 3\r\n"},
        {"material: unit of the area", kC, sost, [](D& d) { d.areaEdIzm = QStringLiteral("см2"); },
         "1: Норматив С101-0001 (ед. изм. площади): \"м2\" и \"см2\"\r\n"},
        {"material: length", kC, sost, [](D& d) { d.length = 3; }, "1: Норматив С101-0001 (длина): 2 и 3\r\n"},
        {"material: unit of the length", kC, sost, [](D& d) { d.lengthEdIzm = QStringLiteral("км"); },
         "1: Норматив С101-0001 (ед. изм. длины): \"м\" и \"км\"\r\n"},
    };
    // The trace names the failing case, which the expected text alone would not always do, since
    // several cases expect an empty protocol.
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compared(c), c.expected);
    }
}

// The letter Н belongs to no kind whose prices can be compared. The price step comes before the
// name and ends the whole comparison for such a position, so the changed name is not reported
// until prices are switched off.
TEST(PositionCompare, APositionOfNoKnownKindGetsNoFurtherComparisonWhilePricesAreCompared)
{
    const QString other = QStringLiteral("Н01-01-001");
    auto name = [](ComparedSide& d) { d.name = QStringLiteral("Другое"); };
    // Only the code, the settings and the change are used from this case; its expected text stays
    // empty because the two results are checked directly below.
    LineCase c{"", other,
               [](CompareSettings& s) {
                   s.CompareName = true;
                   s.CompareCena = true;
               },
               name, ""};
    EXPECT_EQ(compared(c), QString());
    // Only the settings are replaced. The same position with the same changed name now gets its
    // line, so the switch for prices is what held it back.
    c.settings = [](CompareSettings& s) { s.CompareName = true; };
    EXPECT_EQ(
        compared(c),
        QStringLiteral("1: Норматив Н01-01-001 (наименование):\r\n     \"Бетон тяжелый\" и\r\n     \"Другое\"\r\n"));
}

// Three differences in one position share one protocol, and the number goes up with each line. A
// name takes three rows of text but only one number.
TEST(PositionCompare, TheLinesOfOnePositionAreNumberedInTheirOrder)
{
    LineCase c{"", kC,
               [](CompareSettings& s) {
                   // The switches are set in another order than the lines come out: name, version
                   // and then components is the fixed order of the comparison and does not depend
                   // on the settings.
                   s.CompareVersion = true;
                   s.CompareName = true;
                   s.CompareSost = true;
               },
               [](ComparedSide& d) {
                   d.version = QStringLiteral("0002");
                   d.name = QStringLiteral("Щебень");
                   d.length = 5;
               },
               ""};
    EXPECT_EQ(compared(c), QStringLiteral("1: Норматив С101-0001 (наименование):\r\n     \"Бетон тяжелый\" и\r\n"
                                          "     \"Щебень\"\r\n"
                                          "2: Норматив С101-0001 (номер версии): \"0001\" и \"0002\"\r\n"
                                          "3: Норматив С101-0001 (длина): 2 и 5\r\n"));
}

// Two states are kept apart: Failed tells whether the device took the text, and Clean tells
// whether a difference was reported. Neither follows from the other, so a caller has to ask both
// before it calls a run finished without findings.
TEST(ComparisonProtocol, AFailedWriteIsRememberedAndTheNumberingGoesOn)
{
    QBuffer closed;
    // A buffer opened for reading only refuses each write, which makes the failure certain without
    // a real device.
    closed.open(QIODevice::ReadOnly);
    ComparisonProtocol p(closed);
    p.Text(QStringLiteral("Протокол\n"));
    EXPECT_TRUE(p.Failed());
    EXPECT_TRUE(p.Clean()) << "a heading is no finding";
    p.Line(QStringLiteral("x"));
    // The count goes up although nothing reached the buffer, so the number of findings stays right
    // after a failure.
    EXPECT_EQ(p.Number(), 1);
    EXPECT_FALSE(p.Clean());

    // A second protocol on a writable buffer is the counterpart: its count starts at 1 again, and
    // the failure of the first does not touch it.
    QBuffer open;
    open.open(QIODevice::WriteOnly);
    ComparisonProtocol q(open);
    // A heading is written without a number and brings its own line end, which is turned from LF
    // into CR LF; Line adds the end by itself.
    q.Text(QStringLiteral("Ж\n"));
    q.Line(QStringLiteral("a"));
    EXPECT_FALSE(q.Failed());
    // Ж is the single byte 0xC6 in Windows code page 1251, where UTF-8 would give two bytes. The
    // line after the heading still has number 1, since the heading is not counted.
    EXPECT_EQ(open.data(), QByteArray("\xC6\r\n1: a\r\n")) << "1251 with CR LF";
}

} // namespace
