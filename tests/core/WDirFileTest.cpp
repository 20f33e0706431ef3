#include "core/WDirFile.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/CommandCaption.h"
#include "platform/ui/Desktop.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

using testing_support::readFile;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;
using testing_support::writeFile;

namespace {

// Relative paths of every file and folder under root ("sub/" for folders), sorted.
QStringList tree(const QString& root)
{
    QStringList out;
    const QFileInfoList all = QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : all) {
        if (e.isDir()) {
            out.append(e.fileName() + u'/');
            for (const QString& s : tree(e.filePath()))
                out.append(e.fileName() + u'/' + s);
        } else {
            out.append(e.fileName());
        }
    }
    out.sort();
    return out;
}

class WDirFileTest : public ::testing::Test {
protected:
    void SetUp() override { StoredPath::setDriveRoot(u'C', dir.path()); }
    void TearDown() override
    {
        StoredPath::clearDriveMap();
        ui::installDesktop(nullptr);
    }
    QString at(const QString& rel) const { return dir.file(rel); }
    void make(const QString& rel, const QByteArray& bytes = "x") { ASSERT_TRUE(writeFile(at(rel), bytes)); }

    ScopedScriptedUi ui;
    TempDir dir;
    WDirFile d;
};

TEST(WDirFileMaskTest, Matching)
{
    struct Case {
        const char* name;
        const char* mask;
        bool match;
    };
    const Case cases[] = {
        {"O_POZ.DBF", "*.dbf", true},
        {"o_poz.dbf", "*.DBF", true},
        {"o_poz.mdx", "*.dbf", false},
        {"README", "*.*", true},
        {"a.b.c", "*.*", true},
        {".", "*.*", true},
        {"README", "*.", true},
        {"a.txt", "*.", false},
        {"README", "*", true},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"abbc", "a?c", false},
        {"z_poz_c.dbf", "z_poz_?.dbf", true},
        {"z_poz_cc.dbf", "z_poz_?.dbf", false},
        {"x.dbf.bak", "*.dbf", false},
        {"aXbXc", "a*b*c", true},
        {"a", "a*b*c", false},
        {"README", "README.*", true},
        {"ЦЕНЫ.txt", "цены*", true},
        {"", "*", true},
        {"dbf", "*.dbf", false},
        {".dbf", "*.dbf", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WDirFile::MatchMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.match)
            << c.name << " ~ " << c.mask;
}

TEST_F(WDirFileTest, CopyDirCopiesTheTreeIntoMixedCaseTargets)
{
    make(QStringLiteral("src/O_POZ.DBF"), "positions");
    make(QStringLiteral("src/Zen/Z_POZ_C.dbf"), "prices");
    make(QStringLiteral("src/Zen/Deep/Note.TXT"), "note");
    make(QStringLiteral("src/.hidden"), "h");
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("src/Empty"))));
    // The target exists already, its folders in other letter case, one file stale.
    make(QStringLiteral("dst/ZEN/z_poz_c.DBF"), "old");

    ASSERT_TRUE(d.CopyDir(QStringLiteral("C:\\SRC"), QStringLiteral("C:\\DST"), QStringLiteral("*.*")));
    EXPECT_EQ(tree(at(QStringLiteral("dst"))), (QStringList{".hidden", "Empty/", "O_POZ.DBF", "ZEN/", "ZEN/Deep/",
                                                            "ZEN/Deep/Note.TXT", "ZEN/z_poz_c.DBF"}));
    EXPECT_EQ(readFile(at(QStringLiteral("dst/ZEN/z_poz_c.DBF"))), QByteArray("prices"));
    EXPECT_EQ(readFile(at(QStringLiteral("dst/ZEN/Deep/Note.TXT"))), QByteArray("note"));
    // A new target tree is made with all its parents.
    ASSERT_TRUE(d.CopyDir(at(QStringLiteral("src")), at(QStringLiteral("a/b/c")), QStringLiteral("*")));
    EXPECT_EQ(tree(at(QStringLiteral("a/b/c"))), tree(at(QStringLiteral("src"))));
}

TEST_F(WDirFileTest, CopyDirWithAMask)
{
    make(QStringLiteral("src/a.dbf"));
    make(QStringLiteral("src/b.txt"));
    make(QStringLiteral("src/sub/c.dbf"));        // the folder does not match "*.dbf"
    make(QStringLiteral("src/x.dbf/inside.dbf")); // this one does
    ASSERT_TRUE(d.CopyDir(at(QStringLiteral("src")), at(QStringLiteral("dst")), QStringLiteral("*.dbf")));
    EXPECT_EQ(tree(at(QStringLiteral("dst"))), (QStringList{"a.dbf", "x.dbf/", "x.dbf/inside.dbf"}));

    // Nothing matches: false; an empty folder with "*.*" copies with true.
    make(QStringLiteral("other/readme.txt"));
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("other")), at(QStringLiteral("dst2")), QStringLiteral("*.dbf")));
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("empty"))));
    EXPECT_TRUE(d.CopyDir(at(QStringLiteral("empty")), at(QStringLiteral("dst3")), QStringLiteral("*.*")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("dst3"))).isDir());
    // A missing source, "0" and empty texts.
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("missing")), at(QStringLiteral("dst4")), QStringLiteral("*.*")));
    EXPECT_FALSE(d.CopyDir(QStringLiteral("0"), at(QStringLiteral("dst5")), QStringLiteral("*.*")));
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("src")), QString(), QStringLiteral("*.*")));
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("src")), at(QStringLiteral("dst6")), QStringLiteral("0")));
}

TEST_F(WDirFileTest, CopyDirNeverCopiesAFolderIntoItself)
{
    make(QStringLiteral("src/a.dbf"));
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("src")), at(QStringLiteral("src/backup")), QStringLiteral("*.*")));
    EXPECT_FALSE(d.CopyDir(at(QStringLiteral("src")), at(QStringLiteral("SRC")), QStringLiteral("*.*")));
    EXPECT_EQ(tree(at(QStringLiteral("src"))), (QStringList{"a.dbf"}));
}

TEST_F(WDirFileTest, CopyFileOverwritesReadOnlyTargets)
{
    make(QStringLiteral("a.dbf"), "new");
    make(QStringLiteral("b.dbf"), "old");
    QFile::setPermissions(at(QStringLiteral("a.dbf")), QFileDevice::ReadOwner);
    QFile::setPermissions(at(QStringLiteral("b.dbf")), QFileDevice::ReadOwner);
    {
        QFile a(at(QStringLiteral("a.dbf")));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly));
        ASSERT_TRUE(a.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
    }

    EXPECT_FALSE(d.CopyFile(at(QStringLiteral("a.dbf")), at(QStringLiteral("b.dbf")), true));
    EXPECT_EQ(readFile(at(QStringLiteral("b.dbf"))), QByteArray("old"));
    ASSERT_TRUE(d.CopyFile(QStringLiteral("C:\\A.DBF"), QStringLiteral("C:\\B.DBF")));
    EXPECT_EQ(readFile(at(QStringLiteral("b.dbf"))), QByteArray("new"));
    const QFileInfo b(at(QStringLiteral("b.dbf")));
    EXPECT_TRUE(b.permissions() & QFileDevice::WriteOwner);
    EXPECT_EQ(b.lastModified(), QDateTime(QDate(2020, 1, 2), QTime(3, 4, 5)));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("B.DBF")))); // the existing name is kept

    EXPECT_FALSE(d.CopyFile(at(QStringLiteral("missing")), at(QStringLiteral("c.dbf"))));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("c.dbf"))));
    EXPECT_FALSE(d.CopyFile(at(QStringLiteral("a.dbf")), at(QStringLiteral("no/such/folder/c.dbf"))));
}

TEST_F(WDirFileTest, ClearReadOnlyAndDeleteFile)
{
    make(QStringLiteral("r.dbf"));
    QFile::setPermissions(at(QStringLiteral("r.dbf")), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    EXPECT_FALSE(d.ClearReadOnly(at(QStringLiteral("missing"))));
    ASSERT_TRUE(d.ClearReadOnly(QStringLiteral("C:\\R.DBF")));
    EXPECT_EQ(QFile::permissions(at(QStringLiteral("r.dbf"))), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                                   QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                                                   QFileDevice::WriteUser);

    QFile::setPermissions(at(QStringLiteral("r.dbf")), QFileDevice::ReadOwner);
    EXPECT_TRUE(d.DeleteFile(QStringLiteral("C:\\r.DBF")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("r.dbf"))));
    EXPECT_FALSE(d.DeleteFile(at(QStringLiteral("r.dbf"))));

    // A folder is no file: nothing happens to it.
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("folder"))));
    QFile::setPermissions(at(QStringLiteral("folder")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(d.DeleteFile(at(QStringLiteral("folder"))));
    EXPECT_EQ(QFile::permissions(at(QStringLiteral("folder"))) & QFileDevice::WriteOwner, 0);
    QFile::setPermissions(at(QStringLiteral("folder")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(WDirFileTest, DeleteFilesAndCopyFiles)
{
    make(QStringLiteral("w/a.dbf"));
    make(QStringLiteral("w/B.DBF"));
    make(QStringLiteral("w/c.mdx"));
    make(QStringLiteral("w/sub.dbf/d.dbf"));

    EXPECT_FALSE(d.DeleteFiles(QStringLiteral("0"), QStringLiteral("*.*")));
    EXPECT_FALSE(d.DeleteFiles(QString(), QStringLiteral("*.*")));
    EXPECT_EQ(tree(at(QStringLiteral("w"))).size(), 5);

    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("copy"))));
    EXPECT_TRUE(d.CopyFiles(at(QStringLiteral("w")), at(QStringLiteral("copy")), QStringLiteral("*.dbf")));
    EXPECT_EQ(tree(at(QStringLiteral("copy"))), (QStringList{"B.DBF", "a.dbf"}));
    EXPECT_FALSE(d.CopyFiles(at(QStringLiteral("w")), at(QStringLiteral("nowhere")), QStringLiteral("*.dbf")));
    EXPECT_FALSE(d.CopyFiles(at(QStringLiteral("w")), QStringLiteral("0"), QStringLiteral("*.dbf")));

    EXPECT_TRUE(d.DeleteFiles(QStringLiteral("C:\\W"), QStringLiteral("*.DBF")));
    EXPECT_EQ(tree(at(QStringLiteral("w"))), (QStringList{"c.mdx", "sub.dbf/", "sub.dbf/d.dbf"}));
    EXPECT_TRUE(d.DeleteFiles(at(QStringLiteral("w")), QStringLiteral("*.none")));
    EXPECT_TRUE(d.DeleteFiles(at(QStringLiteral("missing")), QStringLiteral("*.*")));
}

TEST_F(WDirFileTest, DeleteDir)
{
    make(QStringLiteral("t/a.dbf"));
    make(QStringLiteral("t/keep.txt"));
    make(QStringLiteral("t/sub.dbf/b.dbf"));
    QFile::setPermissions(at(QStringLiteral("t/a.dbf")), QFileDevice::ReadOwner);
    // Tables go, the other file stays, so the folder stays too.
    EXPECT_FALSE(d.DeleteDir(at(QStringLiteral("t")), QStringLiteral("*.dbf")));
    EXPECT_EQ(tree(at(QStringLiteral("t"))), (QStringList{"keep.txt"}));
    EXPECT_TRUE(d.DeleteDir(QStringLiteral("C:\\T\\"), QStringLiteral("*.*")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("t"))));
    EXPECT_FALSE(d.DeleteDir(QStringLiteral("0"), QStringLiteral("*.*")));
    EXPECT_FALSE(d.DeleteDir(at(QStringLiteral("t")), QStringLiteral("*.*")));
}

TEST_F(WDirFileTest, DeleteDirRemovesLinksWithoutFollowingThem)
{
    make(QStringLiteral("outside/precious.dbf"));
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("t"))));
    ASSERT_TRUE(QFile::link(at(QStringLiteral("outside")), at(QStringLiteral("t/link"))));
    EXPECT_TRUE(d.DeleteDir(at(QStringLiteral("t")), QStringLiteral("*.*")));
    EXPECT_FALSE(QFileInfo::exists(at(QStringLiteral("t"))));
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("outside/precious.dbf"))));
}

TEST_F(WDirFileTest, GetDirSizeCountsBeyondFourGigabytes)
{
    const qint64 big = (qint64(5) << 30) + 7; // sparse: takes no disk space
    {
        QFile f(at(QStringLiteral("s/big.dbf")));
        ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("s"))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(big));
    }
    make(QStringLiteral("s/small.dbf"), "12345");
    make(QStringLiteral("s/other.txt"), "123");
    make(QStringLiteral("s/sub/x.dbf"), "1234567890"); // "sub" does not match "*.dbf"
    make(QStringLiteral("s/in.dbf/y.dbf"), "12");      // "in.dbf" does

    EXPECT_EQ(d.GetDirSize(QStringLiteral("C:\\S"), QStringLiteral("*.*")), big + 5 + 3 + 10 + 2);
    EXPECT_EQ(d.GetDirSize(at(QStringLiteral("s")), QStringLiteral("*.dbf")), big + 5 + 2);
    EXPECT_EQ(d.GetDirSize(QStringLiteral("0"), QStringLiteral("*.*")), 0);
    EXPECT_EQ(d.GetDirSize(at(QStringLiteral("missing")), QStringLiteral("*.*")), 0);
}

TEST_F(WDirFileTest, GetFileList)
{
    make(QStringLiteral("l/b.dbf"));
    make(QStringLiteral("l/A.DBF"));
    make(QStringLiteral("l/c.txt"));
    make(QStringLiteral("l/d.dbf/e.dbf"));
    QStringList list{QStringLiteral("kept")};
    EXPECT_EQ(d.GetFileList(QStringLiteral("C:\\L"), QStringLiteral("*.dbf"), list), 2);
    EXPECT_EQ(list,
              (QStringList{QStringLiteral("kept"), at(QStringLiteral("l/A.DBF")), at(QStringLiteral("l/b.dbf"))}));
    EXPECT_EQ(d.GetFileList(QStringLiteral("0"), QStringLiteral("*.*"), list), 0);
    EXPECT_EQ(list.size(), 3);
}

TEST_F(WDirFileTest, CreateDir)
{
    EXPECT_TRUE(d.CreateDir(QStringLiteral("C:\\New")));
    EXPECT_TRUE(QFileInfo(at(QStringLiteral("New"))).isDir());
    EXPECT_TRUE(d.CreateDir(QStringLiteral("C:\\NEW"))); // exists, in other case
    EXPECT_EQ(tree(dir.path()), (QStringList{"New/"}));

    ui.cursor.setBusy();
    ui.messages.expect(QStringLiteral("Ошибка при создании директории: C:\\NO\\PARENT"));
    EXPECT_FALSE(d.CreateDir(QStringLiteral("C:\\NO\\PARENT")));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Класс WDirFile"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    EXPECT_EQ(ui.cursor.level(), 0);
}

TEST_F(WDirFileTest, OpenFile)
{
    make(QStringLiteral("doc/Report.rtf"));
    const QString written =
        QDir::toNativeSeparators(QFileInfo(at(QStringLiteral("doc/Report.rtf"))).absoluteFilePath());
    const QString noProgram = QStringLiteral("Не найдена программа для открытия файла:\n") + written +
                              QStringLiteral("\nФайл сохранен, его можно открыть другой программой.");
    // Without an installed opener nothing can be opened: the user is told
    // where the file is.
    ui.cursor.setBusy();
    ui.messages.expect(noProgram);
    EXPECT_FALSE(d.OpenFile(QStringLiteral("C:\\DOC\\REPORT.RTF")));
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(ui.cursor.level(), 0);

    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    EXPECT_TRUE(d.OpenFile(QStringLiteral("C:\\DOC\\REPORT.RTF")));
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl::fromLocalFile(at(QStringLiteral("doc/Report.rtf")))});
    EXPECT_EQ(ui.messages.shown().size(), 1) << "a document shown says nothing";

    // The desktop has no program for it: the box names the file, which stays.
    desktop.accept = false;
    ui.messages.expect(noProgram);
    EXPECT_FALSE(d.OpenFile(QStringLiteral("C:\\DOC\\REPORT.RTF")));
    EXPECT_EQ(ui.messages.pending(), 0);
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[1].icon, ui::MsgIcon::Warning);
    EXPECT_TRUE(QFileInfo::exists(at(QStringLiteral("doc/Report.rtf"))));

    ui.messages.expect(QStringLiteral("Файл не найден: C:\\DOC\\MISSING.RTF"));
    EXPECT_FALSE(d.OpenFile(QStringLiteral("C:\\DOC\\MISSING.RTF")));
    EXPECT_EQ(desktop.opened.size(), 2);

    // The boxes carry the running command's caption, the program's title
    // outside a command; never the class's description.
    ASSERT_EQ(ui.messages.shown().size(), 3);
    for (const auto& box : ui.messages.shown())
        EXPECT_EQ(box.caption, ui::applicationTitle());
    {
        const ui::ScopedCommandCaption command(QStringLiteral("Выпуск сборников единичных расценок"));
        ui.messages.expect(noProgram);
        EXPECT_FALSE(d.OpenFile(QStringLiteral("C:\\DOC\\REPORT.RTF")));
    }
    ASSERT_EQ(ui.messages.shown().size(), 4);
    EXPECT_EQ(ui.messages.shown()[3].caption, QStringLiteral("Выпуск сборников единичных расценок"));
    EXPECT_TRUE(ui::commandCaption().isEmpty()) << "the caption ends with its command";
}

} // namespace
