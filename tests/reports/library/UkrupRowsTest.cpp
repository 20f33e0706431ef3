// The cost structure and closing rows of an enlarged-norm document and their
// number helpers. The norm below is worked by hand: region 0 (base prices)
// C1 1000, C2 100, C3 200, C4 20, C5 300, НР 50, СП 30, equipment 150 (100
// engineering, 50 process); region 1 (current prices) each value doubled,
// its НР percent switched to 80 × 1.125.
#include "reports/library/tree/UkrupRows.h"
#include "core/Rounding.h"

#include "core/WString.h"
#include "support/ReportTreeText.h"

#include <gtest/gtest.h>

using namespace reporttree;

// Each table below pairs an input with its expected result, and the message of a failing check
// names that input, so a new case needs only a new row.
TEST(UkrupRows, TheNumberHelpersFollowTheirCases)
{
    // The text is value / base in percent to two decimals, without trailing zeros: 100 / 680 =
    // 14.7058… gives "14.71" and 150 / 1000 gives "15". A base as close to 0 as 1e-8 or -1e-7
    // gives an empty text instead of a huge percent, and a value of 0 gives an empty text too. The
    // sign is kept: -1 / 8 is "-12.5".
    const struct {
        long double value, base;
        const char* text;
    } weights[] = {{100, 680, "14.71"}, {150, 1000, "15"}, {1, 3, "33.33"}, {2, 3, "66.67"},
                   {5, 1e-8L, ""},      {5, -1e-7L, ""},   {0, 100, ""},    {-1, 8, "-12.5"}};
    for (const auto& c : weights)
        EXPECT_EQ(GetWeightText(c.value, c.base), QString::fromLatin1(c.text)) << double(c.value);

    // Num skips leading blanks, reads the longest number the text starts with and ignores the
    // rest, so "-3.25x" is -3.25. A comma serves as the decimal point. A blank ends the number, so
    // "1 234.5" is 1, which the chapter totals below depend on. An exponent without digits is
    // dropped ("1e" is 1), and a text with no number is 0.
    const struct {
        const char* text;
        long double value;
    } numbers[] = {{"12.5", 12.5L}, {"  7", 7}, {"-3.25x", -3.25L}, {"12,5", 12.5L}, {"1 234.5", 1},
                   {"", 0},         {"abc", 0}, {"+2e2", 200},      {"1e", 1},       {".5", 0.5L}};
    // Exact equality holds because the expected values, such as 12.5, 3.25 and 0.5, have an exact
    // binary form; a case like 0.1 would need a tolerance.
    for (const auto& c : numbers)
        EXPECT_EQ(double(Num(QString::fromLatin1(c.text))), double(c.value)) << c.text;

    // rounding::halfAwayTolerant: halves away from zero, a half within 1e-10 counts as a half.
    const struct {
        // 1.005 and 2.675 have no exact binary form and may lie just under the half; the tolerance
        // still carries them up to 1.01 and 2.68. 0.4999 is 1e-4 short of a half, far outside the
        // tolerance, and goes to 0.
        long double value;
        int digits;
        long double rounded;
    } rounds[] = {{858.5L, 0, 859}, {-858.5L, 0, -859}, {1.005L, 2, 1.01L}, {2.675L, 2, 2.68L}, {0.4999L, 0, 0}};
    for (const auto& c : rounds)
        EXPECT_NEAR(double(rounding::halfAwayTolerant(c.value, c.digits)), double(c.rounded), 1e-12) << double(c.value);

    // FloatToStr: at most 7 decimals, "" for 0.
    const struct {
        // 1.00000005 has a half at the eighth decimal and rounds up to "1.0000001"; trailing zeros
        // are dropped, so 100 stays "100".
        long double value;
        const char* text;
    } texts[] = {{0, ""}, {12.5L, "12.5"}, {1.00000005L, "1.0000001"}, {100, "100"}, {-0.25L, "-0.25"}};
    for (const auto& c : texts)
        EXPECT_EQ(WString::FloatToStr(c.value), QString::fromLatin1(c.text)) << double(c.value);
}

namespace {

// The amounts depend on each other, so change them together: C5 300 = 200 + 60 + 40, C3 200 = 150
// + 50, equipment 150 = 100 + 50. The expected rows and shares of the tests below are worked from
// these sums.
std::vector<UkrupRayon> twoRegions()
{
    UkrupRayon a;
    // C1 to C5 in order. C4 is a part of C3 and is not added again: 100 + 200 + 300 = 600 is the
    // direct cost, and with НР 50 and СП 30 it makes the 680 that most cell shares divide by.
    a.c = {1000, 100, 200, 20, 300};
    a.NR_R = 50;
    a.SP_R = 30;
    a.NR_PRC_R = 80;
    a.SP_PRC_R = 50;
    a.NR_TEK_R = 1.125L;
    a.USENRT_R = true; // a base-price region shows the plain percent all the same
    a.OBORUD_R = 150;
    a.OBING_R = 100;
    a.OBTEX_R = 50;
    a.C5OSNV_R = 200;
    a.C5PLST_R = 60;
    a.C5PR_R = 40;
    a.C3OSNV_R = 150;
    a.C3PR_R = 50;
    // Whatever is not set again below carries over from region 0, among it the percents 80 and 50,
    // the factor 1.125 and USENRT_R.
    UkrupRayon b = a;
    b.current = true;
    b.c = {2000, 200, 400, 40, 600};
    b.NR_R = 100;
    b.SP_R = 60;
    // With the switch off the factor 2 on the next line must not count: the row "СП, %" shows 50
    // in region 1, not 100.
    b.USESPT_R = false;
    b.SP_TEK_R = 2;
    b.OBORUD_R = 300;
    b.OBING_R = 200;
    b.OBTEX_R = 100;
    b.C5OSNV_R = 400;
    b.C5PLST_R = 120;
    b.C5PR_R = 80;
    b.C3OSNV_R = 300;
    b.C3PR_R = 100;
    return {a, b};
}

// Code, percent, unit, current index, then the amount in base and in current prices, all as text.
// The blanks in " 2.5" and "2.7 " must be gone from the row's name, "(2.5%, 2.7)". Codes left out
// on purpose give the rows with "(, )" and empty prices.
std::vector<stLimitZatrat> limits()
{
    return {{"0019", " 2.5", "%", "2.7 ", "20", "40"},
            {"0001", "1", "%", "1", "8,5", "17"},
            {"0003", "", "", "", "1 234.5", "3"},
            {"0014", "", "", "", "10", "20"},
            {"0017", "", "", "", "5", "6"},
            {"0021", "a", "b", "c", "7", "8"},
            {"0001", "9", "%", "9", "999", "999"}}; // a second 0001: only the first counts
}

// A row as "Name | row Weight | price/weight of each region".
QStringList dump(const CcReportElement& norm)
{
    QStringList lines;
    for (int r = 0; r < norm.ChildCount(); ++r) {
        const CcReportElement& row = norm.Child(r);
        QString line =
            row.Attribute(QStringLiteral("Name")) + QStringLiteral(" | ") + row.Attribute(QStringLiteral("Weight"));
        // One cell a region, in the order of the regions. The comment row has no cells, so its
        // line goes from the empty weight straight to "comment".
        for (int i = 0; i < row.ChildCount(); ++i)
            line += QStringLiteral(" | ") + row.Child(i).Attribute(QStringLiteral("Price")) + u'/' +
                    row.Child(i).Attribute(QStringLiteral("Weight"));
        if (row.Attribute(QStringLiteral("IsComment")) == QStringLiteral("1"))
            line += QStringLiteral(" | comment");
        lines << line;
    }
    return lines;
}

// The row weight is the share in C1 of region 1, while the second number of a cell is the share in
// ВСЕГО СМР of its own region: 200 / 2000 = 10 and 200 / 1360 = 14.71. Rows of percents have no
// weights, and rows from the equipment on have none in their cells.
const QStringList kHead = {
    // ВСЕГО СМР 680 and 1360; C1 of region 1 is 2000.
    "Оплата труда рабочих | 10 | 100/14.71 | 200/14.71",
    "Материалы ценообразующие | 20 | 200/29.41 | 400/29.41",
    "Материалы по прайслистам | 6 | 60/8.82 | 120/8.82",
    "Материалы прочие | 4 | 40/5.88 | 80/5.88",
    "МАТЕРИАЛЫ ВСЕГО: | 30 | 300/44.12 | 600/44.12",
    "Экспл. машин ценообразующих | 15 | 150/15 | 300/15", // against C1
    "Экспл. машин прочих | 5 | 50/7.35 | 100/7.35",
    "ЭКСПЛ. МАШИН ВСЕГО: | 20 | 200/29.41 | 400/29.41",
    "в т.ч. зарплата машинистов | 2 | 20/2.94 | 40/2.94",
    "ИТОГО | 60 | 600/88.24 | 1200/88.24",
    "СП | 3 | 30/4.41 | 60/4.41",
    "СП, % |  | 50/ | 50/",
    "НР | 5 | 50/7.35 | 100/7.35",
    "НР, % |  | 80/ | 90/",
    "ВСЕГО СМР с НР и СП | 68 | 680/100 | 1360/100",
    "Стоим.  оборуд. инженерного | 10 | 100/ | 200/",
    "Стоим. оборуд.технологического | 5 | 50/ | 100/",
    "ВСЕГО стоимость оборудования | 15 | 150/ | 300/",
    "ИТОГО (СМР+ОБОРУДОВАНИЕ) | 83 | 830/ | 1660/",
};

// The first row is direct costs with equipment, 600 + 150 = 750; НР 50 and СП 30 bring it to 830.
// The last two rows show C1, not a sum of the rows above. No footer row has a weight.
const QStringList kFooter = {
    "ИТОГО ПО РТМ |  | 750/ | 1500/",
    "НАКЛАДНЫЕ РАСХОДЫ |  | 50/ | 100/",
    "СМЕТНАЯ ПРИБЫЛЬ |  | 30/ | 60/",
    "Всего СМР (c НР и СП) |  | 680/ | 1360/",
    "ВСЕГО оборудования ИНЖЕНЕРНОГО в т.ч. |  | 100/ | 200/",
    "ВСЕГО оборудования ТЕХНОЛОГИЧЕСКОГО в т.ч. |  | 50/ | 100/",
    "ОБОРУД. ВСЕГО (ИНЖ + ТЕХНОЛ): |  | 150/ | 300/",
    "ИТОГО СМР+ОБОРУДОВАНИЕ |  | 830/ | 1660/",
    "ВСЕГО |  | 1000/ | 2000/",
    "ИТОГО ПОКАЗ. НЦС НА 1 СООРУЖ. |  | 1000/ | 2000/",
};

} // namespace

TEST(UkrupRows, MetroWritesTheAtdpRowsAndTheChapterTotalsCarryAMissingCode)
{
    CcReportElement norm;
    const std::vector<UkrupRayon> r = twoRegions();
    // Kind 5 is the metro document, kind 4 below the РТМ one. The returned totals are kept because
    // the footer rows at the end of this test are built from them.
    const UkrupTotals t = AddUkrupShapkaRows(norm, r, limits(), 5);
    // АТДП lifts 830 to 850, where the chapter totals start. ПИР adds 10: 859.5 + 10 = 869.5,
    // shown as 870. Экспертиза 5 and the check 7 are not added. ВСЕГО shows C1, so it need not
    // equal the total above it. The row weights tell which region they come from: 1717 / 2000 =
    // 85.85, where 859 / 1000 would give 85.9.
    QStringList expected = kHead;
    expected << "Стоимость АТДП (2.5%, 2.7) | 2 | 20/ | 40/"
             << "ИТОГО (СМР+ОБОРУДОВАНИЕ+АТДП) | 85 | 850/ | 1700/"
             << "ПРОЧ.ЗАТР.УЧТЁННЫЕ НЦС, в т.ч. |  | comment"
             << "Временные зд. и сооруж. - гл.8(1%, 1) | 0.85 | 8,5/ | 17/"
             // 850 + 8.5 = 858.5, halves away from zero.
             << "ИТОГО по гл. 2-8 | 85.85 | 859/ | 1717/"
             << "Зимнее удорожание - гл. 9(, ) |  | / | /"
             // "1 234.5" adds 1: 858.5 + 0 + 1 = 859.5.
             << "Пусконаладочные работы - гл.9 | 0.15 | 1 234.5/ | 3/"
             << "ИТОГО по гл. 2-9 | 86 | 860/ | 1720/"
             << "Строительный контроль(, ) |  | / | /"
             << "ИТОГО по гл. 2-10 | 86 | 860/ | 1720/"
             << "ПИР  (в т. ч. экспертиза) | 1 | 10/ | 20/"
             << "Экспертиза | 0.3 | 5/ | 6/"
             << "Проверка достоверности (ab, c) |  | 7/ | 8/"
             << "ИТОГО по гл. 2-12 | 87 | 870/ | 1740/"
             << "Непредвиденные расходы(, ) |  | / | /"
             << "ВСЕГО: | 100 | 1000/ | 2000/"
             << "ИТОГО ПОКАЗ НЦС НА 1 СООРУЖ. |  | 1000/ | 2000/";
    EXPECT_EQ(dump(norm), expected);
    for (int i = 0; i < norm.ChildCount(); ++i)
        EXPECT_EQ(norm.Child(i).Attribute(QStringLiteral("Type")), QStringLiteral("Shapka")) << i;

    // With "0020" the 37 rows.
    std::vector<stLimitZatrat> all = limits();
    // Appended last, yet its row comes right after АТДП: limits are found by code, not by their
    // place in the list.
    all.push_back({"0020", "1", "%", "1", "4", "5"});
    CcReportElement full;
    AddUkrupShapkaRows(full, r, all, 5);
    // Stops the test on a wrong count, so that the index 20 below stays within the list.
    ASSERT_EQ(full.ChildCount(), 37);
    EXPECT_EQ(dump(full)[20], QStringLiteral("в том числе СМР (1%, 1) | 0.25 | 4/ | 5/"));

    CcReportElement footer;
    AddUkrupFooterRows(footer, r, t);
    EXPECT_EQ(dump(footer), kFooter);
}

TEST(UkrupRows, RtmLeavesTheMetroRowsOutAndAnUnreadRegionShowsNothing)
{
    CcReportElement norm;
    std::vector<UkrupRayon> r = twoRegions();
    AddUkrupShapkaRows(norm, r, limits(), 4);
    const QStringList rows = dump(norm);
    // The comment, rows 24-31, the 2-12 total, "0008", "ВСЕГО:" and the last row.
    ASSERT_EQ(rows.size(), 19 + 1 + 8 + 4);
    EXPECT_EQ(rows.mid(0, 19), kHead);
    EXPECT_EQ(rows[19], QStringLiteral("ПРОЧ.ЗАТР.УЧТЁННЫЕ НЦС, в т.ч. |  | comment"));
    // 830 + 8.5 and 1660 + 17.
    EXPECT_EQ(rows[21], QStringLiteral("ИТОГО по гл. 2-8 | 83.85 | 839/ | 1677/"));
    // The comparison minds the case, so "экспертиза" inside the name of the ПИР row does not count
    // as a match.
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("Экспертиза |")));
    EXPECT_FALSE(rows.join(u'\n').contains(QStringLiteral("АТДП")));

    // One region: no row weights.
    CcReportElement one;
    // The cell share stays, since it needs only the region's own 680; the row weight needs C1 of
    // region 1 and is empty.
    AddUkrupShapkaRows(one, {r[0]}, limits(), 4);
    EXPECT_EQ(dump(one)[0], QStringLiteral("Оплата труда рабочих |  | 100/14.71"));

    // Region 1 not read: its texts are empty, not the reader's absence marks.
    r[1].read = false;
    // Negative values stand in for what was not read; none may reach a cell or a sum. The amounts
    // of the limits for region 1, such as "17", must not show either.
    r[1].c = {-1, -1, -1, -1, -1};
    CcReportElement unread;
    AddUkrupShapkaRows(unread, r, limits(), 4);
    const QStringList u = dump(unread);
    EXPECT_EQ(u[0], QStringLiteral("Оплата труда рабочих |  | 100/14.71 | /"));
    EXPECT_EQ(u[21], QStringLiteral("ИТОГО по гл. 2-8 |  | 839/ | /"));
}

TEST(UkrupRows, TheTotalsElementOfTheChosenRegionCarriesItsIndicesAndShares)
{
    std::vector<UkrupRayon> r = twoRegions();
    CcReportElement base, chosen;
    // An index is the amount of the chosen region over that of region 0, here 520 / 260 = 2 for
    // materials. The shares are within the region: 520 / 600 = 86.67 and 80 / 600 = 13.33.
    AddUkrupPrcElement(base, r, 0);
    AddUkrupPrcElement(chosen, r, 1);
    // Machines 300 of 400 (150 in base prices), materials 120 + 400 of 600
    // (260 in base prices), equipment 300 (150).
    EXPECT_EQ(testing_support::treeText(chosen),
              QStringLiteral("0 [] IndexMachine=2; IndexMaterial=2; IndexOborud=2; ItogoCenaobrazMachine=300; "
                             "ItogoCenaobrazMaterial=520; ItogoCenaobrazOborud=300; ItogoProchieMachine=100; "
                             "ItogoProchieMaterial=80; ItogoProchieOborud=; ItogoRazdelMachine=400; "
                             "ItogoRazdelMaterial=600; ItogoRazdelOborud=300; Type=Prc; WeightMachine=75; "
                             "WeightMaterial=86.67; WeightOborud=100; WeightProchieMachine=25; "
                             "WeightProchieMaterial=13.33\n"));
    EXPECT_EQ(base.Attribute(QStringLiteral("IndexMachine")), QString());
    // Region 0 has no index to itself: 10 attributes against the 18 of region 1.
    EXPECT_EQ(base.GetAttributeCount(), 10);
    // A divisor of 0 in base prices gives the index "1"; no equipment no share.
    r[0].C3OSNV_R = 0;
    r[0].OBORUD_R = 0;
    r[1].OBORUD_R = 0;
    CcReportElement zero;
    AddUkrupPrcElement(zero, r, 1);
    EXPECT_EQ(zero.Attribute(QStringLiteral("IndexMachine")), QStringLiteral("1"));
    EXPECT_EQ(zero.Attribute(QStringLiteral("IndexOborud")), QStringLiteral("1"));
    EXPECT_EQ(zero.Attribute(QStringLiteral("WeightOborud")), QString());
}

TEST(UkrupRows, TheResourceCostsTakeTheirCorrections)
{
    // A resource of an enlarged norm with C4 50 and no correction; each case below changes only
    // what it is about.
    const auto in = [](const char* kod, long double cons, long double P) {
        UkrupResursInput i;
        i.kod = QString::fromUtf8(kod);
        i.cons = cons;
        i.P = P;
        i.c4 = 50;
        i.enlarged = true;
        return i;
    };
    // Takes the input by value, so a material corrected here leaves the original as it was for its
    // own case.
    const auto with = [](UkrupResursInput i, long double delta, long double k = 1) {
        i.hasDelta = true;
        i.delta = {delta, k};
        return i;
    };
    UkrupResursInput material = in("с101-0001", 2, 10);
    UkrupResursInput materialBase = with(material, 1.5L);
    materialBase.hasBase = true;
    materialBase.Pb = 5;
    UkrupResursInput materialNoBasePrice = materialBase;
    materialNoBasePrice.Pb = 0;
    UkrupResursInput machine = with(in("х91-0001", 2, 100), 4, 0.5L);
    machine.W = 30;
    machine.hasBase = true;
    machine.Wb = 20;
    UkrupResursInput notEnlarged = with(material, 1.5L);
    notEnlarged.enlarged = false;
    // Machinists are priced from C4: 50 / 2 = 25 a unit, and without consumption the cost stays 50
    // with no unit price, which avoids a division by 0. For the other kinds zaEd shows the price
    // before the correction, also where common includes it. The machine case splits the price: 2 ·
    // (6 + 30) = 72 for wages and 2 · 0.5 · 70 = 70 for the rest, 142 together. A correction
    // changes nothing for another kind or for a norm that is not enlarged.
    const struct {
        const char* what;
        UkrupResursInput input;
        const char* zaEd;
        double common;
    } cases[] = {
        {"machinists, C4 / cons", in("З1000-0001", 2, 0), "25", 50},
        {"machinists with DELTA 3: (3 + 25) · 2", with(in("з1000-0001", 2, 0), 3), "25", 56},
        {"machinists without consumption", with(in("З1000-0001", 0, 0), 3), "", 50},
        {"a material", material, "10", 20},
        {"r = 10 / 5: 2 · (1.5 · 2 + 10)", materialBase, "10", 26},
        {"no base price: r = 1", materialNoBasePrice, "10", 23},
        {"a negative price is 0", in("с101-0001", 2, -3), "", 0},
        {"r = 30 / 20: 2 · (4 · 1.5 + 30) + 2 · 0.5 · (100 − 30)", machine, "100", 142},
        {"another kind: cons · P", with(in("о01-0001", 2, 10), 5), "10", 20},
        {"a norm that is not enlarged", notEnlarged, "10", 20},
    };
    for (const auto& c : cases) {
        const UkrupResursPrice p = UkrupResursPriceIn(c.input);
        EXPECT_EQ(p.zaEd, QString::fromLatin1(c.zaEd)) << c.what;
        EXPECT_NEAR(double(p.common), c.common, 1e-9) << c.what;
    }

    // The shares in region 1 (C2 200, C3 400, C4 40, C5 600, equipment 300).
    const UkrupRayon r1 = twoRegions()[1];
    // The code picks the divisor: З1000 goes against C4 (56 / 40 = 140 %), other labour against
    // C2, с against C5, х against C3, п against equipment. A share may pass 100. Another kind
    // gives no value at all, which differs from an empty text.
    const struct {
        const char* kod;
        long double common;
        const char* weight; // null: none
    } weights[] = {{"З1000-0001", 56, "140"}, {"з2-1", 20, "10"}, {"с101-0001", 26, "4.33"},
                   {"х91-0001", 142, "35.5"}, {"п1-1", 30, "10"}, {"о01-0001", 20, nullptr}};
    for (const auto& w : weights) {
        const std::optional<QString> got = UkrupResursWeight(QString::fromUtf8(w.kod), w.common, r1);
        // Must stop the test on a mismatch: the line after the next reads w.weight as text and
        // would get a null pointer.
        ASSERT_EQ(got.has_value(), w.weight != nullptr) << w.kod;
        if (got) {
            EXPECT_EQ(*got, QString::fromLatin1(w.weight)) << w.kod;
        }
    }
}
