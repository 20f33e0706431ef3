// The resource-part rule of the release of additions and the category table
// of its command, each case worked by hand.

#include "comparison/EditionCompare.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "correspondence/UnitMatch.h"
#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

namespace {

// The defaults give rows that agree in all but the code, so a case spells out only the fields it
// is about. An empty id counts as blank and therefore does not stand in the way of a match.
EditionResurs res(const char16_t* kod, const char* id = "", long double rash = 1, const char16_t* unit = u"т",
                  const char16_t* naim = u"Цемент")
{
    return {QString::fromUtf16(kod), QString::fromUtf16(unit), QString::fromUtf16(naim), QByteArray(id), rash};
}

struct PartyCase {
    const char* what;
    std::vector<EditionResurs> mine, previous;
    // Variant 0 is the one for unit rates, where only open resources take part; variant 1 counts
    // the closed ones as well.
    int variant;
    bool same;
};

// Each row looks for the first row of the other side with the same trimmed code and an ID_RES that
// is equal or blank on either side. That one row must then agree in consumption, name and unit.
// The search runs from both sides, because a pass over the open base alone would not notice a row
// that exists only in the edition.
TEST(IsSameResursParty, FollowsTheMatchAndItsThreeTestsBothWays)
{
    const char* x11 = "\x11\x11";
    // The two consumption cases lie on either side of the bound: 2.00000005 is 0.00000005 away
    // from 2 and passes, while 2.0000002 is 0.0000002 away and does not.
    const std::vector<PartyCase> cases{
        {"two empty parts", {}, {}, 0, true},
        {"the same rows", {res(u"с101-0001"), res(u"х1-1")}, {res(u"с101-0001"), res(u"х1-1")}, 1, true},
        {"another order", {res(u"с101-0001"), res(u"х1-1")}, {res(u"х1-1"), res(u"с101-0001")}, 1, true},
        {"codes trimmed", {res(u" с101-0001 ")}, {res(u"с101-0001")}, 1, true},
        {"a row only in the open base", {res(u"с101-0001"), res(u"с101-0002")}, {res(u"с101-0001")}, 1, false},
        {"a row only in the edition", {res(u"с101-0001")}, {res(u"с101-0001"), res(u"с101-0002")}, 1, false},
        {"consumption within 1e-7", {res(u"с1-1", "", 2.00000005L)}, {res(u"с1-1", "", 2)}, 1, true},
        {"consumption beyond 1e-7", {res(u"с1-1", "", 2.0000002L)}, {res(u"с1-1", "", 2)}, 1, false},
        {"another name", {res(u"с1-1", "", 1, u"т", u"Цемент")}, {res(u"с1-1", "", 1, u"т", u"Песок")}, 1, false},
        {"another unit", {res(u"с1-1", "", 1, u"т")}, {res(u"с1-1", "", 1, u"м3")}, 1, false},
        {"the same unit in another case", {res(u"с1-1", "", 1, u"Т")}, {res(u"с1-1", "", 1, u"т")}, 1, true},
        {"equal ID_RES", {res(u"с1-1", "7")}, {res(u"с1-1", "7")}, 1, true},
        {"other ID_RES: no match", {res(u"с1-1", "7")}, {res(u"с1-1", "8")}, 1, false},
        {"a blank ID_RES matches any", {res(u"с1-1", " ")}, {res(u"с1-1", "8")}, 1, true},
        {"two blanks", {res(u"с1-1", "7")}, {res(u"с1-1", "  ")}, 1, true},
        {"two 0x11", {res(u"с1-1", x11)}, {res(u"с1-1", "8")}, 1, true},
        {"three blanks are no blank text", {res(u"с1-1", "   ")}, {res(u"с1-1", "8")}, 1, false},
        // The first match decides: its consumption differs, a later equal row is not looked at.
        {"the first match only", {res(u"с1-1", "", 1)}, {res(u"с1-1", "", 2), res(u"с1-1", "", 1)}, 1, false},
        // Twice on one side: both meet the same first row of the other.
        {"a row twice", {res(u"с1-1"), res(u"с1-1")}, {res(u"с1-1")}, 1, true},
        // Unit rates compare the open resources alone (0xE0-0xFF: lower-case Cyrillic).
        {"unit rates: a closed resource left out",
         {res(u"с1-1"), res(u"С1-2")},
         {res(u"с1-1"), res(u"С1-2", "", 5)},
         0,
         true},
        {"unit rates: a closed row only on one side", {res(u"с1-1"), res(u"Х1-1")}, {res(u"с1-1")}, 0, true},
        {"unit rates: an open row differs", {res(u"с1-1", "", 1)}, {res(u"с1-1", "", 3)}, 0, false},
        {"unit rates: a code of digits is no open resource", {res(u"1-1")}, {}, 0, true},
        {"GESN: closed resources count", {res(u"с1-1"), res(u"С1-2")}, {res(u"с1-1"), res(u"С1-2", "", 5)}, 1, false},
        {"unit rates: ё (0xB8) is no open resource", {res(u"ё1-1")}, {}, 0, true},
    };
    // No unit pairs are entered, so in these cases two units agree only by their own text, with
    // case ignored.
    const soot::EIexTable units;
    for (const PartyCase& c : cases)
        EXPECT_EQ(IsSameResursParty(c.mine, c.previous, NameCompareOptions{}, c.variant, units), c.same) << c.what;
}

TEST(IsSameResursParty, NamesFollowTheSwitchesAndUnitsThePairsInTheirDirection)
{
    const std::vector<EditionResurs> mine{res(u"с1-1", "", 1, u"т", u"ЦЕМЕНТ")};
    const std::vector<EditionResurs> previous{res(u"с1-1", "", 1, u"т", u"цемент")};
    soot::EIexTable units;
    EXPECT_FALSE(IsSameResursParty(mine, previous, NameCompareOptions{}, 1, units));
    NameCompareOptions upper;
    // With this switch on, "ЦЕМЕНТ" and "цемент" count as one name; the same rows differ with the
    // default options just above.
    upper.bUpper = true;
    EXPECT_TRUE(IsSameResursParty(mine, previous, upper, 1, units));

    // The pair "тонна" of the other base for "т" of the open base holds when
    // the open base's unit comes first: the first pass gives it so, the
    // second gives the edition's unit first and finds no pair.
    units.Add(QStringLiteral("тонна"), QStringLiteral("т"));
    const std::vector<EditionResurs> a{res(u"с1-1", "", 1, u"т")};
    const std::vector<EditionResurs> b{res(u"с1-1", "", 1, u"тонна")};
    // The table itself is checked first in both directions, so the result below can be put down to
    // the second pass and not to a pair that was never found.
    EXPECT_TRUE(units.Same(QStringLiteral("т"), QStringLiteral("тонна")));
    EXPECT_FALSE(units.Same(QStringLiteral("тонна"), QStringLiteral("т")));
    // One pass without a match is enough to make the parts differ, so a pair entered in one
    // direction only does not make these two rows the same.
    EXPECT_FALSE(IsSameResursParty(a, b, NameCompareOptions{}, 1, units));
}

TEST(IsBlankIdRes, IsEmptyOneOrTwoBlanksOrTwo0x11)
{
    // Blankness goes by exact bytes and not by trimming. This matters because a blank ID_RES
    // matches any other: three blanks or a single 0x11 count as text and have to be equal to
    // match.
    for (const QByteArray& blank : {QByteArray(), QByteArray(" "), QByteArray("  "), QByteArray("\x11\x11", 2)})
        EXPECT_TRUE(IsBlankIdRes(blank)) << blank.toHex().toStdString();
    for (const QByteArray& text : {QByteArray("   "), QByteArray("\x11"), QByteArray("0"), QByteArray(" 1")})
        EXPECT_FALSE(IsBlankIdRes(text)) << text.toHex().toStdString();
}

TEST(VypuskDopNormCategories, TheFirstTickedCategoryGivesTheKeyAndItsSbornikType)
{
    const auto key = [](const char16_t* letter) {
        // A key is the category letter in the OEM code page followed by three bytes 0x11. The case
        // of the letter is part of it: "р" and "Р" are two categories, and so are "т" and "Т".
        return CodePage::toOem(QString::fromUtf16(letter)) + QByteArray(3, '\x11');
    };
    const struct {
        // The position of a digit is the index of its category, and the first digit other than 0
        // wins. In "0110000000" index 1 is ticked before index 2, which gives "р" and not "м". A
        // text without a tick, or with no digits, gives an empty key.
        const char* flags;
        QByteArray key;
        const char* type;
    } cases[] = {
        {"1000000000", key(u"Е"), "StroitelRaboty"},
        {"0100000000", key(u"р"), "RemontnoStroitel"},
        {"0010000000", key(u"м"), "Montag"},
        {"0001000000", key(u"о"), "RemontOborudovanie"},
        {"0000100000", key(u"п"), "PuskoNaladka"},
        {"0000010000", key(u"Р"), "Restavrazia"},
        {"0000001000", key(u"т"), "TexObslugRemont"},
        {"0000000100", key(u"У"), "Ukrupnenka"},
        {"0000000010", key(u"Э"), "TexEkspluatazia"},
        {"0000000001", key(u"Т"), "PerevozkaGruzov"},
        {"0110000000", key(u"р"), "RemontnoStroitel"}, // the first ticked
        {"0000000000", QByteArray(), ""},
        {"", QByteArray(), ""},
        {"0020000000", key(u"м"), "Montag"}, // any digit but 0 ticks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TForm1VypuskDopNorm::GetCategoryKey(QLatin1String(c.flags)), c.key) << c.flags;
        // The type is looked up from the expected key and not from the one just computed, so an
        // error in one of the two functions does not spread to the check of the other.
        EXPECT_EQ(TForm1VypuskDopNorm::SbornikTypeOf(c.key), QLatin1String(c.type)) << c.flags;
    }
    // The size is asserted before the elements are read, so a shorter list ends the test here
    // instead of being read past its end. The order of the list has to stay in step with the
    // positions of the flags.
    ASSERT_EQ(TForm1VypuskDopNorm::Categories().size(), 10u);
    EXPECT_EQ(TForm1VypuskDopNorm::Categories()[0].Item, QStringLiteral("Строительные работы"));
    EXPECT_EQ(TForm1VypuskDopNorm::Categories()[9].Item, QStringLiteral("Перевозка грузов"));
}

} // namespace
