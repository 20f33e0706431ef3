/*
 * Checks the file helpers against real files in a temporary folder: finding a table by name,
 * dropping its index and starting a program. Failures are expected as plain results, namely an
 * empty path or -1, and a missing index or table counts as success.
 */
#include "platform/commondll/FileTools.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace commondll;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(FileTools, FindFileDbfMatchesWithoutLetterCaseAndStaysInsideTheFolder)
{
    TempDir dir;
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("zen/o_poz.dbf")), "x"));
    const QString zen = dir.file(QStringLiteral("zen"));
    EXPECT_EQ(findFileDbf(zen, QStringLiteral("O_POZ")), dir.file(QStringLiteral("zen/o_poz.dbf")));
    EXPECT_EQ(findFileDbf(zen, QStringLiteral("O_POZ.DBF")), dir.file(QStringLiteral("zen/o_poz.dbf")));
    EXPECT_EQ(findFileDbf(dir.path(), QStringLiteral("ZEN\\O_POZ")), dir.file(QStringLiteral("zen/o_poz.dbf")));
    EXPECT_EQ(findFileDbf(zen, QStringLiteral("n_knig")), QString());
    // This path would lead to the existing file if it were followed, so the empty result proves
    // that the step upwards is refused and not merely that nothing was found.
    EXPECT_EQ(findFileDbf(zen, QStringLiteral("../zen/o_poz")), QString());
    EXPECT_EQ(findFileDbf(zen, QStringLiteral("/etc/passwd")), QString());
    EXPECT_EQ(findFileDbf(zen, QString()), QString());
}

TEST(FileTools, DeleteAllIndexRemovesTheProductionIndexAndItsFlag)
{
    TempDir dir;
    QByteArray header(32, '\0');
    header[0] = 0x03;
    // Byte 28 of a DBF header says that a production index exists. It has to be cleared together
    // with the deletion, or the table would go on announcing an index that is gone; the checks
    // below require the other bytes to stay as they were.
    header[28] = 0x01;
    const QString table = dir.file(QStringLiteral("o_poz.dbf"));
    ASSERT_TRUE(writeFile(table, header + "rest"));
    ASSERT_TRUE(writeFile(dir.file(QStringLiteral("O_POZ.MDX")), "index"));
    EXPECT_TRUE(deleteAllIndex(table));
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("O_POZ.MDX"))));
    const QByteArray after = readFile(table);
    EXPECT_EQ(after[28], '\0');
    EXPECT_EQ(after.left(28), header.left(28));
    EXPECT_EQ(after.mid(29), header.mid(29) + "rest");
    // Nothing to do is no failure.
    EXPECT_TRUE(deleteAllIndex(table));
    EXPECT_TRUE(deleteAllIndex(dir.file(QStringLiteral("missing.dbf"))));
}

TEST(FileTools, RunExeStartsWithoutAShell)
{
    EXPECT_EQ(runExe(QStringLiteral("/bin/false"), {}, true), 1);
    EXPECT_EQ(runExe(QStringLiteral("/bin/true"), {}, true), 0);
    TempDir dir;
    // A shell would split this name at the semicolon and the blank and run the part in brackets.
    // The file appears under its full name only if the argument is passed on directly.
    const QString target = dir.file(QStringLiteral("a;b $(x)"));
    EXPECT_EQ(runExe(QStringLiteral("/usr/bin/touch"), {target}, true), 0);
    EXPECT_TRUE(QFileInfo::exists(target)) << "the argument reached the program as one word";
    EXPECT_EQ(runExe(dir.file(QStringLiteral("missing")), {}, true), -1);
    EXPECT_EQ(runExe(QString(), {}, false), -1);
}
