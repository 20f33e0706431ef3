/*
 * Exercises CcSmetaElement and CcSmetaElementCalc, the lines of an estimate: their keyed values,
 * price sets by level, codes, units and flags. A small concrete element with empty calculation
 * methods lets the tests set a code, unit or price type directly and see exactly what they stored.
 * Most tests run a table of cases, with a fresh element for each case. Where an estimate takes
 * part, the element holds a pointer to it, takes its price level and base type from it, and drops
 * its calculated mark on a change. The last test turns executors' plan values into the element's
 * quantity.
 */
#include "pricing/CcSmetaElement.h"

#include "core/CcExc.h"
#include "platform/base/CodePage.h"
#include "pricing/CcExecutors.h"
#include "pricing/CcSmeta.h"

#include "PricingTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace {

using namespace LocalSmetaCalculation;
using namespace pricing_test;

// A priced element with nothing to calculate.
class Element : public CcSmetaElementCalc {
public:
    using CcSmetaElementCalc::CcSmetaElementCalc;
    // The calculation methods do nothing, so the values a test puts in are not recomputed behind
    // its back.
    void Calc(bool) override {}
    void ApplyAccruals(int, int) override {}
    void ApplyAllAccruals() override {}

    // Forwards to the base class, which also derives the number and the first letter's two cases
    // from the code; the tests rely on that.
    void SetKod(const Str::CStr& kod) { SetKodText(kod); }
    void SetUnit(const Str::CStr& unit) { SetEdIzmText(unit); }
    using CcSmetaElement::IsUpperText;
    // Writes the member directly, so a price type can be combined with a code that would not
    // normally go with it.
    void SetType(unsigned char type) { PriceType = type; }
};

// Marks each set of an element with its own value under key 1.
void markSets(Element& e)
{
    e.EditPrices(1).SetValue(1, 11);
    e.EditPrices(2).SetValue(1, 12);
    e.EditPrices2(1).SetValue(1, 21);
    e.EditPrices2(2).SetValue(1, 22);
    e.EditPrices3(1).SetValue(1, 31);
    e.EditPrices3(2).SetValue(1, 32);
    e.EditLevelValues(1).SetValue(1, 41);
    e.EditLevelValues(2).SetValue(1, 42);
}

TEST(CcSmetaElement, ANewElement)
{
    CcSmeta smeta;
    const Element e(&smeta);
    EXPECT_EQ(e.GetKind(), CcSmetaElement::kPlain);
    EXPECT_EQ(e.GetSmeta(), &smeta);
    EXPECT_EQ(e.GetQuantity(), 1.0L);
    // 0 means that the element has no working level of its own and follows the estimate.
    EXPECT_EQ(e.GetOwnPriceLevel(), 0);
    EXPECT_EQ(e.GetOprLetter(), 0);
    EXPECT_EQ(e.GetPriceType(), 0);
    EXPECT_FALSE(e.GetKodAsStored());
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetValue(), 0.0L);
    // One sum over sets of different groups and levels; it is 0 only if each of them is empty.
    EXPECT_EQ(e.GetPrices(1).Count() + e.GetPrices2(2).Count() + e.GetPrices3(1).Count() + e.GetCommonPrices().Count() +
                  e.GetLevelValues(2).Count(),
              0);
    EXPECT_EQ(e.GetParams().Count(), 0);
}

TEST(CcSmetaElement, ValueKeys)
{
    // The defaults of the writer and the reader differ on purpose in this check: SetValue(5) fills
    // key -2, and GetValue() looks at key -1, which is still 0.
    Element e;
    e.SetValue(5);
    EXPECT_EQ(e.GetValue(), 0.0L) << "the default key writes -2 and reads -1";
    EXPECT_EQ(e.GetValue(-2), 5.0L);
    e.SetValue(7, -1);
    EXPECT_EQ(e.GetValue(), 7.0L);
    // Kind 3 with 7 is stored under the single key 94, so the same value can be read by key or by
    // kind.
    e.SetValueByKind(2.5L, 3, 7);
    EXPECT_EQ(e.GetValue(94), 2.5L);
    EXPECT_EQ(e.GetValueByKind(3, 7), 2.5L);
    CcValues values;
    values.SetValue(-2, 1);
    // The new set holds key -2 alone, so the 7 stored earlier under -1 must be gone and not merged
    // in.
    e.SetValues(values);
    EXPECT_EQ(e.GetValue(-1), 0.0L) << "SetValues replaces every value";
}

// Every key keeps its own value through copies, SetValues and Reset, the
// consumptions (-1 to -5, -110) as the others.
TEST(CcSmetaElement, EveryKeyKeepsItsValue)
{
    // The consumption keys are listed together with their neighbours, such as -111, -109, -6 and
    // 0, where a wrong range check would send a value to the wrong place.
    const int keys[] = {-111, -110, -109, -100, -6, -5, -4, -3, -2, -1, 0, 1, 94};
    // Gives each key a different value that is never 0, from 889.25 for -111 to 1094.25 for 94.
    // Two keys sharing a place, or a lost value, would therefore show. The quarter is exact in
    // binary, so plain equality works.
    const auto value = [](int key) { return 1000.25L + key; };
    const auto expectAll = [&](const Element& e, const char* what, bool set = true) {
        for (const int key : keys)
            EXPECT_EQ(e.GetValue(key), set ? value(key) : 0.0L) << what << ", key " << key;
    };
    Element e;
    for (const int key : keys)
        e.SetValue(value(key), key);
    expectAll(e, "set");
    EXPECT_EQ(e.GetValue(), value(-1)) << "the default key reads -1";
    // Kind 0 leaves the second argument as the key itself: (0, -3) reads key -3, and below (0, -4)
    // writes key -4.
    EXPECT_EQ(e.GetValueByKind(0, -3), value(-3)) << "a plan key is a key like the others";
    e.SetValueByKind(7, 0, -4);
    EXPECT_EQ(e.GetValue(-4), 7.0L);
    // Puts the regular value back, because the copies that follow are compared with the full
    // pattern.
    e.SetValue(value(-4), -4);

    const Element copy(e);
    expectAll(copy, "copied");
    Element assigned;
    // An old value in the target; assignment has to replace this 5 with 997.25.
    assigned.SetValue(5, -3);
    assigned = e;
    expectAll(assigned, "assigned");
    // A separate copy is moved from, so e stays whole for the checks after it.
    Element source(e);
    const Element moved(std::move(source));
    expectAll(moved, "moved");

    CcValues values;
    values.SetValue(-110, 3);
    values.SetValue(-2, 4);
    values.SetValue(94, 5);
    Element replaced(e);
    replaced.SetValues(values);
    for (const int key : keys) {
        // The expectation is read from the given set itself. Keys it holds, such as -110, must
        // read alike, and for the others the element must answer as the set does, not with the
        // earlier value.
        const long double expected = values.GetValue(key);
        EXPECT_EQ(replaced.GetValue(key), expected) << "SetValues, key " << key;
    }
    Element reset(e);
    reset.Reset();
    expectAll(reset, "reset", false);
}

// Level 0 is the working level, then the estimate's; any other than 1 or 2 throws.
TEST(CcSmetaElement, SetsByLevel)
{
    // The asked level wins, then the working level, then the estimate's. Asked 0, working 1,
    // estimate 2 gives 1; asked 0, working 0, estimate 2 gives 2. A working level of 3 is not
    // skipped in favour of a valid estimate level: it is taken and throws.
    const struct {
        unsigned char asked;
        unsigned char working;
        std::optional<unsigned char> smetaLevel; // none: no estimate
        int expected;                            // 0: throws
    } cases[] = {
        {1, 0, 2, 1},
        {2, 1, 1, 2},
        {0, 0, 2, 2},
        {0, 0, 1, 1},
        {0, 1, 2, 1},
        {0, 2, 1, 2},
        {3, 0, 1, 0},
        {0, 0, std::nullopt, 0},
        {0, 2, std::nullopt, 2},
        {0, 3, 1, 0},
        {0, 0, 3, 0},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        if (c.smetaLevel)
            smeta.SetPriceLevel(*c.smetaLevel);
        // A null estimate is what the case without a level needs; the local smeta then exists but
        // plays no part.
        Element e(c.smetaLevel ? &smeta : nullptr);
        markSets(e);
        // Set after the marks; from here on a request for level 0 depends on it.
        e.SetOwnPriceLevel(c.working);
        // Wrapped in lambdas so that the lookup runs inside EXPECT_THROW below. They come in
        // pairs, reader then editor, for the four sets in the order of the marks.
        const std::function<long double()> getters[] = {
            [&] { return e.GetPrices(c.asked).GetValue(1); },
            [&] { return e.EditPrices(c.asked).GetValue(1); },
            [&] { return e.GetPrices2(c.asked).GetValue(1); },
            [&] { return e.EditPrices2(c.asked).GetValue(1); },
            [&] { return e.GetPrices3(c.asked).GetValue(1); },
            [&] { return e.EditPrices3(c.asked).GetValue(1); },
            [&] { return e.GetLevelValues(c.asked).GetValue(1); },
            [&] { return e.EditLevelValues(c.asked).GetValue(1); },
        };
        for (int g = 0; g < 8; ++g) {
            const std::string what = "getter " + std::to_string(g) + " level " + std::to_string(c.asked) + " working " +
                                     std::to_string(c.working);
            if (c.expected == 0) {
                EXPECT_THROW(getters[g](), CcExc_SmetaElementCalcWrongPriceLevel) << what;
            } else {
                // g / 2 numbers the pair. For getter 5, the editor of the third price set, at
                // expected level 2 this is (2 + 1) * 10 + 2 = 32, the mark written there.
                EXPECT_EQ(getters[g](), (g / 2 + 1) * 10 + c.expected) << what;
            }
        }
        // The source, unit and quantity slots under the names the norm uses.
        if (c.expected != 0) {
            // Source, unit and quantity prices are the first, second and third price sets under
            // other names, so they must show the marks 1x, 2x and 3x.
            EXPECT_EQ(e.GetSourcePrices(c.asked).GetValue(1), 10 + c.expected);
            EXPECT_EQ(e.GetUnitPrices(c.asked).GetValue(1), 20 + c.expected);
            EXPECT_EQ(e.GetQuantityPrices(c.asked).GetValue(1), 30 + c.expected);
        }
    }
}

TEST(CcSmetaElement, ResolvePriceLevelSkipsTheWorkingLevel)
{
    // The two levels differ, 2 in the estimate and 1 in the element, so the answer tells which one
    // was used. Here it is the estimate's, while GetPrices(0) on the same element would take level
    // 1.
    CcSmeta smeta;
    smeta.SetPriceLevel(2);
    Element e(&smeta);
    e.SetOwnPriceLevel(1);
    EXPECT_EQ(e.ResolvePriceLevel(0), 2);
    EXPECT_EQ(e.GetPriceLevel(0), 2);
    // A level other than 0 comes back as given; a caller gets no range check here, unlike with the
    // price getters.
    EXPECT_EQ(e.ResolvePriceLevel(7), 7) << "not checked";
    // Without an estimate there is no level to fall back on, and 0 is returned without an
    // exception.
    EXPECT_EQ(Element().ResolvePriceLevel(0), 0);
}

// Every change of values or prices clears the element's mark and the estimate's.
TEST(CcSmetaElement, ChangeNotices)
{
    // An edit with a wrong level throws and still clears both marks, so the notice goes out before
    // the level is checked. EditCommonPrices is the one editor here that sends no notice, even
    // when a value is written through it.
    const struct {
        const char* what;
        std::function<void(Element&)> change;
        bool notifies;
    } cases[] = {
        {"SetValue", [](Element& e) { e.SetValue(1); }, true},
        {"SetValueByKind", [](Element& e) { e.SetValueByKind(1, 1, 1); }, true},
        {"SetValues", [](Element& e) { e.SetValues(CcValues()); }, true},
        {"EditPrices", [](Element& e) { e.EditPrices(1); }, true},
        {"EditPrices2", [](Element& e) { e.EditPrices2(2); }, true},
        {"EditPrices3", [](Element& e) { e.EditPrices3(0); }, true},
        {"EditLevelValues", [](Element& e) { e.EditLevelValues(1); }, true},
        {"EditPrices of a wrong level", [](Element& e) { EXPECT_ANY_THROW(e.EditPrices(3)); }, true},
        {"EditLevelValues of a wrong level", [](Element& e) { EXPECT_ANY_THROW(e.EditLevelValues(9)); }, true},
        {"EditCommonPrices", [](Element& e) { e.EditCommonPrices().SetValue(1, 1); }, false},
        {"GetPrices", [](Element& e) { e.GetPrices(1); }, false},
        {"a wrong level read", [](Element& e) { EXPECT_ANY_THROW(e.GetPrices(3)); }, false},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        Element e(&smeta);
        // Both marks are set after construction and right before the change, so a cleared mark can
        // only come from the change itself.
        smeta.SetCalculated(true);
        e.SetCalcFlag(true);
        c.change(e);
        EXPECT_EQ(e.IsCalculated(), !c.notifies) << c.what;
        EXPECT_EQ(smeta.IsCalculated(), !c.notifies) << c.what;
    }
}

TEST(CcSmetaElement, DeterminantIndex)
{
    // The index is the letter's code page 1251 byte less 0xC1, the byte of Б: П is 0xCF, which
    // gives 14, and л is 0xEB, which gives 42. Б itself gives 0.
    const struct {
        char16_t letter;
        int index;
    } cases[] = {{u'П', 14}, {u'Р', 15}, {u'г', 34}, {u'д', 35}, {u'л', 42}, {u'Б', 0}};
    for (const auto& c : cases) {
        Element e;
        // The letter is passed as a signed char, as Russian letters come out negative there: П
        // arrives as -49. The index must be the same as for the unsigned byte 0xCF.
        e.SetOprLetter(static_cast<signed char>(Str::CStr(QChar(c.letter)).toAnsi().at(0)));
        EXPECT_EQ(e.GetOprIndex(), c.index) << c.index;
    }
}

// Equipment by the determinant letter: indexes 14, 15 and 34 to 42 (letters
// П, Р, г to л); the letters next to them (О 13, в 33, м 43), none (0) and
// 255 are not; the own flag counts whatever the letter. A copy keeps the flag.
TEST(CcSmetaElement, Equipment)
{
    // Letters appear both as unsigned bytes and as negative numbers: -49 is 0xCF (П) and -21 is
    // 0xEB (л), so they must give the same answer. -1 corresponds to 255 and is not equipment.
    const struct {
        int letter;
        bool equipment;
    } cases[] = {{0xCF, true},  {0xD0, true},  {0xE3, true}, {0xE7, true}, {0xEB, true}, {0xCE, false}, {0xE2, false},
                 {0xEC, false}, {0xC1, false}, {0, false},   {255, false}, {-1, false},  {-49, true},   {-21, true}};
    for (const auto& c : cases) {
        Element e;
        e.SetOprLetter(c.letter);
        EXPECT_EQ(e.IsEquipment(), c.equipment) << c.letter;
        // From here the flag alone has to decide, including for the letters that gave false above.
        e.SetEquipmentFlag(true);
        EXPECT_TRUE(e.IsEquipment()) << c.letter;
        Element copy(e);
        EXPECT_TRUE(copy.GetEquipmentFlag());
        Element assigned;
        assigned = e;
        EXPECT_TRUE(assigned.IsEquipment());
    }
}

// The hidden flag goes with every copy and with the estimate's own copy of
// an element; Reset keeps it.
TEST(CcSmetaElement, HiddenFlag)
{
    Element e;
    e.SetHidden(true);
    Element copy(e);
    Element assigned;
    assigned = e;
    // Takes over from copy, which is not looked at again; the moved element answers for the copy
    // constructor too.
    Element moved(std::move(copy));
    for (const Element* x : {&e, &assigned, &moved})
        EXPECT_TRUE(x->IsHidden());
    CcSmeta smeta;
    CcSmetaPrimechanie note;
    note.SetHidden(true);
    // InsertElement returns the element that the estimate keeps, not the argument, so this reads
    // the stored copy.
    EXPECT_TRUE(smeta.InsertElement(note).IsHidden());
    e.Reset();
    EXPECT_TRUE(e.IsHidden());
}

TEST(CcSmetaElement, ResetAndClear)
{
    // Reset empties the element's contents but leaves it in its estimate; Clear also cuts the link
    // to the estimate. The setup gives each checked property a value different from the one
    // expected after Reset, or, for those that are kept, a recognisable one.
    CcSmeta smeta;
    Element e(&smeta);
    e.SetKod("С101-0001");
    e.SetValue(3);
    markSets(e);
    e.EditCommonPrices().SetValue(1, 1);
    e.GetNachis().Set(10, CcNachislenie::Neutral());
    e.GetParams().SetInt(cNorma::ENormaParamsNP(2), 4);
    e.SetOprLetter(-49);
    e.SetType(kTypeM);
    e.SetOwnPriceLevel(2);
    e.SetQuantity(9);
    e.GetKodSplit() = split("С", "101");
    e.SetCalcFlag(true);

    e.Reset();
    EXPECT_EQ(e.GetKod(), "");
    // The number was 101, taken from the code С101-0001; it has to go together with the code.
    EXPECT_EQ(e.GetNumber(), 0);
    EXPECT_EQ(e.GetValue(-2), 0.0L);
    // The neutral quantity is 1, not 0, as in a new element.
    EXPECT_EQ(e.GetQuantity(), 1.0L);
    EXPECT_EQ(e.GetOwnPriceLevel(), 0);
    EXPECT_FALSE(e.IsCalculated());
    EXPECT_EQ(e.GetKodSplit().Count(), 0);
    EXPECT_EQ(e.GetPrices(1).Count() + e.GetPrices2(1).Count() + e.GetCommonPrices().Count(), 0);
    EXPECT_EQ(e.GetLevelValues(1).Count(), 0);
    // Kept: kind, estimate, accruals, parameters, determinant letter, price type.
    EXPECT_EQ(e.GetNachis().Count(), 1);
    EXPECT_EQ(e.GetParams().GetInt(cNorma::ENormaParamsNP(2)), 4);
    EXPECT_EQ(e.GetOprLetter(), -49);
    EXPECT_EQ(e.GetPriceType(), kTypeM);
    EXPECT_EQ(e.GetSmeta(), &smeta);

    CcSmetaRazdel razdel(&smeta);
    EXPECT_EQ(razdel.GetKind(), CcSmetaElement::kRazdel);
    // A section shows what Clear does to the kind: it falls back to kPlain although the object is
    // still a CcSmetaRazdel.
    razdel.Clear();
    EXPECT_EQ(razdel.GetKind(), CcSmetaElement::kPlain);
    EXPECT_EQ(razdel.GetSmeta(), nullptr);
    e.Clear();
    EXPECT_EQ(e.GetSmeta(), nullptr);
}

TEST(CcSmetaElement, CopiesWithoutAccruals)
{
    CcSmeta smeta;
    Element source(&smeta);
    source.SetKod("З1000-0001");
    source.SetValue(2);
    source.EditPrices(1).SetValue(10, 1.5L);
    source.GetNachis().Set(43, CcNachislenie::Neutral());
    source.SetOprLetter(-49);

    // Copy construction takes the code, values, prices, letter and estimate, but starts with no
    // accruals.
    Element copy(source);
    EXPECT_EQ(copy.GetNachis().Count(), 0);
    EXPECT_EQ(copy.GetKod(), "З1000-0001");
    EXPECT_EQ(copy.GetNumber(), 1000);
    EXPECT_EQ(copy.GetValue(-2), 2.0L);
    EXPECT_EQ(copy.GetPrices(1).GetValue(10), 1.5L);
    EXPECT_EQ(copy.GetOprLetter(), -49);
    EXPECT_EQ(copy.GetSmeta(), &smeta);

    Element assigned;
    // The target has accrual 5 and the source accrual 43. After assignment only 5 may be there:
    // the source's accruals are not brought over and the target's are not dropped.
    assigned.GetNachis().Set(5, CcNachislenie::Neutral());
    assigned = source;
    EXPECT_EQ(assigned.GetKod(), "З1000-0001");
    ASSERT_EQ(assigned.GetNachis().Count(), 1) << "assignment keeps the element's own accruals";
    EXPECT_TRUE(assigned.GetNachis().Contains(5));

    // An element of another class can be built from any element; it takes over the source's kind
    // along with the code.
    const CcSmetaIndex index(source);
    EXPECT_EQ(index.GetKind(), source.GetKind());
    EXPECT_EQ(index.GetKod(), "З1000-0001");
}

TEST(CcSmetaElement, CodeLettersAndNumber)
{
    // The number is read after the first letter and ends at the first character that does not fit:
    // З1000-0001 gives 1000. Blanks, a sign and leading zeros are accepted, so А-12 gives -12 and
    // С007 gives 7. Values too large for an int stop at its limits. One special pattern gives -1,
    // and without its trailing blank it gives 0. The letters are code page 1251 bytes, and an
    // empty code gives 0 for all three.
    const struct {
        const char* kod;
        int number;
        unsigned char upper, lower;
    } cases[] = {
        {"З1000-0001", 1000, 0xC7, 0xE7},
        {"с101-1234", 101, 0xD1, 0xF1},
        {"Е01-01-001-01", 1, 0xC5, 0xE5},
        {"з__\u00A6\u00A6\u00A6 __ ", -1, 0xC7, 0xE7},
        {"З__\u00A6\u00A6\u00A6 __ ", -1, 0xC7, 0xE7},
        {"з__\u00A6\u00A6\u00A6 __", 0, 0xC7, 0xE7},
        {"У", 0, 0xD3, 0xF3},
        {"А-12", -12, 0xC0, 0xE0},
        {"С 42-1", 42, 0xD1, 0xF1},
        {"С+7", 7, 0xD1, 0xF1},
        {"С123456789-1", 123456789, 0xD1, 0xF1},
        {"С1234567890", 1234567890, 0xD1, 0xF1},
        {"С99999999999", 2147483647, 0xD1, 0xF1},
        {"С-99999999999", -2147483647 - 1, 0xD1, 0xF1},
        {"С007", 7, 0xD1, 0xF1},
        {"", 0, 0, 0},
    };
    for (const auto& c : cases) {
        Element e;
        // Setting the code is enough; the number and both letters must follow without a further
        // call.
        e.SetKod(c.kod);
        EXPECT_EQ(e.GetNumber(), c.number) << c.kod;
        EXPECT_EQ(e.GetFirstLetterUpper(), c.upper) << c.kod;
        EXPECT_EQ(e.GetFirstLetterLower(), c.lower) << c.kod;
    }
}

// The first letter's cases of every character agree with the case tables
// limited to code page 1251, which the shortcuts for Latin and Russian
// letters stand for.
TEST(CcSmetaElement, FirstLetterCasesOfEveryCharacter)
{
    // The expected byte of a character; one that the code page lacks becomes a question mark.
    const auto ansi = [](QChar ch) {
        const int byte = CodePage::ansiByte(ch.unicode());
        return static_cast<unsigned char>(byte >= 0 ? byte : '?');
    };
    const auto inPage = [](QChar ch) { return CodePage::ansiByte(ch.unicode()) >= 0; };
    Element e;
    // The counter is wider than 16 bits because a char16_t would wrap to 0 before reaching 0x10000
    // and the loop would not end.
    for (char32_t c = 1; c < 0x10000; ++c) {
        const QChar ch(static_cast<char16_t>(c));
        // Half of a surrogate pair is not a character by itself and has no case.
        if (ch.isSurrogate())
            continue;
        // The other case is refused only when the character is in the code page and its
        // counterpart is not. The micro sign is in page 1251, but its capital is a Greek letter
        // outside it, so it stays as it is and counts as upper case.
        const QChar upper = inPage(ch.toUpper()) || !inPage(ch) ? ch.toUpper() : ch;
        const QChar lower = inPage(ch.toLower()) || !inPage(ch) ? ch.toLower() : ch;
        e.SetKod(Str::CStr(QString(ch)));
        // ASSERT stops at the first mismatch, which spares tens of thousands of failure lines when
        // a rule breaks.
        ASSERT_EQ(e.GetFirstLetterUpper(), ansi(upper)) << unsigned(c);
        ASSERT_EQ(e.GetFirstLetterLower(), ansi(lower)) << unsigned(c);
        ASSERT_EQ(Element::IsUpperText(QString(ch)), upper == ch) << unsigned(c);
    }
}

// The unit's leading number: none before a letter, the reader's own rules
// after a blank, a sign or a point.
TEST(CcSmetaElement, UnitFactor)
{
    // Only a number at the start counts: "100 м3" gives 100 and "шт 100" gives 0. The decimal sign
    // is a point, so "1,5 т" ends at the comma and gives 1. Exponents and hexadecimal are
    // understood: 1e3 is 1000 and 0x10 is 16. A leading letter gives 0, with "inf" as the
    // exception that reads as infinity.
    const struct {
        const char* unit;
        long double factor;
    } cases[] = {
        {"т", 0},       {"маш.-ч", 0}, {"", 0},        {"100 м3", 100},
        {" 10 т", 10},  {"-2 м", -2},  {".5 т", 0.5L}, {"1e3 шт", 1000},
        {"1,5 т", 1},   {"м3", 0},     {"шт 100", 0},  {"1000 шт", 1000},
        {"m3", 0},      {"Kg 5", 0},   {"x10", 0},     {"inf т", std::numeric_limits<long double>::infinity()},
        {"0x10 т", 16},
    };
    for (const auto& c : cases) {
        Element e;
        e.SetUnit(c.unit);
        EXPECT_EQ(e.GetUnitFactor(), c.factor) << c.unit;
    }
}

TEST(CcSmetaElement, EnlargedNormCodes)
{
    // The code needs the letter У in either case and a number in range: 5 and 9999 pass, 10000 and
    // -1 do not. The estimate's base type then decides which of the two tests holds. With type 4,
    // or without an estimate, neither does.
    const struct {
        const char* kod;
        char baseType; // 0: no estimate
        bool inM, inG;
    } cases[] = {
        {"У05-12-003", 'M', true, false}, {"у9999", 'G', false, true}, {"У10000", 'M', false, false},
        {"У-1", 'G', false, false},       {"Е05", 'M', false, false},  {"У05", 0, false, false},
        {"У05", '4', false, false},
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        smeta.SetNBCalcOptions(c.baseType, false, false, false);
        Element e(c.baseType ? &smeta : nullptr);
        e.SetKod(c.kod);
        EXPECT_EQ(e.IsUkrupInBaseM(), c.inM) << c.kod;
        EXPECT_EQ(e.IsUkrupInBaseG(), c.inG) << c.kod;
        // Holds exactly when one of the two base tests holds.
        EXPECT_EQ(e.IsNCSCode(), c.inM || c.inG) << c.kod;
    }
}

// The code tests of a priced element by base kind, price type and code.
TEST(CcSmetaElementCalc, CodePredicates)
{
    using Test = bool (CcSmetaElementCalc::*)() const;
    // Pointers to members let one loop run each test on each code, so a code is checked against
    // the tests it must fail as well.
    const struct {
        const char* name;
        Test test;
    } tests[] = {
        {"OtherMaterialsPercentM", &CcSmetaElementCalc::IsOtherMaterialsPercentM},
        {"OtherMachinesM", &CcSmetaElementCalc::IsOtherMachinesM},
        {"OtherMachinistsWagesM", &CcSmetaElementCalc::IsOtherMachinistsWagesM},
        {"OtherMaterialsM", &CcSmetaElementCalc::IsOtherMaterialsM},
        {"OtherMachinesG1", &CcSmetaElementCalc::IsOtherMachinesG1},
        {"OtherMachinesG2", &CcSmetaElementCalc::IsOtherMachinesG2},
        {"OtherMaterialsG", &CcSmetaElementCalc::IsOtherMaterialsG},
        {"OtherMachinesPercentG", &CcSmetaElementCalc::IsOtherMachinesPercentG},
        {"OtherMaterialsPercentG", &CcSmetaElementCalc::IsOtherMaterialsPercentG},
        {"Material701", &CcSmetaElementCalc::IsMaterial701},
        {"Material50To59Or701", &CcSmetaElementCalc::IsMaterial50To59Or701},
    };
    // The true tests of each case, by name; every other test is false.
    const struct {
        // Blanks and tabs around the code are ignored, and both letter cases are accepted, but a
        // Latin C does not pass for the Russian С. Several tests also depend on the base type or
        // the price type: х2.99-1-1 counts as other machines with kTypeI and not with kTypeM. С591
        // is not in 50 to 59, since the whole number is compared, while с7011 does pass as 701.
        const char* kod;
        char baseType; // 0: no estimate
        unsigned char type;
        std::vector<std::string> holds;
    } cases[] = {
        {" С1.99-100-П ", 'M', 0, {"OtherMaterialsPercentM"}},
        {"с1.99-100-п", 'G', kTypeM, {}},
        {"Х2.99-1-1", 'M', kTypeI, {"OtherMachinesM"}},
        {"х2.99-1-1", 'M', kTypeM, {}},
        {"З0.2-1-1", 'M', kTypeZh, {"OtherMachinistsWagesM"}},
        {"С1.99-1-1", 'M', kTypeM, {"OtherMaterialsM"}},
        {"С1.99-1-1", 0, kTypeM, {}},
        {"Х99.2-99.01-0001", 'G', kTypeI, {"OtherMachinesG1"}},
        {"Х99.2-99.01-0099", 'G', kTypeI, {"OtherMachinesG2"}},
        {"С59.1-99.01-0001", 'G', kTypeM, {"OtherMaterialsG", "Material50To59Or701"}},
        {"Х99-1000-П", 'G', 0, {"OtherMachinesPercentG"}},
        {"х90-0001", 'G', 0, {"OtherMachinesPercentG"}},
        {"С999-1000-п", 'G', 0, {"OtherMaterialsPercentG"}},
        {"с900-0001\t", 'G', 0, {"OtherMaterialsPercentG"}},
        {"с900-0001", 'M', 0, {}},
        {"с800-0001", 'G', 0, {}},
        {"Х91-0001", 'G', 0, {}},
        {"Х99.2-98.01-0001", 'G', kTypeI, {}},
        {"С701-0001", 'G', 0, {"Material701", "Material50To59Or701"}},
        {"с7011", 'G', 0, {"Material701", "Material50To59Or701"}},
        {"с701", 'G', 0, {"Material701", "Material50To59Or701"}},
        {"с70", 'G', 0, {}},
        {"С50-0001", 'G', 0, {"Material50To59Or701"}},
        {"с59", 'G', 0, {"Material50To59Or701"}},
        {"С591", 'G', 0, {}},
        {"С60-0001", 'G', 0, {}},
        {"C50-0001", 'G', 0, {}}, // a Latin C
    };
    for (const auto& c : cases) {
        CcSmeta smeta;
        smeta.SetNBCalcOptions(c.baseType, false, false, false);
        // Supplies the estimate's default price types before the price type tests run on an
        // element that belongs to it.
        smeta.SetDefPriceTypes(defaultPriceTypes());
        Element e(c.baseType ? &smeta : nullptr);
        e.SetKod(c.kod);
        e.SetType(c.type);
        for (const auto& t : tests) {
            // A test missing from the case's list must return false, so an empty list demands that
            // none of them holds.
            const bool expected = std::find(c.holds.begin(), c.holds.end(), t.name) != c.holds.end();
            EXPECT_EQ((e.*t.test)(), expected) << c.kod << " " << c.baseType << " " << t.name;
        }
    }
}

// Builds a selection from pairs of executor number and selected flag. The names stay empty because
// the expected sums depend on numbers, flags and mode alone.
CcExecutors executors(unsigned char mode, std::initializer_list<std::pair<unsigned short, bool>> list)
{
    CcExecutors e;
    e.SetMode(mode);
    for (const auto& [number, selected] : list)
        e.SetValue(number, CcExecutor("", selected));
    return e;
}

// Flags the listed months; the others are left unset.
CcMonths months(unsigned char mode, std::initializer_list<int> flagged)
{
    CcMonths m;
    m.SetMode(mode);
    for (const int month : flagged)
        m.SetValue(static_cast<cRashod::ERashodMonthRM>(month), true);
    return m;
}

// The quantity of an element from the plan values of executors by month.
TEST(CcSmetaElementCalc, QuantityByExecutors)
{
    // In executor mode 0 only selected executors count, in mode 1 the listed ones count whatever
    // their flag. Months mode 1 takes every month without flags, while modes 0 and 2 take the
    // flagged ones. With months 2 and 12 flagged, executor 1 gives 2 + 3 and executor 2, having
    // values in months 5 and 6 only, adds nothing.
    const struct {
        const char* what;
        CcExecutors executors;
        CcMonths months;
        long double quantity;
    } cases[] = {
        {"mode 0, none selected", executors(0, {{1, false}, {2, false}}), months(1, {}), 0},
        {"mode 0, one selected", executors(0, {{1, true}, {2, false}}), months(1, {}), 1 + 2 + 3},
        {"mode 1, all", executors(1, {{1, false}, {2, false}}), months(1, {}), 1 + 2 + 3 + 100 + 200},
        {"months mode 0, none flagged", executors(1, {{1, true}, {2, true}}), months(0, {}), 0},
        {"months flagged", executors(1, {{1, true}, {2, true}}), months(2, {2, 12}), 2 + 3},
        {"mode 2", executors(2, {{1, true}}), months(1, {}), 7},
        {"mode 3", executors(3, {{1, true}}), months(1, {}), 8},
        {"mode 4", executors(4, {{1, true}}), months(1, {}), 9},
    };
    for (const auto& c : cases) {
        Element e;
        // Executor 1 has 1, 2 and 3 in months 1, 2 and 12; executor 2 has 100 and 200 in months 5
        // and 6. The sizes make a sum readable: 306 means both executors in full, 6 the first
        // alone.
        e.SetValueByKind(1, 1, 1);
        e.SetValueByKind(2, 1, 2);
        e.SetValueByKind(3, 1, 12);
        e.SetValueByKind(100, 2, 5);
        e.SetValueByKind(200, 2, 6);
        e.SetValueByKind(1000, 3, 6); // an executor the selection does not name
        // Executor modes 2, 3 and 4 do not add up plan values; they take the quantity from keys
        // -100, -101 and -104. The values 7, 8 and 9 show which key was read.
        e.SetValue(7, -100);
        e.SetValue(8, -101);
        e.SetValue(9, -104);
        e.CalcQuantityByExecutors(c.executors, c.months);
        // The result is stored under key -2, the key that SetValue writes by default, and
        // therefore has to be read with that key.
        EXPECT_EQ(e.GetValue(-2), c.quantity) << c.what;
    }
}

} // namespace
