/*
 * Checks running SQL on DBF tables, adding fields, and widening a character field by rebuilding
 * the table. Most tests start from the small table made by units() and compare the field layout,
 * the values or the raw bytes afterwards. ErrorLog takes the place of the SQL error dialog, so a
 * test can tell a silent refusal from a reported one. Two tests repeat the widening with a fault
 * placed one step later each time, to show that the table survives a break at each point.
 */
#include "core/WSQL.h"
#include "core/WDbfFile.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/FileOps.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::readFile;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

struct ShownError {
    QString statement;
    // Unset when the presenter is called without a message, which is different from an empty text.
    std::optional<QString> message;
};

// Records what the SQL error dialog would show.
class ErrorLog {
public:
    ErrorLog()
    {
        // The presenter is shared by all WSQL objects and keeps a pointer to this log, so the log
        // must not be copied or moved while it is installed.
        WSQL::SetErrorPresenter([this](const QString& s, const std::optional<QString>& m) { shown.push_back({s, m}); });
    }
    // Removes the pointer to this object before it dies; a later error would otherwise write into
    // a dead log.
    ~ErrorLog() { WSQL::SetErrorPresenter({}); }
    std::vector<ShownError> shown;
};

// Describes each field as name:type:width:decimals in file order, for example "X:N:10:1". It reads
// the header from disk, so no open table can hide an unwritten change.
QStringList names(const QString& path)
{
    QStringList out;
    for (const dbf::FieldDef& f : dbf::readHeader(path).fields)
        out << QStringLiteral("%1:%2:%3:%4").arg(f.name).arg(QChar(f.type)).arg(f.width).arg(f.decimals);
    return out;
}

QList<QByteArray> column(const QString& path, const char* field)
{
    auto t = dbf_test::open(path);
    return dbf_test::column(*t, field);
}

QString units(const TempDir& dir)
{
    const QString path = dir.file("ei1.dbf");
    // The star marks the second record as deleted. The file thus holds three records, but a walk
    // over the table gives only "metre" and "kg".
    dbf_test::makeTable(path, {"KEI:C:1", "NAIM:C:6", "TEMP:C:3"},
                        {{"1", "metre", "t1"}, {"*2", "gone", "t2"}, {"3", "kg", "t3"}});
    return path;
}

} // namespace

TEST(WSQL, AddFieldAddsCharacterAndNumericFieldsAndKeepsValues)
{
    TempDir dir;
    ErrorLog log;
    const QString path = units(dir);
    dbf::Table t;
    t.SetDatabaseName(dir.path());
    t.SetTableName("EI1.DBF");
    WSQL sql;
    // The kind 1 makes a character field and 3, used below, a numeric one with one decimal. The
    // width comes as text.
    EXPECT_TRUE(sql.AddField(t, "RED", "2", 1));
    EXPECT_FALSE(t.Active());
    t.Open();
    EXPECT_TRUE(sql.AddField(t, "X", "10", 3));
    // AddField leaves the table as it found it: closed in the first call, open in this one.
    EXPECT_TRUE(t.Active());
    t.Close();
    EXPECT_EQ(names(path), QStringList({"KEI:C:1:0", "NAIM:C:6:0", "TEMP:C:3:0", "RED:C:2:0", "X:N:10:1"}));
    EXPECT_EQ(column(path, "NAIM"), QList<QByteArray>({"metre", "kg"}));
    EXPECT_EQ(dbf::checkTableFile(path), QStringList());
    EXPECT_TRUE(log.shown.empty());
}

TEST(WSQL, AddFieldOfAnExistingFieldRunsNothing)
{
    TempDir dir;
    ErrorLog log;
    const QString path = units(dir);
    const QByteArray before = readFile(path);
    for (bool open : {false, true}) {
        dbf::Table t;
        t.SetDatabaseName(dir.path());
        t.SetTableName("ei1.dbf");
        if (open)
            t.Open();
        // The name is matched without regard to case, and the existing field wins: the asked width
        // of 20 is ignored and the call still counts as success.
        EXPECT_TRUE(WSQL().AddField(t, "naim", "20", 1));
        EXPECT_EQ(t.Active(), open);
    }
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(log.shown.empty());
}

TEST(WSQL, AddFieldRefusesWhatCannotBecomeAField)
{
    TempDir dir;
    ErrorLog log;
    const QString path = units(dir);
    const QByteArray before = readFile(path);
    dbf::Table t;
    t.SetDatabaseName(dir.path());
    t.SetTableName("ei1.dbf");
    struct Case {
        QString name;
        QString width;
        int kind;
        bool shows;
    };
    // An unknown kind is refused silently, while a bad name or width is reported. "ELEVENCHARS"
    // has eleven characters, one more than a DBF field name can hold.
    const Case cases[] = {
        {"NEW", "5", 2, false}, // kind other than 1 and 3: false, no box
        {"NEW", "5", 0, false},
        {"A B", "5", 1, true},                 // names from another file are checked
        {"X CHAR(1), DROP KEI", "5", 1, true}, // nothing but a name enters the statement
        {"NEW", "5)", 1, true},
        {"NEW", "300", 1, true}, // wider than a character field can be
        {"ELEVENCHARS", "5", 1, true},
    };
    for (const Case& c : cases) {
        // The log is shared by all cases, so it is emptied to let the count below speak for one
        // call.
        log.shown.clear();
        EXPECT_FALSE(WSQL().AddField(t, c.name, c.width, c.kind)) << c.name.toStdString();
        EXPECT_EQ(log.shown.size(), c.shows ? 1u : 0u) << c.name.toStdString();
        EXPECT_FALSE(t.Active());
    }
    EXPECT_EQ(readFile(path), before);
}

TEST(WSQL, FailedStatementShowsTheStatementAndTheMessageAndClosesTheQuery)
{
    TempDir dir;
    ErrorLog log;
    units(dir);
    sql::Query q;
    q.SetDatabaseName(dir.path());
    WSQL sql;
    // The query is opened successfully first, so that the failing statement has an open result to
    // close.
    ASSERT_TRUE(sql.OpenSQL(q, "select KEI from ei1"));
    EXPECT_TRUE(q.Active());
    EXPECT_FALSE(sql.OpenSQL(q, "select KEI frm ei1"));
    EXPECT_FALSE(q.Active());
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(log.shown[0].statement, "select KEI frm ei1");
    ASSERT_TRUE(log.shown[0].message.has_value());
    EXPECT_TRUE(log.shown[0].message->contains("FROM expected")) << log.shown[0].message->toStdString();
    // This one is well formed but names an unknown field, so the failure comes from the table's
    // structure and not from the grammar.
    EXPECT_FALSE(sql.ExecSQL(q, "update ei1 set NOPE = 'x'"));
    ASSERT_EQ(log.shown.size(), 2u);
    EXPECT_TRUE(log.shown[1].message->contains("NOPE"));
}

TEST(WDbfFileSetFieldWidth, WidensKeepingEveryValueAndMovesTheFieldLast)
{
    TempDir dir;
    ErrorLog log;
    const QString path = units(dir);
    dbf::registerIndex(path, {"KEI_IND", "KEI"});
    // KEI is part of this compound key, so widening it from 1 to 2 lengthens the key from 7 to 8
    // characters. The index must be rebuilt and not merely carried over.
    dbf::registerIndex(path, {"NAIM_IND", "NAIM+KEI"});
    WDbfFile w;
    EXPECT_TRUE(w.SetFieldWidth(path, "kei", 2));
    // The widened field ends up last, so code that reaches fields by position must not rely on the
    // old order.
    EXPECT_EQ(names(path), QStringList({"NAIM:C:6:0", "TEMP:C:3:0", "KEI:C:2:0"}));
    EXPECT_EQ(column(path, "KEI"), QList<QByteArray>({"1", "3"}));
    EXPECT_EQ(column(path, "TEMP"), QList<QByteArray>({"t1", "t3"}));
    auto t = dbf_test::open(path);
    EXPECT_EQ(t->RecordCount(), 2);
    t->SetIndexName("NAIM_IND");
    // Name order puts "kg" before "metre", the reverse of the stored order, which proves that the
    // index is in use.
    EXPECT_EQ(dbf_test::column(*t, "NAIM"), QList<QByteArray>({"kg", "metre"}));
    EXPECT_EQ(t->CheckIntegrity(), QStringList());
    t->Close();
    // Deleted records stay deleted and keep their place.
    EXPECT_EQ(dbf::readHeader(path).recordCount, 3u);
    EXPECT_TRUE(log.shown.empty());
}

TEST(WDbfFileSetFieldWidth, NothingToDo)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    const QString path = units(dir);
    const QByteArray before = readFile(path);
    WDbfFile w;
    // The width is a minimum: an equal or smaller one succeeds without touching the file, so 3
    // does not cut NAIM from 6. A missing field or a missing table also counts as success, so true
    // does not prove that the field exists.
    EXPECT_TRUE(w.SetFieldWidth(path, "KEI", 1));
    EXPECT_TRUE(w.SetFieldWidth(path, "NAIM", 3));
    EXPECT_TRUE(w.SetFieldWidth(path, "NONE", 9));
    EXPECT_TRUE(w.SetFieldWidth(dir.file("missing.dbf"), "KEI", 9));
    EXPECT_EQ(readFile(path), before);
    EXPECT_TRUE(log.shown.empty());
}

TEST(WDbfFileSetFieldWidth, RefusedWhileAnotherHandleHoldsTheTable)
{
    TempDir dir;
    ErrorLog log;
    const QString path = units(dir);
    const QByteArray before = readFile(path);
    // A second open handle is enough to block the rebuild. The refusal is reported, and the table
    // is left unchanged.
    auto held = dbf_test::open(path);
    EXPECT_FALSE(WDbfFile().SetFieldWidth(path, "KEI", 2));
    ASSERT_EQ(log.shown.size(), 1u);
    EXPECT_TRUE(log.shown[0].statement.contains("KEI"));
    held->Close();
    EXPECT_EQ(readFile(path), before);
}

TEST(WDbfFileSetFieldWidth, AFailedWriteLeavesTheTableAsItWas)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    const dbf::FaultyFileSystem::Fault faults[] = {dbf::FaultyFileSystem::Fault::Error,
                                                   dbf::FaultyFileSystem::Fault::DiskFull,
                                                   dbf::FaultyFileSystem::Fault::ShortWrite};
    for (auto fault : faults) {
        int failures = 0;
        // Moves the fault one step further on each pass, with no upper bound known beforehand; the
        // exit is at the end of the loop.
        for (int n = 1;; ++n) {
            QFile::remove(dir.file("ei1.dbf"));
            // Made before the faulty file system is put in place, so the fault can hit only the
            // widening itself. The checks after the inner block also run on the normal one.
            const QString path = units(dir);
            const QByteArray before = readFile(path);
            dbf::FaultyFileSystem fs;
            log.shown.clear();
            bool ok = false;
            {
                dbf::ScopedFileSystem scope(&fs);
                fs.arm(fault, n);
                ok = WDbfFile().SetFieldWidth(path, "KEI", 2);
            }
            // Only ei1.dbf may remain: a temporary or backup copy left behind, hidden or not,
            // would raise the count.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "write " << n;
            EXPECT_EQ(dbf::checkTableFile(path), QStringList()) << "write " << n;
            if (ok) {
                EXPECT_EQ(names(path), QStringList({"NAIM:C:6:0", "TEMP:C:3:0", "KEI:C:2:0"})) << "write " << n;
                EXPECT_EQ(column(path, "KEI"), QList<QByteArray>({"1", "3"}));
                EXPECT_TRUE(log.shown.empty());
            } else {
                ++failures;
                EXPECT_EQ(readFile(path), before) << "write " << n;
                EXPECT_EQ(log.shown.size(), 1u) << "write " << n;
            }
            // A fault that did not fire means the operation finished in fewer than n steps, so
            // each step has been tried.
            if (!fs.fired())
                break;
        }
        // Guards against a loop that proves nothing because the fault never made the call fail.
        EXPECT_GT(failures, 0);
    }
}

TEST(WDbfFileSetFieldWidth, RefusesANumericField)
{
    TempDir dir;
    ErrorLog log;
    const QString path = dir.file("n.dbf");
    dbf_test::makeTable(path, {"N:N:3:0"}, {{"12"}});
    const QByteArray before = readFile(path);
    // Unlike a missing field, a field of the wrong type is an error: it returns false and is
    // reported.
    EXPECT_FALSE(WDbfFile().SetFieldWidth(path, "N", 10));
    EXPECT_EQ(log.shown.size(), 1u);
    EXPECT_EQ(readFile(path), before);
}

TEST(WDbfFileAddFieldsFrom, AddsTheMissingFieldsInTheSourceOrder)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    const QString target = units(dir);
    const QString source = dir.file("eiex.dbf");
    // KEI already exists in the target and is skipped, so it keeps width 1 although the source has
    // 2. K loses decimals, from 12:3 to 12:1, because numeric fields are added with one decimal.
    dbf_test::makeTable(source, {"KEI:C:2", "UNIT:C:20", "K:N:12:3", "UNIT_NB:C:4"}, {});
    dbf::Table t;
    WDbfFile w;
    // The table object is passed without a folder or name; the target path is enough.
    EXPECT_TRUE(w.AddFieldsFrom(t, target, source));
    EXPECT_EQ(names(target),
              QStringList({"KEI:C:1:0", "NAIM:C:6:0", "TEMP:C:3:0", "UNIT:C:20:0", "K:N:12:1", "UNIT_NB:C:4:0"}));
    EXPECT_EQ(column(target, "NAIM"), QList<QByteArray>({"metre", "kg"}));
    EXPECT_TRUE(log.shown.empty());
}

TEST(WDbfFileAddFieldsFrom, AFieldOfAnotherTypeEndsTheLoopAndFails)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    const QString target = units(dir);
    const QString source = dir.file("src.dbf");
    dbf_test::makeTable(source, {"A:C:2", "D:D:8", "B:C:4"}, {});
    dbf::Table t;
    t.SetDatabaseName(dir.path());
    t.SetTableName("ei1.dbf");
    EXPECT_FALSE(WDbfFile().AddFieldsFrom(t, target, source));
    // There is no rollback: A was added before the date field D failed and stays, while B is not
    // reached. A caller that gets false may be left with a partly extended table.
    EXPECT_EQ(names(target), QStringList({"KEI:C:1:0", "NAIM:C:6:0", "TEMP:C:3:0", "A:C:2:0"}));
}

TEST(WDbfFileAddFieldsFrom, MissingSourceIsFalse)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    const QString target = units(dir);
    dbf::Table t;
    // A missing source fails, whereas SetFieldWidth treats a missing table as nothing to do.
    EXPECT_FALSE(WDbfFile().AddFieldsFrom(t, target, dir.file("none.dbf")));
    EXPECT_TRUE(log.shown.empty());
}

TEST(WDbfFileSetFieldWidth, ACrashLeavesTheOldOrTheWidenedTable)
{
    TempDir dir;
    ErrorLog log;
    ScopedScriptedUi ui;
    for (int n = 1;; ++n) {
        const QDir folder(dir.path());
        // A crash may leave extra files behind, so the whole folder is emptied and not just the
        // table.
        for (const QString& f : folder.entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder.filePath(f));
        const QString path = units(dir);
        const QByteArray before = readFile(path);
        dbf::FaultyFileSystem fs;
        {
            dbf::ScopedFileSystem scope(&fs);
            fs.arm(dbf::FaultyFileSystem::Fault::Crash, n);
            // The result is ignored on purpose: a killed process returns nothing, so only the file
            // on disk counts.
            WDbfFile().SetFieldWidth(path, "KEI", 2);
        }
        // What a killed process leaves: the table whole, old or new.
        ASSERT_EQ(dbf::checkTableFile(path), QStringList()) << "write " << n;
        // Any difference from the old bytes must mean the complete new table, with both the layout
        // and the values in place.
        if (readFile(path) != before) {
            EXPECT_EQ(names(path), QStringList({"NAIM:C:6:0", "TEMP:C:3:0", "KEI:C:2:0"})) << "write " << n;
            EXPECT_EQ(column(path, "KEI"), QList<QByteArray>({"1", "3"})) << "write " << n;
            EXPECT_EQ(column(path, "NAIM"), QList<QByteArray>({"metre", "kg"})) << "write " << n;
        }
        // The run got through without reaching step n, so there are no further crash points to
        // try.
        if (!fs.crashed())
            break;
    }
}

TEST(WSQL, AddFieldInAFolderWithQuotesInItsName)
{
    TempDir dir;
    ErrorLog log;
    // Both kinds of quote appear in the path, and the stored value has an apostrophe too, so
    // neither may end a quoted part of a statement early.
    const QString folder = dir.path() + "/O'Neil \"base\"";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + "/content.dbf";
    dbf_test::makeTable(path, {"KOD:C:3"}, {{"a'b"}});
    dbf::Table t;
    t.SetDatabaseName(folder);
    t.SetTableName("CONTENT.DBF");
    EXPECT_TRUE(WSQL().AddField(t, "ORDER_", "90", 1));
    EXPECT_TRUE(WDbfFile().SetFieldWidth(path, "KOD", 5));
    // ORDER_ was added last, but the widening then moved KOD behind it.
    EXPECT_EQ(names(path), QStringList({"ORDER_:C:90:0", "KOD:C:5:0"}));
    EXPECT_EQ(column(path, "KOD"), QList<QByteArray>({"a'b"}));
    EXPECT_TRUE(log.shown.empty());
}
