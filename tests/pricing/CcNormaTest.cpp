/*
 * Checks a norm's resource lines, prices, accrual marks and calculated flags, from a new object
 * through filling, copying, assigning, resetting and clearing. A line added to a norm goes into
 * two lists, mResources and mResourcesCalc, as separate objects that name the norm and its
 * estimate as owners. A change in a line travels the other way, to the norm and on to the
 * estimate, and clears their calculated flags. The copy tests compare against a second FilledNorma
 * built from scratch, so the source may be gone or changed by then. An estimate is declared before
 * the norms that point to it, so that it outlives them.
 */
#include "pricing/CcNorma.h"

#include "core/CcExc.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include <memory>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// The base value and the text are both derived from the one number, so 1.25 is held as value, base
// value and text alike. The kind character comes back later as the sign of a recorded mark, for
// example '%' or 'K'.
CcNachislenie normaAccrual(long double value, char kind, const char* name)
{
    CcNachislenie a;
    a.SetValue(value);
    a.SetBaseValue(value);
    a.SetValueText(Str::FloatToStr(value));
    a.SetKind(kind);
    a.SetName(name);
    return a;
}

// Keys are written in the order given, and an empty list yields an empty set, which the price
// table below uses for a line expected to end with no source prices.
CcPrices priceSet(std::initializer_list<std::pair<int, long double>> values)
{
    CcPrices set;
    for (const auto& [key, value] : values)
        set.SetValue(key, value);
    return set;
}

TEST(CcNorma, ANewNorm)
{
    CcSmeta smeta;
    const CcNorma norma(&smeta);
    EXPECT_EQ(norma.GetKind(), CcSmetaElement::kNorma);
    EXPECT_EQ(norma.GetTrudA1Index(), -1);
    EXPECT_EQ(norma.GetTrudA3Index(), -1);
    // 255 stands until SetAccrualBases is called, and Reset brings it back.
    EXPECT_EQ(norma.GetNaklBase(), 255);
    EXPECT_EQ(norma.GetPribBase(), 255);
    EXPECT_EQ(norma.GetLevelCount(), 0);
    EXPECT_EQ(norma.GetNumInSmeta(), 0);
    EXPECT_EQ(norma.GetIndexNCS(), 1.0L);
    EXPECT_EQ(norma.GetIndexNCS0003(), 1.0L);
    EXPECT_EQ(norma.GetNaklKoef(), 0.0L);
    EXPECT_FALSE(norma.IsNCS());
    EXPECT_FALSE(norma.GetBaseTypeNorma().IsSet());
    const CcNormaParams& p = norma.GetParams();
    // The five parameters exist before anyone sets them, and they differ in type: 0 is text, 1, 2
    // and 4 are flags, 3 is a number. The count is asserted first because the reads below rely on
    // those entries.
    ASSERT_EQ(p.Count(), 5);
    EXPECT_EQ(p.GetText(cNorma::ENormaParamsNP(0)), "");
    EXPECT_EQ(p.GetFlag(cNorma::ENormaParamsNP(1)), 0);
    EXPECT_EQ(p.GetFlag(cNorma::ENormaParamsNP(2)), 0);
    EXPECT_EQ(p.GetNumber(cNorma::ENormaParamsNP(3)), 0.0L);
    EXPECT_EQ(p.GetFlag(cNorma::ENormaParamsNP(4)), 0);
    EXPECT_EQ(norma.GetPricesByLevel(1).Count(), 0);
    // Counts cannot be negative, so a sum of zero proves both lists empty.
    EXPECT_EQ(norma.GetResources().Count() + norma.GetResourcesCalc().Count(), 0);
    EXPECT_EQ(norma.GetShowKod(), "ГЭСН ") << "parameter 0 is empty";
}

TEST(CcNorma, PricesByLevel)
{
    CcSmeta smeta;
    smeta.SetPriceLevel(2);
    CcNorma norma(&smeta);
    norma.GetPricesByLevel(1).SetValue(1, 1);
    norma.GetPricesByLevel(2).SetValue(1, 2);
    // Level 0 means "whichever level applies". Both levels hold key 1 with different values, so
    // the value read tells which level was picked: 2 from the estimate here, then 1 once the norm
    // has a level of its own, which takes precedence.
    EXPECT_EQ(norma.GetPricesByLevel(0).GetValue(1), 2.0L) << "the estimate's level";
    norma.SetOwnPriceLevel(1);
    EXPECT_EQ(norma.GetPricesByLevel(0).GetValue(1), 1.0L) << "the working level";
    EXPECT_THROW(norma.GetPricesByLevel(3), CcExc_SmetaElementCalcWrongPriceLevel);
    // A norm without an estimate and without a level of its own has nothing to turn level 0 into,
    // so it throws the same exception as the unknown level 3.
    EXPECT_THROW(CcNorma().GetPricesByLevel(0), CcExc_SmetaElementCalcWrongPriceLevel);
}

TEST(CcNorma, SetFillsTheNorm)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // The flag is raised before Set so that the false read afterwards can only come from Set
    // telling the estimate.
    smeta.SetCalculated(true);
    // The small first letter, the spaces and the line break are deliberate input: the code is
    // stored as given, its split part 1 is read back as a capital, and the name loses its outer
    // white space. The unit "100 м3" yields the factor 100.
    norma.Set("е01-01-001-01", split("е", "1", "1001", "1"), "100 м3", 1, "  Разработка грунта\r\n", false);
    EXPECT_FALSE(smeta.IsCalculated());
    EXPECT_EQ(norma.GetKod(), "е01-01-001-01");
    EXPECT_EQ(norma.GetKodSplit().GetPartText(1), "Е");
    EXPECT_EQ(norma.GetNaim(), "Разработка грунта");
    EXPECT_EQ(norma.GetUnitFactor(), 100.0L);
    EXPECT_EQ(norma.GetValue(-2), 1.0L);
    EXPECT_EQ(norma.GetNumber(), 1);
    EXPECT_EQ(norma.GetPriceType(), 0) << "a norm looks no price type up";
}

// A line handed over is moved into mResources and copied into
// mResourcesCalc, and a line made in place is filled in mResources and
// copied: both as a line given by reference would be.
TEST(CcNorma, ALineHandedOverOrMadeInPlaceGoesIntoBothMapsAsACopiedOne)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    // One fill serves all three ways of adding, so a difference between the norms can only come
    // from the way the line went in. Source, common and delta prices get different keys and
    // values, so that a set lost or swapped on the way shows.
    const auto fill = [](CcResource& line) {
        line.Set("С101-0001", split("С", "101", "", "1"), "т", "\x11", 2, false, 3);
        line.SetNaim("Песок");
        line.EditSourcePrices(1).SetValue(1, 12.5L);
        line.EditCommonPrices().SetValue(2, 1.25L);
        line.GetDelta1().SetValue(5, 0.5L);
    };
    // Returns a temporary, which selects the moving overload below, while the named const line
    // selects the copying one. The line has no norm yet, so the owner found later must have been
    // set by the norm that took it.
    const auto made = [&] {
        CcResource line(&smeta, nullptr);
        fill(line);
        return line;
    };
    CcNorma copied(&smeta);
    CcNorma moved(&smeta);
    CcNorma inPlace(&smeta);
    const CcResource line = made();
    copied.AddResourceLine(line);
    moved.AddResourceLine(made());
    inPlace.AddResourceLineMade(fill);
    // Four rows cover two ways of adding times two lists, with the copied norm as the reference.
    // The owner is listed separately because it is the one thing that must differ from the
    // reference.
    for (const auto& [from, to, owner] :
         {std::tuple{&copied.GetResources(), &moved.GetResources(), &moved},
          std::tuple{&copied.GetResourcesCalc(), &moved.GetResourcesCalc(), &moved},
          std::tuple{&copied.GetResources(), &inPlace.GetResources(), &inPlace},
          std::tuple{&copied.GetResourcesCalc(), &inPlace.GetResourcesCalc(), &inPlace}}) {
        // Asserted rather than expected, because Get(0) below needs a line to be there.
        ASSERT_EQ(to->Count(), 1);
        const CcResource& a = from->Get(0);
        const CcResource& b = to->Get(0);
        EXPECT_EQ(b.GetKod(), a.GetKod());
        EXPECT_EQ(b.GetNaim(), a.GetNaim());
        EXPECT_EQ(b.GetEdIzm(), a.GetEdIzm());
        EXPECT_EQ(b.GetEdIzmKod(), a.GetEdIzmKod());
        EXPECT_EQ(b.GetKodSplit().Text(), a.GetKodSplit().Text());
        EXPECT_EQ(b.GetValue(-2), a.GetValue(-2));
        EXPECT_EQ(b.GetPriceType(), a.GetPriceType());
        EXPECT_EQ(b.GetExcludeMark(), 3);
        EXPECT_EQ(b.GetSourcePrices(1), a.GetSourcePrices(1));
        EXPECT_EQ(b.GetCommonPrices(), a.GetCommonPrices());
        EXPECT_EQ(b.GetDelta1(), a.GetDelta1());
        EXPECT_TRUE(b.IsMaterial701() == a.IsMaterial701() && b.IsMoneyResource() == a.IsMoneyResource());
        EXPECT_EQ(b.GetNorma(), owner);
        EXPECT_EQ(b.GetSmeta(), &smeta);
        EXPECT_FALSE(b.IsInsertedByCalc());
    }
    // Separate objects let a calculation change prices in one list without the other seeing it.
    EXPECT_NE(&inPlace.GetResources().Get(0), &inPlace.GetResourcesCalc().Get(0)) << "a copy in each";
}

// A fill that throws leaves neither map holding its line; the room it had
// takes the next line, and the lines before it stay where they were.
TEST(CcNorma, ALineMadeInPlaceWhoseFillThrowsIsInNeitherMap)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // The returned lambda captures the two pointers by value, not the text. That is enough here
    // because the callers pass string literals, which live for the whole program.
    const auto setTo = [](const char* kod, const char* part2) {
        return [=](CcResource& line) { line.Set(kod, split("С", part2, "", "1"), "т", "", 1, false, 0); };
    };
    // The first block holds four lines: the throw comes inside it and at its end.
    for (int i = 0; i < 3; ++i)
        norma.AddResourceLineMade(setTo("С101-0001", "101"));
    // Remembers the address of a line already stored; the check after the loop shows that neither
    // failed nor successful additions moved it.
    const CcResource* third = &norma.GetResources().Get(2);
    // Round 0 starts with 3 lines, so the failing line would be the fourth. The good line then
    // makes 4, and round 1 fails on what would be the fifth, beyond the first block. The second
    // good line makes 5.
    for (int round = 0; round < 2; ++round) {
        EXPECT_THROW(norma.AddResourceLineMade([&](CcResource& line) {
            // The line is filled completely before the throw, so a line left behind would carry
            // the code С102-0001 and be recognisable in the checks below.
            setTo("С102-0001", "102")(line);
            throw CcExc_ResourcesOutOfRange();
        }),
                     CcExc_ResourcesOutOfRange);
        EXPECT_EQ(norma.GetResources().Count(), 3 + round);
        EXPECT_EQ(norma.GetResourcesCalc().Count(), 3 + round);
        norma.AddResourceLineMade(setTo("С103-0001", "103"));
    }
    ASSERT_EQ(norma.GetResources().Count(), 5);
    EXPECT_EQ(&norma.GetResources().Get(2), third);
    // Positions 3 and 4 are where the failed lines would have landed. Finding С103-0001 in both
    // shows that the room was reused and nothing of the failed fill remained.
    for (const CcResources* lines : {&norma.GetResources(), &norma.GetResourcesCalc()}) {
        EXPECT_EQ(lines->Get(3).GetKod(), "С103-0001");
        EXPECT_EQ(lines->Get(4).GetKod(), "С103-0001");
    }
}

TEST(CcNorma, LinesGoIntoBothMaps)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'G');
    CcNorma norma(&smeta);
    // The line starts out belonging to a different estimate and to no norm, so the owner checks
    // below prove that adding it replaces both.
    CcSmeta other;
    CcResource line(&other, nullptr);
    line.Set("С101-0001", split("С", "101", "", "1"), "т", "", 2, false, 0);
    norma.AddResourceLine(line);
    // The same object is filled again after being added. The entry already in the lists is a copy
    // and keeps С101-0001, moving to position 1 when the new line is inserted at 0.
    line.Set("Х91-0001", split("Х", "91", "", "1"), "маш.-ч", "", 1, false, 0);
    norma.AddResourceLine(line, 0);
    ASSERT_EQ(norma.GetResources().Count(), 2);
    ASSERT_EQ(norma.GetResourcesCalc().Count(), 2);
    for (const CcResources* lines : {&norma.GetResources(), &norma.GetResourcesCalc()}) {
        EXPECT_EQ(lines->Get(0).GetKod(), "Х91-0001");
        EXPECT_EQ(lines->Get(1).GetKod(), "С101-0001");
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(lines->Get(i).GetNorma(), &norma);
            EXPECT_EQ(lines->Get(i).GetSmeta(), &smeta);
        }
    }
    EXPECT_NE(&norma.GetResources().Get(0), &norma.GetResourcesCalc().Get(0)) << "a copy in each";

    // The norm's calculated flag reaches the lines of mResources.
    norma.SetCalcFlag(true);
    EXPECT_TRUE(norma.GetResources().Get(1).IsCalculated());
    norma.GetResources().Get(1).SetValue(3);
    EXPECT_FALSE(norma.IsCalculated()) << "a line's change reaches its norm";
    EXPECT_TRUE(norma.GetResources().Get(0).IsCalculated()) << "and not the other lines";

    // A new line: the norm and its estimate recalculate, the lines there keep their marks.
    norma.SetCalcFlag(true);
    // With the norm, both lines and the estimate marked again, the checks below can tell apart
    // what the addition clears (norm and estimate) from what it leaves alone (the two older
    // lines).
    smeta.SetCalculated(true);
    norma.AddResourceLine(line);
    EXPECT_FALSE(norma.IsCalculated());
    EXPECT_FALSE(smeta.IsCalculated());
    EXPECT_TRUE(norma.GetResources().Get(0).IsCalculated());
    EXPECT_TRUE(norma.GetResources().Get(1).IsCalculated());

    norma.Reset();
    EXPECT_EQ(norma.GetResources().Count() + norma.GetResourcesCalc().Count(), 0);
}

// Tries the four combinations of set and clear flags against three sources of notice: a line's
// SetValue, the norm's Invalidate and a line's Calc. The telling case is norm clear, estimate set:
// the notice must still reach the estimate although the norm has nothing left to clear.
TEST(CcNorma, ALinesChangeClearsWhicheverMarkOfItsNormAndEstimateIsSet)
{
    struct Case {
        bool norma;
        bool smeta;
    };
    // Told twice in a row, the second notice finds both clear; one set
    // again in between is cleared again.
    const Case cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        const std::string what =
            std::string("norm ") + (c.norma ? "set" : "clear") + ", estimate " + (c.smeta ? "set" : "clear");
        CcSmeta smeta;
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        CcNorma norma(&smeta);
        CcResource line(&smeta, &norma);
        line.Set("С101-0001", split("С", "101", "", "1"), "т", "", 2, false, 0);
        norma.AddResourceLine(line);
        norma.AddResourceLine(line);
        norma.SetCalcFlag(true);
        smeta.SetCalculatedFlag(true);
        norma.GetResources().Get(0).SetValue(3);
        ASSERT_FALSE(norma.IsCalculated());
        ASSERT_FALSE(smeta.IsCalculated());
        norma.CcSmetaElementCalc::SetCalcFlag(c.norma);
        smeta.SetCalculatedFlag(c.smeta);
        // 4 differs from the 3 set before, so this is a real change of the quantity.
        norma.GetResources().Get(0).SetValue(4);
        EXPECT_FALSE(norma.IsCalculated()) << what;
        EXPECT_FALSE(smeta.IsCalculated()) << what;
        EXPECT_TRUE(norma.GetResources().Get(1).IsCalculated()) << what << ": the other line keeps its mark";
        norma.CcSmetaElementCalc::SetCalcFlag(c.norma);
        smeta.SetCalculatedFlag(c.smeta);
        norma.Invalidate();
        EXPECT_FALSE(norma.IsCalculated()) << what << ", told by the norm itself";
        EXPECT_FALSE(smeta.IsCalculated()) << what << ", told by the norm itself";
        norma.CcSmetaElementCalc::SetCalcFlag(c.norma);
        smeta.SetCalculatedFlag(c.smeta);
        // A calculation marks the line itself as done but clears the norm and the estimate, since
        // a freshly calculated line means that whatever was built from it is out of date.
        norma.GetResources().Get(0).Calc(true);
        EXPECT_TRUE(norma.GetResources().Get(0).IsCalculated()) << what;
        EXPECT_FALSE(norma.IsCalculated()) << what << ", told by the line's calculation";
        EXPECT_FALSE(smeta.IsCalculated()) << what << ", told by the line's calculation";
    }
}

TEST(CcNorma, PricesOfALineOfTheResourcePart)
{
    // Expected source prices after the call with 5 and 3. For З the 5 fills keys 1 and 2 and the 3
    // is not used; for Х the 5 goes to keys 1 and 3 and the 3 to keys 2 and 4; for С the 5 goes to
    // keys 1 and 5 and the 3 ends at key 6, leaving 0 at key 2. Т gets no prices, yet the call
    // still returns true because the line was found.
    const struct {
        const char* kod;
        CcKodSplit code;
        CcPrices expected;
    } cases[] = {
        {"З1-0010", split("З", "1", "", "10"), priceSet({{1, 5}, {2, 5}})},
        {"Х91-0001", split("Х", "91", "", "1"), priceSet({{1, 5}, {2, 3}, {3, 5}, {4, 3}})},
        // The line's calculation moves a material's release price from 2 to 6.
        {"С101-0001", split("С", "101", "", "1"), priceSet({{1, 5}, {2, 0}, {5, 5}, {6, 3}})},
        {"Т1-0001", split("Т", "1", "", "1"), priceSet({})},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        prepareSmeta(smeta, 'G');
        smeta.SetRoundSets(calcRoundSets());
        CcNorma norma(&smeta);
        CcResource line(&smeta, &norma);
        line.Set(c.kod, c.code, "", "", 1, false, 0);
        // Key 9 is in none of the expected sets, so it shows that the call replaces the old source
        // prices rather than adding to them, and that it does so in mResourcesCalc alone.
        line.EditSourcePrices(1).SetValue(9, 9);
        norma.AddResourceLine(line);
        // The code is handed over in small letters with a leading space and a trailing tab, for
        // example " с101-0001\t", and must still match the line С101-0001.
        EXPECT_TRUE(norma.SetResourceCalcPrices(Str::CStr(" ") + Str::CStr(c.kod).toLower() + "\t", 5, 3)) << c.kod;
        EXPECT_EQ(norma.GetResourcesCalc().Get(0).GetSourcePrices(1), c.expected) << c.kod;
        EXPECT_EQ(norma.GetResources().Get(0).GetSourcePrices(1).GetValue(9), 9.0L) << "the other map is not touched";
        // A code that matches no line is reported by the return value, not by an exception.
        EXPECT_FALSE(norma.SetResourceCalcPrices("С999-9999", 1, 1));
    }
}

TEST(CcNorma, RecordAccrual)
{
    CcSmeta smeta;
    // The estimate holds accruals 10 and 11, the norm holds 11 and 43, and 12 is in neither.
    // Together these give the four cases: estimate only, both, norm only and none.
    smeta.GetNachisForChange().Set(10, normaAccrual(12, '%', "Н10"));
    smeta.GetNachisForChange().Set(11, normaAccrual(1.5L, 'K', "Н11"));
    CcNorma norma(&smeta);
    // Kind and name differ from the estimate's accrual 11 on purpose, so the mark reveals which of
    // the two supplied each field: the value comes from here, the sign and the note from the
    // estimate.
    norma.GetNachis().Set(11, normaAccrual(2, '0', "своя"));
    norma.GetNachis().Set(43, normaAccrual(1.25L, 'K', "Н43"));

    norma.RecordAccrual(10, cNorma::ENormaPriceC(2), 0, true);
    norma.RecordAccrual(10, cNorma::ENormaPriceC(2), 0, false); // the first flag stays
    norma.RecordAccrual(10, cNorma::ENormaPriceC(5), 0, false);
    norma.RecordAccrual(11, cNorma::ENormaPriceC(3), 0, false);
    norma.RecordAccrual(43, cNorma::ENormaPriceC(4000), 7, true);
    norma.RecordAccrual(12, cNorma::ENormaPriceC(2), 0, true); // neither holds it: no mark

    const CcHHs& marks = norma.GetHHs();
    // Six calls leave three marks: the three for number 10 share one mark with components 2 and 5,
    // numbers 11 and 43 add one each, and 12 adds none.
    ASSERT_EQ(marks.Count(), 3);
    const CcHH m10 = marks.GetValue(10);
    EXPECT_EQ(m10.GetKind(), 1) << "the estimate's accrual";
    EXPECT_EQ(m10.GetValue(), 12.0L);
    EXPECT_EQ(m10.GetSign(), '%');
    EXPECT_EQ(m10.GetNote(), "Н10");
    EXPECT_TRUE(m10.GetComponents().GetValue(cNorma::ENormaPriceC(2)));
    EXPECT_TRUE(m10.GetComponents().Contains(cNorma::ENormaPriceC(5)));
    const CcHH m11 = marks.GetValue(11);
    EXPECT_EQ(m11.GetKind(), 2) << "the norm's own";
    EXPECT_EQ(m11.GetValue(), 2.0L);
    EXPECT_EQ(m11.GetSign(), 'K') << "kind and name of the estimate's accrual of the number";
    EXPECT_EQ(m11.GetNote(), "Н11");
    EXPECT_FALSE(marks.Contains(12));
    // The first argument selects by origin: 1 the estimate's, 2 the norm's own, 3 both. With the
    // second argument true, a mark needs at least one component recorded with a true flag, so 43
    // stays and 11, recorded with false, drops out.
    EXPECT_EQ(norma.GetHHText(3, false), "Н10=12, Н11=2, Н43=1.25");
    EXPECT_EQ(norma.GetHHText(1, false), "Н10=12");
    EXPECT_EQ(norma.GetHHText(2, true), "Н43=1.25") << "mark 11 has no flagged component";

    // Starts at 9 so that the 0 read afterwards proves it was written. An accrual found nowhere
    // comes back with value 1 and origin 0.
    unsigned char from = 9;
    EXPECT_EQ(norma.GetNachislenie(12, &from).GetValue(), 1.0L);
    EXPECT_EQ(from, 0);
}

TEST(CcNorma, NumbersAndBases)
{
    CcNorma norma;
    norma.SetNumbers(7, 3, true);
    EXPECT_EQ(norma.GetNumInSmeta(), 7);
    // With the third argument true the second number is not taken and 0 is stored; the same call
    // with false stores the 3.
    EXPECT_EQ(norma.GetNumNonZero(), 0);
    norma.SetNumbers(7, 3, false);
    EXPECT_EQ(norma.GetNumNonZero(), 3);
    norma.SetAccrualBases(4, 5);
    EXPECT_EQ(norma.GetNaklBase(), 4);
    EXPECT_EQ(norma.GetPribBase(), 5);
}

// A norm with every member set, the ones no public setter writes included.
class FilledNorma : public CcNorma {
public:
    // Two objects built for the same estimate are filled alike apart from pointers to themselves,
    // which lets the tests use a fresh one as the expected state. A member added to CcNorma should
    // get a non-default value here and a check in expectSameNorma, or a copy that loses it goes
    // unnoticed.
    explicit FilledNorma(CcSmeta* smeta) : CcNorma(smeta)
    {
        Set("Е01-01-001-01", split("Е", "1", "1001", "1"), "100 м3", 2, "Норма", false);
        GetNachis().Set(43, normaAccrual(1.25L, 'K', "Н43"));
        GetParams().SetText(cNorma::ENormaParamsNP(0), "2001");
        SetOprLetter(-49);
        EditSourcePrices(1).SetValue(2, 100);
        EditUnitPrices(2).SetValue(3, 200);
        EditCommonPrices().SetValue(5, 300);
        CcResource line(smeta, this);
        line.Set("С101-0001", split("С", "101", "", "1"), "т", "", 0.5L, false, 0);
        line.EditSourcePrices(1).SetValue(1, 10);
        AddResourceLine(line);
        // Refilling the line does not drop its source price: the second stored line also has 10 at
        // key 1, and ACopyForAnotherEstimate reads it there.
        line.Set("Х91-0001", split("Х", "91", "", "1"), "маш.-ч", "", 1.5L, false, 0);
        AddResourceLine(line);
        // With this total in one list only, a copy that filled both lists from the same source
        // list would fail the line comparison.
        mResources.Get(1).EditTotalPrices(1).SetValue(1, 15); // the maps differ
        // The record carries a pointer to its norm. A plain memberwise copy would go on naming the
        // source, so the copy tests check that it names the new norm.
        mZatrValuesHH.SetValue(0, {15, 2, this, 7.5L, 'A', 1});
        mNumInSmeta = 4;
        mNumNonZero = 3;
        mNachislValues2.SetValue(301, 1);
        mKoefsMTSN.SetValue(3, 1.1L);
        mBaseType = 'M';
        // Must come after accrual 43 is set above: a number that neither the norm nor the estimate
        // holds leaves no mark.
        RecordAccrual(43, cNorma::ENormaPriceC(4000), 0, true);
        mOpredRow.Insert('1');
        // The sets that use key 1 get different values, from 2 to 8 here and 10 further down, so a
        // copy that mixes up two of them shows as a wrong number.
        mPricesResPart.SetValue(1, 2);
        mPricesPoprav.SetValue(1, 3);
        mPricesLevel1.SetValue(1, 4);
        mPricesLevel2.SetValue(1, 5);
        mPricesMTSN1.SetValue(1, 6);
        mPricesMTSN2.SetValue(1, 7);
        mPricesFixed.SetValue(1, 8);
        mPricesSecond.SetValue(8, 9);
        mPopravs.SetValue(2, {1.5L, '*', "1.5"});
        mPricesLevel1Copy.SetValue(1, 10);
        mNachislRates.SetValue(301, 95);
        mNachislRates.SetValue(302, 50);
        mLevelCount = 2;
        SetAccrualBases(4, 5);
        mText = "текст";
        mKodNote = "прим.";
        mRashodText = "2*6";
        // 0 and 1 are real positions, because two lines were added above, and they differ from the
        // -1 of a new norm.
        mTrudA1Index = 0;
        mTrudA3Index = 1;
        CcOtherExpensesNCS expense;
        expense.SetId("0001");
        expense.SetPrice(12, 2);
        mOtherExpensesNCS.Add(expense);
        SetNaklKoef(0.9L);
        SetPribKoef(0.85L);
        SetNCS(true);
        mKoefsRes.SetValue(5, 1.2L);
        SetIndexNCS(1.3L);
        SetIndexNCS0003(1.4L);
        SetPokazatel0002(2);
        SetPokazatel0012(12);
        SetPokazatel0016(16);
        SetPokazatel0017(17);
        SetPokazatel0018(18);
        SetPokazatel0019(19);
        SetPokazatel0020("двадцать");
        SetPricesTek(priceSet({{1, 1234}}));
        SetUseOwnTrud(true);
        SetMashFromQuantity(true);
        SetIndexFixedNCS(true);
        SetCalcC2(true);
        SetTexEkPok(5);
        SetUkrupKoef7(7);
    }
};

// Compares line by line in order, but checks the owners against the norm and estimate passed in,
// since the lines of the reference belong elsewhere. The count assertion leaves only this function
// when it fails; the calling test goes on.
void expectSameLines(const CcResources& a, const CcResources& b, const CcNorma& owner, const CcSmeta* smeta)
{
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        EXPECT_EQ(a.Get(i).GetKod(), b.Get(i).GetKod()) << i;
        EXPECT_EQ(a.Get(i).GetValue(-2), b.Get(i).GetValue(-2)) << i;
        EXPECT_EQ(a.Get(i).GetPriceType(), b.Get(i).GetPriceType()) << i;
        EXPECT_EQ(a.Get(i).GetSourcePrices(1), b.Get(i).GetSourcePrices(1)) << i;
        EXPECT_EQ(a.Get(i).GetTotalPrices(1), b.Get(i).GetTotalPrices(1)) << i;
        EXPECT_EQ(a.Get(i).GetNorma(), &owner) << i;
        EXPECT_EQ(a.Get(i).GetSmeta(), smeta) << i;
    }
}

// Everything but the owners as in the reference.
void expectSameNorma(const CcNorma& copy, const CcNorma& reference, const CcSmeta* smeta)
{
    EXPECT_EQ(copy.GetSmeta(), smeta);
    EXPECT_EQ(copy.GetKind(), reference.GetKind());
    EXPECT_EQ(copy.GetKod(), reference.GetKod());
    EXPECT_EQ(copy.GetNaim(), reference.GetNaim());
    EXPECT_EQ(copy.GetValue(-2), reference.GetValue(-2));
    EXPECT_EQ(copy.GetNachis(), reference.GetNachis());
    EXPECT_EQ(copy.GetParams().GetText(cNorma::ENormaParamsNP(0)), "2001");
    EXPECT_EQ(copy.GetOprLetter(), reference.GetOprLetter());
    EXPECT_EQ(copy.GetSourcePrices(1), reference.GetSourcePrices(1));
    EXPECT_EQ(copy.GetUnitPrices(2), reference.GetUnitPrices(2));
    EXPECT_EQ(copy.GetCommonPrices(), reference.GetCommonPrices());
    expectSameLines(copy.GetResources(), reference.GetResources(), copy, smeta);
    expectSameLines(copy.GetResourcesCalc(), reference.GetResourcesCalc(), copy, smeta);
    ASSERT_EQ(copy.GetZatrValuesHH().Count(), 1);
    // Taken by value so that its pointer can be overwritten. The pointer is checked on its own
    // first, then set to the reference's, after which the whole record can be compared with one
    // equality.
    ScZatrValueHH record = copy.GetZatrValuesHH().GetValue(0);
    EXPECT_EQ(record.Norma, &copy) << "the increase records name the copy";
    record.Norma = reference.GetZatrValuesHH().GetValue(0).Norma;
    EXPECT_EQ(record, reference.GetZatrValuesHH().GetValue(0));
    EXPECT_EQ(copy.GetNumInSmeta(), 4);
    EXPECT_EQ(copy.GetNumNonZero(), 3);
    EXPECT_EQ(copy.GetNachislValues2(), reference.GetNachislValues2());
    EXPECT_EQ(copy.GetKoefsMTSN(), reference.GetKoefsMTSN());
    EXPECT_EQ(copy.GetBaseTypeNorma(), CcBaseType('M'));
    EXPECT_EQ(copy.GetHHs().items(), reference.GetHHs().items());
    EXPECT_EQ(copy.GetOpredRow(), reference.GetOpredRow());
    EXPECT_EQ(copy.GetPricesResPart(), reference.GetPricesResPart());
    EXPECT_EQ(copy.GetPricesPoprav(), reference.GetPricesPoprav());
    EXPECT_EQ(copy.GetPricesByLevel(1), reference.GetPricesByLevel(1));
    EXPECT_EQ(copy.GetPricesByLevel(2), reference.GetPricesByLevel(2));
    EXPECT_EQ(copy.GetPricesMTSN1(), reference.GetPricesMTSN1());
    EXPECT_EQ(copy.GetPricesMTSN2(), reference.GetPricesMTSN2());
    EXPECT_EQ(copy.GetPricesFixed(), reference.GetPricesFixed());
    EXPECT_EQ(copy.GetPricesSecond(), reference.GetPricesSecond());
    EXPECT_EQ(copy.GetPopravs(), reference.GetPopravs());
    EXPECT_EQ(copy.GetPricesLevel1Copy(), reference.GetPricesLevel1Copy());
    EXPECT_EQ(copy.GetNachislRates(), reference.GetNachislRates());
    EXPECT_EQ(copy.GetLevelCount(), 2);
    EXPECT_EQ(copy.GetNaklBase(), 4);
    EXPECT_EQ(copy.GetText(), "текст");
    EXPECT_EQ(copy.GetKodNote(), "прим.");
    EXPECT_EQ(copy.GetRashodText(), "2*6");
    EXPECT_EQ(copy.GetTrudA3Index(), 1);
    EXPECT_EQ(copy.GetOtherExpensesNCS().Get("0001"), reference.GetOtherExpensesNCS().Get("0001"));
    EXPECT_EQ(copy.GetNaklKoef(), 0.9L);
    EXPECT_EQ(copy.GetPribKoef(), 0.85L);
    EXPECT_TRUE(copy.IsNCS());
    EXPECT_EQ(copy.GetKoefsRes(), reference.GetKoefsRes());
    EXPECT_EQ(copy.GetIndexNCS0003(), 1.4L);
    EXPECT_EQ(copy.GetPokazatel0019(), 19.0L);
    EXPECT_EQ(copy.GetPokazatel0020(), "двадцать");
    EXPECT_EQ(copy.GetPricesTek(), reference.GetPricesTek());
    EXPECT_TRUE(copy.GetUseOwnTrud() && copy.GetMashFromQuantity() && copy.GetIndexFixedNCS());
    // One comparison covers the inputs as a group, including those with no check of their own
    // above.
    EXPECT_EQ(copy.GetInputs(), reference.GetInputs());
}

// A copy for another estimate is its source but for the owners, and lives on
// when the source is gone.
TEST(CcNorma, ACopyForAnotherEstimate)
{
    // The two estimates are of the same type but differ in price level, so reading a line at level
    // 0 later tells which estimate it asks.
    CcSmeta first;
    prepareSmeta(first, 'M');
    CcSmeta second;
    prepareSmeta(second, 'M');
    second.SetPriceLevel(2);
    auto source = std::make_unique<FilledNorma>(&first);
    CcNorma copy(*source, &second);
    // Destroying the source before any check means the copy cannot lean on its lines, records or
    // texts. It is also why the reference has to be built anew.
    source.reset();

    const FilledNorma reference(&first);
    expectSameNorma(copy, reference, &second);

    // The copy's lines work through their new owners.
    CcNorma& norma = copy;
    CcResource& line = norma.GetResourcesCalc().Get(1);
    // The source price was entered at level 1. The copy's line now takes its level from the new
    // estimate, level 2, where nothing was entered; giving the norm its own level 1 brings the 10
    // back.
    EXPECT_EQ(line.GetSourcePrices(0).Count(), 0) << "level 2, the new estimate's";
    norma.SetOwnPriceLevel(1);
    EXPECT_EQ(line.GetSourcePrices(0).GetValue(1), 10.0L) << "level 1, the copy's own";
    // Both estimates are marked so that the change below can be seen to clear one and spare the
    // other.
    first.SetCalculated(true);
    second.SetCalculated(true);
    norma.SetCalcFlag(true);
    line.SetValue(1);
    EXPECT_FALSE(norma.IsCalculated());
    EXPECT_FALSE(second.IsCalculated());
    EXPECT_TRUE(first.IsCalculated()) << "the source's estimate is not told";
    EXPECT_TRUE(line.IsDefPriceType3());
}

// A norm assigned from another becomes the copy the constructor would make
// for its estimate, whatever a calculation or a caller left in it; lists of
// the source's length keep their lines, others are copied.
TEST(CcNorma, AssignedFromAnotherItBecomesItsCopy)
{
    // The source has 2 lines in each list. In the first round the target has 2 as well and its
    // line objects are reused; in the second it has 3, so the lists are copied afresh.
    for (const bool lineMore : {false, true}) {
        SCOPED_TRACE(lineMore ? "a line more" : "the source's count of lines");
        CcSmeta first;
        prepareSmeta(first, 'M');
        CcSmeta second;
        prepareSmeta(second, 'M');
        FilledNorma source(&first);
        source.GetResources().Get(1).GetNachis().Set(41, normaAccrual(2, 'K', "Н41")); // a copy has none
        CcNorma target(source, &second);
        CcNorma& t = target;
        // From here the target is made to differ by changed, added and removed values, because
        // Assign must both overwrite what the source has and drop what it lacks.
        t.Set("Е02-02-002-02", split("Е", "2", "2002", "2"), "шт", 5, "Другая", true);
        t.GetNachis().Remove(43);
        t.EditSourcePrices(1).SetValue(4, 1);
        t.SetNaklKoef(2);
        t.SetPokazatel0020("другой");
        t.GetParams().SetText(cNorma::ENormaParamsNP(0), "3003");
        t.GetZatrValuesHH().Clear();
        CcResource& line = t.GetResources().Get(0);
        // This line gets an exclude mark, an accrual and an extra parameter that the source's line
        // does not have. When the line object is reused these are the leftovers most easily
        // missed, and the loop below looks for them.
        line.Set("С102-0002", split("С", "102", "", "2"), "кг", "", 7, true, 1);
        line.GetNachis().Set(41, normaAccrual(3, 'K', "Н41"));
        line.GetParams().SetInt(cNorma::ENormaParamsNP(3), 7);
        t.GetResourcesCalc().Get(1).EditTotalPrices(1).SetValue(2, 99);
        // Changes one part of the split directly, without Set, so both the whole text and part 2
        // are compared after the assignment.
        t.GetResourcesCalc().Get(1).GetKodSplit().SetPart(2, "   103");
        if (lineMore)
            t.AddResourceLine(line);
        // Taken after the optional extra line and right before Assign, so that only Assign can
        // account for a different address.
        const CcResource* before[] = {&t.GetResources().Get(0), &t.GetResourcesCalc().Get(1)};

        target.Assign(source, &second);
        const FilledNorma reference(&first);
        expectSameNorma(target, reference, &second);
        EXPECT_EQ(t.GetNachis(), reference.GetNachis());
        for (const CcResources* lines : {&t.GetResources(), &t.GetResourcesCalc()}) {
            // Pairs each list of the target with the same list of the source, as their contents
            // differ.
            const CcResources& from = lines == &t.GetResources() ? source.GetResources() : source.GetResourcesCalc();
            for (int i = 0; i < lines->Count(); ++i) {
                EXPECT_EQ(lines->Get(i).GetKodSplit().Text(), from.Get(i).GetKodSplit().Text()) << i;
                EXPECT_EQ(lines->Get(i).GetKodSplit().GetPartText(2), from.Get(i).GetKodSplit().GetPartText(2)) << i;
                EXPECT_EQ(lines->Get(i).GetEdIzm(), from.Get(i).GetEdIzm()) << i;
                EXPECT_EQ(lines->Get(i).GetExcludeMark(), 0) << i;
                EXPECT_EQ(lines->Get(i).GetNachis().Count(), 0) << i;
                EXPECT_EQ(lines->Get(i).GetParams().Count(), from.Get(i).GetParams().Count()) << i;
            }
        }
        // Only addresses are compared and the old pointers are not followed, since in the longer
        // case the lines they point to may no longer exist.
        EXPECT_EQ(&t.GetResources().Get(0) == before[0], !lineMore) << "kept where the counts agree";
        EXPECT_EQ(&t.GetResourcesCalc().Get(1) == before[1], !lineMore);
    }
}

TEST(CcNorma, ResetKeepsTheIdentity)
{
    CcSmeta smeta;
    prepareSmeta(smeta, 'M');
    FilledNorma norma(&smeta);
    norma.Reset();
    // Back to the initial values and emptied.
    EXPECT_EQ(norma.GetNumInSmeta(), 0);
    EXPECT_EQ(norma.GetTrudA1Index(), -1);
    EXPECT_EQ(norma.GetLevelCount(), 0);
    EXPECT_EQ(norma.GetNaklBase(), 255);
    EXPECT_EQ(norma.GetParams().Count(), 5);
    EXPECT_EQ(norma.GetParams().GetText(cNorma::ENormaParamsNP(0)), "");
    EXPECT_EQ(norma.GetNachis().Count(), 0);
    EXPECT_EQ(norma.GetOpredRow().Count(), 0u);
    EXPECT_EQ(norma.GetPopravs().Count(), 0);
    EXPECT_EQ(norma.GetPricesFixed().Count() + norma.GetPricesSecond().Count() + norma.GetPricesPoprav().Count(), 0);
    EXPECT_EQ(norma.GetPricesByLevel(1).Count(), 0);
    EXPECT_EQ(norma.GetResources().Count() + norma.GetResourcesCalc().Count(), 0);
    EXPECT_EQ(norma.GetHHs().Count() + norma.GetZatrValuesHH().Count(), 0);
    EXPECT_EQ(norma.GetKoefsMTSN().Count() + norma.GetKoefsRes().Count() + norma.GetNachislValues2().Count(), 0);
    EXPECT_EQ(norma.GetIndexNCS(), 1.0L);
    EXPECT_EQ(norma.GetIndexNCS0003(), 1.0L);
    EXPECT_EQ(norma.GetPokazatel0002() + norma.GetPokazatel0012() + norma.GetPokazatel0016(), 0.0L);
    EXPECT_EQ(norma.GetPokazatel0020(), "");
    EXPECT_EQ(norma.GetPricesTek().Count(), 0);
    EXPECT_FALSE(norma.GetUseOwnTrud() || norma.GetMashFromQuantity() || norma.GetIndexFixedNCS());
    EXPECT_EQ(norma.GetKod(), "");
    EXPECT_EQ(norma.GetSourcePrices(1).Count(), 0);
    // Kept.
    EXPECT_EQ(norma.GetBaseTypeNorma(), CcBaseType('M'));
    EXPECT_EQ(norma.GetText(), "текст");
    EXPECT_EQ(norma.GetKodNote(), "прим.");
    EXPECT_EQ(norma.GetRashodText(), "2*6");
    EXPECT_EQ(norma.GetOtherExpensesNCS().Count(), 1);
    EXPECT_TRUE(norma.IsNCS());
    EXPECT_EQ(norma.GetNaklKoef(), 0.9L);
    EXPECT_EQ(norma.GetNachislRates().Count(), 2);
    // The three sets hold one entry each, so the sum is 3 only if Reset left them all alone.
    EXPECT_EQ(norma.GetPricesMTSN1().Count() + norma.GetPricesMTSN2().Count() + norma.GetPricesLevel1Copy().Count(), 3);
    EXPECT_TRUE(norma.GetInputs().CalcC2);
    EXPECT_EQ(norma.GetSmeta(), &smeta);
    EXPECT_EQ(norma.GetKind(), CcSmetaElement::kNorma);

    // Clear goes further than Reset: it also drops the estimate, the kind, the texts, the other
    // expenses and the coefficients that were just seen to survive.
    norma.Clear();
    EXPECT_EQ(norma.GetSmeta(), nullptr);
    EXPECT_EQ(norma.GetKind(), CcSmetaElement::kPlain);
    EXPECT_EQ(norma.GetText(), "");
    EXPECT_EQ(norma.GetKodNote(), "");
    EXPECT_EQ(norma.GetRashodText(), "");
    EXPECT_EQ(norma.GetOtherExpensesNCS().Count(), 0);
    EXPECT_FALSE(norma.IsNCS());
    EXPECT_EQ(norma.GetNaklKoef() + norma.GetPribKoef(), 0.0L);
    // The index returns to 1, not 0, the same value a new norm has.
    EXPECT_EQ(norma.GetIndexNCS(), 1.0L);
}

// The shown code by system number, letter and collection.
TEST(CcNorma, ShownCode)
{
    // The number's first digit picks the base: 2 and 3 give ГЭСН, 4 ФЕР, 7 ТЕР. The letter and
    // collection adjust it: Е55 adds "р", Ц41 "мр", Ц12 "м", while Ц105 adds "п" and is shown as
    // 05. Х100-1234 loses its dash. In З0-0000012-0005 the leading zeros go and a dot joins the
    // parts, giving 12.0005. The flag decides whether a space follows the prefix, and an empty
    // number gives ГЭСН with no code after it.
    const struct {
        const char* kod;
        const char* number;
        bool blank;
        const char* shown;
    } cases[] = {
        {"Е01-01-001-01", "2001", true, "ГЭСН 01-01-001-01"},
        {"Е01-01-001-01", "2001", false, "ГЭСН01-01-001-01"},
        {"Е01-01-001-01", "4100", true, "ФЕР 01-01-001-01"},
        {"Е01-01-001-01", "7010", true, "ТЕР 01-01-001-01"},
        {" Е01-01-001-01\r\n", "3999", true, "ГЭСН 01-01-001-01"},
        {"Е55-01-001-01", "2001", true, "ГЭСНр 55-01-001-01"},
        {"Е310-1", "2001", true, " 310-1"},
        {"Е101-1", "2001", true, "ГЭСН 101-1"},
        {"Ц41-1", "2001", true, "ГЭСНмр 41-1"},
        {"Ц105-1", "4001", true, "ФЕРп 05-1"},
        {"Ц12-1", "7001", true, "ТЕРм 12-1"},
        {"С101-0001", "7010", true, "ТССЦ 101-0001"},
        {"С101-0001", "2001", true, "ССЦ 101-0001"},
        {"Х100-1234", "2001", true, "СЦЭСМ 1001234"},
        {"Х350-1234", "2001", true, " 3501234"},
        {"П12-1", "4001", true, "Прейскурант 12-1"},
        {"З000-0001", "2001", true, "ГЭСН 1"},
        {"З1000-0001", "2001", true, "ГЭСН 2"},
        {"З0-0000012-0005", "2001", true, "ГЭСН 12.0005"},
        {"З0-0000312-0005", "2001", true, "ГЭСН 312.0005"},
        {"З0-0000000-0005", "2001", true, "ГЭСН 0.0005"},
        {"З0-00000012-0005", "2001", true, "ГЭСН 12-.0005"}, // d - 1 characters from the first non-zero
        {"З0-0001-0012", "2001", true, "ГЭСН -0012"},        // no "-" after the start: the rest
        {"З1000-0012-0005", "2001", true, "ГЭСН 12.0005"},
        {"З1000-0012", "2001", true, "ГЭСН 1000-0012"},
        {"З1-0010", "2001", true, "ГЭСН 1-0010"},
        {"Ж1-0001", "7001", true, "ТЕР 1-0001"},
        {"", "2001", true, "ГЭСН "},
        {"Е01-01-001-01", "", true, "ГЭСН "},
        {"Е01-01-001-01", "", false, "ГЭСН"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CcNorma::FormatShowKod(c.kod, c.number, c.blank), QString::fromUtf8(c.shown))
            << c.kod << " " << c.number;

    CcNorma norma;
    // The split is left empty, so the shown code has to come from the code text and parameter 0
    // alone.
    norma.Set("Е01-01-001-01", CcKodSplit(), "", 1, "", false);
    norma.GetParams().SetText(cNorma::ENormaParamsNP(0), "4100");
    EXPECT_EQ(norma.GetShowKod(), "ФЕР 01-01-001-01");
    EXPECT_EQ(norma.MakeShowKod(false), "ФЕР01-01-001-01");
    // The last argument closes the norm. Its code is then shown whole, with its letter and without
    // a base prefix; the flag still decides about the leading space.
    norma.Set("Е01-01-001-01", CcKodSplit(), "", 1, "", true);
    EXPECT_EQ(norma.GetShowKod(), " Е01-01-001-01") << "a closed norm shows its code";
    EXPECT_EQ(norma.MakeShowKod(false), "Е01-01-001-01");
}

} // namespace
