// A position's stored key built from its parts: the letter raised through the
// Windows code page, short parts padded, long ones cut.

#include "domain/KeyParts.h"

#include "platform/commondll/CodeBytes.h"

#include <gtest/gtest.h>

using commondll_test::hex;
using commondll_test::oem;

TEST(KeyPartsTest, StoredKeyRaisesTheLetterAndBringsEachPartToThreeBytes)
{
    struct Case {
        QByteArray tip, sbor, tabl, poz;
        QByteArray stored;
    };
    const Case cases[] = {
        {oem("е"), hex("11 11 56"), hex("56 55 31"), hex("11 56 20"), oem("Е") + hex("11 11 56 56 55 31 11 56 20")},
        {oem("Е"), "1", "12", "1234", oem("Е") + "1  12 123"},
        {oem("с"), "", "", "", oem("С") + "         "},
        {"x", "abc", "def", "ghi", "Xabcdefghi"},
        {oem("зп"), "1", "2", "3", oem("З") + "1  2  3  "},
        {"", "1", "2", "3", "1  2  3  "},
    };
    for (const Case& c : cases) {
        const QByteArray made = StoredKey(c.tip, c.sbor, c.tabl, c.poz);
        EXPECT_EQ(made, c.stored) << c.stored.toHex(' ').toStdString();
        // The same as the parts put together one by one.
        EXPECT_EQ(made, UpperLetter(c.tip) + KeyPart3(c.sbor) + KeyPart3(c.tabl) + KeyPart3(c.poz));
    }
}

TEST(KeyPartsTest, TheLetterViewIsTheLetterForEveryByte)
{
    for (int b = 0; b < 256; ++b) {
        const QByteArray tip(1, char(b));
        EXPECT_EQ(UpperLetterView(tip).toByteArray(), UpperLetter(tip)) << b;
    }
    EXPECT_TRUE(UpperLetterView(QByteArray()).isEmpty());
}
