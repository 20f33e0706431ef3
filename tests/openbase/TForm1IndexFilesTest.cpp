/*
 * Checks the clean-up that brings a table's .mdx file and the index flag at byte 28 of its header
 * back into agreement. Both survive when the flag is set, the .mdx exists and no other index file
 * of the table is newer; otherwise the .mdx is deleted and the flag cleared. makeTable and touch
 * set up those conditions on disk, and flagOf reads the outcome from the raw file. The folder
 * tests run the same check over a tree, where a cleared flag shows that a table was visited.
 */
#include "openbase/TForm1IndexFiles.h"

#include "core/TCreateDbfTable.h"
#include "ground/StateParts.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

void makeTable(const QString& path, quint8 flag)
{
    TCreateDbfTable create;
    create.SetFileName(path);
    create.AddField("KOD", 0, 4);
    create.Create();
    QFile f(path);
    // Opened for reading and writing, since write-only would cut the finished table down to
    // nothing before the flag byte is patched in.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(28);
    f.write(reinterpret_cast<const char*>(&flag), 1);
}

quint8 flagOf(const QString& path)
{
    return quint8(testing_support::readFile(path).at(28));
}

void touch(const QString& path, const QDateTime& when)
{
    // The content is a mere placeholder: what the tests need is that the file exists and how old
    // it is. The time is set after writing, because writing would move it to now.
    ASSERT_TRUE(testing_support::writeFile(path, "index"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

struct IndexCase {
    const char* name;
    quint8 flag;
    bool mdx;
    int foreignAge; // seconds relative to the .mdx: >0 newer, <0 older, 0 none
    // Not the same as mdxKept: the result is 1 when flag and .mdx were both found, even if a newer
    // foreign index then gets the .mdx removed.
    int result;
    bool mdxKept;
    quint8 flagAfter;
};

TEST(IndexFiles, OneTable)
{
    const IndexCase cases[] = {
        {"unclaimed .mdx", 0, true, 0, 0, false, 0},       {"flag without .mdx", 1, false, 0, 0, false, 0},
        {"flagged .mdx", 1, true, 0, 1, true, 1},          {"newer foreign index", 1, true, 60, 1, false, 0},
        {"older foreign index", 1, true, -60, 1, true, 1}, {"no index at all", 0, false, 0, 0, false, 0},
    };
    for (const IndexCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedUi ui;
        TempDir dir;
        const QString table = dir.file("t.dbf");
        makeTable(table, c.flag);
        // An hour back, so that a foreign index 60 seconds newer than the .mdx is still in the
        // past.
        const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
        if (c.mdx)
            touch(dir.file("t.mdx"), base);
        if (c.foreignAge != 0)
            touch(dir.file("t1.ntx"), base.addSecs(c.foreignAge));
        TForm1Ptr form = MakeTForm1(dir.path());
        EXPECT_EQ(TForm1IndexFiles(*form).CheckIndexFilesOfTable(table), c.result);
        EXPECT_EQ(QFile::exists(dir.file("t.mdx")), c.mdxKept);
        EXPECT_EQ(flagOf(table), c.flagAfter);
    }
}

TEST(IndexFiles, TheWalkEntersPlainFoldersOnly)
{
    ScopedScriptedUi ui;
    TempDir dir;
    QDir().mkpath(dir.file("sub"));
    QDir().mkpath(dir.file(".kept"));
    // The four tables carry the flag but have no .mdx, so the flag turns to 0 in each table that
    // is examined and stays 1 in the others.
    makeTable(dir.file("a.DBF"), 1);
    makeTable(dir.file("sub/b.dbf"), 1);
    makeTable(dir.file(".kept/c.dbf"), 1);
    makeTable(dir.file("d.Dbf"), 1);
    TForm1Ptr form = MakeTForm1(dir.path());
    // The sum is 0 although two flags are cleared, because no table had both the flag and its
    // .mdx.
    EXPECT_EQ(TForm1IndexFiles(*form).CheckIndexFilesInFolder(dir.path()), 0);
    EXPECT_EQ(flagOf(dir.file("a.DBF")), 0);
    EXPECT_EQ(flagOf(dir.file("sub/b.dbf")), 0);
    EXPECT_EQ(flagOf(dir.file(".kept/c.dbf")), 1) << "a hidden folder is not entered";
    EXPECT_EQ(flagOf(dir.file("d.Dbf")), 1) << "only .dbf and .DBF are examined";
    EXPECT_EQ(TForm1IndexFiles(*form).CheckIndexFilesInFolder(QString()), 0);
}

TEST(IndexFiles, TheWalkRemovesLeftoversOfStoppedPacksAndLeavesUnreadableTablesAlone)
{
    ScopedScriptedUi ui;
    TempDir dir;
    QDir().mkpath(dir.file("sub"));
    makeTable(dir.file("a.dbf"), 1);
    makeTable(dir.file("sub/b.dbf"), 0);
    ASSERT_TRUE(testing_support::writeFile(dir.file(".a.dbf.0a1b2c3d.tmp"), "half a pack"));
    ASSERT_TRUE(testing_support::writeFile(dir.file("sub/.b.dbf.12345678.tmp"), "half a restructure"));
    // Eight bytes are too few for a dbf header, so the flag at byte 28 cannot even be read.
    const QByteArray damaged("\x03\x7c\x01\x01\xff\xff\xff\x00", 8);
    ASSERT_TRUE(testing_support::writeFile(dir.file("bad.dbf"), damaged));
    ASSERT_TRUE(testing_support::writeFile(dir.file("bad.mdx"), "index"));
    TForm1Ptr form = MakeTForm1(dir.path());
    EXPECT_EQ(TForm1IndexFiles(*form).CheckIndexFilesInFolder(dir.path()), 0);
    // Hidden files are listed on purpose: the leftovers start with a dot and would otherwise be
    // missing from the list even if they were still there. bad.mdx stays, since nothing is decided
    // about a table that cannot be read.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.dbf", "bad.dbf", "bad.mdx"}));
    EXPECT_EQ(QDir(dir.file("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"b.dbf"});
    EXPECT_EQ(flagOf(dir.file("a.dbf")), 0);
    EXPECT_EQ(testing_support::readFile(dir.file("bad.dbf")), damaged)
        << "nothing written, no box: its opening reports it";
    EXPECT_EQ(TForm1IndexFiles(*form).CheckIndexFilesOfTable(dir.file("bad.dbf")), 0);
}

} // namespace
