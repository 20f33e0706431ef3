// The settings of an issue of resource collections: the defaults of an empty
// file (the dialog's and the commands'), the issue kind read back, and the section written against a file
// written by hand (golden/print_sbornik.ini).

#include "reports/pricelists/PrintSbornikSettings.h"

#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The file is closed when f goes out of scope, so the bytes are on disk before the caller reads
// the path. A failed ASSERT_TRUE leaves only this helper, and the calling test goes on with its
// own checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(PrintSbornikSettings, AnEmptyFileGivesTheDefaults)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    writeFile(ini, {});
    PrintSbornikSettings read;
    read.Read(ini);
    EXPECT_EQ(read, PrintSbornikSettings());
    // The comparison above would still hold if a default changed in the struct itself, so the
    // values are also spelled out here.
    EXPECT_EQ(read.VidPrint, 0);
    EXPECT_TRUE(read.KodGESN && read.PrintOglavl && read.Resurs_C && read.Resurs_X && read.Resurs_Z);
    EXPECT_FALSE(read.ColorMarker || read.CheckDiapason || read.FormaExcel);
    EXPECT_EQ(read.StatusIndex, 0);
}

TEST(PrintSbornikSettings, TheIssueKindReadsAsOneOfFour)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    // A stored kind outside 0 to 3 reads as 3, below the range as well as above it: both 7 and -1
    // give 3. ReadIssue treats the same values differently and gives 0.
    const std::pair<const char*, int> cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"7", 3}, {"-1", 3}};
    for (const auto& [stored, kind] : cases) {
        writeFile(ini, QByteArray("[PrintSbornik]\r\nVidPrint=") + stored + "\r\n");
        PrintSbornikSettings s;
        s.Read(ini);
        EXPECT_EQ(s.VidPrint, kind) << stored;
    }
}

// What the issue commands read: their own defaults for a missing key, a
// stored key as stored, and a kind outside 0 to 3 as the current collection.
TEST(PrintSbornikSettings, TheCommandsReadTheirOwnDefaults)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    writeFile(ini, {});
    // Two defaults differ from those of Read on the same empty file: KodGESN is false here and
    // true there, ColorMarker is true here and false there.
    const PrintSbornikSettings empty = PrintSbornikSettings::ReadIssue(ini);
    EXPECT_FALSE(empty.KodGESN);
    EXPECT_TRUE(empty.ColorMarker);
    EXPECT_TRUE(empty.VersionMarker);
    EXPECT_TRUE(empty.PrintOglavl && empty.Resurs_C && empty.Resurs_X && empty.Resurs_Z);
    // One string may hold several keys joined by a line break. Where ColorMarker is not among them
    // the expected colour is true, the default of the commands; the first case stores 0 to show
    // that a stored value wins over it.
    const struct {
        const char* stored;
        int kind;
        bool color;
    } cases[] = {{"VidPrint=2\r\nColorMarker=0", 2, false},
                 {"VidPrint=7", 0, true},
                 {"VidPrint=-1", 0, true},
                 {"VidPrint=3\r\nColorMarker=1", 3, true}};
    for (const auto& c : cases) {
        writeFile(ini, QByteArray("[PrintSbornik]\r\n") + c.stored + "\r\n");
        const PrintSbornikSettings s = PrintSbornikSettings::ReadIssue(ini);
        EXPECT_EQ(s.VidPrint, c.kind) << c.stored;
        EXPECT_EQ(s.ColorMarker, c.color) << c.stored;
    }
}

TEST(PrintSbornikSettings, TheSectionWrittenAndReadBack)
{
    testing_support::TempDir dir;
    const QString ini = dir.file("kalmora.ini");
    // The comment line and the foreign section are there before Write runs, so the comparison with
    // the golden file also covers what Write leaves untouched.
    writeFile(ini, "; the section written over an empty one, other sections kept\r\n[Other]\r\nx=1\r\n");
    PrintSbornikSettings s;
    s.VidPrint = 1;
    s.CheckC1 = true;
    s.KodGESN = false;
    s.CheckDiapason = true;
    s.OtDiapason = QStringLiteral("С101-0001");
    s.DoDiapason = QStringLiteral("С101-0099");
    s.StrVersion = QStringLiteral("0011 0012");
    s.ColorMarker = true;
    s.KodMarker = QStringLiteral("*");
    s.StatusIndex = 2;
    // The spaces at both ends are deliberate: the path reads back without them, which the expected
    // copy below allows for.
    s.FileFilterName = QStringLiteral("  /tmp/коды.txt  ");
    s.Resurs_X = false;
    s.PrintOglavl = false;
    s.Write(ini);
    // Comparing with a file written by hand fixes the stored form. Reading back alone would also
    // pass if Write and Read agreed on a wrong key.
    EXPECT_EQ(testing_support::readFile(ini),
              testing_support::readFile(
                  QStringLiteral(KALMORA_SOURCE_DIR "/tests/reports/pricelists/golden/print_sbornik.ini")));

    PrintSbornikSettings back;
    back.Read(ini);
    PrintSbornikSettings expected = s;
    expected.FileFilterName = QStringLiteral("/tmp/коды.txt");
    EXPECT_EQ(back, expected);
}
