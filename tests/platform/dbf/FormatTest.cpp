/*
 * Checks the byte level beneath the tables: headers parsed and built, numbers, dates and logicals
 * turned to and from text, and the rules for field names. soundFile builds a valid image in
 * memory, and the header tests parse it as it is or overwrite chosen bytes first, so that a
 * refusal can be traced to one known damage. A single test writes such an image to disk, to see
 * the parser's refusal come out of Table::Open as an error.
 */
#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"

#include <gtest/gtest.h>

#include <functional>

using namespace dbf;
using testing_support::TempDir;

namespace {

// A sound two-field table with two records: KOD C(3), SUM N(6,2).
QByteArray soundFile()
{
    // The image is 32 + 2 * 32 + 1 = 97 bytes of header, two records of 1 + 3 + 6 = 10 bytes and
    // the end mark, 118 in all. The damage cases below count on these offsets.
    Header h;
    h.recordCount = 2;
    h.languageDriver = 0x26;
    h.lastUpdate = QDate(2024, 5, 6);
    h.fields = dbf_test::fields({"KOD:C:3", "SUM:N:6:2"});
    QByteArray bytes = buildHeader(h);
    bytes += QByteArray(" abc 12.50", 10);
    bytes += QByteArray("*xyz -1.00", 10);
    bytes += kEndOfFile;
    return bytes;
}

// Low byte first, as the header stores its lengths: 5000 (0x1388) becomes 0x88, 0x13. The header
// length is at 8, the record length at 10.
void setU16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

} // namespace

TEST(DbfFormat, SoundHeaderParses)
{
    const QByteArray bytes = soundFile();
    QString why;
    auto h = parseHeader(bytes, bytes.size(), &why);
    ASSERT_TRUE(h) << why.toStdString();
    EXPECT_EQ(h->recordCount, 2u);
    EXPECT_EQ(h->headerLength, 32 + 2 * 32 + 1);
    EXPECT_EQ(h->recordLength, 10);
    EXPECT_EQ(h->languageDriver, 0x26);
    EXPECT_EQ(h->lastUpdate, QDate(2024, 5, 6));
    ASSERT_EQ(h->fields.size(), 2);
    EXPECT_EQ(h->fields[1].name, "SUM");
    // The deletion flag takes byte 0 of a record and KOD bytes 1 to 3, so SUM starts at 4.
    EXPECT_EQ(h->fields[1].offset, 4);
    EXPECT_EQ(h->fields[1].decimals, 2);
    EXPECT_EQ(h->indexOf("sum"), 1);
    EXPECT_EQ(h->indexOf("NONE"), -1);
}

TEST(DbfFormat, DamagedHeadersAreRefusedWithAReason)
{
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char* reason;
    };
    // Descriptors start at 32 (KOD) and 64 (SUM), with the type at +11, the width at +16 and the
    // decimals at +17; the terminator is at 96. A count of 3 would need 97 + 30 = 127 bytes of the
    // 118. A header length of 40 cannot hold even one descriptor and the terminator, which take
    // 65.
    const Case cases[] = {
        {"truncated to 20 bytes", [](QByteArray& b) { b.truncate(20); }, "too short"},
        {"header length past the file", [](QByteArray& b) { setU16(b, 8, 5000); }, "header length"},
        {"header length below one field", [](QByteArray& b) { setU16(b, 8, 40); }, "header length"},
        {"type byte zero", [](QByteArray& b) { b[32 + 11] = 0; }, "bad type"},
        {"type byte a digit", [](QByteArray& b) { b[64 + 11] = '7'; }, "bad type"},
        {"width zero", [](QByteArray& b) { b[32 + 16] = 0; }, "bad width"},
        {"date of width 7",
         [](QByteArray& b) {
             b[32 + 11] = 'D';
             b[32 + 16] = 7;
         },
         "date width"},
        {"numeric decimals not below width", [](QByteArray& b) { b[64 + 17] = 6; }, "numeric width"},
        {"record length shorter than fields", [](QByteArray& b) { setU16(b, 10, 5); }, "record length"},
        {"record count past the end", [](QByteArray& b) { b[4] = 3; }, "past the end"},
        {"no terminator", [](QByteArray& b) { b[96] = ' '; }, "not terminated"},
        {"empty field name", [](QByteArray& b) { b[32] = 0; }, "no name"},
        {"control byte in a name", [](QByteArray& b) { b[33] = 0x01; }, "bad name"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that damages do not add up.
        QByteArray bytes = soundFile();
        c.damage(bytes);
        QString why;
        EXPECT_FALSE(parseHeader(bytes, bytes.size(), &why)) << c.name;
        // The reason is checked too, so a header refused for some other cause fails the case.
        EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << c.name << ": " << why.toStdString();
    }
}

TEST(DbfFormat, DamagedFileOpensAsCorruptNamingTheFile)
{
    TempDir dir;
    QByteArray bytes = soundFile();
    bytes[4] = 9; // count past the end
    const QString path = dir.file("bad.dbf");
    ASSERT_TRUE(testing_support::writeFile(path, bytes));
    Table t;
    t.SetTableName(path);
    try {
        t.Open();
        FAIL() << "opened a damaged file";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
        // The message has to carry the path, so that a user with many tables can tell which one is
        // damaged.
        EXPECT_TRUE(e.Message().contains(path));
    }
    EXPECT_FALSE(t.Active());
}

TEST(DbfFormat, ExtraHeaderBytesAndOtherTypesAreRead)
{
    // A header longer than its descriptors (as FoxPro writes) and a memo field kept as bytes.
    Header h;
    h.recordCount = 1;
    h.fields = dbf_test::fields({"KOD:C:2", "MEMO:M:10"});
    QByteArray bytes = buildHeader(h);
    bytes += QByteArray(7, '\0');
    // The length field must count the seven added bytes, 97 + 7 = 104, or the records would be
    // looked for at 97. The image has no end mark after its record, and the parser accepts that.
    setU16(bytes, 8, bytes.size());
    bytes += QByteArray(" ab0000000042", 13);
    QString why;
    auto parsed = parseHeader(bytes, bytes.size(), &why);
    ASSERT_TRUE(parsed) << why.toStdString();
    EXPECT_EQ(parsed->headerLength, 32 + 64 + 1 + 7);
    EXPECT_EQ(parsed->fields[1].dataType(), DataType::Other);
}

TEST(DbfFormat, NumbersFormatRightAlignedRoundingHalfAwayFromZero)
{
    struct Case {
        double value;
        int width;
        int decimals;
        const char* expected; // nullptr: does not fit
    };
    // Rounding can add a digit: 9.96 becomes 10.0, and -99.5 becomes -100, which fits a width of 4
    // but not 3. A negative value that rounds to zero loses its sign. What does not fit is
    // refused, not cut.
    const Case cases[] = {
        {12.5, 6, 2, " 12.50"}, {2.5, 3, 0, "  3"},      {-2.5, 3, 0, " -3"},       {12.345, 6, 2, " 12.35"},
        {0.004, 5, 2, " 0.00"}, {-0.004, 5, 2, " 0.00"}, {99.995, 6, 2, "100.00"},  {123456, 5, 0, nullptr},
        {1e6, 7, 0, "1000000"}, {-99.5, 4, 0, "-100"},   {-99.5, 3, 0, nullptr},    {0.05, 3, 1, "0.1"},
        {9.96, 4, 1, "10.0"},   {1e300, 32, 0, nullptr}, {-1e-300, 6, 2, "  0.00"}, {7, 8, 3, "   7.000"},
    };
    for (const Case& c : cases) {
        // Holds the widest case, 32; the result is taken by its width, not up to a zero byte.
        char out[32] = {};
        const bool ok = formatNumber(c.value, c.width, c.decimals, out);
        if (!c.expected) {
            EXPECT_FALSE(ok) << c.value;
            continue;
        }
        ASSERT_TRUE(ok) << c.value;
        EXPECT_EQ(QByteArray(out, c.width), QByteArray(c.expected)) << c.value;
    }
    bool ok = false;
    EXPECT_DOUBLE_EQ(parseNumber("   -1.25", &ok), -1.25);
    EXPECT_TRUE(ok);
    // An all-blank field is a valid zero, while a decimal comma is an error.
    EXPECT_DOUBLE_EQ(parseNumber("      ", &ok), 0.0);
    EXPECT_TRUE(ok);
    parseNumber("1,5", &ok);
    EXPECT_FALSE(ok);
}

TEST(DbfFormat, DatesAndLogicals)
{
    EXPECT_EQ(parseDate("20240229"), QDate(2024, 2, 29));
    // 2023 has no 29 February; a date that does not exist comes back invalid instead of rolling
    // over to March.
    EXPECT_FALSE(parseDate("20230229").isValid());
    EXPECT_FALSE(parseDate("        ").isValid());
    char out[8];
    formatDate(QDate(1999, 12, 31), out);
    EXPECT_EQ(QByteArray(out, 8), "19991231");
    // An invalid date is written as eight blanks, which parseDate above reads as invalid again.
    formatDate(QDate(), out);
    EXPECT_EQ(QByteArray(out, 8), "        ");
    EXPECT_EQ(parseLogical('y'), true);
    EXPECT_EQ(parseLogical('F'), false);
    // Neither true nor false: an unknown mark gives no value at all.
    EXPECT_EQ(parseLogical('?'), std::nullopt);
}

TEST(DbfFormat, FieldNames)
{
    // A name starts with a letter and has at most 10 characters: "Z1234567_9" just fits, while
    // "ABCDEFGHIJK" has 11.
    for (const char* good : {"A", "KOD_RES", "Z1234567_9"})
        EXPECT_TRUE(isValidFieldName(QString::fromLatin1(good))) << good;
    // Decoded as UTF-8 because the last name is Cyrillic; its letters are refused even though they
    // are letters.
    for (const char* bad : {"", "1KOD", "_KOD", "KOD RES", "ABCDEFGHIJK", "КОД"})
        EXPECT_FALSE(isValidFieldName(QString::fromUtf8(bad))) << bad;
}
