// The arithmetic of the editor's cost pages: unit factors, amounts from
// percentages, transport and storage split out of the prices, the lists of
// the material page.

#include "editor/TAddResursCalc.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::u8;

// A unit text may begin with a count, and the factor takes it in: "10 кг" to "т" is 10 × 0.001 =
// 0.01. The result tells whether the units themselves convert, and the factor is set either way.
TEST(AddResursCalc, UnitFactors)
{
    struct Case {
        const char* from;
        const char* to;
        bool converts;
        long double factor;
    };
    // "1000 шт." and "шт" differ by the full stop, so they do not convert, yet the count 1000 is
    // still delivered. A count of 0 is taken as 1, and text after the unit, as in "м2 (площадь)",
    // is ignored.
    const Case cases[] = {
        {"кг", "т", true, 0.001L},   {"т", "кг", true, 1000},         {" Т ", "т", true, 1},
        {"100 м3", "м3", true, 100}, {"м3", "100 м3", true, 0.01L},   {"10 кг", "т", true, 0.01L},
        {"шт", "м", false, 1},       {"1000 шт.", "шт", false, 1000}, {"", "", true, 1},
        {"0 м", "м", true, 1},       {"м2 (площадь)", "м2", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // No case expects -1, so a call that left the factor unset would be noticed.
        long double factor = -1;
        EXPECT_EQ(TAddResursCalc::GetUnitFactor(u8(c.from), u8(c.to), factor), c.converts);
        EXPECT_NEAR(double(factor), double(c.factor), 1e-12);
    }
}

TEST(AddResursCalc, UnitTextsAndCodes)
{
    struct Case {
        const char* unit;
        const char* number;
        const char* word;
    };
    // The count stays a text and is empty when the unit has none. No blank is needed after it, as
    // "10кг" shows; the word ends at the next blank but keeps its full stop.
    for (const Case& c : {Case{"100 м3", "100", "м3"}, Case{"т", "", "т"}, Case{"1000 шт.", "1000", "шт."},
                          Case{"10кг брутто", "10", "кг"}, Case{"", "", ""}}) {
        QString number, word;
        TAddResursCalc::SplitUnitText(u8(c.unit), number, word);
        EXPECT_EQ(number, u8(c.number)) << c.unit;
        EXPECT_EQ(word, u8(c.word)) << c.unit;
    }
    // Blanks around the code go and the first letter becomes a capital; the letters at the end of
    // "х91-0101-аб" stay small.
    EXPECT_EQ(TAddResursCalc::PrepareKod(u8("  с101-0001 ")), u8("С101-0001"));
    EXPECT_EQ(TAddResursCalc::PrepareKod(u8("х91-0101-аб")), u8("Х91-0101-аб"));
    EXPECT_EQ(TAddResursCalc::PrepareKod(u8("   ")), QString());
}

TEST(AddResursCalc, AmountsFromPercentages)
{
    // Amounts are rounded to two decimals, with halves going away from zero on both sides.
    EXPECT_NEAR(double(TAddResursCalc::GetValueByProcent(120, 10)), 12, 1e-12);
    EXPECT_NEAR(double(TAddResursCalc::GetValueByProcent(0.5L, 1)), 0.01, 1e-12); // 0.005 rounds away from zero
    EXPECT_NEAR(double(TAddResursCalc::GetValueByProcent(-0.5L, 1)), -0.01, 1e-12);
    // The storage percentage is taken on price and transport together: (100 + 10) × 2 % = 2.2.
    EXPECT_NEAR(double(TAddResursCalc::GetZSRByProcent(100, 10, 2)), 2.2, 1e-12);
    EXPECT_EQ(TAddResursCalc::ReadNumber(u8(" 5,5 ")), 5.5L);
    // Text that is not a number reads as 0, so a caller cannot tell it from a typed zero.
    EXPECT_EQ(TAddResursCalc::ReadNumber(u8("abc")), 0);
}

TEST(AddResursCalc, TransportAndStorageSplitOutOfThePrices)
{
    struct Case {
        long double c1, c2, p;
        bool split;
        double sklad, transport;
    };
    // Storage is the part of c1 that lies on top at p percent: 110 − 110 / 1.02 = 2.16 after
    // rounding, and transport is the rest of the difference, 110 − 100 − 2.16 = 7.84. A split
    // exists only when storage is below the difference, so two equal prices give none even at 0
    // percent.
    const Case cases[] = {
        {110, 100, 2, true, 2.16, 7.84}, {101, 100, 2, false, 0, 0}, // storage 1.98 is not below 1.00
        {100, 50, 100, false, 0, 0},                                 // storage equal to the difference
        {100, 100, 0, false, 0, 0},      {150, 100, 0, true, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(double(c.c1));
        const auto split = TAddResursCalc::SplitTransportSklad(c.c1, c.c2, c.p);
        ASSERT_EQ(split.has_value(), c.split);
        if (split) {
            EXPECT_NEAR(double(split->sklad), c.sklad, 1e-9);
            EXPECT_NEAR(double(split->transport), c.transport, 1e-9);
        }
    }
    EXPECT_TRUE(TAddResursCalc::kSplitWarning.startsWith(u8("Не удалось рассчитать ЗСР")));
}

TEST(AddResursCalc, MaterialPageLists)
{
    // The fixed choices. The current value is put at the end when it is not among them, so the
    // list still offers it.
    const QStringList base = {u8("0.75"), u8("1.2"), u8("2")};
    EXPECT_EQ(TAddResursCalc::SkladProcentList(1.2L), base);
    // Compared with a small tolerance: this value counts as 2 and adds no second entry.
    EXPECT_EQ(TAddResursCalc::SkladProcentList(2.000000001L), base);
    EXPECT_EQ(TAddResursCalc::SkladProcentList(1.5L), base + QStringList{u8("1.5")});
    // Zero is offered as an empty line and not as "0".
    EXPECT_EQ(TAddResursCalc::SkladProcentList(0), base + QStringList{QString()});
    const QStringList classes = {u8("I"), u8("II"), u8("III"), u8("IV")};
    EXPECT_EQ(TAddResursCalc::KlassGruzaList(u8("III")), classes);
    EXPECT_EQ(TAddResursCalc::KlassGruzaList(u8("V")), classes + QStringList{u8("V")});
    EXPECT_EQ(TAddResursCalc::KlassGruzaList(QString()), classes + QStringList{QString()});
}

// The kind of the code picks the formula, and kinds without one give no value. The inputs below
// are copied and altered in one or two fields, so each pair of cases shows what a single setting
// does.
TEST(AddResursCalc, ExpectedC1ByKind)
{
    using In = TAddResursCalc::C1Inputs;
    In rate;
    rate.kod = u8("Е1-01-001");
    rate.c2 = u8("10");
    rate.c3 = u8("5");
    rate.c5 = u8("20");
    In transport;
    transport.kod = u8("т01-01-001");
    transport.c2 = u8("10.004");
    transport.c3 = u8("0");
    In transportNrSp = transport;
    // НР and СП enter only with this flag. Each part is rounded before adding: 10.00 + 1.01 + 2.00
    // = 13.01, where the unrounded parts would give 13.011.
    transportNrSp.vklNRSP = true;
    transportNrSp.ukrNR = u8("1.006");
    transportNrSp.ukrSP = u8("2,001");
    In material;
    material.kod = u8("С101-0001");
    material.c2 = u8("100");
    material.skladRash = u8("2.16");
    material.transportRash = u8("7.84");
    In materialG1 = material;
    // The same amounts now give 100 + 2.16 + 7.84 = 110; without this flag a material has no
    // expected price.
    materialG1.gesnSubType1 = true;
    In machine;
    machine.kod = u8("Х91-0101");
    machine.gesnSubType1 = true;
    machine.c2 = u8("1");
    machine.amort = u8("2");
    machine.rto = u8("3");
    machine.zamenaBCh = u8("4");
    machine.smazMat = u8("5");
    machine.perebaz = u8("6");
    // The fuels add 2.5 in all. The other amounts are 1 to 6, 7 and 8, together 36, which makes
    // the expected 38.5.
    for (QString& f : machine.fuel)
        f = u8("0,5");
    machine.nr = u8("7");
    machine.sp = u8("8");
    In machineOther = machine;
    machineOther.gesnSubType1 = false;
    In labour;
    labour.kod = u8("З1-0001-04");
    labour.gesnSubType1 = true;
    labour.tarifKoeff = u8("1,5");
    labour.tarifZ0 = 100;
    In machinists = labour;
    // Blanks and a small letter must not hide the kind of the code: this labour gets no value
    // although its coefficient and rate are filled in.
    machinists.kod = u8(" з1000-0001 ");
    In noKoeff = labour;
    noKoeff.tarifKoeff = u8("  ");
    In enlarged;
    enlarged.kod = u8("У1-01-001");
    enlarged.ukrupnenka = 123.45L;
    In enlargedNoEngine = enlarged;
    // Without a supplied result there is nothing to compare, so the expected price is absent and
    // not 0.
    enlargedNoEngine.ukrupnenka.reset();

    struct Case {
        const char* name;
        // A reference to the inputs above, which must therefore outlive the table of cases.
        const In& in;
        std::optional<double> c1;
    };
    const Case cases[] = {
        {"rate", rate, 35},
        {"transport, parts rounded", transport, 10},
        {"transport with НР and СП", transportNrSp, 10 + 1.01 + 2},
        {"material outside G1", material, std::nullopt},
        {"material in G1", materialG1, 110},
        {"machine in G1", machine, 38.5},
        {"machine outside G1", machineOther, std::nullopt},
        {"labour 1,5 × 100", labour, 150},
        {"machinists' labour", machinists, std::nullopt},
        {"labour without coefficient", noKoeff, std::nullopt},
        {"enlarged norm", enlarged, 123.45},
        {"enlarged norm without the engine", enlargedNoEngine, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto c1 = TAddResursCalc::CalcC1(c.in);
        // Stops before the value is read when only one side has one.
        ASSERT_EQ(c1.has_value(), c.c1.has_value());
        if (c1) {
            EXPECT_NEAR(double(*c1), *c.c1, 1e-9);
        }
    }

    const QString unit = u8("руб.");
    EXPECT_FALSE(TAddResursCalc::CheckC1(rate, u8("35.00"), unit).red);
    EXPECT_TRUE(TAddResursCalc::CheckC1(rate, u8("35.00"), unit).apply);
    // A difference of 0.01 is enough to turn the field red, and the comma is read as a decimal
    // sign.
    const auto red = TAddResursCalc::CheckC1(rate, u8("35,01"), unit);
    EXPECT_TRUE(red.apply && red.red);
    EXPECT_EQ(red.hint, u8("Рассчитанное значение: 35.00 руб., не совпадает с базовым."));
    // An enlarged norm is not checked here even though CalcC1 gives 123.45 for it; the material
    // below has no calculated value at all.
    EXPECT_FALSE(TAddResursCalc::CheckC1(enlarged, u8("1"), unit).apply);
    EXPECT_FALSE(TAddResursCalc::CheckC1(material, u8("1"), unit).apply);
}

} // namespace
