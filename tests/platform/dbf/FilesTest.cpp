// Whole-file operations: production index, pack, replace, empty, delete,
// batch move, creation, the integrity check and the default-tag provider.
#include "DbfFixture.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/DbfError.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace dbf;
using dbf_test::column;
using testing_support::TempDir;

namespace {

const QStringList kFilesSpec = {"TIP:C:1", "SBOR:C:3", "NAIM:C:10"};

// Three records with the middle one deleted. The live SBOR values lie in the file as 002, 001, so
// a walk by TIP+SBOR visibly reverses them and shows that an index is in use.
QString table(const TempDir& dir, const QString& name = "n_knig.dbf")
{
    const QString path = dir.file(name);
    dbf_test::makeTable(path, kFilesSpec, {{"1", "002", "b"}, {"*1", "009", "gone"}, {"1", "001", "a"}});
    return path;
}

// InvalidState stands for "opened without an error", so a test that expects NotFound or Corrupt
// also fails when nothing is thrown.
ErrorKind openError(const QString& path)
{
    try {
        dbf_test::open(path);
    } catch (const DbfError& e) {
        return e.kind();
    }
    return ErrorKind::InvalidState;
}

} // namespace

TEST(DbfFiles, ProductionIndexFlagAndMdx)
{
    TempDir dir;
    const QString path = table(dir, "N_KNIG.DBF");
    // The flag is set by hand with no .mdx beside the table, which makes the open fail.
    dbf_test::setHeaderByte(path, 28, 1);
    EXPECT_EQ(openError(path), ErrorKind::NotFound) << "flag without .mdx is refused";
    EXPECT_FALSE(productionIndexExists(path));

    dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}, {"TSR_IND", "TIP+SBOR+NAIM"}});
    // The stem keeps its letter case; the extension becomes a lower-case .mdx.
    EXPECT_EQ(productionIndexPath(path), dir.file("N_KNIG.mdx"));
    EXPECT_TRUE(productionIndexExists(path));
    auto t = dbf_test::open(path);
    ASSERT_EQ(t->IndexDefs(), (QList<IndexDef>{{"TS_IND", "TIP+SBOR"}, {"TSR_IND", "TIP+SBOR+NAIM"}}));
    t->SetIndexName("TS_IND");
    EXPECT_EQ(column(*t, "SBOR"), (QList<QByteArray>{"001", "002"}));
    EXPECT_TRUE(QFile::exists(dir.file("N_KNIG.mdx"))) << "reading keeps the .mdx";

    // In TS_IND order the first record is SBOR 001. NAIM is not part of that tag's key, so the
    // edit does not move the record in it.
    t->First();
    t->Edit();
    t->FieldByName("NAIM").SetAsString("A");
    t->Post();
    EXPECT_FALSE(QFile::exists(dir.file("N_KNIG.mdx"))) << "the first write deletes the .mdx";
    EXPECT_EQ(readProductionIndexFlag(path), 0);
    EXPECT_EQ(t->IndexName(), "TS_IND") << "the tags stay in memory";
    // File and flag are both gone by now, so this answer has to come from definitions the engine
    // remembers.
    EXPECT_TRUE(productionIndexExists(path)) << "their definitions stay known";
    EXPECT_THROW(deleteProductionIndex(path), DbfError) << "open in this process";
    t->Close();
    // Works once the table is closed, and drops the remembered definitions as well: the reopened
    // table has no tags.
    deleteProductionIndex(path);
    EXPECT_FALSE(productionIndexExists(path));
    EXPECT_TRUE(dbf_test::open(path)->IndexDefs().isEmpty());
}

TEST(DbfFiles, DamagedMdxIsCorrupt)
{
    TempDir dir;
    const QString path = table(dir);
    dbf_test::writeMdx(path, {{"TS_IND", "TIP+SBOR"}});
    QFile mdx(productionIndexPath(path));
    ASSERT_TRUE(mdx.open(QIODevice::ReadWrite));
    // Byte 28 is the tag count written by writeMdx. Entries for 64 tags would run to 544 + 64 * 32
    // = 2592, while the file has 1024 + 512 = 1536 bytes.
    mdx.seek(28);
    mdx.write("\x40", 1); // 64 tags in a file that holds one
    mdx.close();
    EXPECT_EQ(openError(path), ErrorKind::Corrupt);
}

TEST(DbfFiles, PackRemovesDeletedRecordsAndKeepsNameAndTags)
{
    TempDir dir;
    const QString path = table(dir, "Long Table Name.dbf");
    {
        // The inner block closes the table at its end; packing is refused while this handle is
        // open.
        auto t = dbf_test::open(path);
        t->AddIndex("TS_IND", "TIP+SBOR");
        EXPECT_THROW(packTable(path), DbfError) << "open here";
    }
    qint64 lastDone = 0;
    EXPECT_EQ(packTable(path,
                        [&](qint64 done, qint64) {
                            lastDone = done;
                            return true;
                        }),
              Outcome::Done);
    // Progress counts the records read, the deleted one included: 3, although 2 are kept.
    EXPECT_EQ(lastDone, 3);
    // Hidden files are listed too, so a temporary left by the pack would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Long Table Name.dbf"});
    auto t = dbf_test::open(path);
    EXPECT_EQ(readHeader(path).recordCount, 2u);
    // Without an index the survivors keep their file order; the tag added before the pack then
    // sorts them the other way.
    EXPECT_EQ(column(*t, "NAIM"), (QList<QByteArray>{"b", "a"}));
    t->SetIndexName("TS_IND");
    EXPECT_EQ(column(*t, "NAIM"), (QList<QByteArray>{"a", "b"}));
    EXPECT_TRUE(t->CheckIntegrity().isEmpty());
}

TEST(DbfFiles, CancelledPackLeavesTheTable)
{
    TempDir dir;
    const QString path = table(dir);
    const QByteArray before = testing_support::readFile(path);
    // Returning false from the progress callback cancels the pack. The table must stay the same
    // byte for byte, with no second file beside it.
    EXPECT_EQ(packTable(path, [](qint64, qint64) { return false; }), Outcome::Cancelled);
    EXPECT_EQ(testing_support::readFile(path), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(DbfFiles, ReplaceEmptyAndDelete)
{
    TempDir dir;
    const QString path = table(dir);
    const QString other = dir.file("other.dbf");
    dbf_test::makeTable(other, {"KOD:C:2"}, {{"x"}});
    // Registered so that the check after the replacement has a tag to lose.
    registerIndex(path, {"TS_IND", "TIP+SBOR"});
    {
        // While this handle is open neither the replacement nor the deletion goes through, not
        // even a deletion asked of the handle itself.
        auto t = dbf_test::open(path);
        EXPECT_THROW(replaceTable(other, path, false), DbfError);
        EXPECT_THROW(t->DeleteTable(), DbfError);
    }
    // The source is moved, not copied: other.dbf is gone afterwards.
    replaceTable(other, path, false);
    EXPECT_FALSE(QFile::exists(other));
    EXPECT_TRUE(knownIndexes(path).isEmpty()) << "a replaced table keeps no tags";
    auto t = dbf_test::open(path);
    EXPECT_EQ(column(*t, "KOD"), QList<QByteArray>{"x"});
    t->Close();

    Table closed;
    closed.SetDatabaseName(dir.path());
    closed.SetTableName("N_KNIG"); // letter case and extension resolved
    closed.EmptyTable();
    EXPECT_TRUE(dbf_test::open(path)->IsEmpty());
    // The table now has the single field of other.dbf: 32 bytes of header, 32 for one descriptor,
    // the terminator and the end-of-file mark, 66 in all.
    EXPECT_EQ(QFileInfo(path).size(), 32 + 32 + 1 + 1);
    closed.DeleteTable();
    EXPECT_FALSE(QFile::exists(path));
}

TEST(DbfFiles, CreateRefusesWhatTheFormatCannotHold)
{
    TempDir dir;
    const QString path = dir.file("c.dbf");
    createTable(path, dbf_test::fields({"A:C:10"}));
    EXPECT_THROW(createTable(path, dbf_test::fields({"A:C:10"})), DbfError) << "exists";
    QStringList wide;
    // 300 fields of 254 bytes and the deletion flag make 76201 bytes a record. The refusal must
    // come before a file is created.
    for (int i = 0; i < 300; ++i)
        wide << QStringLiteral("F%1:C:254").arg(i);
    EXPECT_THROW(createTable(dir.file("w.dbf"), dbf_test::fields(wide)), DbfError) << "record over 65535 bytes";
    EXPECT_FALSE(QFile::exists(dir.file("w.dbf")));
    EXPECT_THROW(createTable(dir.file("e.dbf"), {}), DbfError);
}

TEST(DbfFiles, BatchMoveMapsByNameAndFitsValues)
{
    TempDir dir;
    const QString src = dir.file("src.dbf");
    const QString dst = dir.file("dst.dbf");
    // The deleted row is not moved, hence the result of 2. KOD is cut from 5 to 3 characters, SUM
    // is rounded to one decimal, an empty number stays blank, and OLD has no namesake in the
    // destination, so NEW stays blank.
    dbf_test::makeTable(src, {"KOD:C:5", "SUM:N:8:3", "OLD:C:2"},
                        {{"abcde", "1.2345", "x"}, {"*gone", "1", "y"}, {"f", "", "z"}});
    dbf_test::makeTable(dst, {"NEW:C:3", "KOD:C:3", "SUM:N:6:1"}, {{"pre", "pre", "0"}});
    Table s;
    s.SetTableName(src);
    Table d;
    d.SetTableName(dst);
    BatchMove move;
    move.Source = &s;
    move.Destination = &d;
    EXPECT_EQ(move.Execute(), 2);
    // Execute opened the source itself and closes it again.
    EXPECT_FALSE(s.Active());
    auto t = dbf_test::open(dst);
    EXPECT_EQ(column(*t, "KOD"), (QList<QByteArray>{"pre", "abc", "f"}));
    EXPECT_EQ(column(*t, "SUM"), (QList<QByteArray>{"0.0", "1.2", ""}));
    EXPECT_EQ(column(*t, "NEW"), (QList<QByteArray>{"pre", "", ""}));
    t->Close();
    // An explicit pair joins fields of different names, destination first. The two rows are
    // appended after the three already there.
    move.Mappings = {"NEW=OLD"};
    EXPECT_EQ(move.Execute(), 2);
    EXPECT_EQ(column(*dbf_test::open(dst), "NEW"), (QList<QByteArray>{"pre", "", "", "x", "z"}));
}

TEST(DbfFiles, IntegrityCheckFindsDamage)
{
    TempDir dir;
    const QString path = table(dir);
    EXPECT_TRUE(checkTableFile(path).isEmpty());
    const Header h = readHeader(path);
    // The header takes 32 + 3 * 32 + 1 = 129 bytes and a record 1 + 1 + 3 + 10 = 15, so the flag
    // of record 2 is at 144. 'X' marks it neither live nor deleted.
    dbf_test::setHeaderByte(path, h.headerLength + h.recordLength, 'X'); // deletion flag of record 2
    const QStringList problems = checkTableFile(path);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains("record 2"));
    // Byte 4 is the low byte of the record count: the header now claims 9 records where 3 exist.
    // The earlier damage is still reported, so the problems are joined before the search.
    dbf_test::setHeaderByte(path, 4, 9);
    EXPECT_TRUE(checkTableFile(path).join(' ').contains("past the end"));
}

TEST(DbfFiles, DefaultTagProviderServesTablesWithoutIndexFiles)
{
    TempDir dir;
    const QString path = table(dir);
    QStringList asked;
    setDefaultTagProvider([&](const QString& file) {
        asked << QFileInfo(file).fileName();
        return file.endsWith("n_knig.dbf") ? QList<IndexDef>{{"TS_IND", "TIP+SBOR"}} : QList<IndexDef>{};
    });
    auto t = dbf_test::open(path);
    // Removed right after the open because the lambda refers to a local list. The open table keeps
    // the tags it was given.
    setDefaultTagProvider({});
    EXPECT_EQ(asked, QStringList{"n_knig.dbf"});
    t->SetIndexName("TS_IND");
    EXPECT_EQ(column(*t, "SBOR"), (QList<QByteArray>{"001", "002"}));
}
