// The indices of one position against its base-price region, the settings of
// the run and the ticked collection kinds.

#include "indices/CalcTekIndexSettings.h"
#include "indices/TForm1CalcTekIndex.h"
#include "indices/TForm1IndexFile.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using C = TForm1CalcTekIndex;
using Kind = C::CodeKind;

// Checks the index arithmetic and the settings through direct calls, without opening a base or
// showing dialogs. A row of the main table holds current and base prices, a function that adjusts
// fresh settings, and the six indices expected; one loop passes all rows through ComputeIndexes.
// The smaller tests cover the zero-price marker, the positions passed over, the sorting of codes
// and the reading of coefficients. Only the last test touches the disk, writing a settings file in
// a temporary folder and reading it back.
struct Case {
    const char* name;
    Kind kind;
    // When set, the materials index goes to IND_6 and leaves the total: wages 200 to 100 and
    // materials 300 to 100 give IND_1 = 2, not 500 / 200 = 2.5, and IND_6 = 3.
    bool oprPR;
    // Rows list only the leading prices and the rest stay zero, so {0, 250} sets C2 alone and {}
    // means no prices at all.
    C::Prices cur, base;
    // Overheads and profit, current and then base, enter the total only: wages 100 with 50 + 50
    // against 50 with 10 + 10 give IND_1 = 200 / 70, while IND_2 stays 100 / 50 = 2.
    long double NRc, SPc, NRb, SPb;
    void (*setup)(CalcTekIndexSettings&);
    // Element 0 is IND_1, the total. Zero means no index, as with a zero base price; a zero
    // current price over a real base gives the marker 1e-9 instead.
    std::array<long double, 6> expected;
    // The record kind: "i" for indices, "z" when current prices are issued in their place.
    const char* vid;
};

// The coefficient is on by default, so rows that test plain ratios have to switch it off.
void noKoeff(CalcTekIndexSettings& s)
{
    s.UseEdKoeffZP = false;
}
// With 1 as the coefficient, wages of 250 against 100 give 1 instead of 2.5. Where there are no
// base wages the index stays 0, as there is nothing to replace.
void koeff1(CalcTekIndexSettings& s)
{
    s.UseEdKoeffZP = true;
    s.EdKoeffZP = QStringLiteral("1");
}
// The coefficient replaces a wage index only when the two differ by no more than 0.1: 2.45 becomes
// 2.5, while 2.3 and 2.7 are 0.2 away and stay. The machinists' index follows the same rule, 249 /
// 100 = 2.49 becoming 2.5. One text has a comma and the other a point, so both decimal signs are
// exercised.
void band(CalcTekIndexSettings& s)
{
    s.UseEdKoeffZP = true;
    s.EdKoeffZP = QStringLiteral("2,5");
    s.bUseEdKoeffZPOnlyPriOtklonenii = true;
    s.aEdKoeffZPOtklonenie = QStringLiteral("0.1");
}
// Labour then carries its price instead of a ratio: 123.45 against a base of 20 is written as
// 123.45 in both IND_1 and IND_2.
void labourPrices(CalcTekIndexSettings& s)
{
    noKoeff(s);
    s.VidIndexZatratyTruda = 2;
}
// The total becomes the sum of current prices, 10 + 20 + 30 = 60. Only wages and machines are also
// written apart; the 30 of C5 is in the total, but IND_5 stays 0.
void freightPrices(CalcTekIndexSettings& s)
{
    noKoeff(s);
    s.VidIndexTransport = 2;
}

// Prices: C1, C2, C3, C4, C5, own, NR, SP, PR.
const Case kCases[] = {
    {"wages 100 to 250", Kind::Norm, false, {0, 250}, {0, 100}, 0, 0, 0, 0, noKoeff, {2.5, 2.5, 0, 0, 0, 0}, "i"},
    {"E = 1 replaces the wage index",
     Kind::Norm,
     false,
     {0, 250},
     {0, 100},
     0,
     0,
     0,
     0,
     koeff1,
     {1, 1, 0, 0, 0, 0},
     "i"},
    {"E = 1 leaves a wage index without base wages",
     Kind::Norm,
     false,
     {0, 0, 0, 0, 50},
     {0, 0, 0, 0, 20},
     0,
     0,
     0,
     0,
     koeff1,
     {2.5, 0, 0, 0, 2.5, 0},
     "i"},
    {"band: 2.45 becomes 2.5", Kind::Norm, false, {0, 245}, {0, 100}, 0, 0, 0, 0, band, {2.5, 2.5, 0, 0, 0, 0}, "i"},
    {"band: 2.7 stays", Kind::Norm, false, {0, 270}, {0, 100}, 0, 0, 0, 0, band, {2.7, 2.7, 0, 0, 0, 0}, "i"},
    {"band: 2.3 stays", Kind::Norm, false, {0, 230}, {0, 100}, 0, 0, 0, 0, band, {2.3, 2.3, 0, 0, 0, 0}, "i"},
    {"band: machinists' wages",
     Kind::Machine,
     false,
     {0, 0, 300, 249, 0, 300},
     {0, 0, 100, 100, 0, 100},
     0,
     0,
     0,
     0,
     band,
     {3, 0, 3, 2.5, 0, 0},
     "i"},
    {"zero current price",
     Kind::Material,
     false,
     {0, 0, 0, 0, 0},
     {0, 0, 0, 0, 10, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {0, 0, 0, 0, 1e-9L, 0},
     "i"},
    {"zero base price", Kind::Material, false, {0, 0, 0, 0, 10, 10}, {}, 0, 0, 0, 0, noKoeff, {}, "i"},
    {"material: total by its one component",
     Kind::Material,
     false,
     {0, 0, 0, 0, 30, 30},
     {0, 0, 0, 0, 10, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {3, 0, 0, 0, 3, 0},
     "i"},
    {"labour: total by its wages",
     Kind::Labour,
     false,
     {0, 50, 0, 0, 0, 50},
     {0, 20, 0, 0, 0, 20},
     0,
     0,
     0,
     0,
     noKoeff,
     {2.5, 2.5, 0, 0, 0, 0},
     "i"},
    {"machine: I4 not counted",
     Kind::Machine,
     false,
     {0, 0, 300, 60, 0, 300},
     {0, 0, 100, 30, 0, 100},
     0,
     0,
     0,
     0,
     noKoeff,
     {3, 0, 3, 2, 0, 0},
     "i"},
    {"enlarged norm: total of C1",
     Kind::NormU,
     false,
     {500, 200, 0, 0, 300},
     {200, 100, 0, 0, 100},
     0,
     0,
     0,
     0,
     noKoeff,
     {2.5, 2, 0, 0, 3, 0},
     "i"},
    {"single component rule",
     Kind::NormU,
     false,
     {300, 250},
     {100, 100},
     0,
     0,
     0,
     0,
     noKoeff,
     {2.5, 2.5, 0, 0, 0, 0},
     "i"},
    {"NR_R keeps the total",
     Kind::NormU,
     false,
     {300, 250, 0, 0, 0, 0, 10},
     {100, 100, 0, 0, 0, 0, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {3, 2.5, 0, 0, 0, 0},
     "i"},
    {"freight: every sum in the total",
     Kind::NormT,
     false,
     {0, 10, 20, 0, 30, 0, 5, 5, 30},
     {0, 10, 10, 0, 10, 0, 5, 5, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {2, 1, 2, 0, 3, 0},
     "i"},
    {"overheads and profit in the total",
     Kind::Norm,
     false,
     {0, 100},
     {0, 50},
     50,
     50,
     10,
     10,
     noKoeff,
     {200.0L / 70, 2, 0, 0, 0, 0},
     "i"},
    {"determinant: materials in IND_6",
     Kind::Norm,
     true,
     {0, 200, 0, 0, 300},
     {0, 100, 0, 0, 100},
     0,
     0,
     0,
     0,
     noKoeff,
     {2, 2, 0, 0, 0, 3},
     "i"},
    {"determinant: a resource's only index moved",
     Kind::Material,
     true,
     {0, 0, 0, 0, 30, 30},
     {0, 0, 0, 0, 10, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {0, 0, 0, 0, 0, 3},
     "i"},
    {"labour issued as current prices",
     Kind::Labour,
     false,
     {0, 123.45L, 0, 0, 0, 123.45L},
     {0, 20, 0, 0, 0, 20},
     0,
     0,
     0,
     0,
     labourPrices,
     {123.45L, 123.45L, 0, 0, 0, 0},
     "z"},
    {"freight issued as current prices",
     Kind::NormT,
     false,
     {0, 10, 20, 0, 30},
     {0, 5, 5, 0, 5},
     0,
     0,
     0,
     0,
     freightPrices,
     {60, 10, 20, 0, 0, 0},
     "z"},
    {"a code of no kind gets C3 and C5 only",
     Kind::Other,
     false,
     {0, 50, 30, 0, 40},
     {0, 10, 10, 0, 10},
     0,
     0,
     0,
     0,
     noKoeff,
     {0, 0, 3, 0, 4, 0},
     "i"},
};

// The total depends on the kind. A norm adds up its components, an enlarged norm takes C1 (500 /
// 200 = 2.5), and freight adds every sum (100 / 50 = 2). An enlarged norm with a single component
// takes that component's index, 2.5 rather than 300 / 100 = 3, unless NR_R is also filled.
TEST(CalcTekIndexFormulas, IndicesOfOnePositionFollowTheRules)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // New settings for each row keep one row's setup from leaking into the next.
        CalcTekIndexSettings s;
        c.setup(s);
        C::NormaInput in;
        in.kind = c.kind;
        in.oprPR = c.oprPR;
        in.cur = c.cur;
        in.base = c.base;
        in.NRc = c.NRc;
        in.SPc = c.SPc;
        in.NRb = c.NRb;
        in.SPb = c.SPb;
        // The coefficients are derived from the settings, so this has to follow setup().
        const C::Indexes got = C::ComputeIndexes(in, s, C::Koeffs::From(s));
        // The tolerance of 1e-12 is far below the marker 1e-9, so a marker cannot pass for a plain
        // zero.
        for (size_t i = 0; i < 6; ++i)
            EXPECT_NEAR(double(got.I[i]), double(c.expected[i]), 1e-12) << "IND_" << i + 1;
        EXPECT_EQ(got.Kind, QString::fromLatin1(c.vid));
    }
}

TEST(CalcTekIndexFormulas, TheZeroPriceMarkerAndNoValueAreWrittenApart)
{
    long double index = 0;
    // Current price 0 over base 10 sets the marker, which is written with all nine decimals
    // although two are asked for; rounding to two would make it look like no value.
    C::Ratio(index, 0, 10);
    EXPECT_EQ(TForm1IndexFile::IndexValueToText(index, 2), QStringLiteral("0.000000001"));
    // Cleared so that the marker of the first call cannot show up in the second result.
    index = 0;
    C::Ratio(index, 10, 0);
    EXPECT_EQ(TForm1IndexFile::IndexValueToText(index, 2), QStringLiteral("0.00"));
}

TEST(CalcTekIndexFormulas, AResourceWithoutItsOwnPriceOrANormWithoutCostsIsPassedOver)
{
    struct P {
        const char* name;
        Kind kind;
        C::Prices cur;
        bool passed;
    };
    // A material counts by its own price, the sixth value, so 10 in C5 alone does not save it. A
    // norm with only C1 and C4 filled is passed over, because machinists' wages are no cost of
    // their own here; an amount in PR or NR is enough to keep it.
    const P cases[] = {
        {"material without its own price", Kind::Material, {0, 0, 0, 0, 10, 0}, true},
        {"material with it", Kind::Material, {0, 0, 0, 0, 0, 10}, false},
        {"norm with machinists' wages only", Kind::Norm, {5, 0, 0, 10, 0}, true},
        {"norm with other costs", Kind::Norm, {0, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        {"norm with overheads", Kind::NormT, {0, 0, 0, 0, 0, 0, 1}, false},
    };
    for (const P& p : cases)
        EXPECT_EQ(C::PassedOver(p.kind, p.cur), p.passed) << p.name;
}

TEST(CalcTekIndexFormulas, CodesAreSortedByTheirFirstLetter)
{
    // The letters are Cyrillic, though several look like Latin ones, and retyping them in Latin
    // would change the result. Capitals and small letters are mixed, so the sorting must accept
    // both.
    const std::pair<const char*, Kind> cases[] = {
        {"Е01-01-001", Kind::Norm},   {"у1-1", Kind::NormU},         {"т01-01-001", Kind::NormT},
        {"З1000-0002", Kind::Labour}, {"С101-0001", Kind::Material}, {"п1-1", Kind::Material},
        {"Х010101", Kind::Machine},   {"ц1-1", Kind::Norm},          {"Ф1", Kind::Other},
    };
    for (const auto& [code, kind] : cases)
        EXPECT_EQ(C::KindOfCode(QString::fromUtf8(code)), kind) << code;
}

TEST(CalcTekIndexSettingsTest, CoefficientTextsTakeTheirLeadingNumber)
{
    // A comma works as a decimal point, outer blanks are ignored and reading stops at the first
    // foreign character, so "0.8x" gives 0.8. Text without a leading number gives 0, and a minus
    // sign is kept.
    const std::pair<const char*, long double> cases[] = {
        {"0,85", 0.85L}, {" 1.5 ", 1.5L}, {"0.8x", 0.8L}, {"abc", 0}, {"", 0}, {"-2", -2},
    };
    for (const auto& [text, value] : cases)
        EXPECT_NEAR(double(CalcTekIndexSettings::Koeff(QString::fromUtf8(text))), double(value), 1e-15) << text;
}

TEST(CalcTekIndexSettingsTest, MissingKeysKeepTheDefaultsAndEveryKeyIsWrittenInOrder)
{
    testing_support::TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    // The file does not exist yet, so every value read here is a default.
    const CalcTekIndexSettings d = CalcTekIndexSettings::Read(ini);
    EXPECT_EQ(d.KolRound, 2);
    EXPECT_TRUE(d.UseEdKoeffZP);
    EXPECT_EQ(d.aKoeffNRTek, QStringLiteral("0.85"));
    EXPECT_EQ(d.aKoeffSPTek, QStringLiteral("0.8"));
    EXPECT_EQ(d.aCheckedSbornikEdNorma, QStringLiteral("1111111111"));
    EXPECT_TRUE(d.bNoUseMaterialsCxxx_9xxx);

    CalcTekIndexSettings s;
    // The values set here differ from the defaults checked above where both are checked, so
    // reading them back shows they came from the file.
    s.KolRound = 4;
    s.VidIndex = 3;
    s.aRayon = QStringLiteral("Р1");
    s.bOutNoZeroC1 = true;
    s.aCheckedSbornikEdNorma = QStringLiteral("1010101010");
    s.Write(ini);
    const CalcTekIndexSettings r = CalcTekIndexSettings::Read(ini);
    EXPECT_EQ(r.KolRound, 4);
    EXPECT_EQ(r.VidIndex, 3);
    EXPECT_EQ(r.aRayon, QStringLiteral("Р1"));
    EXPECT_TRUE(r.bOutNoZeroC1);
    EXPECT_EQ(r.aCheckedSbornikEdNorma, QStringLiteral("1010101010"));

    // The raw bytes are read because Read() finds keys by name and would not reveal their order.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    const QList<QByteArray> order = {"KolRound=",      "UseEdKoeffZP=",           "VidIndex=",
                                     "bUseBaseRayon=", "aCheckedSbornikEdNorma=", "bPrintOnlyFirstPositionOglavl="};
    // Each search starts where the previous key was found, so a key written too early is missed
    // and the test fails. The line break before the name keeps it from matching the tail of a
    // longer key.
    qsizetype at = 0;
    for (const QByteArray& key : order) {
        const qsizetype next = text.indexOf("\n" + key, at);
        ASSERT_GE(next, 0) << key.constData();
        at = next;
    }
}

} // namespace
