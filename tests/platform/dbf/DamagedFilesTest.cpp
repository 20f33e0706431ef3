// Tables whose bytes do not hold what their header says: refused on opening with
// Corrupt, or, for a record the opening does not look at, when it is read;
// nothing written either way.

#include "DbfFixture.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Restructure.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

using namespace dbf;
using testing_support::TempDir;

namespace damaged_files {

// Low byte first, as the header stores its numbers: 98 becomes 0x62, 0x00. Overwrites two bytes
// that must already exist.
void setU16(QByteArray& b, int at, int v)
{
    b[at] = char(v & 0xFF);
    b[at + 1] = char((v >> 8) & 0xFF);
}

// KOD C(3), SUM N(6,2): "abc" 12.50, "def" 3.00, "xyz" deleted, then the
// end-of-file mark. padding: bytes left between the descriptors' terminator
// and the records, as some writers leave them.
QByteArray table(int padding = 0)
{
    // The header takes 32 + 2 * 32 + 1 = 97 bytes and a record 1 + 3 + 6 = 10, so without padding
    // the file is 97 + 30 + 1 = 128 bytes long.
    Header h;
    h.recordCount = 3;
    h.lastUpdate = QDate(2024, 5, 6);
    h.fields = dbf_test::fields({"KOD:C:3", "SUM:N:6:2"});
    QByteArray bytes = buildHeader(h);
    bytes += QByteArray(padding, '\0');
    // buildHeader knows nothing of the padding, so the length is set again here. It has to come
    // before the records are added, while the size of the buffer is still that of the header.
    setU16(bytes, 8, int(bytes.size()));
    bytes += QByteArray(" abc 12.50", 10);
    bytes += QByteArray(" def  3.00", 10);
    bytes += QByteArray("*xyz -1.00", 10);
    bytes += kEndOfFile;
    return bytes;
}

// The casts matter: where char is signed, a byte of 0x80 or above would turn negative and spoil
// the sum.
int headerLength(const QByteArray& b)
{
    return quint8(b[8]) | (quint8(b[9]) << 8);
}

// Every field kept, KOD widened by one.
QList<RestructField> widened(const Header& h)
{
    // The index paired with each definition names the source field its data comes from. Only the
    // width of the first is changed, so a restructure has to rewrite every record.
    QList<RestructField> out;
    for (int i = 0; i < h.fields.size(); ++i) {
        RestructField f{h.fields[i], i};
        if (i == 0)
            f.def.width += 1;
        out.append(f);
    }
    return out;
}

// Hidden entries are listed too, so a leftover temporary file shows up, and sorting by name lets
// two listings be compared directly.
QStringList folder(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(DbfDamagedFiles, AreRefusedOnOpeningAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::function<QByteArray()> make;
        const char* reason;
    };
    // Each case spoils a fresh copy in one place, and the reason is the part of the message that
    // shows which check caught it. 0x61 is the "a" of "abc", read as a flag when the header is
    // taken to be one byte longer.
    const Case cases[] = {
        {"header length a byte long",
         [] {
             QByteArray b = table();
             setU16(b, 8, headerLength(b) + 1); // record 1's flag read from "a"
             return b;
         },
         "deletion flag 0x61"},
        {"padded header's length a byte long",
         [] {
             QByteArray b = table(7);
             setU16(b, 8, headerLength(b) + 1);
             return b;
         },
         "deletion flag 0x61"},
        {"padded header's length a byte short",
         [] {
             QByteArray b = table(7);
             setU16(b, 8, headerLength(b) - 1); // record 1's flag read from the padding
             return b;
         },
         "deletion flag 0x00"},
        {"header length a byte short",
         [] {
             QByteArray b = table();
             setU16(b, 8, headerLength(b) - 1); // the terminator falls outside the header
             return b;
         },
         "not terminated"},
        {"first record's flag a letter",
         [] {
             QByteArray b = table();
             // The first byte after the header is the deletion flag of record 1.
             b[headerLength(b)] = 'X';
             return b;
         },
         "record 1 has deletion flag 0x58"},
        {"last record's flag a NUL",
         [] {
             QByteArray b = table();
             // Two records of ten bytes lie before record 3, so its flag is at offset 20.
             b[headerLength(b) + 20] = '\0';
             return b;
         },
         "record 3 has deletion flag 0x00"},
        {"middle record's flag the end-of-file mark",
         [] {
             QByteArray b = table();
             // An end mark inside the counted records does not end the table early: the count in
             // the header holds, and the byte is judged as a flag.
             b[headerLength(b) + 10] = kEndOfFile;
             return b;
         },
         "record 2 has deletion flag 0x1a"},
        {"count past the file",
         [] {
             QByteArray b = table();
             b[4] = 5; // 5 records need 50 bytes, 31 follow the header
             return b;
         },
         "past the end of the file"},
        {"a cut record", [] { return table().chopped(6); }, // the mark and half the last record gone
         "past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const QString path = dir.file("t.dbf");
        const QByteArray damaged = c.make();
        ASSERT_TRUE(testing_support::writeFile(path, damaged));
        // Taken before the first attempt, to show at the end that no file was added or removed.
        const QStringList files = folder(dir.path());

        // Declared outside the try so that its state can be looked at after the failed Open.
        Table t;
        t.SetTableName(path);
        try {
            t.Open();
            ADD_FAILURE() << "opened";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
            EXPECT_TRUE(e.Message().contains(path)) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.reason))) << e.Message().toStdString();
        }
        EXPECT_FALSE(t.Active());
        try {
            (void)readHeader(path);
            ADD_FAILURE() << "header read";
        } catch (const DbfError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
        }
        // The operations that rewrite the whole file must refuse it as well, before they replace
        // anything.
        EXPECT_THROW(packTable(path), DbfError);
        QString why;
        const QByteArray sound = table();
        // The field list comes from a sound table, since the damaged header may not parse. That
        // way the refusal comes from the file and not from a missing list.
        EXPECT_THROW(restructureTable(path, widened(*parseHeader(sound, sound.size(), &why))), DbfError);
        EXPECT_EQ(testing_support::readFile(path), damaged);
        EXPECT_EQ(folder(dir.path()), files);
    }
}

TEST(DbfDamagedFiles, ARecordTheOpeningDidNotLookAtIsRefusedWhenRead)
{
    // 1000 records of 50 bytes; the opening looks at records 1, 143, 286, 429,
    // 571, 714, 857 and 1000 (1 + 999 * i / 7) and reads the first 4 KB, so
    // record 500's flag is first seen when read.
    TempDir dir;
    const QString path = dir.file("t.dbf");
    Header h;
    h.recordCount = 1000;
    h.fields = dbf_test::fields({"KOD:C:4", "NAIM:C:45"});
    QByteArray bytes = buildHeader(h);
    const int records = int(bytes.size());
    for (int i = 1; i <= 1000; ++i)
        bytes += ' ' + QByteArray::number(i).rightJustified(4, '0') + QByteArray(45, 'n');
    // Record 500 starts 499 records of 50 bytes after the header, and its first byte is the flag.
    bytes[records + 499 * 50] = '#';
    ASSERT_TRUE(testing_support::writeFile(path, bytes));

    auto t = dbf_test::open(path);
    EXPECT_EQ(t->FieldByName("KOD").AsString(), "0001");
    t->Edit();
    // A write to a sound record goes through while the damage further on has not been met yet.
    t->FieldByName("KOD").SetAsString("A001");
    t->Post(); // record 1 is sound: written
    // The expected bytes get the same change, one past the flag. The comparison then shows that
    // nothing else moved, and as the file was built without an end mark, that none was added.
    bytes.replace(records + 1, 4, "A001");
    EXPECT_EQ(testing_support::readFile(path), bytes);
    try {
        // The walk must stop with an exception at record 500. Reaching the end, or skipping the
        // record in silence, counts as a failure.
        while (!t->Eof())
            t->Next();
        ADD_FAILURE() << "read past record 500";
    } catch (const DbfError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Corrupt);
        EXPECT_TRUE(e.Message().contains(QLatin1String("record 500 has deletion flag 0x23")))
            << e.Message().toStdString();
    }
    // Closed so that the pack and the restructure below work on a file this test no longer holds
    // open.
    t->Close();
    const QStringList files = folder(dir.path());
    // Both have to read every record, so they meet record 500 and must give up with the original
    // in place.
    EXPECT_THROW(packTable(path), DbfError);
    EXPECT_THROW(restructureTable(path, widened(h)), DbfError);
    EXPECT_EQ(testing_support::readFile(path), bytes);
    EXPECT_EQ(folder(dir.path()), files) << "no temporary left";
    EXPECT_FALSE(checkTableFile(path).isEmpty());
}

TEST(DbfDamagedFiles, AHeaderPaddedPastItsDescriptorsOpensAndWritesInPlace)
{
    TempDir dir;
    const QString path = dir.file("t.dbf");
    QByteArray bytes = table(7);
    const int records = headerLength(bytes); // 32 + 2 * 32 + 1 + 7
    ASSERT_EQ(records, 104);
    ASSERT_TRUE(testing_support::writeFile(path, bytes));

    auto t = dbf_test::open(path);
    // The deleted "xyz" is left out. Right values in the other two also show that the records are
    // read from 104, where the header says, and not from 97, where the descriptors end.
    EXPECT_EQ(dbf_test::column(*t, "KOD"), (QList<QByteArray>{"abc", "def"}));
    // Back to record 1, as the column was just read through the same table.
    t->First();
    t->Edit();
    t->FieldByName("SUM").SetAsFloat(7.25);
    t->Post();
    // Goes in as record 4; the place of the deleted record 3 is not reused.
    t->Append();
    t->FieldByName("KOD").SetAsString("new");
    t->FieldByName("SUM").SetAsFloat(1);
    t->Post();
    t->Close();

    // Record 1 at 104, record 4 at 104 + 3 * 10; the count 4.
    const QByteArray after = testing_support::readFile(path);
    EXPECT_EQ(after.mid(records, 10), QByteArray(" abc  7.25"));
    EXPECT_EQ(after.mid(records + 30, 10), QByteArray(" new  1.00"));
    // The low byte of the record count, which starts at offset 4 of the header.
    EXPECT_EQ(after[4], char(4));
    EXPECT_EQ(after.left(records).mid(97), QByteArray(7, '\0')) << "the padding kept";
    EXPECT_TRUE(checkTableFile(path).isEmpty());
}

TEST(DbfDamagedFiles, AMemoFieldOpensWithOrWithoutItsFileAndIsNeverWrittenOver)
{
    // KOD C(2), MEMO M(10): record 1 points at block 42, record 2 has no memo.
    Header h;
    h.version = 0x83;
    h.recordCount = 2;
    h.fields = dbf_test::fields({"KOD:C:2", "MEMO:M:10"});
    QByteArray sound = buildHeader(h);
    // A record is 1 + 2 + 10 = 13 bytes; the memo field holds a block number as ten digits, or
    // blanks when there is no memo.
    const int records = int(sound.size());
    sound += QByteArray(" ab0000000042", 13);
    sound += QByteArray(" cd          ", 13);
    sound += kEndOfFile;
    for (const bool withDbt : {true, false}) {
        SCOPED_TRACE(withDbt ? "with its .dbt" : "without its .dbt");
        TempDir dir;
        const QString path = dir.file("m.dbf");
        ASSERT_TRUE(testing_support::writeFile(path, sound));
        if (withDbt) {
            // Blocks are 512 bytes and counted from 0, so 43 of them are needed for block 42 to
            // exist.
            ASSERT_TRUE(testing_support::writeFile(dir.file("m.dbt"), QByteArray(512 * 43, '\x1a')));
        }
        const QByteArray dbt = testing_support::readFile(dir.file("m.dbt"));

        // A missing memo file does not keep the table from opening; its other fields stay usable.
        auto t = dbf_test::open(path);
        EXPECT_EQ(t->FieldByName("MEMO").Def().type, 'M');
        EXPECT_EQ(t->FieldByName("MEMO").DataType(), DataType::Other);
        // The string is the block number as stored, not the text of the memo.
        EXPECT_EQ(t->FieldByName("MEMO").AsString(), "0000000042");
        t->Edit();
        // Every kind of write is tried, Clear included, since changing the digits would cut the
        // record off from its memo or point it at another one.
        for (const auto& write : std::vector<std::function<void(Field&)>>{
                 [](Field& f) { f.SetAsString("0000000007"); }, [](Field& f) { f.SetAsText(u"x"); },
                 [](Field& f) { f.SetAsFloat(7); }, [](Field& f) { f.Clear(); }}) {
            try {
                write(t->FieldByName("MEMO"));
                ADD_FAILURE() << "the block number written over";
            } catch (const DbfError& e) {
                EXPECT_EQ(e.kind(), ErrorKind::InvalidState);
                EXPECT_TRUE(e.Message().contains(QLatin1String("memo"))) << e.Message().toStdString();
            }
        }
        // The refusals leave the edit open, so another field can still be set and posted.
        t->FieldByName("KOD").SetAsString("zz");
        t->Post();
        t->Append();
        t->FieldByName("KOD").SetAsString("ef");
        // A new record is no exception: a number typed in would point at a block that belongs to
        // some other memo.
        EXPECT_THROW(t->FieldByName("MEMO").SetAsString("0000000001"), DbfError);
        t->Post();
        t->Close();

        // The other field written, the pointers as they were, the new record without a memo.
        const QByteArray after = testing_support::readFile(path);
        // Three records of 13 bytes and the end mark make 40. Record 1 keeps its pointer beside
        // the new KOD, and the appended record has ten blanks for its memo.
        EXPECT_EQ(after.mid(records), QByteArray(" zz0000000042 cd           ef          \x1a", 40));
        EXPECT_EQ(testing_support::readFile(dir.file("m.dbt")), dbt);
    }
}

} // namespace damaged_files
