// The keys of the range edits: both layouts give the Cyrillic capitals of the
// resource codes, as the table of the print options lists them.

#include "reports/pricelists/RangeEditKeys.h"

#include <gtest/gtest.h>

TEST(RangeEditKeys, LatinKeysGiveTheRussianLettersOnThem)
{
    const std::pair<char16_t, char16_t> cases[] = {
        {u'c', u'С'}, {u'C', u'С'}, {u'q', u'Й'}, {u'p', u'З'}, {u'{', u'Х'}, {u'}', u'Ъ'}, {u'a', u'Ф'}, {u'l', u'Д'},
        {u':', u'Ж'}, {u'"', u'Э'}, {u'z', u'Я'}, {u'm', u'Ь'}, {u',', u'б'}, {u'>', u'.'}, {u'.', u'.'}, {u'1', u'1'},
        {u'-', u'-'}, {u'[', u'['}, {u'<', u'<'}, {u'з', u'З'}, {u'с', u'С'}, {u'ё', u'Ё'}, {u'Х', u'Х'}, {u' ', u' '},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(RangeEditKey(QChar(typed)), QChar(shown)) << int(typed);
}

TEST(RangeEditKeys, OnlyLettersOfTheCodePageAreUpperCased)
{
    // ÿ is not in Windows-1251 and stays as typed.
    EXPECT_EQ(RangeEditKey(QChar(u'ÿ')), QChar(u'ÿ'));
    EXPECT_EQ(RangeEditKey(QChar(u'ў')), QChar(u'Ў')) << "Belarusian ў and Ў are both in 1251";
}
