// The settings of the resource collections' release: the dialog's defaults
// on a fresh file, stored values no control has, the order and the texts of
// what is written (read back as the file's lines).
#include "reports/library/tree/VypuskTekCenaRes.h"

#include "platform/base/CodePage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace reporttree;

TEST(VypuskTekCenaRes, AFreshFileGivesTheDialogsDefaults)
{
    QTemporaryDir dir;
    // The directory is new and nothing is written into it, so Read gets the path of a file that
    // does not exist and has to supply every value itself.
    const VypuskTekCenaResParams p = VypuskTekCenaResParams::Read(dir.filePath(QStringLiteral("none.ini")));
    // The defaults are not all zero: this one, the number of digits below and three of the flags
    // would fail if a missing key were simply read as 0 or false.
    EXPECT_EQ(p.vidPrint, 1);
    EXPECT_EQ(p.selectPosition, 0);
    EXPECT_TRUE(p.checkNoStatus);
    EXPECT_TRUE(p.fullName);
    EXPECT_TRUE(p.printOglavl);
    EXPECT_FALSE(p.colorMarker);
    EXPECT_EQ(p.kodGesn, 0);
    EXPECT_EQ(p.statusIndex, 0);
    EXPECT_EQ(p.indexKolZnak, 2);
    EXPECT_FALSE(p.resursC || p.resursX || p.resursZ || p.resursT);
}

TEST(VypuskTekCenaRes, StoredValuesBecomeWhatTheControlsCanHold)
{
    // A value outside a control's range does not fall back to one common default: VidPrint turns 0
    // and 7 into 2 although a fresh file gives 1, SelectPosition and KodGESN go to 0, and
    // StatusIndex goes to -1.
    const struct {
        const char* key;
        const char* stored;
        // A pointer to member lets one table cover several settings; only int fields fit this
        // type, so flags and strings cannot be added as rows.
        int VypuskTekCenaResParams::*member;
        int read;
    } cases[] = {
        {"VidPrint", "2", &VypuskTekCenaResParams::vidPrint, 2},
        {"VidPrint", "7", &VypuskTekCenaResParams::vidPrint, 2},
        {"VidPrint", "0", &VypuskTekCenaResParams::vidPrint, 2},
        {"SelectPosition", "1", &VypuskTekCenaResParams::selectPosition, 1},
        {"SelectPosition", "3", &VypuskTekCenaResParams::selectPosition, 0},
        {"KodGESN", "2", &VypuskTekCenaResParams::kodGesn, 2},
        {"KodGESN", "5", &VypuskTekCenaResParams::kodGesn, 0},
        {"StatusIndex", "2", &VypuskTekCenaResParams::statusIndex, 2},
        {"StatusIndex", "3", &VypuskTekCenaResParams::statusIndex, -1},
        {"IndexKolZnak", "4", &VypuskTekCenaResParams::indexKolZnak, 4},
        {"IndexKolZnak", "65537", &VypuskTekCenaResParams::indexKolZnak, 1}, // 16 bits
    };
    for (const auto& c : cases) {
        // A new directory for each row keeps the file down to a single key, with nothing left from
        // the row before.
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("k.ini"));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The section name has to be the one Read looks in, otherwise the stored value would go
        // unseen. The leading QByteArray makes each + a concatenation.
        f.write(QByteArray("[VypuskTekCenaResDialog1]\r\n") + c.key + '=' + c.stored + "\r\n");
        // QFile buffers its writes, so the text must be flushed by closing before Read opens the
        // same path.
        f.close();
        EXPECT_EQ(VypuskTekCenaResParams::Read(ini).*c.member, c.read) << c.key << '=' << c.stored;
    }
}

TEST(VypuskTekCenaRes, WritingGivesEveryKeyInTheDialogsOrder)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("w.ini"));
    VypuskTekCenaResParams p;
    p.vidPrint = 2;
    p.resursT = true;
    // The blanks at both ends are deliberate input for the check of the stored name below.
    p.fileFilterName = QStringLiteral("  /a/kod.dbf ");
    p.strVersion = QStringLiteral("10 11");
    p.Write(ini);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList keys;
    QString filter, version;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Splitting at the line feed leaves a carriage return on each line, if there is one;
        // trimming removes it along with blanks at the line's ends.
        const QString l = CodePage::fromAnsi(line).trimmed();
        if (l.isEmpty() || l.startsWith(u'['))
            continue;
        keys << l.section(u'=', 0, 0);
        if (l.startsWith(QStringLiteral("FileFilterName=")))
            filter = l.section(u'=', 1);
        // The equals sign in the prefix keeps StrVersionMarker from matching as StrVersion.
        if (l.startsWith(QStringLiteral("StrVersion=")))
            version = l.section(u'=', 1);
    }
    // List equality covers order and count, so a missing, added or moved key fails, and settings
    // left untouched above still need their line. The extra parentheses keep the commas from
    // splitting the macro's arguments.
    EXPECT_EQ(keys, (QStringList{"VidPrint",
                                 "SelectPosition",
                                 "CheckC1Tek",
                                 "CheckC1Base",
                                 "CheckNoC1",
                                 "NoPrintCxxx_9xxx",
                                 "CheckExt",
                                 "CheckNpp",
                                 "CheckNoStatus",
                                 "CheckZayavka",
                                 "CheckKorzina",
                                 "CheckResursPredstavitel",
                                 "KodGESN",
                                 "FullName",
                                 "AddDvoetochie",
                                 "CheckVersion",
                                 "StrVersion",
                                 "Marker",
                                 "ColorMarker",
                                 "KodMarker",
                                 "VersionMarker",
                                 "StatusMarker",
                                 "StrVersionMarker",
                                 "StatusIndex",
                                 "PrintVerticalCheck",
                                 "UseFileFilter",
                                 "FileFilterName",
                                 "Resurs_C",
                                 "Resurs_X",
                                 "Resurs_Z",
                                 "Resurs_T",
                                 "PrintOglavl",
                                 "NoPrintFirstPositionOglavl",
                                 "IndexKolZnak"}));
    // The leading blanks follow the equals sign, out of reach of the line trimming above, so their
    // absence shows that the file holds the name without them.
    EXPECT_EQ(filter, QStringLiteral("/a/kod.dbf"));
    EXPECT_EQ(version, QStringLiteral("10 11"));
    const VypuskTekCenaResParams back = VypuskTekCenaResParams::Read(ini);
    EXPECT_EQ(back.vidPrint, 2);
    EXPECT_TRUE(back.resursT);
    // This flag was not set above, so its true comes from a newly constructed object and has to
    // survive the round trip.
    EXPECT_TRUE(back.checkNoStatus);
}
