// The files of one collection in an exchange folder: nothing replaced before
// all are written, the description last, a file of another letter case
// replaced rather than left beside, temporary files gone after a failure.

#include "export/ExchangeFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using ImpEx::ExchangeFiles;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QStringList names(const QString& folder)
{
    QStringList n = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    n.sort();
    return n;
}

} // namespace

TEST(ExchangeFilesTest, CommitRenamesEverythingAndTheDescriptionLast)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    write(f + "sbor_E01.ini", "old ini");
    write(f + "oe01.DBF", "old table");
    write(f + "PE01.dbf", "stale");
    write(f + "OC01.dbf", "other collection");
    QStringList order;
    ExchangeFiles::BeforeRename = [&](const QString& name) {
        order << name;
        // The old description is gone before the first table is replaced.
        EXPECT_FALSE(QFile::exists(f + "sbor_E01.ini")) << qPrintable(name);
    };
    {
        ExchangeFiles files(f);
        write(files.Temp("sbor_E01.ini"), "new ini");
        write(files.Temp("OE01.dbf"), "new table");
        write(files.Temp("nb.ini"), "nb");
        files.RemoveAtCommit("PE01.dbf");
        EXPECT_EQ(read(f + "oe01.DBF"), "old table") << "nothing replaced before the commit";
        ASSERT_TRUE(files.Commit("sbor_E01.ini"));
    }
    ExchangeFiles::BeforeRename = nullptr;
    EXPECT_EQ(order, (QStringList{"OE01.dbf", "nb.ini", "sbor_E01.ini"}));
    EXPECT_EQ(names(f), (QStringList{"OC01.dbf", "OE01.dbf", "nb.ini", "sbor_E01.ini"}));
    EXPECT_EQ(read(f + "OE01.dbf"), "new table");
    EXPECT_EQ(read(f + "sbor_E01.ini"), "new ini");
}

TEST(ExchangeFilesTest, AnUncommittedCollectionLeavesTheFolderAsItWas)
{
    QTemporaryDir dir;
    const QString f = dir.path() + "/";
    write(f + "OE01.dbf", "earlier");
    write(f + "sbor_E01.ini", "earlier ini");
    {
        ExchangeFiles files(f);
        write(files.Temp("OE01.dbf"), "half");
        write(files.Temp("sbor_E01.ini"), "half");
    }
    EXPECT_EQ(names(f), (QStringList{"OE01.dbf", "sbor_E01.ini"}));
    EXPECT_EQ(read(f + "OE01.dbf"), "earlier");
    // Leftovers of a killed run go; other files stay.
    write(f + ExchangeFiles::kTempPrefix + "OE01.dbf", "killed");
    ExchangeFiles::RemoveLeftovers(f);
    EXPECT_EQ(names(f), (QStringList{"OE01.dbf", "sbor_E01.ini"}));
}
