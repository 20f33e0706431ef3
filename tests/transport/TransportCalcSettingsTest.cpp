// The settings of the material price calculation: the 21 keys of
// "TransportCalc", their defaults and their order in the settings file.

#include "transport/TransportCalcSettings.h"

#include "core/WIniFile.h"
#include "support/TestUi.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace transport_settings_test {

using testing_support::TempDir;
using transport::TransportCalcSettings;

// Read falls back on the value each field already holds, not on a fixed default. The test shows
// this from both sides: a preset value survives, and a freshly built object keeps the defaults of
// its constructor.
TEST(TransportCalcSettings, AFileWithoutTheSectionGivesTheDefaults)
{
    TempDir dir;
    TransportCalcSettings s;
    // 7 differs from the default 1, so the check can tell a kept value from one that Read reset.
    s.VidCena = 7;
    s.Read(dir.file(QStringLiteral("kalmora.ini")));
    EXPECT_EQ(s.VidCena, 7) << "a missing key keeps what the variable held";
    // Without this fresh object the 7 would survive the second Read as well, and the check for 1
    // would fail.
    s = TransportCalcSettings();
    s.Read(dir.file(QStringLiteral("kalmora.ini")));
    EXPECT_EQ(s.VidCena, 1);
    EXPECT_TRUE(s.UseTRTekResurs && s.UseKTR && s.ReplaceZeroCena && s.NoUsedCxxx_9xxx);
    EXPECT_FALSE(s.UseTRFromPredstavitel || s.UseMassaBForEdIzm || s.UseProcentFromTekResurs || s.UseProcentTR ||
                 s.UseUserProcentTR || s.CalcCenaIfTRZero || s.SaveTrPrcInNB || s.SaveInProtocolZeroTR ||
                 s.NoUsedKorzina);
    EXPECT_EQ(s.VidProcent, 0);
    EXPECT_EQ(s.ProcentTR, QStringLiteral("10"));
    EXPECT_TRUE(s.aPathForEtalBase.isEmpty() && s.aEtalBaseName.isEmpty() && s.aEtalRayon.isEmpty());
}

// Each field set here differs from its tested default, because Read leaves a field alone when its
// key is missing. A key that Write dropped would otherwise go unnoticed in the comparison.
TEST(TransportCalcSettings, TheKeysAreWrittenInTheirOrderAndReadBack)
{
    TempDir dir;
    const QString ini = dir.file(QStringLiteral("kalmora.ini"));
    TransportCalcSettings s;
    s.VidCena = 2;
    s.UseTRTekResurs = false;
    s.UseKTR = false;
    s.UseTRFromPredstavitel = s.UseMassaBForEdIzm = s.UseProcentFromTekResurs = s.UseProcentTR = s.UseUserProcentTR =
        true;
    s.VidProcent = 1;
    s.CalcCenaIfTRZero = true;
    s.ProcentTR = QStringLiteral("7.5");
    s.ReplaceZeroCena = s.NoUsedCxxx_9xxx = false;
    s.aPathForEtalBase = QStringLiteral("K:\\NB\\ETAL\\");
    s.aEtalBaseName = QStringLiteral("Эталонная база");
    s.aEtalRayon = QStringLiteral("51");
    s.aEtalRayon_X = QStringLiteral("52");
    s.aEtalPoyas = QStringLiteral("53");
    s.SaveTrPrcInNB = s.SaveInProtocolZeroTR = s.NoUsedKorzina = true;
    s.Write(ini);
    TransportCalcSettings read;
    read.Read(ini);
    EXPECT_EQ(read, s);

    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 turns each byte into one character, so the scan works whatever encoding the Cyrillic
    // values have; the key names are plain ASCII.
    const QString text = QString::fromLatin1(f.readAll());
    QStringList keys;
    // With (?m) the ^ matches at the start of each line, so the keys are collected in file order
    // and the section header, having no word followed by =, is passed over.
    for (const QRegularExpressionMatch& m : QRegularExpression(QStringLiteral("(?m)^(\\w+)=")).globalMatch(text))
        keys << m.captured(1);
    // Comparing whole lists makes a missing, additional or misplaced key fail. A new setting
    // therefore needs its name here, at the position where Write puts it.
    EXPECT_EQ(keys, (QStringList{"VidCena",
                                 "UseTRTekResurs",
                                 "UseKTR",
                                 "UseTRFromPredstavitel",
                                 "UseMassaBForEdIzm",
                                 "UseProcentFromTekResurs",
                                 "UseProcentTR",
                                 "UseUserProcentTR",
                                 "VidProcent",
                                 "CalcCenaIfTRZero",
                                 "ProcentTR",
                                 "ReplaceZeroCena",
                                 "NoUsedCxxx_9xxx",
                                 "aPathForEtalBase",
                                 "aEtalBaseName",
                                 "aEtalRayon",
                                 "aEtalRayon_X",
                                 "aEtalPoyas",
                                 "SaveTrPrcInNB",
                                 "SaveInProtocolZeroTR",
                                 "NoUsedKorzina"}));
}

TEST(TransportCalcSettings, ThePercentOfTheSeventhSourceIsReadAsANumber)
{
    const struct {
        const char* text;
        // Spaces around the number are ignored, and text without a leading number gives 0. Reading
        // stops at the first character that doesn't fit, so "3,5" with a comma gives 3, not 3.5.
        long double value;
    } cases[] = {{"10", 10}, {" 7.5 ", 7.5L}, {"", 0}, {"abc", 0}, {"3,5", 3}, {"-2", -2}};
    for (const auto& c : cases) {
        TransportCalcSettings s;
        s.ProcentTR = QString::fromLatin1(c.text);
        EXPECT_EQ(s.ProcentValue(), c.value) << c.text;
    }
}

} // namespace transport_settings_test
