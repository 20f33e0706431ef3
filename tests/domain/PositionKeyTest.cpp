// Position keys: the stored and readable forms, padding, type letters through
// the OEM code page, the order of the positions table's tag.

#include "domain/PositionKey.h"

#include "platform/commondll/CodeBytes.h"

#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using commondll_test::hex;
using commondll_test::oem;

TEST(PositionKeyTest, StoredAndReadableFormsRoundTrip)
{
    struct Case {
        PositionKey key;
        QByteArray stored;
        QString text;
    };
    const Case cases[] = {
        {{oem("Е"), hex("11 11 56"), hex("56 55 31"), hex("11 56 20")},
         oem("Е") + hex("11 11 56 56 55 31 11 56 20"),
         "Е/111156/565531/115620"},
        {{oem("с"), hex("11 1E EE"), hex("65 55 20"), hex("11 11 AF"), oem("Б")},
         oem("с") + hex("11 1E EE 65 55 20 11 11 AF") + oem("Б"),
         "с/111EEE/655520/1111AF/Б"},
        // Name codes keep three blanks for table and position.
        {{oem("н"), hex("11 16 55"), "   ", "   "},
         oem("н") + hex("11 16 55 20 20 20 20 20 20"),
         "н/111655/202020/202020"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.key.Stored(), c.stored);
        EXPECT_EQ(c.key.ToString(), c.text);
        EXPECT_EQ(PositionKey::FromStored(c.stored), c.key);
        EXPECT_EQ(PositionKey::Parse(c.text), c.key);
        EXPECT_EQ(PositionKey::FromStored(c.stored)->Stored(), c.stored);
        EXPECT_EQ(PositionKey::Parse(c.text)->ToString(), c.text);
    }
}

TEST(PositionKeyTest, ShortPartsPadWithBlanksAndLongOnesAreCut)
{
    const PositionKey key(oem("Ец"), "1", "", "12345");
    EXPECT_EQ(key.Stored(), oem("Е") + "1     123");
    EXPECT_EQ(key.ToString(), "Е/312020/202020/313233");
    // The parts stay as given; the padded forms are the same key.
    EXPECT_EQ(key.sbor, "1");
    EXPECT_EQ(key, PositionKey(oem("Е"), "1  ", "   ", "123"));
    EXPECT_EQ(qHash(key), qHash(PositionKey(oem("Е"), "1  ", "   ", "123")));
    EXPECT_EQ(PositionKey().Stored(), QByteArray(10, ' '));
    EXPECT_EQ(PositionKey(), PositionKey(" ", "   ", "   ", "   "));
    EXPECT_NE(PositionKey("a", "1", "2", "3"), PositionKey("a", "1", "2", "4"));
    EXPECT_TRUE(PositionKey(" ", "   ", "\t", "").IsEmpty());
    EXPECT_FALSE(PositionKey(" ", "   ", "  1", "").IsEmpty());
    EXPECT_FALSE(PositionKey("", "", "", "", oem("А")).IsEmpty());
}

TEST(PositionKeyTest, TypeLettersGoThroughTheOemCodePage)
{
    struct Case {
        QString lower, upper;
    };
    // OEM 866 keeps "а"-"п" and "р"-"я" in two blocks apart from the capitals.
    const Case cases[] = {{"е", "Е"}, {"р", "Р"}, {"я", "Я"}, {"ё", "Ё"}, {"h", "H"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lower.toStdString());
        const PositionKey lower(oem(c.lower), "001", "002", "003");
        const PositionKey upper = lower.WithUpperTip();
        EXPECT_EQ(upper.tip, oem(c.upper));
        EXPECT_EQ(upper.WithUpperTip(), upper);
        EXPECT_EQ(lower.ToString().left(1), c.lower);
        EXPECT_EQ(upper.ToString().left(1), c.upper);
        EXPECT_EQ(PositionKey::Parse(lower.ToString())->tip, oem(c.lower));
        // Case is kept, so the two are different keys.
        EXPECT_NE(lower, upper);
        EXPECT_EQ(lower.Position().WithUpperTip(), upper);
    }
}

// Two keys are the same resource of a chain when they agree with their type
// letters upper-cased: the letter's case alone never tells them apart.
TEST(PositionKeyTest, SameWithUpperTipIgnoresTheLettersCaseOnly)
{
    struct Case {
        PositionKey a, b;
        bool same;
    };
    const Case cases[] = {
        {{oem("с"), "101", "02", "3"}, {oem("С"), "101", "02", "3"}, true},
        {{oem("С"), "101", "02", "3"}, {oem("С"), "101", "02 ", "3  "}, true},
        {{oem("h"), "1", "2", "3"}, {"H", "1", "2", "3"}, true},
        {{"", "1", "2", "3"}, {" ", "1", "2", "3"}, true},
        {{oem("С"), "101", "02", "3"}, {oem("М"), "101", "02", "3"}, false},
        {{oem("с"), "101", "02", "3"}, {oem("м"), "101", "02", "3"}, false},
        {{oem("С"), "101", "02", "3"}, {oem("С"), "102", "02", "3"}, false},
        {{oem("С"), "101", "02", "3"}, {oem("С"), "101", "03", "3"}, false},
        {{oem("С"), "101", "02", "3"}, {oem("С"), "101", "02", "4"}, false},
        {{oem("С"), "101", "02", "3", oem("А")}, {oem("С"), "101", "02", "3"}, false},
        {{oem("С"), "101", "02", "3", oem("А")}, {oem("с"), "101", "02", "3", oem("А")}, true},
        {{oem("С"), "101", "02", "3", oem("А")}, {oem("С"), "101", "02", "3", oem("Б")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.a.ToString() + u'|' + c.b.ToString()).toStdString());
        EXPECT_EQ(c.a.SameWithUpperTip(c.b), c.same);
        EXPECT_EQ(c.b.SameWithUpperTip(c.a), c.same);
        EXPECT_EQ(c.a.WithUpperTip() == c.b.WithUpperTip(), c.same) << "as the copying comparison";
    }
}

TEST(PositionKeyTest, KeysOrderAsTheTagOfThePositionsTable)
{
    // TIP+SBOR+TABL+POZ+ROST compared as unsigned bytes: capitals 0x80-0x9F,
    // then "а"-"п" 0xA0-0xAF, then "р"-"я" 0xE0-0xEF; blanks below digits.
    std::vector<PositionKey> keys = {
        {oem("р"), "001", "001", "001"},
        {oem("е"), "001", "001", "001"},
        {oem("Е"), "001", "001", "002", oem("А")},
        {oem("Е"), "001", "001", "002"},
        {oem("Е"), "001", "001", "002", oem("Б")},
        {oem("Е"), "001", "002", "001"},
        {oem("Е"), "001", "001", "1"},
        {oem("Е"), "1", "999", "999"},
        {oem("Е"), hex("11 11 20"), "001", "001"},
        {"Z", "999", "999", "999"},
    };
    std::vector<QByteArray> stored;
    for (const PositionKey& k : keys)
        stored.push_back(k.Stored());
    std::sort(keys.begin(), keys.end());
    std::sort(stored.begin(), stored.end(), [](const QByteArray& a, const QByteArray& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return uchar(x) < uchar(y); });
    });
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i].Stored(), stored[i]) << i;
    EXPECT_EQ(keys.front().tip, "Z");
    EXPECT_EQ(keys[1].sbor, hex("11 11 20"));
    EXPECT_EQ(keys[2].poz, "002");
    EXPECT_TRUE(keys[2].rost.isEmpty());
    EXPECT_EQ(keys[3].rost, oem("А"));
    EXPECT_EQ(keys.back().tip, oem("р"));
}

TEST(PositionKeyTest, KeysHashByTheirStoredForm)
{
    QHash<PositionKey, int> byKey;
    byKey.insert({oem("Е"), "001", "002", "003"}, 1);
    byKey.insert({oem("Е"), "001", "002", "003", oem("А")}, 2);
    byKey.insert({oem("е"), "001", "002", "003"}, 3);
    byKey.insert({oem("Е"), "001", "002", "3"}, 4);
    EXPECT_EQ(byKey.size(), 4);
    // The padded part is the same key.
    byKey.insert({oem("Е"), "001", "002", "3  "}, 5);
    EXPECT_EQ(byKey.size(), 4);
    EXPECT_EQ(byKey.value({oem("Е"), "001", "002", "3"}), 5);
    EXPECT_EQ(byKey.value({oem("Е"), "001", "002", "003", oem("А")}), 2);
    EXPECT_EQ(std::hash<PositionKey>()({"a", "1", "", ""}), std::hash<PositionKey>()({"a", "1  ", "   ", ""}));
}

TEST(PositionKeyTest, BadFormsAreRefused)
{
    const char* texts[] = {
        "",
        "Е/111156/565531",            // a part missing
        "Е/111156/565531/115620/А/Б", // one piece too many
        "ЕЕ/111156/565531/115620",    // two type letters
        "/111156/565531/115620",      // no type letter
        "€/111156/565531/115620",     // outside the code page
        "Е/11115/565531/115620",      // a part of five digits
        "Е/1111566/565531/115620",    // and of seven
        "Е/11115G/565531/115620",     // not hex
        "Е/111156/565531/115620/",    // an empty growth letter
        "Е/111156/565531/115620/АБ",  // a growth letter of two
        "Е 111156 565531 115620",     // blanks are not separators
    };
    for (const char* text : texts)
        EXPECT_FALSE(PositionKey::Parse(QString::fromUtf8(text))) << text;
    for (const qsizetype size : {0, 9, 12})
        EXPECT_FALSE(PositionKey::FromStored(QByteArray(size, '1'))) << size;
}
