/*
 * Checks the line itself apart from its pricing: what setting its code derives, which level and
 * which owner answer a question, what kind of resource it is, and whom a change is reported to. A
 * line may hang on an estimate, a norm and a resource calculation, and many tests vary which of
 * these are there, because the answer depends on the nearest one. Values are chosen so that a
 * number tells where it was read. The last tests cover filling the level-1 sets in one go,
 * rounding, copying and the degrees of emptying a line.
 */
#include "pricing/CcResource.h"

#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcResCalc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

TEST(CcResource, SetFillsTheLine)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcResourceIndex index;
    index.SetLowerBound("С", "   101");
    index.SetUpperBound("С", "   101");
    index.SetIndex({1.25L, 0.75L});
    smeta.GetResourceIndexes().Insert(index);
    // Both the insertion and the sorting come before Set, which looks the factors up once the code
    // is known.
    smeta.GetResourceIndexes().Sort();
    CcNorma norma(&smeta);

    CcResource r(&smeta, &norma);
    EXPECT_EQ(r.GetKind(), CcSmetaElement::kResource);
    // The code is given with a small letter while the bounds above use the capital one. The
    // factors are still found, because part 1 is put in upper case for the lookup.
    r.Set("с101-1234", split("с", "101", "", "1234"), "100 м3", "\x11\x12", 2.5L, true, 211);
    EXPECT_EQ(r.GetKod(), "с101-1234");
    EXPECT_EQ(r.GetKodSplit().GetPartText(1), "С") << "part 1 upper case";
    EXPECT_EQ(r.GetKodSplit().GetPartText(2), "   101");
    EXPECT_EQ(r.GetNumber(), 101);
    // The letters are bytes of the Cyrillic code page: 0xF1 is the small с of the code as given,
    // 0xD1 its capital.
    EXPECT_EQ(r.GetFirstLetter(), 0xF1);
    EXPECT_EQ(r.GetFirstLetterUpper(), 0xD1);
    EXPECT_TRUE(r.HasLowerCaseLetter());
    EXPECT_EQ(r.GetEdIzm(), "100 м3");
    // The factor is the number in front of the unit, 100 for "100 м3".
    EXPECT_EQ(r.GetUnitFactor(), 100.0L);
    EXPECT_EQ(r.GetEdIzmKod(), "\x11\x12");
    EXPECT_EQ(r.GetValue(-2), 2.5L);
    EXPECT_TRUE(r.GetKodAsStored());
    EXPECT_EQ(r.GetExcludeMark(), 211);
    // A mark other than 0 takes the line out.
    EXPECT_FALSE(r.IsIncluded());
    EXPECT_EQ(r.GetPriceType(), kTypeM);
    EXPECT_EQ(r.GetIndex1(), 1.25L);
    EXPECT_EQ(r.GetIndex2(), 0.75L);

    // No index for the code: both factors 1; a unit without a number: 0.
    r.Set("Х91-0001", split("Х", "91", "", "1"), "маш.-ч", "", 1, false, 0);
    // The same line is set a second time, so this also proves that the factors 1.25 and 0.75 of
    // the previous code do not linger.
    EXPECT_EQ(r.GetIndex1(), 1.0L);
    EXPECT_EQ(r.GetIndex2(), 1.0L);
    EXPECT_EQ(r.GetUnitFactor(), 0.0L);
    EXPECT_EQ(r.GetPriceType(), kTypeI);
    EXPECT_FALSE(r.HasLowerCaseLetter());

    // A line of a resource calculation takes the calculation's intervals and keeps its factors.
    CcResCalc calc;
    CcResourcePriceTypes labourOnly;
    // The interval is wide enough to contain С101-1234 and gives it a type other than the
    // estimate's, so the type tells whose intervals were used.
    labourOnly.Insert(interval("С", "      ", "", "С", "999999", "яяяяя", kTypeG));
    calc.SetResourcePriceTypes(labourOnly);
    CcResource inCalc(&smeta, nullptr);
    // The first Set runs while the line still belongs to the estimate and picks up 1.25. The
    // second one, after SetResCalc, renews the type and must not touch the factors.
    inCalc.Set("С101-1234", split("С", "101", "", "1234"), "т", "", 1, false, 0);
    inCalc.SetResCalc(&calc);
    // Set again because the price type is determined here, not when the calculation is attached.
    inCalc.Set("С101-1234", split("С", "101", "", "1234"), "т", "", 1, false, 0);
    EXPECT_EQ(inCalc.GetPriceType(), kTypeG);
    EXPECT_EQ(inCalc.GetIndex1(), 1.25L) << "left as they were";

    // Without an estimate nothing is looked up.
    CcResource alone;
    alone.Set("С101-1234", split("С", "101"), "", "", 1, false, 0);
    EXPECT_EQ(alone.GetPriceType(), 0);
}

// Part 1 of the split code in upper case whatever its letters; the price
// type is looked up by the part so changed.
TEST(CcResource, SetTakesPartOneInUpperCase)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // α is not in the code page: its bytes are '?'.
    const struct {
        // The letter ё lies outside the run of the other small letters in the code page, so a
        // fixed distance between small and capital letters would miss it. Digits, signs, Latin
        // letters and an empty part must pass as well. The types are 0 where part 1 matches no
        // interval, although the other parts are the same in all cases.
        const char16_t* part;
        const char16_t* expected;
        unsigned char type;
    } cases[] = {
        {u"с", u"С", kTypeM}, {u"С", u"С", kTypeM}, {u"х", u"Х", kTypeI}, {u"Х", u"Х", kTypeI},
        {u"ё", u"Ё", 0},      {u"Ё", u"Ё", 0},      {u"xZ", u"XZ", 0},    {u"A1-?", u"A1-?", 0},
        {u"яЯ", u"ЯЯ", 0},    {u"", u"", 0},        {u"α", u"Α", 0},
    };
    for (const auto& c : cases) {
        const Str::CStr part = QString::fromUtf16(c.part);
        const Str::CStr expected = QString::fromUtf16(c.expected);
        CcResource r(&smeta, &norma);
        // Begins as a valid code and has part 1 replaced, so that the case's letters are the sole
        // difference.
        CcKodSplit code = split("С", "101", "", "1");
        code.SetPart(1, part);
        r.Set(part + "101-0001", code, "", "", 1, false, 0);
        // The part is read in two ways, as Unicode text and as code-page bytes, and both must show
        // the upper case.
        EXPECT_EQ(r.GetKodSplit().GetPartText(1), expected) << part.toStdString();
        EXPECT_EQ(r.GetKodSplit().Text(1), expected.toAnsi()) << part.toStdString();
        EXPECT_EQ(r.GetPriceType(), c.type) << part.toStdString();
    }
}

// Level 0: own level; with a calculation its level (0 there throws), without
// one the norm's own level, then the estimate's.
TEST(CcResource, PricesByLevel)
{
    const struct {
        unsigned char own;
        std::optional<unsigned char> calcLevel;  // none: a line of a norm
        std::optional<unsigned char> normLevel;  // none: no norm
        std::optional<unsigned char> smetaLevel; // none: no estimate
        int expected;                            // 0: throws
        // Totals are resolved differently from the other sets: own level, norm, estimate, with the
        // calculation skipped. In the second case the calculation's level 2 decides for source
        // prices, while the totals come from the norm's level 1. In the last case the calculation
        // is the sole owner, so source prices are found and totals throw.
        int total;                               // GetTotalPrices(0)
    } cases[] = {
        {0, 0, 1, 1, 0, 1},
        {0, 2, 1, 1, 2, 1},
        {1, 2, 2, 2, 1, 1},
        {0, std::nullopt, 2, 1, 2, 2},
        {0, std::nullopt, 0, 2, 2, 2},
        {0, std::nullopt, std::nullopt, 1, 1, 1},
        {0, std::nullopt, 0, std::nullopt, 0, 0},
        {0, 1, std::nullopt, std::nullopt, 1, 0},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        if (c.smetaLevel)
            smeta.SetPriceLevel(*c.smetaLevel);
        // A missing estimate is passed as null to both the norm and the line, so neither can find
        // a level through the other.
        CcSmeta* owner = c.smetaLevel ? &smeta : nullptr;
        CcNorma norma(owner);
        if (c.normLevel)
            norma.SetOwnPriceLevel(*c.normLevel);
        CcResCalc calc;
        CcResource r(owner, c.normLevel ? &norma : nullptr);
        // The tens digit names the set and the units digit the level: 42 is the total prices of
        // level 2, 51 the calculation prices of level 1. A wrong set and a wrong level are
        // therefore both visible.
        for (const unsigned char level : {1, 2}) {
            r.EditSourcePrices(level).SetValue(1, level);
            r.EditUnitPrices(level).SetValue(1, 10 + level);
            r.EditQuantityPrices(level).SetValue(1, 20 + level);
            r.EditLevelValues(level).SetValue(1, 30 + level);
            r.EditTotalPrices(level).SetValue(1, 40 + level);
            r.EditCalcPrices(level).SetValue(1, 50 + level);
        }
        // Attached after the sets are filled. They were filled by explicit level, so the
        // calculation does not influence which ones were written.
        if (c.calcLevel) {
            calc.SetPriceLevel(*c.calcLevel);
            r.SetResCalc(&calc);
        }
        r.SetOwnPriceLevel(c.own);
        const std::string what = "own " + std::to_string(c.own) + " calc " +
                                 (c.calcLevel ? std::to_string(*c.calcLevel) : "-") + " norm " +
                                 (c.normLevel ? std::to_string(*c.normLevel) : "-");
        // Here the calculation is at level 0, or norm and estimate give none. Reading and editing
        // must throw alike instead of falling back to some level.
        if (c.expected == 0) {
            EXPECT_THROW(r.GetSourcePrices(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
            EXPECT_THROW(r.GetUnitPrices(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
            EXPECT_THROW(r.EditQuantityPrices(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
            EXPECT_THROW(r.GetLevelValues(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
            EXPECT_THROW(r.GetCalcPrices(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
        } else {
            EXPECT_EQ(r.GetSourcePrices(0).GetValue(1), c.expected) << what;
            EXPECT_EQ(r.GetUnitPrices(0).GetValue(1), 10 + c.expected) << what;
            EXPECT_EQ(r.EditQuantityPrices(0).GetValue(1), 20 + c.expected) << what;
            EXPECT_EQ(r.GetLevelValues(0).GetValue(1), 30 + c.expected) << what;
            EXPECT_EQ(r.GetCalcPrices(0).GetValue(1), 50 + c.expected) << what;
        }
        if (c.total == 0)
            EXPECT_THROW(r.GetTotalPrices(0), CcExc_SmetaElementCalcWrongPriceLevel) << what;
        else
            EXPECT_EQ(r.GetTotalPrices(0).GetValue(1), 40 + c.total) << what;
        // Level 3 does not exist, and no owner can make it valid, so it throws in all cases.
        EXPECT_THROW(r.GetSourcePrices(3), CcExc_SmetaElementCalcWrongPriceLevel) << what;
        EXPECT_THROW(r.GetTotalPrices(3), CcExc_SmetaElementCalcWrongPriceLevel) << what;
    }
}

TEST(CcResource, ResolvePriceLevel)
{
    CcSmeta smeta;
    smeta.SetPriceLevel(1);
    CcResource r(&smeta, nullptr);
    r.SetOwnPriceLevel(2);
    // Differs from reading a set at level 0, where the line's own level goes first. Here the own
    // level 2 is passed over, and just the estimate or the calculation is asked.
    EXPECT_EQ(r.ResolvePriceLevel(0), 1) << "the estimate's, not the own level";
    EXPECT_EQ(r.ResolvePriceLevel(2), 2);
    // Its level is not set here, so the 2 expected below is the level a new calculation starts
    // with.
    CcResCalc calc;
    r.SetResCalc(&calc);
    EXPECT_EQ(r.ResolvePriceLevel(0), 2) << "the calculation's";
}

// The kind tests of one line by base kind, parameters, price type and code.
TEST(CcResource, KindPredicates)
{
    // Neighbouring rows differ in one condition. З1000-0030 counts as machinists when baseTL is
    // set or the base is 'M', and otherwise as no labour at all. Х40 counts wages with x40, labour
    // with x40InEffect and both in base 'M'. Labour rounds with 1003, the rest with 1004, and
    // machinists are shown as "2" whatever their code. Machines of a two-digit collection are
    // shown without the hyphen.
    const struct {
        const char* kod;
        CcKodSplit code;
        const char* unit;
        char base;
        bool x40, x40InEffect, baseTL;
        // One letter for each test, in the order of got[] below. Keep the two in step when a test
        // is added.
        const char* expected; // workers, machinists, machine, material, wages, labour, money: T/F
        const char* shown;
        short roundCode;
    } cases[] = {
        {"З1-0010", split("З", "1", "", "10"), "чел.-ч", 'G', false, false, false, "TFFFFFF", "1-0010", 1003},
        {"З1000-0001", split("З", "1000", "", "1"), "чел.-ч", 'G', false, false, false, "FTFFFFF", "2", 1003},
        {"З1000-0030", split("З", "1000", "", "30"), "чел.-ч", 'G', false, false, false, "FFFFFFF", "1000-0030", 1004},
        {"З1000-0030", split("З", "1000", "", "30"), "чел.-ч", 'G', false, false, true, "FTFFFFF", "2", 1003},
        {"З1000-0030", split("З", "1000", "", "30"), "чел.-ч", 'M', false, false, false, "FTFFFFF", "2", 1003},
        {"Х91-0001", split("Х", "91", "", "1"), "маш.-ч", 'G', false, false, false, "FFTFTTF", "910001", 1004},
        {"Х40-0001", split("Х", "40", "", "1"), "маш.-ч", 'G', false, false, false, "FFTFFFF", "400001", 1004},
        {"Х40-0001", split("Х", "40", "", "1"), "маш.-ч", 'G', true, false, false, "FFTFTFF", "400001", 1004},
        {"Х40-0001", split("Х", "40", "", "1"), "маш.-ч", 'G', false, true, false, "FFTFFTF", "400001", 1004},
        {"Х40-0001", split("Х", "40", "", "1"), "маш.-ч", 'M', false, false, false, "FFTFTTF", "400001", 1004},
        {"Х1-0001", split("Х", "1", "", "1"), "маш.-ч", 'G', false, false, false, "FFTFTTF", "1-0001", 1004},
        {"С101-0001", split("С", "101", "", "1"), "т", 'G', false, false, false, "FFFTFFF", "101-0001", 1004},
        {"С101-0002", split("С", "101", "", "2"), " руб. ", 'G', false, false, false, "FFFTFFT", "101-0002", 1004},
        {"С900-0002", split("С", "900", "", "2"), "руб.", 'M', false, false, false, "FFFTFFF", "900-0002", 1004},
        {" Х90-0001 ", split("Х", "90", "", "1"), "маш.-ч", 'M', false, false, false, "FFTFTTT", "900001", 1004},
        {"с900-0001", split("С", "900", "", "1"), "шт", 'G', false, false, false, "FFFTFFT", "900-0001", 1004},
        {"с900-0001", split("С", "900", "", "1"), "руб.", '1', false, false, false, "FFFTFFF", "900-0001", 1004},
        {"А1", split("А", "1"), "чел.-ч", '4', false, false, false, "TFFFFFF", "1", 1003},
        {"а3", split("А", "3"), "чел.-ч", '4', false, false, false, "FTFFFFF", "2", 1003},
        {"А712", split("А", "712"), "руб.", '4', false, false, false, "FFFFFFT", "712", 1004},
        {"Т1-0001", split("Т", "1", "", "1"), "т", 'G', false, false, false, "FFFFFFF", "1-0001", 1004},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        // Gives the estimate its default price types, without which the kind tests throw.
        prepareSmeta(smeta, c.base, c.x40, c.x40InEffect, c.baseTL);
        CcResource r(&smeta, nullptr);
        r.Set(c.kod, c.code, c.unit, "", 1, false, 0);
        const bool got[] = {r.IsWorkersLabour(), r.IsMachinistsLabour(),    r.IsDefPriceType3(),
                            r.IsDefPriceType4(), r.CountsMachinistsWages(), r.CountsMachinistsLabour(),
                            r.IsMoneyResource()};
        // Joined into one text, so that a failure shows the whole row and not a single flag.
        std::string text;
        for (const bool b : got)
            text += b ? 'T' : 'F';
        const std::string what = std::string(c.kod) + " in " + c.base;
        EXPECT_EQ(text, c.expected) << what;
        // The owners read once answer alike; those of another line (another
        // estimate, of base "4") are not taken for the line's own.
        CcSmeta other;
        prepareSmeta(other, '4');
        // Owners read from this line must not be used for r. In base '4' the same codes are judged
        // differently, so mistaking one for the other would change the answers.
        const CcResource stranger(&other, nullptr);
        for (const CcLineOwners& owners : {CcLineOwners(r), CcLineOwners(stranger)}) {
            const bool byOwners[] = {r.IsWorkersLabour(owners), r.IsMachinistsLabour(owners),
                                     r.CountsMachinistsWages(owners), r.CountsMachinistsLabour(owners)};
            // The four tests that take owners are 0, 1, 4 and 5 in got[]. The others have no such
            // form.
            EXPECT_EQ(byOwners[0], got[0]) << what;
            EXPECT_EQ(byOwners[1], got[1]) << what;
            EXPECT_EQ(byOwners[2], got[4]) << what;
            EXPECT_EQ(byOwners[3], got[5]) << what;
        }
        // Labour means workers or machinists, so a З1000-0030 that is neither is not labour
        // either.
        EXPECT_EQ(r.IsLabour(), got[0] || got[1]) << what;
        EXPECT_EQ(r.GetShowKod(), QString::fromUtf8(c.shown)) << what;
        EXPECT_EQ(r.GetRoundCode(false), c.roundCode) << what;
        // With true the kind of the line no longer matters: it is 1014 in all rows.
        EXPECT_EQ(r.GetRoundCode(true), 1014) << what;
    }
}

TEST(CcResource, KindTestsNeedTheDefaultTypes)
{
    CcSmeta smeta;
    // The base is set but the default price types are not, so it is their absence alone that makes
    // the test throw.
    smeta.SetNBCalcOptions('G', false, false, false);
    CcResource r(&smeta, nullptr);
    r.Set("С101-0001", split("С", "101", "", "1"), "т", "", 1, false, 0);
    EXPECT_THROW(r.IsDefPriceType4(), CcExc_DefPriceTypes);
    // A line without an estimate has nowhere to get the types from and throws the same exception.
    EXPECT_THROW(CcResource().IsWorkersLabour(), CcExc_DefPriceTypes);
    r.Set("С101-0001", split("С", "101", "", "1"), "т", "", 1, true, 0);
    // Showing a code normally depends on its kind. With the stored form requested, no kind test is
    // needed, so there is no throw although the types are still absent.
    EXPECT_EQ(r.GetShowKod(), "С101-0001") << "a closed code is shown as stored";
}

TEST(CcResource, CountedInRequirement)
{
    // Either a letter or the mark is enough to be counted. The groups depend on the letter alone:
    // г and ж form group 1, з and к group 2, while П, Р and л are counted without a group. Marking
    // an А line makes it count but puts it in no group.
    const struct {
        char16_t letter; // 0: none
        bool marked;
        bool counted, group1, group2;
    } cases[] = {
        {u'П', false, true, false, false}, {u'Р', false, true, false, false},  {u'г', false, true, true, false},
        {u'ж', false, true, true, false},  {u'з', false, true, false, true},   {u'к', false, true, false, true},
        {u'л', false, true, false, false}, {u'А', false, false, false, false}, {u'А', true, true, false, false},
        {0, false, false, false, false},   {0, true, true, false, false},
    };
    for (const auto& c : cases) {
        CcResource r;
        // The line keeps the letter as a code-page byte in a signed char, so Cyrillic letters are
        // negative numbers. For 0 the setter is not called, which tests a line that never had a
        // letter.
        if (c.letter)
            r.SetOprLetter(static_cast<signed char>(Str::CStr(QChar(c.letter)).toAnsi().at(0)));
        r.SetCountedInPotreb(c.marked);
        const std::string what = QString(QChar(c.letter)).toStdString() + (c.marked ? " marked" : "");
        EXPECT_EQ(r.IsCountedInPotreb(), c.counted) << what;
        EXPECT_EQ(r.IsPotrebGroup1(), c.group1) << what;
        EXPECT_EQ(r.IsPotrebGroup2(), c.group2) << what;
    }
    CcResource none;
    // -1 is the byte 0xFF, which would be я in the code page, but here it stands for none.
    none.SetOprLetter(-1);
    EXPECT_FALSE(none.IsCountedInPotreb()) << "-1 is no letter";
}

TEST(CcResource, ChangesGoToTheNormOrNowhere)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    CcResource r(&smeta, &norma);
    // Both flags are raised first, so that a flag found lowered afterwards can have been lowered
    // by the change alone.
    smeta.SetCalculated(true);
    norma.SetCalcFlag(true);
    // The norm passes the news on, so the estimate becomes uncalculated as well.
    r.SetValue(2);
    EXPECT_FALSE(norma.IsCalculated());
    EXPECT_FALSE(smeta.IsCalculated());

    CcResCalc calc;
    r.SetResCalc(&calc);
    // The first change lowered both flags, so they are raised again before the second.
    smeta.SetCalculated(true);
    norma.SetCalcFlag(true);
    r.EditSourcePrices(1).SetValue(1, 5);
    EXPECT_FALSE(r.IsCalculated());
    EXPECT_TRUE(norma.IsCalculated()) << "a line of a calculation tells the calculation only";
    EXPECT_TRUE(smeta.IsCalculated());

    // This line knows its estimate, but without a norm in between the news does not get there.
    CcResource alone(&smeta, nullptr);
    alone.SetValue(1);
    EXPECT_TRUE(smeta.IsCalculated()) << "a line without a norm tells nobody";
}

// The three level-1 sets assigned at once (or the source prices alone) equal
// each emptied and set entry by entry, from sets that held other keys, more
// than fit inline, or none; level 2 is not touched, and the norm hears of the
// change, unless the assignment is untold.
TEST(CcResource, AssignLevel1SetsEqualsEmptyingAndSettingEach)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // 10 is also a key that the level values hold beforehand (2 x 5), so replacing an existing
    // entry is covered together with adding new ones.
    const int keys[] = {1, 2, 10, 503};
    // The 0 is deliberate: it must be stored as an entry and not dropped, which the count below
    // confirms.
    const long double values[] = {12.5L, 0, 3.25L, 1.1L};
    const struct Case {
        const char* what;
        int held; // entries 1..held in each set before
        int count;
    } cases[] = {{"empty sets", 0, 3}, {"other keys", 5, 3}, {"sets past the inline room", 12, 4}, {"emptied", 12, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CcResource assigned(&smeta, &norma);
        assigned.EditSourcePrices(2).SetValue(7, 9);
        // Multiples of 3, 5 and 7 keep the old contents of the three sets apart, so leftovers can
        // be traced to their set.
        for (int k = 1; k <= c.held; ++k) {
            assigned.EditSourcePrices(1).SetValue(k * 3, k);
            assigned.EditLevelValues(1).SetValue(k * 5, k);
            assigned.EditCommonPrices().SetValue(k * 7, k);
        }
        // Copied while the old contents are still there, so that all three lines start from the
        // same state.
        CcResource expected = assigned;
        CcResource untold = assigned;
        // Goes through the common base of prices and values, so one loop does the slow way for the
        // three sets.
        for (CcValueSet* set : {static_cast<CcValueSet*>(&expected.EditSourcePrices(1)),
                                static_cast<CcValueSet*>(&expected.EditLevelValues(1)),
                                static_cast<CcValueSet*>(&expected.EditCommonPrices())}) {
            set->Clear();
            for (int i = 0; i < c.count; ++i)
                set->SetValue(keys[i], values[i]);
        }
        const auto expectSets = [&](const CcResource& line) {
            EXPECT_EQ(line.GetSourcePrices(1), expected.GetSourcePrices(1));
            EXPECT_EQ(line.GetLevelValues(1), expected.GetLevelValues(1));
            EXPECT_EQ(line.GetCommonPrices(), expected.GetCommonPrices());
            EXPECT_EQ(line.GetSourcePrices(2), expected.GetSourcePrices(2));
        };
        // Raised after the edits above, since editing lowers the flags.
        assigned.SetCalcFlag(true);
        norma.SetCalcFlag(true);
        assigned.AssignLevel1Sets({keys, values, c.count}, {keys, values, c.count}, {keys, values, c.count});
        expectSets(assigned);
        // Also rules out old entries left behind, above all in the last case, where 12 entries
        // give way to none.
        EXPECT_EQ(assigned.GetSourcePrices(1).Count(), c.count);
        EXPECT_FALSE(assigned.IsCalculated());
        EXPECT_FALSE(norma.IsCalculated());

        // Untold: the same sets, the line marked, the norm left to its caller.
        untold.SetCalcFlag(true);
        norma.SetCalcFlag(true);
        untold.AssignLevel1SetsUntold({keys, values, c.count}, {keys, values, c.count}, {keys, values, c.count});
        expectSets(untold);
        EXPECT_FALSE(untold.IsCalculated());
        // The line marks itself but leaves the norm calculated, so whoever uses the untold form
        // has to tell the norm.
        EXPECT_TRUE(norma.IsCalculated());

        // The source prices alone: the other sets keep what they held.
        CcResource sourceOnly = expected;
        // An extra source price that has to disappear and, next, an extra level value that has to
        // stay.
        sourceOnly.EditSourcePrices(1).SetValue(99, 1);
        sourceOnly.EditLevelValues(1).SetValue(98, 2);
        // Taken by value before the assignment, because a reference would change along with the
        // set.
        const CcValues levelValues = sourceOnly.GetLevelValues(1);
        const CcPrices commonPrices = sourceOnly.GetCommonPrices();
        sourceOnly.SetCalcFlag(true);
        norma.SetCalcFlag(true);
        sourceOnly.AssignSourcePrices1({keys, values, c.count});
        EXPECT_EQ(sourceOnly.GetSourcePrices(1), expected.GetSourcePrices(1));
        EXPECT_EQ(sourceOnly.GetSourcePrices(2), expected.GetSourcePrices(2));
        EXPECT_EQ(sourceOnly.GetLevelValues(1), levelValues);
        EXPECT_EQ(sourceOnly.GetCommonPrices(), commonPrices);
        EXPECT_FALSE(sourceOnly.IsCalculated());
        EXPECT_FALSE(norma.IsCalculated());
    }
}

// Each set takes its own entries, as a region's refill gives them: prices,
// values and stored prices of different keys and lengths, one of them none.
TEST(CcResource, AssignLevel1SetsPutsEachSetsEntriesIntoItsOwnSet)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // Source and stored prices share these keys and differ in their values, while the level values
    // have keys of their own. Entries put into the wrong set are therefore noticed.
    const int priceKeys[] = {1, 2, 10};
    // The second price is a negative zero, which compares equal to zero and so needs the separate
    // sign test below.
    const long double prices[] = {12.5L, -0.0L, 3.25L};
    const int valueKeys[] = {503, 513, 523, 533};
    const long double values[] = {1.1L, 1.2L, 1.3L, 1.4L};
    const long double stored[] = {7.5L, 8.25L, 0.125L};
    const struct Case {
        const char* what;
        int prices, values, stored;
    } cases[] = {
        {"all three", 3, 4, 3}, {"no values", 3, 0, 3}, {"no stored prices", 3, 4, 0}, {"prices alone", 3, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CcResource line(&smeta, &norma);
        // Old entries in all three sets, so that a count of 0 has something to empty.
        for (int k = 1; k <= 6; ++k) {
            line.EditSourcePrices(1).SetValue(k * 3, k);
            line.EditLevelValues(1).SetValue(k * 5, k);
            line.EditCommonPrices().SetValue(k * 7, k);
        }
        CcResource untold = line;
        // Built by plain SetValue calls on new sets, independently of the assignment being tested.
        CcPrices expectedPrices;
        CcValues expectedValues;
        CcPrices expectedStored;
        for (int i = 0; i < c.prices; ++i)
            expectedPrices.SetValue(priceKeys[i], prices[i]);
        for (int i = 0; i < c.values; ++i)
            expectedValues.SetValue(valueKeys[i], values[i]);
        for (int i = 0; i < c.stored; ++i)
            expectedStored.SetValue(priceKeys[i], stored[i]);
        // Keys and values are passed as pointers with a count, so the arrays must live until the
        // calls below are done.
        const CcResource::SetEntries source{priceKeys, prices, c.prices};
        const CcResource::SetEntries levelValues{valueKeys, values, c.values};
        const CcResource::SetEntries common{priceKeys, stored, c.stored};
        line.AssignLevel1Sets(source, levelValues, common);
        untold.AssignLevel1SetsUntold(source, levelValues, common);
        for (const CcResource* l : {&line, &untold}) {
            EXPECT_EQ(l->GetSourcePrices(1), expectedPrices);
            EXPECT_EQ(l->GetLevelValues(1), expectedValues);
            EXPECT_EQ(l->GetCommonPrices(), expectedStored);
            // The set comparison cannot tell -0.0 from 0.0. The sign bit can.
            EXPECT_TRUE(std::signbit(l->GetSourcePrices(1).GetValue(2))) << "the bits as given";
        }
    }
}

TEST(CcResource, RoundsThroughItsOwner)
{
    CcSmeta smeta;
    CcRoundSets sets;
    // Different numbers of decimals in the sets, so the rounded result tells which set was used:
    // 1.2 from set 1, 1.23 from set 2.
    sets.GetSet(1).SetValue(1004, 1);
    sets.GetSet(2).SetValue(1004, 2);
    // With 0 here rounding takes place at once and does not wait to be forced.
    sets.GetSet(100).SetValue(1009, 0);
    smeta.SetRoundSets(sets);
    CcResource r(&smeta, nullptr);
    EXPECT_EQ(decimal(r.Round(1.23456L, 1004, 0)), decimal(1.2L)) << "the estimate's level 1";
    // The own level selects set 2 from now on, and it still does after the calculation is
    // attached.
    r.SetOwnPriceLevel(2);
    EXPECT_EQ(decimal(r.Round(1.23456L, 1004, 0)), decimal(1.23L));
    CcResCalc calc;
    // A copy, so the estimate keeps two decimals in set 2 while the calculation has three. 1.23456
    // then becomes 1.235.
    CcRoundSets three = sets;
    three.GetSet(2).SetValue(1004, 3);
    calc.SetRoundSets(three);
    r.SetResCalc(&calc);
    EXPECT_EQ(decimal(r.Round(1.23456L, 1004, 0)), decimal(1.235L)) << "the calculation's sets";
    EXPECT_EQ(r.RoundToText(1.23456L, 1004, 2), "1.235");
    // Without an estimate or a calculation there are no rounding sets, and the line throws instead
    // of returning the number unrounded.
    EXPECT_THROW(CcResource().Round(1, 1004, 1), CcExc_RoundSetOutOfRange);
}

TEST(CcResource, CopiesKeepTheirOwners)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    CcResCalc calc;
    CcResource r(&smeta, &norma);
    r.Set("Х91-0001", split("Х", "91", "", "1"), "маш.-ч", "", 1, false, 0);
    r.EditTotalPrices(1).SetValue(1, 7);
    r.EditCalcPrices(2).SetValue(1, 8);
    r.GetDelta1().SetValue(4, 0.5L);
    // A code-page byte as a signed char: 0xCF, the letter П, is 207 - 256 = -49.
    r.SetOprLetter(-49);
    r.SetCountedInPotreb(true);
    r.SetResCalc(&calc);

    // The copy points to the same owners, so it reads levels and rounding from them just as the
    // original does. The owners must therefore outlive copies too.
    const CcResource copy(r);
    EXPECT_EQ(copy.GetNorma(), &norma);
    EXPECT_EQ(copy.GetResCalc(), &calc);
    EXPECT_EQ(copy.GetSmeta(), &smeta);
    EXPECT_EQ(copy.GetTotalPrices(1).GetValue(1), 7.0L);
    EXPECT_EQ(copy.GetCalcPrices(2).GetValue(1), 8.0L);
    EXPECT_EQ(copy.GetDelta1().GetValue(4), 0.5L);
    EXPECT_EQ(copy.GetOprLetter(), -49);
    EXPECT_TRUE(copy.IsCountedInPotreb());
    EXPECT_EQ(copy.GetPriceType(), kTypeI);

    CcResource& self = r;
    // Assigning a line to itself must not empty it before it is read.
    r = self;
    EXPECT_EQ(r.GetKod(), "Х91-0001");
    EXPECT_EQ(r.GetNorma(), &norma);

    // The three ways of emptying go further step by step: ClearPriceSets takes the prices, Reset
    // also the price type and the Delta sets, and Clear the owners as well.
    r.ClearPriceSets();
    EXPECT_EQ(r.GetTotalPrices(1).Count() + r.GetCalcPrices(2).Count(), 0);
    EXPECT_EQ(r.GetDelta1().Count(), 1) << "the Delta sets are no price sets";
    r.Reset();
    EXPECT_EQ(r.GetPriceType(), 0);
    EXPECT_EQ(r.GetDelta1().Count(), 0);
    EXPECT_EQ(r.GetNorma(), &norma) << "Reset keeps the owners";
    r.Clear();
    EXPECT_EQ(r.GetNorma(), nullptr);
    EXPECT_EQ(r.GetResCalc(), nullptr);
    EXPECT_EQ(r.GetSmeta(), nullptr);
    // After Clear the element is not even a resource any more, unlike a line made with owners,
    // which starts as kResource.
    EXPECT_EQ(r.GetKind(), CcSmetaElement::kPlain);
}

TEST(CcResource, UpperFirstLetter)
{
    CcResource r;
    r.Set("с101-0001", split("с", "101"), "", "", 1, false, 0);
    // Set puts part 1 of the split code in upper case but leaves the code text as given, so the
    // text needs this call of its own.
    r.UpperFirstLetter();
    EXPECT_EQ(r.GetKod(), "С101-0001");
    CcResource empty;
    // An empty code has no first letter to change and must stay empty.
    empty.UpperFirstLetter();
    EXPECT_EQ(empty.GetKod(), "");
}

} // namespace
