// TBackUp: the working copy and its protocol (open, save, undo, close),
// copies made only in the run's own folder and removed by the object that
// made them, a failed copy that keeps its target and the paths, and the
// failed deletion said in a box.

#include "support/TestUi.h"
#include "tabletools/TBackUp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

using testing_support::readFile;
using testing_support::writeFile;

class BackUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = dir.file(QStringLiteral("ei_2.dbf"));
        ASSERT_TRUE(writeFile(table, "original"));
    }
    testing_support::ScopedScriptedUi ui;
    testing_support::TempDir dir;
    QString table;
};

} // namespace

TEST_F(BackUp, TheClientWorksOnACopyUntilItSavesOrUndoes)
{
    TBackUp b(table);
    EXPECT_EQ(b.GetFileName(), table);
    b.MakeCopy();
    const QString copy = b.GetFileName();
    EXPECT_NE(copy, table);
    EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(TBackUp::Folder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QLatin1String("klm")));
    EXPECT_TRUE(copy.endsWith(QLatin1String(".tmp")));
    EXPECT_EQ(readFile(copy), "original");
    EXPECT_EQ(QFile(TBackUp::Folder()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0)
        << "the folder is the user's alone";

    // An edit of the copy; undo brings the table's bytes back.
    ASSERT_TRUE(writeFile(copy, "edited, not saved"));
    EXPECT_EQ(readFile(table), "original");
    b.Restore();
    EXPECT_EQ(readFile(copy), "original");
    EXPECT_EQ(b.GetFileName(), copy) << "undo keeps the roles";

    // Save: the copy over the table, then a fresh copy of the saved table.
    ASSERT_TRUE(writeFile(copy, "saved"));
    b.CopyAndSwap();
    EXPECT_EQ(readFile(table), "saved");
    EXPECT_EQ(b.GetFileName(), table);
    b.DeleteTemp();
    EXPECT_FALSE(QFileInfo::exists(copy));
    b.MakeCopy();
    const QString second = b.GetFileName();
    EXPECT_NE(second, copy) << "two copies, two names";
    EXPECT_EQ(readFile(second), "saved");

    // Closing without saving: the copy goes, the table stays.
    ASSERT_TRUE(writeFile(second, "dropped"));
    b.DeleteTemp();
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_EQ(readFile(table), "saved");
}

TEST_F(BackUp, TheDestructorRemovesItsOwnCopiesAndNoOneElses)
{
    const QString foreign = QDir::tempPath() + QStringLiteral("/klm_other_program.tmp");
    const QString neighbour = TBackUp::Folder() + QStringLiteral("/klmneighbour.tmp");
    ASSERT_TRUE(writeFile(foreign, "theirs"));
    QStringList made;
    {
        TBackUp other(table);
        other.MakeCopy();
        QFile::rename(other.GetFileName(), neighbour);
        TBackUp b(table);
        b.MakeCopy();
        made << b.GetFileName();
        b.CopyAndSwap(); // the table current again, the copy left behind
        b.MakeCopy();
        made << b.GetFileName();
        EXPECT_NE(made[0], made[1]);
        for (const QString& path : made)
            EXPECT_TRUE(QFileInfo::exists(path));
    }
    for (const QString& path : made)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(readFile(foreign), "theirs") << "another program's file";
    EXPECT_TRUE(QFileInfo::exists(neighbour)) << "a file this object did not make";
    QFile::remove(foreign);
    QFile::remove(neighbour);
    EXPECT_EQ(readFile(table), "original");
}

TEST_F(BackUp, AFailedCopyKeepsItsTargetAndThePaths)
{
    TBackUp b(table);
    b.MakeCopy();
    const QString copy = b.GetFileName();
    // The working copy cannot be read (a folder in its place): the save fails.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QDir().mkdir(copy));
    try {
        b.CopyAndSwap();
        ADD_FAILURE() << "no exception";
    } catch (const TExc_BackUp& e) {
        EXPECT_FALSE(e.Message().isEmpty()) << "the system's text";
        EXPECT_EQ(e.Message(), b.GetErrorText());
    }
    EXPECT_EQ(readFile(table), "original");
    EXPECT_EQ(b.GetFileName(), copy) << "the paths are not exchanged";
    // Nor can the table be put back over a folder.
    EXPECT_THROW(b.Restore(), TExc_BackUp);
    EXPECT_EQ(readFile(table), "original");
    QDir().rmdir(copy);
}

TEST_F(BackUp, ASecondDeletionIsSaidInABoxAndGoesOn)
{
    TBackUp b(table);
    b.MakeCopy();
    b.DeleteTemp();
    ui.messages.expect(QString::fromLocal8Bit(std::strerror(ENOENT)));
    b.DeleteTemp();
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(readFile(table), "original");
}
