// The settings of a resource selection: the defaults of an empty file, the
// range and resource kinds read back, the category mask kept to its ten
// characters, and the section against golden/vyborka_resurs.ini, written by hand.

#include "reports/pricelists/VyborkaResursSettings.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

TEST(VyborkaResursSettings, AnEmptyFileGivesTheDefaults)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    ASSERT_TRUE(testing_support::writeFile(ini, {}));
    VyborkaResursSettings s;
    // The second argument is the mask to use when the file stores none; here it comes back
    // unchanged because it already has ten characters.
    s.Read(ini, QStringLiteral("0000000000"));
    EXPECT_EQ(s.VidDiapason, 0);
    EXPECT_EQ(s.OtkrZakrResurs, 2);
    EXPECT_FALSE(s.CheckC1 || s.UseUdelVes || s.UseOtklonCena || s.NoPrintCxxx_9xxx);
    EXPECT_TRUE(s.NotOutputH);
    EXPECT_TRUE(s.UdelVes.isEmpty() && s.OtklonCena.isEmpty());
    EXPECT_EQ(s.CheckedSbornikEdNorma, QStringLiteral("0000000000"));

    VyborkaResursSettings padded;
    // A short default is filled with zeros on the left: 11 becomes 0000000011. A stored mask is
    // filled on the other side, as the next test shows.
    padded.Read(ini, QStringLiteral("11"));
    EXPECT_EQ(padded.CheckedSbornikEdNorma, QStringLiteral("0000000011")) << "the default padded on the left";
}

TEST(VyborkaResursSettings, StoredValuesAsTheyRead)
{
    // Ranges 0 to 3 are kept and 5 reads as 2; kinds 0 to 2 are kept, and both 7 and -1 read as 2.
    // Missing keys give range 0 and kind 2. A stored mask of 101 is filled with zeros on the right
    // to 1010000000, while one of twelve characters stays whole, so ten is the least length and
    // not a limit.
    const struct {
        const char* section;
        int vid, kinds;
        const char* mask;
    } cases[] = {
        {"VidDiapason=0\r\nOtkrZakrResurs=0\r\n", 0, 0, "0000000000"},
        {"VidDiapason=1\r\nOtkrZakrResurs=1\r\n", 1, 1, "0000000000"},
        {"VidDiapason=2\r\nOtkrZakrResurs=2\r\n", 2, 2, "0000000000"},
        {"VidDiapason=3\r\nOtkrZakrResurs=7\r\n", 3, 2, "0000000000"},
        {"VidDiapason=5\r\nOtkrZakrResurs=-1\r\n", 2, 2, "0000000000"},
        {"aCheckedSbornikEdNorma=101\r\n", 0, 2, "1010000000"},
        {"aCheckedSbornikEdNorma=101000000011\r\n", 0, 2, "101000000011"},
    };
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    for (const auto& c : cases) {
        ASSERT_TRUE(testing_support::writeFile(ini, QByteArray("[VyborkaResurs]\r\n") + c.section));
        VyborkaResursSettings s;
        s.Read(ini, QStringLiteral("0000000000"));
        EXPECT_EQ(s.VidDiapason, c.vid) << c.section;
        EXPECT_EQ(s.OtkrZakrResurs, c.kinds) << c.section;
        EXPECT_EQ(s.CheckedSbornikEdNorma, QString(c.mask)) << c.section;
    }
}

TEST(VyborkaResursSettings, TheSectionWrittenAndReadBack)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    // The other section and the comment line must come through Write as the golden file has them.
    ASSERT_TRUE(testing_support::writeFile(
        ini, "; the section written over an empty one, other sections kept\r\n[Other]\r\nx=1\r\n"));
    VyborkaResursSettings s;
    s.VidDiapason = 3;
    s.CheckedSbornikEdNorma = QStringLiteral("1010000000");
    s.OtkrZakrResurs = 0;
    s.CheckC1 = true;
    s.NotOutputH = false;
    s.UseUdelVes = true;
    // This value has spaces around it and the next consists of spaces only. They read back as 2,5
    // and as an empty text.
    s.UdelVes = QStringLiteral("  2,5 ");
    s.OtklonCena = QStringLiteral("   ");
    s.NoPrintCxxx_9xxx = true;
    s.Write(ini);
    // The file is compared as a whole, so the names and the form of the stored values are fixed
    // too, which reading back alone would not show.
    EXPECT_EQ(testing_support::readFile(ini),
              testing_support::readFile(
                  QStringLiteral(KALMORA_SOURCE_DIR "/tests/reports/pricelists/golden/vyborka_resurs.ini")));
    VyborkaResursSettings back;
    // The default mask passed here differs from the stored 1010000000, so the comparison below
    // also proves that the mask came from the file.
    back.Read(ini, QStringLiteral("0000000000"));
    VyborkaResursSettings expected = s;
    expected.UdelVes = QStringLiteral("2,5");
    expected.OtklonCena.clear();
    EXPECT_EQ(back, expected);
}
