// The rules of a name's start and a word's alphabet: the cases of the
// contents' name check and of the checks of names and work compositions.
#include "domain/NameRules.h"

#include <gtest/gtest.h>

namespace {

TEST(NameRules, StartsAndWordsByTheirCodePageClasses)
{
    const struct {
        const char16_t* text;
        bool start, word;
    } cases[] = {
        {u"", true, true},          {u"Раздел", true, true},
        {u"раздел", false, true},   {u"бетон тяжелый", false, true},
        {u"abc", false, true},      {u" Раздел", false, true},
        {u".5", false, true},       {u",5", false, true},
        {u"(1)", false, true},      {u")", false, true},
        {u"-", false, true},        {u"5. Бетон", true, true},
        {u"Z", true, true},         {u"5 м", true, true},
        {u"Cтена", true, false},  // a Latin C first
        {u"стенa", false, false}, // a Latin a last
        {u"a", false, true},      // one character: any word is correct
        {u"Ж", true, true},         {u"Ёж", true, true},
        {u"ёж", true, true}, // ё is no small Cyrillic letter
        {u"ЁA", true, true}, // nor a Cyrillic one
        {u"ЯZ", true, false},       {u"ЖBC", true, false},
        {u"M200", true, true},      {u"М-200", true, true},
        {u"бетон-B", false, false}, {u"№5", true, true},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(NameRules::CheckNameStart(text), c.start);
        EXPECT_EQ(NameRules::CheckNameWord(text), c.word);
    }
}

} // namespace
