// The ministry's resource codes and the program's, both ways, by the forms
// DD.D.DD.DD-DDDD[x] (С, or П for the prefix П and the groups 61 to 99),
// DD.DD.DD-DDD (Х) and D-DDD-DD (З); a code that fits no form comes back
// exactly as given.

#include "domain/WConvertMinstroyCodeToKlmCode.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char16_t* from;
    const char16_t* to;
};

std::string text(const char16_t* s)
{
    return QString::fromUtf16(s).toStdString();
}

// Pairs that go both ways: ConvertKod of the ministry form is the program
// form and NormalizeKod of that is the ministry form again.
TEST(WConvertMinstroyCodeToKlmCode, TheFormsGoBothWays)
{
    const Case cases[] = {
        {u"01.1.01.01-0001", u"С01.1-01.01-0001"},
        {u"01.1.01.01-0001а", u"С01.1-01.01-0001а"}, // the 16th character stays after the code
        {u"60.1.01.01-0001", u"С60.1-01.01-0001"},
        {u"61.1.01.01-0001", u"П61.1-01.01-0001"}, // groups 61 to 99 are equipment
        {u"62.1.01.01-0001", u"П62.1-01.01-0001"},
        {u"99.1.01.01-0001", u"П99.1-01.01-0001"},
        {u"91.01.01-035", u"Х91-01.01-035"},
        {u"1-100-20", u"З1-100-20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WConvertMinstroyCodeToKlmCode::ConvertKod(QString::fromUtf16(c.from)), QString::fromUtf16(c.to))
            << text(c.from);
        EXPECT_EQ(WConvertMinstroyCodeToKlmCode::NormalizeKod(QString::fromUtf16(c.to)), QString::fromUtf16(c.from))
            << text(c.to);
    }
}

TEST(WConvertMinstroyCodeToKlmCode, ConvertKodTakesThePrefixesAndRefusesWhatFitsNoForm)
{
    const Case cases[] = {
        {u"ФССЦ 01.1.01.01-0001", u"С01.1-01.01-0001"},
        {u"фссц 01.1.01.01-0001", u"С01.1-01.01-0001"},
        {u"ФСЭМ 91.01.01-035", u"Х91-01.01-035"},
        {u" 01.1.01.01-0001 ", u"С01.1-01.01-0001"},
        {u"п 01.1.01.01-0001", u"П01.1-01.01-0001"}, // the prefix П: equipment whatever the group
        {u"П01.1.01.01-0001", u"П01.1-01.01-0001"},
        {u"С61.1.01.01-0001", u"П61.1-01.01-0001"},
        {u"х91.01.01-035", u"Х91-01.01-035"},
        {u"З 1-100-20", u"З1-100-20"},
        {u"З1-100-20", u"З1-100-20"},                       // the labour form fits again and is rebuilt alike
        {u"ФССЦ-01.1.01.01-0001", u"ФССЦ-01.1.01.01-0001"}, // a dash after the prefix is no blank
        {u"С01.1-01.01-0001", u"С01.1-01.01-0001"},         // already the program's form
        {u"Х91-01.01-035", u"Х91-01.01-035"},
        {u" 01.1-01.01-0001 ", u" 01.1-01.01-0001 "}, // exactly as given, untrimmed
        {u"C01.1.01.01-0001", u"C01.1.01.01-0001"},   // a Latin C is no prefix
        {u"0١.1.01.01-0001", u"0١.1.01.01-0001"},     // a digit other than 0 to 9
        {u"С101-0001", u"С101-0001"},
        {u"01.1.01.01-000", u"01.1.01.01-000"},
        {u"", u""},
        {u"   ", u"   "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WConvertMinstroyCodeToKlmCode::ConvertKod(QString::fromUtf16(c.from)), QString::fromUtf16(c.to))
            << text(c.from);
}

TEST(WConvertMinstroyCodeToKlmCode, NormalizeKodDropsTheLetterOfTheFormsAlone)
{
    const Case cases[] = {
        {u"П61.1-01.01-0001А", u"61.1.01.01-0001А"}, {u"01.1-01.01-0001", u"01.1.01.01-0001"}, // no letter needed
        {u"С01.1.01.01-0001", u"С01.1.01.01-0001"}, // fits no form: back with its letter
        {u"Е01-01-001-01", u"Е01-01-001-01"},        {u"Х9١-01.01-035", u"Х9١-01.01-035"},     {u"  ", u"  "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WConvertMinstroyCodeToKlmCode::NormalizeKod(QString::fromUtf16(c.from)), QString::fromUtf16(c.to))
            << text(c.from);
}

} // namespace
