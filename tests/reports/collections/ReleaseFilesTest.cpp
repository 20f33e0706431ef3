// The lines and items of the release program's files: the field cutter and the
// line letter as tables, the repair of 0xCD, the collection kind of info.txt
// and the name and number of info.ini, written here byte by byte (code page
// 866 with CR LF, and 1251 for info.ini).

#include "reports/collections/ReleaseFiles.h"

#include "reports/collections/PrintSborModel.h"
#include "support/TestUi.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace nsPrintSbor;
using testing_support::u8;

namespace {

// Opened without text mode, so CR LF reaches the disk as given. The ASSERT macro returns from this
// helper only, which is why it must be void; the calling test goes on.
void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// cp866 texts of the items.
const QByteArray kItem9 = "9. \x82\xA8\xA4 \xE1\xA1\xAE\xE0\xAD\xA8\xAA\xA0"; // "9. Вид сборника"
// The first byte, 0x96, is "Ц" in 866, the letter the value of item 9 needs for a kind other than
// 0.
const QByteArray kPrice = "\x96\xA5\xAD\xAD\xA8\xAA";                         // "Ценник"
// The regular 866 byte for "Н" is 0x8D.
const QByteArray kItem10 = "10. \xCD\xAE\xAC\xA5\xE0";                        // "10. Номер", Н written as 0xCD
const QByteArray kEstimate = "\x91\xAC\xA5\xE2\xA0";                          // "Смета"

} // namespace

TEST(ReleaseFiles, FieldsAreCutAtTabsAndAnEmptyFieldReadsAsATab)
{
    // An empty field comes back as a tab, so an empty result can only mean that the line is used
    // up. The trailing tab adds no field: "P", tab, "x", tab gives two.
    const struct {
        const char* line;
        QStringList fields;
    } cases[] = {
        {"P\t01-01-001\tname", {"P", "01-01-001", "name"}},
        {"\tA", {"\t", "A"}},               // a leading tab: an empty first field
        {"P\t\t12.5", {"P", "\t", "12.5"}}, // a double tab: an empty second field
        {"P\tx\t", {"P", "x"}},             // a trailing tab ends the line
        {"P\t\t\t", {"P", "\t", "\t"}},
        {"lone", {"lone"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        Str::CStr line = u8(c.line);
        QStringList fields;
        // CutField shortens the line it is given, so repeating it until it returns nothing walks
        // all the fields and must leave the line empty.
        for (Str::CStr f = TWorkWithFile::CutField(line); !f.isEmpty(); f = TWorkWithFile::CutField(line))
            fields << f;
        EXPECT_EQ(fields, c.fields) << c.line;
        EXPECT_TRUE(line.isEmpty()) << c.line;
    }
}

TEST(ReleaseFiles, TheLetterOfALine)
{
    EXPECT_EQ(TWorkWithFile::GetLineLetter(u8("P\tx")), u'P');
    EXPECT_EQ(TWorkWithFile::GetLineLetter(u8("\tx")), u'\t');
    EXPECT_EQ(TWorkWithFile::GetLineLetter(u8("#\t\t100 м3")), u'#');
    // An empty line has no first character; 0xFF is returned in its place.
    EXPECT_EQ(TWorkWithFile::GetLineLetter({}), char16_t(0xFF));
}

TEST(ReleaseFiles, TheByteCDIsReadAsTheLetterEn)
{
    // The repair works in place on raw bytes, before decoding, and replaces each 0xCD, not just
    // the first.
    QByteArray line = "\xCD\xAE\xAC\xA5\xE0 \xCD\xCD";
    FixOemLine(line);
    EXPECT_EQ(line, QByteArray("\x8D\xAE\xAC\xA5\xE0 \x8D\x8D"));
    // Repaired and regular bytes decode to the same letter, and the tab between fields survives.
    EXPECT_EQ(ConvertReleaseLine("\xCD\xAE\xAC\xA5\xE0\t\x8D"), u8("Номер\tН"));
}

TEST(ReleaseFiles, RegionFileNames)
{
    // The code is trimmed and set between "T" and ".txt". An empty result means refusal: here for
    // blank codes and those with a slash, backslash, dots or hyphen.
    const struct {
        const char* rayon;
        const char* name;
    } cases[] = {
        {"01", "T01.txt"}, {" 7 ", "T7.txt"}, {"А1", "TА1.txt"}, {"", ""},     {"  ", ""},
        {"0/1", ""},       {"..", ""},        {"01-Т", ""},      {"0\\1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RegionFileName(u8(c.rayon)), u8(c.name)) << c.rayon;
}

TEST(ReleaseFiles, TheCollectionKindFromInfoTxt)
{
    // Item 1 with its value line "1" (byte 0x31), which the search has to pass over to reach item
    // 9.
    const QByteArray head = "1. x\r\n\x31\r\n";
    // Two things decide the kind: the line after item 9 must contain "Ц", or the kind is 0; then
    // the number after item 10 chooses. 100, 101 and 105 give 2, while 12 and 110 give 1. A first
    // item 9 without "Ц" does not end the search.
    const struct {
        const char* name;
        QByteArray text; // nullptr-like empty: no file
        int kind;
    } cases[] = {
        {"commissioning", head + kItem9 + "\r\n" + kPrice + "\r\n" + kItem10 + "\r\n105\r\n", 2},
        {"lowest commissioning", kItem9 + "\r\n" + kPrice + "\r\n" + kItem10 + "\r\n100\r\n", 2},
        {"above commissioning", kItem9 + "\r\n" + kPrice + "\r\n" + kItem10 + "\r\n110\r\n", 1},
        {"mounting", kItem9 + "\r\n" + kPrice + "\r\n" + kItem10 + "\r\n12\r\n", 1},
        {"no value with Ц", kItem9 + "\r\n" + kEstimate + "\r\n" + kItem10 + "\r\n105\r\n", 0},
        {"a second item 9 matches",
         kItem9 + "\r\n" + kEstimate + "\r\n" + kItem9 + "\r\n" + kPrice + "\r\n" + kItem10 + "\r\n101\r\n", 2},
        {"19. is not 9.", "19. x\r\n" + kPrice + "\r\n10. y\r\n105\r\n", 0},
        {"empty", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each row, so no info.txt is left over from the row before.
        testing_support::TempDir dir;
        write(dir.file("info.txt"), c.text);
        EXPECT_EQ(ReadCollectionKind(dir.path()), c.kind);
    }
    // No info.txt at all, unlike the "empty" row, which writes a file of zero bytes; both give 0.
    testing_support::TempDir none;
    EXPECT_EQ(ReadCollectionKind(none.path()), 0) << "no file";
}

TEST(ReleaseFiles, AnItem9WithoutItem10IsAnError)
{
    // Once a matching item 9 is found, item 10 is required. The first text has another item in its
    // place, the second ends right after the value.
    for (const QByteArray& text :
         {kItem9 + "\r\n" + kPrice + "\r\n11. x\r\n105\r\n", kItem9 + "\r\n" + kPrice + "\r\n"}) {
        testing_support::TempDir dir;
        write(dir.file("info.txt"), text);
        try {
            ReadCollectionKind(dir.path());
            // Records the failure without returning, so the second text is still tried.
            ADD_FAILURE() << "no error";
        } catch (const PrintSbor::ModelError& e) {
            EXPECT_EQ(e.Text(), u8("Ошибка при чтении info.txt"));
        }
    }
}

TEST(ReleaseFiles, TheNameAndNumberFromInfoIni)
{
    testing_support::TempDir dir;
    // "Земляные работы" in 1251.
    write(dir.file("info.ini"), "[Other]\r\nName=x\r\n[Sbornik]\r\nName=\xC7\xE5\xEC\xEB\xFF\xED\xFB\xE5 "
                                "\xF0\xE0\xE1\xEE\xF2\xFB\r\nNumber=01\r\n");
    TSbornikInfo info;
    // The file also has a Name under [Other], ahead of the right one, so the key must be looked up
    // within [Sbornik].
    info.Load(dir.file("info.ini"));
    EXPECT_EQ(info.Name, u8("Земляные работы"));
    EXPECT_EQ(info.Number, u8("01"));
    // A missing file is no error: the fields just stay empty.
    TSbornikInfo missing;
    missing.Load(dir.file("none.ini"));
    EXPECT_TRUE(missing.Name.isEmpty());
    EXPECT_TRUE(missing.Number.isEmpty());
}
