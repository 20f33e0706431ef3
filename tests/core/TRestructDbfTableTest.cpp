/*
 * Rebuilds tables with a changed field list and checks that the records survive. SetTable loads
 * the present fields, AddField and DeleteField edit that list, and only Restruct touches the table
 * itself, through a temporary table in the same folder. The last test breaks the work at one write
 * after another and expects a readable table each time.
 */
#include "core/TRestructDbfTable.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using dbf_test::column;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

// The row marked with an asterisk is a deleted record, which a rebuild drops. The bytes AC A3 are
// outside ASCII and show that texts are copied without conversion.
QString unitsTable(const TempDir& dir)
{
    const QString path = dir.file("Ei1.dbf");
    dbf_test::makeTable(path, {"KEI:C:1", "ED_IZ:C:6", "NOTE:C:4"},
                        {{"1", "m", "a"}, {"2", "kg", "b"}, {"*3", "gone", "c"}, {"4", "\xAC\xA3", "d"}});
    return path;
}

QStringList names(dbf::Table& t)
{
    QStringList out;
    for (int i = 0; i < t.FieldCount(); ++i)
        out << t.Fields(i)->FieldName() + u':' + QString::number(t.Fields(i)->Size());
    return out;
}

} // namespace

TEST(TRestructDbfTable, AddDeleteAndWiden)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = unitsTable(dir);
    TRestructDbfTable r;
    r.SetTable(path);
    ASSERT_EQ(r.FieldList().Fields().size(), 3);
    r.AddField("KOD", 0, 3);
    r.DeleteField("NOTE");
    r.DeleteField("KEI");
    r.AddField("KEI", 0, 2); // widened: deleted and added again
    r.Restruct();

    auto t = dbf_test::open(path);
    // Kept fields come first in their old order, then the added ones in the order they were added,
    // which is why KEI moves to the end.
    EXPECT_EQ(names(*t), (QStringList{"ED_IZ:6", "KOD:3", "KEI:2"}));
    // The values of KEI return although the field was deleted, because the old data is matched to
    // the new list by field name.
    EXPECT_EQ(column(*t, "KEI"), (QList<QByteArray>{"1", "2", "4"}));
    EXPECT_EQ(column(*t, "ED_IZ"), (QList<QByteArray>{"m", "kg", "\xAC\xA3"}));
    EXPECT_EQ(column(*t, "KOD"), (QList<QByteArray>{"", "", ""}));
    EXPECT_TRUE(t->IndexDefs().isEmpty()) << "the rebuilt table has no tags";
    // Hidden files are listed too, so a leftover temporary or journal file with a leading dot
    // would be noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Ei1.dbf"});
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST(TRestructDbfTable, RefusesNonCharacterFieldsAndBadNames)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = dir.file("n.dbf");
    dbf_test::makeTable(path, {"KOD:C:2", "SUM:N:8:2"}, {{"a", "1"}});
    TRestructDbfTable r;
    try {
        r.SetTable(path);
        FAIL();
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Ошибка при чтении файла ") + path);
    }
    // A refused load must not leave the source table open.
    EXPECT_FALSE(r.tbSrc.Active());
    EXPECT_THROW(r.SetTable(dir.file("n.txt")), EBaseLocExcept);
    try {
        r.SetTable(dir.file("none/n.dbf"));
        FAIL();
    } catch (const EBaseLocExcept& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Не найдена директория баз данных:\n")));
    }
}

TEST(TRestructDbfTable, StaleTemporaryTableIsDeletedOnLoad)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = unitsTable(dir);
    // The content is no DBF table, so the leftover has to be removed without being opened as one.
    ASSERT_TRUE(testing_support::writeFile(dir.file("F54E8C09.dbf"), "left over"));
    TRestructDbfTable r;
    // Neither the extension nor the case of Ei1.dbf is given; both have to be worked out.
    r.SetTable(dir.file("EI1"));
    EXPECT_FALSE(QFile::exists(dir.file("F54E8C09.dbf")));
    r.AddField("X", 0, 1);
    r.Restruct();
    EXPECT_NE(dbf_test::open(path)->FindField("X"), nullptr);
}

TEST(TRestructDbfTable, AnyFailureLeavesTheOldOrTheNewTable)
{
    TempDir dir;
    ScopedScriptedUi ui;
    const QString path = dir.file("Ei1.dbf");
    int fired = 0;
    // Each round starts from a fresh folder and crashes at write n; the first round in which the
    // fault does not fire has finished normally and ends the loop. The table is built before the
    // faulty file system is in place, so its own writes are not counted.
    for (int n = 1; n < 100; ++n) {
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        unitsTable(dir);
        dbf::FaultyFileSystem faulty;
        faulty.arm(dbf::FaultyFileSystem::Fault::Crash, n);
        {
            dbf::ScopedFileSystem scope(&faulty);
            try {
                TRestructDbfTable r;
                r.SetTable(path);
                r.AddField("KOD", 0, 3);
                r.Restruct();
            } catch (const std::exception&) {
            }
        }
        if (!faulty.fired())
            break;
        ++fired;
        auto t = dbf_test::open(path);
        // ED_IZ is in both the old and the new layout, so this holds whichever of them the crash
        // left behind.
        EXPECT_EQ(column(*t, "ED_IZ"), (QList<QByteArray>{"m", "kg", "\xAC\xA3"})) << "crash at write " << n;
        EXPECT_TRUE(t->CheckIntegrity().isEmpty()) << "crash at write " << n;
    }
    // Guards against a loop that ends at once and proves nothing.
    EXPECT_GT(fired, 2);
}
