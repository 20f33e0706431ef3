// The output files of report runs: new names made exclusively, counted up
// from one clock reading, and the writer base that owns its file and checks
// every write.

#include "reportengine/COutFile.h"

#include "support/TestUi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A writer whose document is "<" page ">" end.
class PlainWriter : public COutFile {
public:
    // Closing belongs here and not in a base destructor: once this destructor has run, a virtual
    // call no longer reaches this class's WriteEnd, and the ">" would be missing.
    ~PlainWriter() override { Close(); }
    // The two openings differ so that the file shows which title flag Open passed on.
    bool WriteBegin(const CtPage&, bool titlePage) override { return Write(titlePage ? "<t" : "<"); }
    // The row count stands for the page, so a page whose last row is 2 is written as "3".
    bool WritePage(const CtPage& page) override { return Write(QByteArray::number(page.RowCount())); }
    bool WriteEnd() override { return Write(">"); }
};

// A clock that stands still: a stamp that differs from the given value can then come only from
// counting up past taken names.
ReportClock fixed(std::uint64_t value)
{
    return [value] { return value; };
}

// Sorted by name, so that two listings of an unchanged folder compare equal.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(MakeUniqueOutFileName, TheFolderIsTrimmedAndJoinedOnce)
{
    testing_support::TempDir dir;
    const QString expected = dir.path() + QStringLiteral("/ind_abc.rtf");
    // The same folder bare, with either trailing separator, and with white space around it. All
    // four must lead to one path with a single slash.
    const QString folders[] = {dir.path(), dir.path() + u'\\', dir.path() + u'/',
                               QStringLiteral(" \t") + dir.path() + QStringLiteral("\\ \r\n")};
    for (const QString& folder : folders) {
        // The clock's low 32 bits, lower-case hexadecimal without leading zeros.
        EXPECT_EQ(
            MakeUniqueOutFileName(folder, QStringLiteral("ind"), QStringLiteral(".rtf"), fixed(0x7777000000000abcull)),
            expected)
            << folder.toStdString();
        // The size is 0 for a missing file as well; it is the removal below that proves the file
        // was made.
        EXPECT_EQ(QFileInfo(expected).size(), 0);
        // Removing it frees the stamp for the next folder. Left in place, the next round would
        // count up to ind_abd.rtf.
        ASSERT_TRUE(QFile::remove(expected));
    }

    // A blank folder gives a bare name, which is made in the current directory. The test moves
    // into the temporary folder for the call and goes back before it checks.
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const QString bare =
        MakeUniqueOutFileName(QStringLiteral("  \t"), QStringLiteral("Excel"), QStringLiteral(".xml"), fixed(0xff));
    QDir::setCurrent(cwd);
    EXPECT_EQ(bare, QStringLiteral("Excel_ff.xml")) << "no folder part";
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("Excel_ff.xml"))));
}

TEST(MakeUniqueOutFileName, ATakenNameCountsTheStampUp)
{
    testing_support::TempDir dir;
    // With both top stamps taken, the tries run fffffffe, ffffffff, then 0, since the stamp wraps
    // within 32 bits.
    ASSERT_TRUE(testing_support::writeFile(dir.file(QStringLiteral("ind_fffffffe.rtf")), "kept"));
    ASSERT_TRUE(testing_support::writeFile(dir.file(QStringLiteral("ind_ffffffff.rtf")), "kept"));
    const QString made =
        MakeUniqueOutFileName(dir.path(), QStringLiteral("ind"), QStringLiteral(".rtf"), fixed(0xfffffffeu));
    EXPECT_EQ(made, dir.file(QStringLiteral("ind_0.rtf"))) << "past the top of 32 bits";
    // A taken name is passed over without its file being emptied.
    EXPECT_EQ(testing_support::readFile(dir.file(QStringLiteral("ind_fffffffe.rtf"))), QByteArray("kept"));

    // The clock does not move: the second call takes the next stamp.
    const QString again =
        MakeUniqueOutFileName(dir.path(), QStringLiteral("ind"), QStringLiteral(".rtf"), fixed(0xfffffffeu));
    // Now fffffffe, ffffffff and 0 are all taken, which leaves 1 on the fourth try.
    EXPECT_EQ(again, dir.file(QStringLiteral("ind_1.rtf")));
}

TEST(MakeUniqueOutFileName, AThousandTriesThenNothing)
{
    testing_support::TempDir dir;
    // Takes the stamps 100 to 4e6 (hexadecimal), so the thousandth try, 4e7, is the first free
    // one.
    for (unsigned k = 0; k < 999; ++k)
        ASSERT_TRUE(testing_support::writeFile(dir.file(QStringLiteral("o_%1.x").arg(0x100 + k, 0, 16)), ""));
    EXPECT_EQ(MakeUniqueOutFileName(dir.path(), QStringLiteral("o"), QStringLiteral(".x"), fixed(0x100)),
              dir.file(QStringLiteral("o_%1.x").arg(0x100 + 999, 0, 16)))
        << "the thousandth try";
    const QStringList before = filesIn(dir.path());
    EXPECT_EQ(before.size(), 1000);
    // The call above took 4e7 too, so all thousand tries fail: the name is empty and the folder
    // stays as it was.
    EXPECT_TRUE(MakeUniqueOutFileName(dir.path(), QStringLiteral("o"), QStringLiteral(".x"), fixed(0x100)).isEmpty());
    EXPECT_EQ(filesIn(dir.path()), before);

    // In a folder that does not exist no name can be made, and the folder is not created for it.
    EXPECT_TRUE(MakeUniqueOutFileName(dir.file(QStringLiteral("missing")), QStringLiteral("o"), QStringLiteral(".x"))
                    .isEmpty());
}

TEST(COutFile, OpenWritesTheStartAndCloseTheEnd)
{
    testing_support::TempDir dir;
    const QString path = dir.file(QStringLiteral("doc.rtf"));
    // Longer than what the writer puts there, so a file that was not emptied would show the old
    // tail.
    ASSERT_TRUE(testing_support::writeFile(path, "an older and longer document"));
    CtPage page;
    // Asking for row 2 makes rows 0 to 2, hence the "3" in the file below.
    page.Cell(2, 0);
    PlainWriter writer;
    EXPECT_TRUE(writer.Close()) << "nothing open";
    ASSERT_TRUE(writer.Open(page, path, true, false));
    EXPECT_EQ(testing_support::readFile(path), QByteArray("<t")) << "emptied first";
    EXPECT_TRUE(writer.WritePage(page));
    EXPECT_TRUE(writer.Close());
    // A second Close succeeds too and adds no second ">".
    EXPECT_TRUE(writer.Close());
    EXPECT_EQ(testing_support::readFile(path), QByteArray("<t3>"));
    EXPECT_FALSE(writer.Write("x")) << "closed";
    EXPECT_EQ(testing_support::readFile(path), QByteArray("<t3>"));

    {
        // Opened but not closed: leaving the block has to finish the file.
        PlainWriter dropped;
        ASSERT_TRUE(dropped.Open(page, path, false, true));
        EXPECT_TRUE(dropped.PageNumberOnTop());
    }
    EXPECT_EQ(testing_support::readFile(path), QByteArray("<>")) << "the destructor ends the document";

    PlainWriter nowhere;
    // A failed Open leaves the writer failed: the reason can be read, and Close reports the
    // failure as well, unlike a Close with nothing opened.
    EXPECT_FALSE(nowhere.Open(page, dir.file(QStringLiteral("missing/doc.rtf")), false, false));
    EXPECT_TRUE(nowhere.Failed());
    EXPECT_FALSE(nowhere.ErrorString().isEmpty());
    EXPECT_FALSE(nowhere.Close());
    EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("missing"))));
}

TEST(COutFile, AFullDiskFailsTheDocumentWithTheSystemsReason)
{
    // On Linux every write to this device fails with ENOSPC, which gives a full disk without
    // filling one.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        FAIL() << "no /dev/full";
    CtPage page;
    PlainWriter writer;
    // The start of the document is written within Open, so the failure shows there and not first
    // at a later page.
    EXPECT_FALSE(writer.Open(page, QStringLiteral("/dev/full"), false, false));
    EXPECT_TRUE(writer.Failed());
    EXPECT_EQ(writer.ErrorString(), QString::fromLocal8Bit(strerror(ENOSPC)));
    // Once a write has failed, later pages and Close fail too.
    EXPECT_FALSE(writer.WritePage(page));
    EXPECT_FALSE(writer.Close());
    EXPECT_EQ(writer.FileName(), QStringLiteral("/dev/full"));
}
