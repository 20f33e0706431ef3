// Word completion without widgets: the word file, the match (the sorted
// index against a plain walk over every word), the word start, the
// completion in both modes and the pop-up's place near each host edge.
#include "pricechecks/T9Words.h"

#include "platform/base/CodePage.h"

#include <gtest/gtest.h>

#include <random>

namespace {

QStringList walkMatch(const QStringList& words, const QString& typed)
{
    // The plain rule: the first L characters of each word against the
    // trimmed typed text, both lower-cased; empty entries never match.
    const QString key = typed.trimmed().toLower();
    QStringList out;
    for (const QString& w : words)
        if (!w.isEmpty() && !key.isEmpty() && w.left(typed.size()).toLower() == key)
            out << w;
    return out;
}

} // namespace

TEST(T9Words, TheWordFileIsCutAt254CharactersAndCleaned)
{
    const QByteArray longLine(300, 'a');
    const QByteArray file =
        CodePage::toAnsi(u"  бетон \r\n\r\nБетонный\n") + longLine + CodePage::toAnsi(u"\r\nкирпич");
    const QStringList words = t9::ReadWords(file);
    ASSERT_EQ(words.size(), 6);
    EXPECT_EQ(words[0], QStringLiteral("бетон"));
    EXPECT_EQ(words[1], QString());
    EXPECT_EQ(words[2], QStringLiteral("Бетонный"));
    EXPECT_EQ(words[3], QString(254, u'a'));
    EXPECT_EQ(words[4], QString(46, u'a'));
    EXPECT_EQ(words[5], QStringLiteral("кирпич"));
}

TEST(T9Words, TheMatchFollowsTheTypedLettersInFileOrder)
{
    t9::WordIndex index;
    index.Set({QStringLiteral("Бетонный"), QStringLiteral("арматура"), QString(), QStringLiteral("бетон"),
               QStringLiteral("бе"), QStringLiteral("Бетонный")});
    struct Case {
        QString typed;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("Б"),
         {QStringLiteral("Бетонный"), QStringLiteral("бетон"), QStringLiteral("бе"), QStringLiteral("Бетонный")}},
        {QStringLiteral("БЕ"),
         {QStringLiteral("Бетонный"), QStringLiteral("бетон"), QStringLiteral("бе"), QStringLiteral("Бетонный")}},
        {QStringLiteral("бетонн"), {QStringLiteral("Бетонный"), QStringLiteral("Бетонный")}},
        {QStringLiteral("ку"), {}},
        // After a tab the tab is part of the typed text: only a word as long
        // as the trimmed letters can still equal the first three characters.
        {QStringLiteral("\tбе"), {QStringLiteral("бе")}},
        {QStringLiteral("\tбет"), {}},
        {QStringLiteral("\t\t"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(index.Match(c.typed), c.expected) << c.typed.toStdString();
        EXPECT_EQ(index.Match(c.typed), walkMatch(index.Words(), c.typed)) << c.typed.toStdString();
    }
}

TEST(T9Words, TheSortedMatchEqualsTheWalkOnAMixedList)
{
    std::mt19937 random(7);
    const QString letters = QStringLiteral("аБбВвгЁё e");
    QStringList words;
    for (int i = 0; i < 3000; ++i) {
        QString w;
        const int length = int(random() % 5);
        for (int k = 0; k < length; ++k)
            w += letters[int(random() % letters.size())];
        words << w;
    }
    t9::WordIndex index;
    index.Set(words);
    for (const char16_t* typed : {u"аб", u"АБ", u"вё", u"Ёе", u"б ", u" в", u"ааа", u"ee"})
        EXPECT_EQ(index.Match(QString::fromUtf16(typed)), walkMatch(words, QString::fromUtf16(typed)))
            << QString::fromUtf16(typed).toStdString();
}

TEST(T9Words, TheWordStartStopsAtABlankOrALineFeedOnly)
{
    struct Case {
        QString text;
        int caret;
        int expected;
    };
    const Case cases[] = {
        {QStringLiteral("бетон"), 0, 0},          {QStringLiteral("бетон"), 2, 1},
        {QStringLiteral("раствор бе"), 10, 9},    {QStringLiteral("раствор "), 8, 9},
        {QStringLiteral("раствор\nбе"), 10, 9},   {QStringLiteral("раствор\tбе"), 10, 1},
        {QStringLiteral("раствор,бе"), 10, 1},    {QStringLiteral("\nбе"), 3, 1},
        {QStringLiteral("раствор бетон"), 10, 9}, {QStringLiteral("\nб"), 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(t9::GetWordStart(c.text, c.caret), c.expected) << c.text.toStdString() << " " << c.caret;
}

TEST(T9Words, ChoosingAWordKeepsTheTypedLettersOrWritesItAsListed)
{
    // БЕ typed, бетон chosen: mode 1 gives БЕтон, mode 0 бетон; the text
    // after the caret stays and the caret follows the word.
    const QString text = QStringLiteral("Раствор БЕ марки");
    const t9::Completed kept = t9::InsertWord(text, 10, QStringLiteral("бетон"), 1);
    EXPECT_EQ(kept.text, QStringLiteral("Раствор БЕтон марки"));
    EXPECT_EQ(kept.caret, 13);
    const t9::Completed listed = t9::InsertWord(text, 10, QStringLiteral("бетон"), 0);
    EXPECT_EQ(listed.text, QStringLiteral("Раствор бетон марки"));
    EXPECT_EQ(listed.caret, 13);
    const t9::Completed second = t9::InsertWord(QStringLiteral("а\nКи"), 4, QStringLiteral("кирпич"), 1);
    EXPECT_EQ(second.text, QStringLiteral("а\nКирпич"));
    EXPECT_EQ(second.caret, 8);
}

TEST(T9Words, ThePopUpNarrowsAndMovesNearTheEdgesOfA640By480Host)
{
    // Worked by hand from the rules: 250 x 400 at the caret point; at the
    // right edge width = 640 - (left + 10), below 150 the pop-up goes to
    // x - 260; at the bottom height = 480 - (top + 10), below 150 it goes to
    // y - 416.
    const QSize host(640, 480);
    struct Case {
        QPoint at;
        QRect expected;
    };
    const Case cases[] = {
        {{20, 30}, {20, 30, 250, 400}},    // room on both sides
        {{20, 70}, {20, 70, 250, 400}},    // 70 + 400 = 470 = 480 - 10 still fits
        {{400, 30}, {400, 30, 230, 400}},  // right edge: 640 - 410
        {{480, 30}, {480, 30, 150, 400}},  // exactly 150 stays: 640 - 490
        {{481, 30}, {221, 30, 250, 400}},  // 149: to the left of the caret
        {{20, 200}, {20, 200, 250, 270}},  // bottom edge: 480 - 210
        {{20, 320}, {20, 320, 250, 150}},  // exactly 150 stays
        {{20, 321}, {20, -95, 250, 400}},  // above the caret: 321 - 416
        {{600, 450}, {340, 34, 250, 400}}, // the corner: left of and above
        {{700, 30}, {700, 30, -70, 400}},  // a caret outside the host
    };
    for (const Case& c : cases)
        EXPECT_EQ(t9::PopupRect(c.at, host), c.expected) << c.at.x() << "," << c.at.y();
}
