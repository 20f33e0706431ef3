/*
 * Checks the predicates that sort norm bases by kind letter and resource codes by their first
 * letter, number or ending. They are static functions of their arguments, so the tests need no
 * files or fixtures and simply run tables of inputs. The negative rows matter as much as the
 * positive ones, since they fix where one class ends and the next begins.
 */
#include "core/WResurs.h"
#include "core/WNormBaseInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(WNormBaseInfoTest, EveryKindLetter)
{
    struct Case {
        const char* type;
        bool mtsn, gesn, base4, base1or9;
    };
    // The whole string must equal one upper-case letter or digit. Lower case, a leading blank or a
    // second character matches no kind, so a caller has to trim the value first.
    const Case cases[] = {
        {"M", true, false, false, false},  {"G", false, true, false, false},   {"4", false, false, true, false},
        {"1", false, false, false, true},  {"9", false, false, false, true},   {"m", false, false, false, false},
        {"g", false, false, false, false}, {"G1", false, false, false, false}, {"19", false, false, false, false},
        {"", false, false, false, false},  {"2", false, false, false, false},  {" M", false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString t = QString::fromLatin1(c.type);
        EXPECT_EQ(WNormBaseInfo::IsMtsn(t), c.mtsn) << c.type;
        EXPECT_EQ(WNormBaseInfo::IsGesn(t), c.gesn) << c.type;
        EXPECT_EQ(WNormBaseInfo::IsBase4(t), c.base4) << c.type;
        EXPECT_EQ(WNormBaseInfo::IsBase1or9(t), c.base1or9) << c.type;
    }
}

TEST(WResursTest, FirstLetterClasses)
{
    using Pred = bool (*)(const QString&);
    struct Letter {
        Pred pred;
        const char* small;
        const char* name;
    };
    // Each predicate is paired with the one Cyrillic letter it accepts, given in lower case; the
    // loop derives the capital from it. A new first-letter predicate added here is checked against
    // all the others as well.
    const Letter letters[] = {
        {WResurs::IsTrud, "з", "IsTrud"},       {WResurs::IsMaterial, "с", "IsMaterial"},
        {WResurs::IsMashina, "х", "IsMashina"}, {WResurs::IsKodN, "н", "IsKodN"},
        {WResurs::IsKodO, "о", "IsKodO"},       {WResurs::IsKodP, "п", "IsKodP"},
        {WResurs::IsKodA, "а", "IsKodA"},       {WResurs::IsKodU, "у", "IsKodU"},
        {WResurs::IsKodT, "т", "IsKodT"},
    };
    for (const Letter& l : letters) {
        const QString small = QString::fromUtf8(l.small);
        EXPECT_TRUE(l.pred(small + QStringLiteral("1-1-1"))) << l.name;
        EXPECT_TRUE(l.pred(small.toUpper() + QStringLiteral("1-1-1"))) << l.name;
        EXPECT_FALSE(l.pred(QString())) << l.name;
        EXPECT_FALSE(l.pred(QStringLiteral("1-1"))) << l.name;
        // Every other letter's code belongs to another class.
        for (const Letter& other : letters) {
            // Compares addresses, not letters, to skip the entry itself. With nine entries, each
            // predicate has to reject the eight other letters.
            if (&other != &l) {
                EXPECT_FALSE(l.pred(QString::fromUtf8(other.small) + u'1')) << l.name << " " << other.small;
            }
        }
    }
    // Latin look-alikes are not Cyrillic letters.
    EXPECT_FALSE(WResurs::IsMaterial(QStringLiteral("c101-0001")));
    // A code typed with a Latin letter looks the same on screen but falls into no class, so such
    // input must be converted before it gets here.
    EXPECT_FALSE(WResurs::IsMashina(QStringLiteral("x101")));
}

TEST(WResursTest, CodePatterns)
{
    struct Case {
        const char* code;
        bool groupE, kod1600, lowerRus, upperRus, materialGroup;
    };
    // IsKod1600 reads the four characters after the first letter as a number and accepts 1600 to
    // 1699: "с1614-0001" gives 1614, and "с1700" is just outside. IsMaterialGroup wants the
    // material letter in either case together with the ending "-0000", so "х101-0000" is refused.
    // The letters ё and Ё lie outside the ranges а-я and А-Я in Unicode, hence neither range test
    // accepts them.
    const Case cases[] = {
        {"т1-1", true, false, true, false, false},       {"*1-1", true, false, false, false, false},
        {"Е101", true, false, false, true, false},       {"с101-0001", false, false, true, false, false},
        {"с101-0000", false, false, true, false, true},  {"С101-0000", false, false, false, true, true},
        {"х101-0000", false, false, true, false, false}, {"с1614-0001", false, true, true, false, false},
        {"х1600", false, true, true, false, false},      {"х1699", false, true, true, false, false},
        {"с1700", false, false, true, false, false},     {"с15999", false, false, true, false, false}, // reads 1599
        {"с 1650", false, false, true, false, false}, // " 165": four characters only
        {"ё1", false, false, false, false, false},       {"Ё1", false, false, false, false, false},
        {"я", false, false, true, false, false},         {"А", false, false, false, true, false},
        {"", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        EXPECT_EQ(WResurs::IsKodGroupE(code), c.groupE) << c.code;
        EXPECT_EQ(WResurs::IsKod1600(code), c.kod1600) << c.code;
        EXPECT_EQ(WResurs::StartsWithLowerRus(code), c.lowerRus) << c.code;
        EXPECT_EQ(WResurs::StartsWithUpperRus(code), c.upperRus) << c.code;
        EXPECT_EQ(WResurs::IsMaterialGroup(code), c.materialGroup) << c.code;
    }
    // The complete set of first characters tried for group E: eight letters and the asterisk.
    for (const char* letter : {"е", "ц", "у", "р", "э", "*", "к", "б", "т"})
        EXPECT_TRUE(WResurs::IsKodGroupE(QString::fromUtf8(letter) + u'1')) << letter;
}

TEST(WResursTest, GesnMaterial9)
{
    const QString g = QStringLiteral("G");
    // The 9 has to follow the dash. In "с901-0001" it stands in the part before it, and "с9001"
    // has no dash, so both are refused.
    EXPECT_TRUE(WResurs::IsGesnMaterial9(QString::fromUtf8("с101-9001"), g));
    EXPECT_TRUE(WResurs::IsGesnMaterial9(QString::fromUtf8("С1-9"), g));
    EXPECT_FALSE(WResurs::IsGesnMaterial9(QString::fromUtf8("с901-0001"), g));
    EXPECT_FALSE(WResurs::IsGesnMaterial9(QString::fromUtf8("с9001"), g));
    EXPECT_FALSE(WResurs::IsGesnMaterial9(QString::fromUtf8("х101-9001"), g));
    // The base kind is compared exactly: even a lower-case "g" turns the same code down.
    for (const char* other : {"M", "g", "4", ""})
        EXPECT_FALSE(WResurs::IsGesnMaterial9(QString::fromUtf8("с101-9001"), QString::fromLatin1(other))) << other;
}

} // namespace
