#include "contents/WLatToRus.h"

#include <gtest/gtest.h>

namespace {

TEST(WLatToRus, EveryMappedKeyGivesTheCyrillicCapitalOfThatKey)
{
    const QString latin = QStringLiteral("QWERTYUIOP[]ASDFGHJKL;'ZXCVBNM,");
    const QString cyrillic = QStringLiteral("ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБ");
    ASSERT_EQ(latin.size(), 31);
    for (qsizetype i = 0; i < latin.size(); ++i)
        EXPECT_EQ(WLatToRus::ToRus(latin.at(i)), cyrillic.at(i)) << latin.at(i).toLatin1();
}

TEST(WLatToRus, EverythingElsePassesUnchanged)
{
    // Small Latin letters (callers upper-case first), the point and the grave
    // (Ю and Ё on the Russian layout), digits, signs, Cyrillic letters.
    for (QChar c : QStringLiteral("fq.`0159- /Ёе*ФЯ\"<>{}"))
        EXPECT_EQ(WLatToRus::ToRus(c), c) << QString(c).toStdString();
    EXPECT_EQ(WLatToRus::ToRus(QChar(u'f').toUpper()), QChar(u'А')) << "as the code boxes call it";
}

} // namespace
