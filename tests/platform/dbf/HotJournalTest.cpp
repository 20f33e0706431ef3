// The hot journal of a span: a program killed at any operation of a command
// (each write, sync, rename, truncate, removal) leaves, once the folder is
// recovered, every file as before the command or every file as after it; a
// kill during the recovery is recovered by the next one; the tables change on
// disk only at commit, readable by every reader meanwhile; a command costs a
// fixed number of syncs; journals of live programs, of held tables or on a
// read-only disk are left alone; a journal cut short protects only what it
// holds whole; an undo cut killed half way shows every reader the same rows.
#include "DbfFixture.h"
#include "platform/dbf/BatchMove.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileIo.h"
#include "platform/dbf/JournalFile.h"
#include "platform/dbf/Restructure.h"
#include "support/KillPointChild.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

using namespace dbf;
using testing_support::ChildRun;
using testing_support::runKilledAt;
using testing_support::TempDir;

namespace hot_journal_test {

const QStringList kSpec = {"KOD:C:4", "NAIM:C:12"};
using Files = QMap<QString, QByteArray>;

// A base folder: tables a, ZEN/b, c, d, an ini file (made when asked).
struct Base {
    explicit Base(const QString& root, bool make = false) : folder(root)
    {
        if (!make)
            return;
        QDir().mkpath(folder + "/ZEN");
        dbf_test::makeTable(a(), kSpec, {{"a1", "one"}, {"a2", "two"}, {"*a3", "gone"}});
        dbf_test::makeTable(b(), kSpec, {{"b1", "one"}, {"*b2", "two"}, {"b3", "three"}});
        dbf_test::makeTable(c(), kSpec, {{"c1", "one"}});
        dbf_test::makeTable(d(), kSpec, {{"d1", "one"}, {"*d2", "packed away"}});
        for (const QString& p : {a(), b(), c(), d()})
            setLastUpdate(p, QDate(2001, 2, 3));
        testing_support::writeFile(ini(), "[Version]\r\nDate=01.01.2001\r\n");
    }
    QString a() const { return folder + "/a.dbf"; }
    QString b() const { return folder + "/ZEN/b.dbf"; }
    QString c() const { return folder + "/c.dbf"; }
    QString d() const { return folder + "/d.dbf"; }
    QString ini() const { return folder + "/nb.ini"; }
    QString fresh() const { return folder + "/ZEN/new.dbf"; }
    QStringList tables() const
    {
        QStringList out;
        QDirIterator it(folder, {"*.dbf"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }
    Files files() const
    {
        Files out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            out[QDir(folder).relativeFilePath(p)] = testing_support::readFile(p);
        }
        return out;
    }
    QString folder;
};

using dbf_test::set;

// One command over every path a span covers: appends, edits and deletes on
// two tables (one in a subfolder), a batch append, a new table, an ini file,
// a pack and a restructure of tables it did not write.
void command(const Base& base)
{
    ChangeScope scope(QStringLiteral("Команда"));
    auto a = dbf_test::open(base.a());
    a->Append();
    set(*a, "a4", "new");
    a->Post();
    a->First();
    a->Edit();
    set(*a, "a0", "edited");
    a->Post();
    auto b = dbf_test::open(base.b());
    b->Last();
    b->Delete();
    b->First();
    b->Edit();
    set(*b, "b0", "edited");
    b->Post();
    {
        Table src;
        src.SetTableName(base.a());
        BatchMove move;
        move.Source = &src;
        move.Destination = b.get();
        move.Execute();
    }
    dbf_test::makeTable(base.fresh(), kSpec, {{"n1", "new"}, {"n2", "newer"}});
    noteFileChange(base.ini());
    testing_support::writeFile(base.ini(), "[Version]\r\nDate=02.02.2002\r\n");
    packTable(base.d());
    restructureTable(base.c(), {RestructField{dbf_test::field("KOD:C:6"), 0}});
    a->Append();
    set(*a, "a5", "last");
    a->Post();
    scope.commit();
}

// Every table sound and seen alike by a reader that goes by the count and one
// that goes to the end-of-file mark.
void expectReadable(const Base& base, const std::string& where)
{
    for (const QString& t : base.tables()) {
        EXPECT_TRUE(checkTableFile(t).isEmpty()) << where << " " << qPrintable(t);
        EXPECT_EQ(dbf_test::liveByCount(t), dbf_test::liveUpToEndMark(t)) << where << " " << qPrintable(t);
    }
}

// Makes the folder hold exactly the files.
void writeFiles(const QString& folder, const Files& files)
{
    QDir(folder).removeRecursively();
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = folder + "/" + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        testing_support::writeFile(path, it.value());
    }
}

// What the next opening does: roll back, then clear the leftovers of a rewrite.
Recovery openAgain(const Base& base)
{
    const Recovery r = recoverJournals(base.folder);
    removeStrayFilesInFolder(base.folder);
    removeStrayFilesInFolder(base.folder + "/ZEN");
    return r;
}

class HotJournal : public ::testing::Test {
protected:
    void SetUp() override
    {
        setDurable(true);
        templ = std::make_unique<Base>(dir.file("template"), true);
        before = templ->files();
        // The command run to its end, in a program of its own.
        const Base done(copy("done"));
        const ChildRun run = runKilledAt(0, [&] { command(done); });
        ASSERT_TRUE(run.ok);
        kinds = run.kinds;
        after = done.files();
        ASSERT_NE(after, before);
    }
    void TearDown() override { setDurable(false); }

    // A fresh copy of the base before the command.
    QString copy(const QString& name)
    {
        const QString to = dir.file(name);
        QDir(to).removeRecursively();
        QDirIterator it(templ->folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            const QString target = to + "/" + QDir(templ->folder).relativeFilePath(p);
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(p, target);
        }
        return to;
    }

    TempDir dir;
    std::unique_ptr<Base> templ;
    Files before, after;
    QByteArray kinds;
};

TEST_F(HotJournal, AKillAtAnyStepOfACommandLeavesEveryFileAsBeforeOrAsAfter)
{
    ASSERT_GT(kinds.size(), 20);
    ASSERT_TRUE(kinds.contains('s') && kinds.contains('f') && kinds.contains('r') && kinds.contains('u'));
    int rolledBack = 0;
    for (int n = 1; n <= kinds.size(); ++n) {
        const std::string where = QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(kinds.at(n - 1))).toStdString();
        const Base base(copy("run"));
        const ChildRun run = runKilledAt(n, [&] { command(base); });
        ASSERT_TRUE(run.killed) << where;
        expectReadable(base, where + ", before the opening");
        const Recovery r = openAgain(base);
        ASSERT_TRUE(r.outcome == Recovery::Outcome::RolledBack || r.outcome == Recovery::Outcome::Nothing)
            << where << " " << qPrintable(r.why);
        if (r.outcome == Recovery::Outcome::RolledBack) {
            ++rolledBack;
            EXPECT_EQ(r.captions, QStringList{QStringLiteral("Команда")}) << where;
        }
        const Files now = base.files();
        EXPECT_TRUE(now == before || now == after) << where;
        if (now == after) {
            EXPECT_EQ(r.outcome, Recovery::Outcome::Nothing) << where << ": only a deleted journal commits";
        }
        expectReadable(base, where + ", opened again");
    }
    EXPECT_GT(rolledBack, kinds.size() / 2);
}

// A command over every record of two tables of 1.5 MB each, in turns, and
// a few appends: its images go to the journal in several runs of each table.
TEST(HotJournalOfManyRecords, AKillAtAnyStepLeavesEveryFileAsBeforeOrAsAfter)
{
    setDurable(true);
    TempDir dir;
    const QStringList spec = {"KOD:C:8", "A:C:250", "B:C:250", "C:C:250"};
    const Base templ(dir.file("template"));
    QDir().mkpath(templ.folder);
    const QStringList tables = {templ.folder + "/p.dbf", templ.folder + "/q.dbf"};
    for (const QString& t : tables) {
        std::vector<QList<QByteArray>> rows;
        for (int r = 0; r < 2000; ++r)
            rows.push_back({QByteArray::number(r), QByteArray(250, 'a'), QByteArray(250, 'b'), QByteArray(250, 'c')});
        dbf_test::makeTable(t, spec, rows);
    }
    const Files before = templ.files();
    auto copy = [&] {
        writeFiles(dir.file("run"), before);
        return Base(dir.file("run"));
    };
    auto command = [](const Base& base) {
        ChangeScope scope(QStringLiteral("Много записей"));
        auto p = dbf_test::open(base.folder + "/p.dbf");
        auto q = dbf_test::open(base.folder + "/q.dbf");
        p->First();
        for (q->First(); !q->Eof(); p->Next(), q->Next())
            for (Table* t : {p.get(), q.get()}) {
                t->Edit();
                t->FieldByName("B").SetAsString(t->FieldByName("KOD").AsString() + " changed");
                t->Post();
            }
        for (int i = 0; i < 3; ++i) {
            q->Append();
            q->FieldByName("KOD").SetAsString("new");
            q->Post();
        }
        scope.commit();
    };
    const Base done = copy();
    const ChildRun run = runKilledAt(0, [&] { command(done); });
    ASSERT_TRUE(run.ok);
    const Files after = done.files();
    ASSERT_NE(after, before);
    ASSERT_GE(run.kinds.count('w'), 6) << "the journal takes the images in several writes";
    for (int n = 1; n <= run.operations(); ++n) {
        const std::string where =
            QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(run.kinds.at(n - 1))).toStdString();
        const Base base = copy();
        ASSERT_TRUE(runKilledAt(n, [&] { command(base); }).killed) << where;
        expectReadable(base, where + ", before the opening");
        const Recovery r = openAgain(base);
        ASSERT_NE(r.outcome, Recovery::Outcome::Failed) << where << " " << qPrintable(r.why);
        const Files now = base.files();
        EXPECT_TRUE(now == before || now == after) << where;
        expectReadable(base, where + ", opened again");
    }
    setDurable(false);
}

TEST_F(HotJournal, AKillDuringTheRecoveryIsRecoveredByTheNextOpening)
{
    // Killed just after the journal first went to the disk, half way, and at
    // the last table write before the commit point (the journal then holds
    // the whole command).
    const int firstSync = int(kinds.indexOf('s')) + 1;
    const int lastWrite = int(kinds.lastIndexOf('w')) + 1;
    ASSERT_LT(firstSync + 1, lastWrite);
    ASSERT_LT(lastWrite, int(kinds.lastIndexOf('u')) + 1);
    for (const int at : {firstSync + 1, (firstSync + lastWrite) / 2, lastWrite}) {
        const Base base(copy("run"));
        ASSERT_TRUE(runKilledAt(at, [&] { command(base); }).killed);
        const Files killed = base.files();
        const ChildRun dry = runKilledAt(0, [&] {
            if (recoverJournals(base.folder).outcome != Recovery::Outcome::RolledBack)
                throw 1;
        });
        ASSERT_TRUE(dry.ok);
        ASSERT_GT(dry.operations(), 3) << "the recovery writes too";
        for (int m = 1; m <= dry.operations(); ++m) {
            const std::string where =
                QStringLiteral("command killed at %1, recovery at %2").arg(at).arg(m).toStdString();
            writeFiles(base.folder, killed);
            ASSERT_TRUE(runKilledAt(m, [&] { recoverJournals(base.folder); }).killed) << where;
            const Recovery r = openAgain(base);
            EXPECT_NE(r.outcome, Recovery::Outcome::Failed) << where << " " << qPrintable(r.why);
            EXPECT_EQ(base.files(), before) << where;
        }
    }
}

TEST_F(HotJournal, TablesChangeOnDiskOnlyAtTheCommitAndEveryReaderAgreesMeanwhile)
{
    const Base base(copy("run"));
    auto a = dbf_test::open(base.a());
    ChangeScope scope(QStringLiteral("Команда"));
    a->First();
    a->Edit();
    set(*a, "a0", "edited");
    a->Post();
    a->Append();
    set(*a, "a4", "new");
    a->Post();
    a->Last();
    a->Delete();
    EXPECT_EQ(dbf_test::column(*a, "KOD"), (QList<QByteArray>{"a0", "a2"})) << "this program sees its writes";
    const Header onDisk = readHeader(base.a());
    EXPECT_EQ(onDisk.recordCount, 3u) << "the count waits for the commit";
    EXPECT_EQ(dbf_test::liveByCount(base.a()), 2);
    EXPECT_EQ(dbf_test::liveUpToEndMark(base.a()), 2) << "the appended record waits marked deleted";
    const QStringList journals = QDir(base.folder).entryList({".kalmora-journal-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(journals.size(), 1) << "the span's journal is in the base folder";
    EXPECT_FALSE(hasHotJournal(base.folder)) << "it is this process's own";
    scope.commit();
    EXPECT_EQ(readHeader(base.a()).recordCount, 4u);
    EXPECT_EQ(dbf_test::liveByCount(base.a()), 2);
    EXPECT_EQ(dbf_test::liveUpToEndMark(base.a()), 2);
    EXPECT_TRUE(QDir(base.folder).entryList({".kalmora-journal-*"}, QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(a->CheckIntegrity().isEmpty());
}

TEST_F(HotJournal, ACommandTakesAFixedNumberOfSyncsWhateverItsRecords)
{
    // Syncs of the journal, its folder, each table once, the folder after the commit.
    struct Case {
        int records;
        int tables;
    };
    for (const Case c : {Case{1, 1}, Case{200, 1}, Case{1, 2}, Case{200, 2}}) {
        SCOPED_TRACE(QStringLiteral("%1 records of %2 tables").arg(c.records).arg(c.tables).toStdString());
        const Base base(copy("run"));
        for (int r = 0; r < 200; ++r) {
            auto t = dbf_test::open(base.c());
            t->Append();
            set(*t, "cx", "filler");
            t->Post();
        }
        const ChildRun run = runKilledAt(0, [&] {
            ChangeScope scope;
            for (const QString& path : (QStringList{base.c(), base.a()}).mid(0, c.tables)) {
                auto t = dbf_test::open(path);
                int n = 0;
                for (t->First(); !t->Eof() && n < c.records; t->Next(), ++n) {
                    t->Edit();
                    t->FieldByName("NAIM").SetAsString("changed");
                    t->Post();
                }
            }
            scope.commit();
        });
        ASSERT_TRUE(run.ok);
        EXPECT_EQ(run.kinds.count('s'), 1 + c.tables) << run.kinds.constData();
        EXPECT_EQ(run.kinds.count('f'), 2) << run.kinds.constData();
    }
}

TEST_F(HotJournal, AJournalOfARunningProgramOrOfTablesAnotherHoldsIsLeftAlone)
{
    const Base base(copy("run"));
    // A program in the middle of a command.
    std::unique_ptr<ChangeScope> open;
    std::unique_ptr<Table> held;
    dbf_test::Child running([&] {
        open = std::make_unique<ChangeScope>(QStringLiteral("Команда"));
        held = dbf_test::open(base.a());
        held->First();
        held->Edit();
        set(*held, "a0", "held");
        held->Post();
        held->Append();
        set(*held, "a9", "held");
        held->Post();
        return true;
    });
    ASSERT_TRUE(running.ready());
    const Files during = base.files();
    ASSERT_TRUE(hasHotJournal(base.folder));
    Recovery r = recoverJournals(base.folder);
    EXPECT_EQ(r.outcome, Recovery::Outcome::Busy);
    EXPECT_EQ(r.captions, QStringList{QStringLiteral("Команда")});
    EXPECT_EQ(base.files(), during);
    running.finish(); // ends without commit: killed for all the journal knows

    // Its journal is left; another program holds one of its tables.
    ASSERT_TRUE(hasHotJournal(base.folder));
    dbf_test::Child reader([&] {
        held = dbf_test::open(base.a());
        return true;
    });
    ASSERT_TRUE(reader.ready());
    EXPECT_EQ(recoverJournals(base.folder).outcome, Recovery::Outcome::Busy);
    EXPECT_EQ(base.files(), during);
    reader.finish();
    EXPECT_EQ(recoverJournals(base.folder).outcome, Recovery::Outcome::RolledBack);
    EXPECT_EQ(base.files(), before);
}

// A disk mounted read-only: nothing opens for writing.
class ReadOnlyFileSystem final : public FileSystem {
public:
    std::unique_ptr<File> open(const QString& path, OpenMode mode, QString* error) override
    {
        if (mode != OpenMode::ReadOnly) {
            if (error)
                *error = QStringLiteral("Read-only file system");
            return nullptr;
        }
        return posixFileSystem().open(path, mode, error);
    }
    bool rename(const QString&, const QString&, QString*) override { return false; }
    bool remove(const QString&) override { return false; }
    void syncFolder(const QString&) override {}
};

TEST_F(HotJournal, AJournalOnAReadOnlyDiskIsNotRecoveredAndOneCutBeforeItsHeaderGoes)
{
    const Base base(copy("run"));
    ASSERT_TRUE(runKilledAt(int(kinds.lastIndexOf('w')) + 1, [&] { command(base); }).killed);
    const Files killed = base.files();
    {
        ReadOnlyFileSystem readOnly;
        ScopedFileSystem scope(&readOnly);
        const Recovery r = recoverJournals(base.folder);
        EXPECT_EQ(r.outcome, Recovery::Outcome::ReadOnly);
        EXPECT_EQ(r.captions, QStringList{QStringLiteral("Команда")});
    }
    EXPECT_EQ(base.files(), killed);

    // A journal whose header did not reach the disk protects nothing.
    const Base other(copy("other"));
    const QString cut = other.folder + "/.kalmora-journal-1-1";
    ASSERT_TRUE(testing_support::writeFile(cut, QByteArray("KLMJRNL1\x01\x00", 10)));
    EXPECT_EQ(recoverJournals(other.folder).outcome, Recovery::Outcome::Nothing);
    EXPECT_FALSE(QFileInfo::exists(cut));
    EXPECT_EQ(other.files(), before);
}

TEST_F(HotJournal, ATornLastRecordEndsTheJournalAndWhatItHoldsWholeIsRolledBack)
{
    // Killed just after the journal first went to the disk (before the new
    // table it notes is made): a torn last record ends the journal, and what
    // it holds whole is rolled back.
    const int firstTableWrite = int(kinds.indexOf("sf")) + 3;
    const Base base(copy("run"));
    ASSERT_TRUE(runKilledAt(firstTableWrite, [&] { command(base); }).killed);
    const QStringList journals = QDir(base.folder).entryList({".kalmora-journal-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(journals.size(), 1);
    const QString journal = base.folder + "/" + journals.first();
    QByteArray bytes = testing_support::readFile(journal);
    bytes.chop(3);
    ASSERT_TRUE(testing_support::writeFile(journal, bytes));
    EXPECT_EQ(openAgain(base).outcome, Recovery::Outcome::RolledBack);
    EXPECT_EQ(base.files(), before);
}

TEST_F(HotJournal, ABaseCopiedOrRenamedAfterAKillIsRolledBackWhereItIsNowAndNoOtherFolderIsTouched)
{
    int checked = 0;
    for (int n = 1; n <= kinds.size(); n += 3) {
        const std::string where = QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(kinds.at(n - 1))).toStdString();
        const Base base(copy("run"));
        ASSERT_TRUE(runKilledAt(n, [&] { command(base); }).killed) << where;
        if (!hasHotJournal(base.folder))
            continue;
        const Files killed = base.files();
        if (killed == before)
            continue;
        ++checked;
        // A copy of the folder is put back; the folder it was copied from stays as the kill left it.
        const Base copied(dir.file("copied"));
        writeFiles(copied.folder, killed);
        Recovery r = openAgain(copied);
        EXPECT_EQ(r.outcome, Recovery::Outcome::RolledBack) << where << " " << qPrintable(r.why);
        EXPECT_EQ(copied.files(), before) << where;
        EXPECT_EQ(base.files(), killed) << where;
        // A renamed folder is put back where it is; nothing is made under its old name.
        const Base renamed(dir.file("renamed"));
        QDir(renamed.folder).removeRecursively();
        ASSERT_TRUE(QDir().rename(base.folder, renamed.folder)) << where;
        r = openAgain(renamed);
        EXPECT_EQ(r.outcome, Recovery::Outcome::RolledBack) << where << " " << qPrintable(r.why);
        EXPECT_EQ(renamed.files(), before) << where;
        EXPECT_FALSE(QFileInfo::exists(base.folder)) << where;
    }
    EXPECT_GT(checked, 5);
}

// A command whose first write is a copy in a folder of its own (an export
// with its nb.ini) and whose journal is pinned to the base folder.
void commandWithACopy(const Base& base, const QString& copyFolder)
{
    const JournalHomeScope home(base.folder);
    ChangeScope scope(QStringLiteral("Команда с копией"));
    noteFileChange(copyFolder + "/nb.ini");
    testing_support::writeFile(copyFolder + "/nb.ini", "[Version]\r\nDate=03.03.2003\r\n");
    dbf_test::makeTable(copyFolder + "/copy.dbf", kSpec, {{"k1", "copied"}});
    auto copy = dbf_test::open(copyFolder + "/copy.dbf");
    copy->Append();
    set(*copy, "k2", "copied");
    copy->Post();
    auto a = dbf_test::open(base.a());
    a->First();
    a->Edit();
    set(*a, "a0", "edited");
    a->Post();
    a->Append();
    set(*a, "a4", "new");
    a->Post();
    auto b = dbf_test::open(base.b());
    b->First();
    b->Delete();
    scope.commit();
}

TEST_F(HotJournal, ACommandsJournalLiesInTheBaseFolderWhateverItWritesFirstAndItsCopiesAreLeftAlone)
{
    const QString copyFolder = dir.file("export");
    auto freshCopyFolder = [&] {
        QDir(copyFolder).removeRecursively();
        QDir().mkpath(copyFolder);
        testing_support::writeFile(copyFolder + "/nb.ini", "[Version]\r\nDate=01.01.2001\r\n");
    };
    freshCopyFolder();
    const Base done(copy("done"));
    const ChildRun run = runKilledAt(0, [&] { commandWithACopy(done, copyFolder); });
    ASSERT_TRUE(run.ok);
    const Files doneFiles = done.files();
    ASSERT_NE(doneFiles, before);
    int rolledBack = 0;
    for (int n = 1; n <= run.operations(); ++n) {
        const std::string where =
            QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(run.kinds.at(n - 1))).toStdString();
        freshCopyFolder();
        const Base base(copy("run"));
        ASSERT_TRUE(runKilledAt(n, [&] { commandWithACopy(base, copyFolder); }).killed) << where;
        EXPECT_FALSE(hasHotJournal(copyFolder)) << where;
        const Files copyKilled = Base(copyFolder).files();
        rolledBack += openAgain(base).outcome == Recovery::Outcome::RolledBack;
        const Files now = base.files();
        EXPECT_TRUE(now == before || now == doneFiles) << where;
        EXPECT_EQ(Base(copyFolder).files(), copyKilled) << where;
        EXPECT_EQ(recoverJournals(copyFolder).outcome, Recovery::Outcome::Nothing) << where;
    }
    EXPECT_GT(rolledBack, run.operations() / 3);
}

// A hot journal of an earlier version: the same records, full paths.
void writeOldJournal(const QString& folder, const QString& table)
{
    auto journal =
        detail::JournalFile::create(folder + "/.kalmora-journal-1-7", QStringLiteral("Старая команда"), true);
    detail::JournalRecord header;
    header.kind = quint8(ChangeLog::Entry::Kind::Header);
    header.path = table;
    journal->append(header, testing_support::readFile(table).left(32));
    detail::JournalRecord grow;
    grow.kind = quint8(ChangeLog::Entry::Kind::Grow);
    grow.recno = 3;
    grow.size = QFileInfo(table).size();
    grow.path = table;
    journal->append(grow, testing_support::readFile(table).right(1));
    journal->sync();
    journal->unlock();
}

TEST_F(HotJournal, AJournalOfAnEarlierVersionIsRolledBackInItsOwnFolderAndRefusedElsewhere)
{
    // In the folder it names: the records appended after it are cut off.
    const Base base(copy("run"));
    writeOldJournal(base.folder, QFileInfo(base.a()).canonicalFilePath());
    {
        auto a = dbf_test::open(base.a());
        a->Append();
        set(*a, "a9", "late");
        a->Post();
    }
    ASSERT_NE(base.files(), before);
    Recovery r = openAgain(base);
    EXPECT_EQ(r.outcome, Recovery::Outcome::RolledBack) << qPrintable(r.why);
    EXPECT_EQ(r.captions, QStringList{QStringLiteral("Старая команда")});
    Files now = base.files();
    // The header's date is the one the journal kept, the records those before.
    EXPECT_EQ(now, before);

    // Copied elsewhere it names files it may not touch: refused, nothing written anywhere.
    const Base original(copy("original"));
    writeOldJournal(original.folder, QFileInfo(original.a()).canonicalFilePath());
    const Files originalFiles = original.files();
    const Base copied(dir.file("copied"));
    writeFiles(copied.folder, originalFiles);
    r = recoverJournals(copied.folder);
    EXPECT_EQ(r.outcome, Recovery::Outcome::Failed);
    EXPECT_TRUE(r.why.contains(QFileInfo(original.a()).canonicalFilePath())) << qPrintable(r.why);
    EXPECT_EQ(copied.files(), originalFiles);
    EXPECT_EQ(original.files(), originalFiles);
}

// The first live record's KOD as a handle of this program reads it.
QByteArray firstLive(Table& t)
{
    t.First();
    return t.Eof() ? QByteArray() : t.FieldByName("KOD").AsString();
}

TEST_F(HotJournal, ACommandOfAnotherProgramHoldsTheBaseAndTheNextReadsWhatItWroteBeforeItWrites)
{
    const Base base(copy("run"));
    // This program has the table open, its records read.
    auto mine = dbf_test::open(base.a());
    ASSERT_EQ(firstLive(*mine), "a1");
    // Another program's command deletes a1 and has not ended yet.
    std::unique_ptr<JournalHomeScope> home;
    std::unique_ptr<ChangeScope> theirs;
    std::unique_ptr<Table> their;
    dbf_test::Child other(
        [&] {
            home = std::make_unique<JournalHomeScope>(base.folder);
            theirs = std::make_unique<ChangeScope>(QStringLiteral("Удалить позицию"));
            their = dbf_test::open(base.a());
            their->First();
            their->Delete();
            return true;
        },
        [&] {
            ::usleep(300 * 1000);
            their.reset();
            theirs->commit();
            return true;
        });
    ASSERT_TRUE(other.ready());
    const Files during = base.files();

    // A command of this program is refused once the wait is over, naming itself; nothing written.
    setBaseWait(200);
    {
        const JournalHomeScope here(base.folder);
        try {
            ChangeScope refused(QStringLiteral("Вставить позицию"));
            ADD_FAILURE() << "the span opened while the other program held the base";
        } catch (const BaseBusy& e) {
            EXPECT_EQ(e.caption(), QStringLiteral("Вставить позицию"));
            EXPECT_EQ(e.Message(), QStringLiteral("Нормативная база занята другой программой: операция \"Вставить "
                                                  "позицию\" не выполнена.\nПовторите её, когда другая программа "
                                                  "закончит свою операцию."));
        }
        EXPECT_FALSE(ChangeScope::active());
    }
    EXPECT_EQ(base.files(), during);

    // One that waits long enough opens once the other committed, and edits the
    // first record as the other left it: a1 stays deleted.
    setBaseWait(10000);
    other.release();
    {
        const JournalHomeScope here(base.folder);
        ChangeScope scope(QStringLiteral("Вставить позицию"));
        EXPECT_EQ(firstLive(*mine), "a2");
        mine->Edit();
        set(*mine, "a2", "pasted");
        mine->Post();
        scope.commit();
    }
    setBaseWait(5000);
    EXPECT_TRUE(other.finish());
    mine.reset();
    // A reader of the file itself: a1 deleted, a2 edited.
    const QByteArray bytes = testing_support::readFile(base.a());
    QString why;
    const auto h = parseHeader(bytes, bytes.size(), &why);
    ASSERT_TRUE(h) << qPrintable(why);
    ASSERT_EQ(h->recordCount, 3u);
    EXPECT_EQ(bytes.mid(h->headerLength, 5), QByteArray("*a1  "));
    EXPECT_EQ(bytes.mid(h->headerLength + h->recordLength, 17), QByteArray(" a2  pasted      "));
    EXPECT_FALSE(hasHotJournal(base.folder));
}

// The hidden files of the folder and its subfolders.
QStringList hiddenFilesUnder(const QString& folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileName().startsWith(u'.'))
            out << QDir(folder).relativeFilePath(it.filePath());
    }
    return out;
}

// A table rewritten as the physical re-sort does: written whole beside it
// under a temporary name, then renamed over it.
void rewriteBeside(const QString& table)
{
    QByteArray bytes = testing_support::readFile(table);
    const QString sorted = temporaryPathBeside(table);
    bytes.replace("one", "ONE");
    writeNewTable(sorted, bytes, false);
    replaceTable(sorted, table, false);
}

TEST_F(HotJournal, NoTemporaryOfATableWrittenBesideStaysAfterItsUndoOrAKillAndTheNextOpening)
{
    // Undone: the table back, no copy of what was written beside it.
    {
        const Base base(copy("undone"));
        auto log = std::make_shared<ChangeLog>(dir.file("step"));
        startChangeLog(log, {base.folder});
        {
            ChangeScope scope(QStringLiteral("Сортировка"));
            rewriteBeside(base.a());
            rewriteBeside(base.b());
            scope.commit();
        }
        stopChangeLog();
        ASSERT_NE(base.files(), before);
        revertChangeLog(*log);
        EXPECT_EQ(base.files(), before);
        EXPECT_EQ(hiddenFilesUnder(base.folder), QStringList());
    }
    // Killed at every operation, then opened again: nothing hidden is left.
    const auto command = [](const Base& base) {
        ChangeScope scope(QStringLiteral("Сортировка"));
        rewriteBeside(base.a());
        rewriteBeside(base.b());
        scope.commit();
    };
    const Base done(copy("done"));
    const ChildRun run = runKilledAt(0, [&] { command(done); });
    ASSERT_TRUE(run.ok);
    for (int n = 1; n <= run.operations(); ++n) {
        const std::string where =
            QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(run.kinds.at(n - 1))).toStdString();
        const Base base(copy("run"));
        ASSERT_TRUE(runKilledAt(n, [&] { command(base); }).killed) << where;
        openAgain(base);
        EXPECT_EQ(hiddenFilesUnder(base.folder), QStringList()) << where;
        const Files now = base.files();
        EXPECT_TRUE(now == before || now == done.files()) << where;
    }
}

// A temporary an earlier version wrote beside a temporary (killed before it
// was renamed to the temporary) goes with the table's clean-up too.
TEST_F(HotJournal, ATemporaryOfATemporaryGoesWithItsTablesCleanUp)
{
    const Base base(copy("run"));
    const QString left = base.folder + "/ZEN/..b.dbf.0badf00d.tmp.12345678.tmp";
    ASSERT_TRUE(testing_support::writeFile(left, "half written"));
    EXPECT_TRUE(isEngineTempFile(QFileInfo(left).fileName()));
    openAgain(base);
    EXPECT_EQ(hiddenFilesUnder(base.folder), QStringList());
    EXPECT_EQ(base.files(), before);
}

TEST(DbfUndoCut, AKillWhileAnUndoCutsAppendedRecordsShowsEveryReaderTheSameRows)
{
    setDurable(true);
    TempDir dir;
    const QString undo = dir.file("undo");
    const Base base(dir.file("base"), true);
    auto step = std::make_shared<ChangeLog>(undo);
    startChangeLog(step, {base.folder});
    {
        auto a = dbf_test::open(base.a());
        for (int i = 0; i < 5; ++i) {
            a->Append();
            set(*a, "ax", "appended");
            a->Post();
        }
    }
    stopChangeLog();
    const Files appended = base.files();
    const ChildRun dry = runKilledAt(0, [&] { revertChangeLog(*step); });
    ASSERT_TRUE(dry.ok);
    const Files undone = base.files();
    ASSERT_NE(undone, appended);
    for (int n = 1; n <= dry.operations(); ++n) {
        const std::string where = QStringLiteral("killed at %1").arg(n).toStdString();
        writeFiles(base.folder, appended);
        ASSERT_TRUE(runKilledAt(n, [&] { revertChangeLog(*step); }).killed) << where;
        EXPECT_EQ(dbf_test::liveByCount(base.a()), dbf_test::liveUpToEndMark(base.a())) << where;
        EXPECT_TRUE(checkTableFile(base.a()).isEmpty()) << where;
        const Recovery r = openAgain(base);
        const Files now = base.files();
        EXPECT_TRUE(now == appended || now == undone) << where << " " << int(r.outcome) << " " << qPrintable(r.why)
                                                      << " " << qPrintable(QStringList(now.keys()).join(','));
    }
    setDurable(false);
}

// A table with a production index of its own: the first write of a command
// deletes the .mdx and clears its flag; every way back (an undo, a failed
// command, a killed one) brings both back, and the table is found by the
// index's keys again.
TEST(DbfProductionIndex, EveryWayBackRestoresTheIndexTheFirstWriteDeletedAndItsKeysFind)
{
    setDurable(true);
    enum class Way { Undo, Failure, Kill };
    for (const Way way : {Way::Undo, Way::Failure, Way::Kill}) {
        SCOPED_TRACE(int(way));
        TempDir dir;
        const Base base(dir.file("base"), true);
        dbf_test::writeMdx(base.b(), {IndexDef{"NAIM_OWN", "NAIM"}});
        const Files before = base.files();
        ASSERT_TRUE(before.contains("ZEN/b.mdx"));
        auto edit = [&] {
            auto b = dbf_test::open(base.b());
            b->First();
            b->Edit();
            set(*b, "b0", "zzz");
            b->Post();
        };
        switch (way) {
        case Way::Undo: {
            auto step = std::make_shared<ChangeLog>(dir.file("undo"));
            startChangeLog(step, {base.folder});
            edit();
            stopChangeLog();
            ASSERT_FALSE(QFileInfo::exists(base.folder + "/ZEN/b.mdx")) << "the first write deletes it";
            revertChangeLog(*step);
            break;
        }
        case Way::Failure: {
            ChangeScope scope;
            edit();
            EXPECT_TRUE(scope.rollback().isEmpty());
            break;
        }
        case Way::Kill: {
            // Killed at the commit's first table write: the index is gone by then.
            const ChildRun dry = runKilledAt(0, [&] {
                ChangeScope scope;
                edit();
                scope.commit();
            });
            ASSERT_TRUE(dry.ok);
            writeFiles(base.folder, before);
            const int at = int(dry.kinds.indexOf('u')) + 2;
            ASSERT_TRUE(runKilledAt(at, [&] {
                            ChangeScope scope;
                            edit();
                            scope.commit();
                        }).killed);
            ASSERT_FALSE(QFileInfo::exists(base.folder + "/ZEN/b.mdx"));
            ASSERT_EQ(recoverJournals(journalHome(base.b())).outcome, Recovery::Outcome::RolledBack);
            break;
        }
        }
        EXPECT_EQ(base.files(), before);
        EXPECT_EQ(readProductionIndexFlag(base.b()), 1);
        auto b = dbf_test::open(base.b());
        b->SetIndexName("NAIM_OWN");
        EXPECT_EQ(dbf_test::column(*b, "KOD"), (QList<QByteArray>{"b1", "b3"})) << "in the index's order";
        EXPECT_TRUE(b->FindKey({"three"}));
        EXPECT_EQ(b->FieldByName("KOD").AsString(), "b3");
    }
    setDurable(false);
}

// A span's records a few apart reach a table it alone holds in one write with
// the file's own bytes between them; what lies between stays as it was, the
// records appended past the end follow, and a table others may write gets
// only its own records.
namespace scattered {

const QStringList kWide = {"KOD:C:8", "NAIM:C:90"}; // 99 bytes a record with its flag
constexpr int kRows = 120;
// Gaps of 0, 1, 2, 5, 19, 20, 21 and 40 rows, and the last row.
const std::vector<int> kChanged = {0, 1, 3, 6, 12, 32, 53, 75, 116, 119};
constexpr int kAppended = 3;

QByteArray changedName(int r)
{
    return "changed " + QByteArray::number(r);
}
QByteArray appendedName(int i)
{
    return "appended " + QByteArray::number(i);
}

void make(const QString& path)
{
    std::vector<QList<QByteArray>> rows;
    for (int r = 0; r < kRows; ++r)
        rows.push_back({"r" + QByteArray::number(r), "row " + QByteArray::number(r)});
    dbf_test::makeTable(path, kWide, rows);
}

void change(Table& t)
{
    size_t next = 0;
    int r = 0;
    for (t.First(); !t.Eof(); t.Next(), ++r)
        if (next < kChanged.size() && kChanged[next] == r) {
            t.Edit();
            t.FieldByName("NAIM").SetAsString(changedName(r));
            t.Post();
            ++next;
        }
    for (int i = 0; i < kAppended; ++i) {
        t.Append();
        t.FieldByName("KOD").SetAsString("new");
        t.FieldByName("NAIM").SetAsString(appendedName(i));
        t.Post();
    }
}

struct Layout {
    int header = 0;
    int record = 0;
    quint32 count = 0;
    explicit Layout(const QByteArray& file)
    {
        const auto u16 = [&](int at) { return int(quint8(file[at])) | int(quint8(file[at + 1])) << 8; };
        header = u16(8);
        record = u16(10);
        count = quint32(u16(4)) | quint32(u16(6)) << 16;
    }
    QByteArray row(const QByteArray& file, int r) const { return file.mid(header + r * record, record); }
};

// The file after the span, byte for byte against the file before it: the rows
// not changed as they were, the changed ones with their new name.
void expectChangedOnly(const QByteArray& before, const QByteArray& after, const std::set<int>& otherProgram = {})
{
    const Layout was(before);
    const Layout now(after);
    ASSERT_EQ(now.record, 99);
    ASSERT_EQ(now.count, quint32(kRows + kAppended));
    for (int r = 0; r < kRows; ++r) {
        const bool changed = std::find(kChanged.begin(), kChanged.end(), r) != kChanged.end();
        if (changed)
            EXPECT_EQ(now.row(after, r), was.row(before, r).left(9) + changedName(r).leftJustified(90, ' '))
                << "row " << r;
        else if (!otherProgram.count(r))
            EXPECT_EQ(now.row(after, r), was.row(before, r)) << "row " << r;
    }
    for (int i = 0; i < kAppended; ++i)
        EXPECT_EQ(now.row(after, kRows + i),
                  " " + QByteArray("new").leftJustified(8, ' ') + appendedName(i).leftJustified(90, ' '))
            << "appended " << i;
}

TEST(HotJournalOfScatteredRecords, ATableHeldAloneGetsItsRecordsAndTheBytesBetweenAsTheyWere)
{
    TempDir dir;
    const QString path = dir.file("p.dbf");
    make(path);
    const QByteArray before = testing_support::readFile(path);
    {
        ChangeScope scope(QStringLiteral("Разбросанные записи"));
        auto t = dbf_test::open(path, true);
        change(*t);
        scope.commit();
    }
    expectChangedOnly(before, testing_support::readFile(path));
    EXPECT_TRUE(checkTableFile(path).isEmpty());
}

// Once armed, another program writes its bytes at `at` of the table just
// after this program's first read of records covering them, or just before
// its first write of records, whichever comes first.
class OtherWriter final : public dbf_test::WrappingFileSystem {
public:
    OtherWriter(QString path, qint64 header, qint64 at, QByteArray theirs)
        : m_path(std::move(path)), m_header(header), m_at(at), m_theirs(std::move(theirs))
    {
    }
    bool armed = false;

private:
    struct Handle final : ForwardingFile {
        Handle(std::unique_ptr<File> inner, OtherWriter& fs) : ForwardingFile(std::move(inner)), m_fs(fs) {}
        qint64 read(qint64 offset, void* buffer, qint64 n) override
        {
            const qint64 got = inner().read(offset, buffer, n);
            if (offset <= m_fs.m_at && offset + got >= m_fs.m_at + m_fs.m_theirs.size())
                m_fs.otherWrites();
            return got;
        }
        bool write(qint64 offset, const void* data, qint64 n) override
        {
            if (offset >= m_fs.m_header)
                m_fs.otherWrites();
            return inner().write(offset, data, n);
        }
        OtherWriter& m_fs;
    };
    std::unique_ptr<File> wrap(const QString& path, std::unique_ptr<File> inner) override
    {
        if (QFileInfo(path) != QFileInfo(m_path))
            return inner;
        return std::make_unique<Handle>(std::move(inner), *this);
    }
    void otherWrites()
    {
        if (!armed)
            return;
        armed = false;
        QFile other(m_path);
        if (!other.open(QIODevice::ReadWrite) || !other.seek(m_at) || other.write(m_theirs) != m_theirs.size())
            ADD_FAILURE() << "the other program could not write";
    }
    QString m_path;
    qint64 m_header;
    qint64 m_at;
    QByteArray m_theirs;
};

TEST(HotJournalOfScatteredRecords, ARecordAnotherProgramWritesBetweenASharedTablesRecordsKeepsItsBytes)
{
    TempDir dir;
    const QString path = dir.file("p.dbf");
    make(path);
    const QByteArray before = testing_support::readFile(path);
    const Layout layout(before);
    const int between = 2; // lies between the changed rows 1 and 3
    const QByteArray theirs = " " + QByteArray("theirs").leftJustified(8, ' ') + QByteArray(90, 'x');
    OtherWriter fs(path, layout.header, layout.header + between * layout.record, theirs);
    {
        const ScopedFileSystem installed(&fs);
        ChangeScope scope(QStringLiteral("Разбросанные записи"));
        auto t = dbf_test::open(path, false);
        change(*t);
        fs.armed = true;
        scope.commit();
    }
    ASSERT_FALSE(fs.armed) << "the commit neither read nor wrote records";
    const QByteArray after = testing_support::readFile(path);
    EXPECT_EQ(Layout(after).row(after, between), theirs);
    expectChangedOnly(before, after, {between});
}

TEST(HotJournalOfScatteredRecords, AKillAtAnyStepLeavesATableHeldAloneAsBeforeOrAsAfter)
{
    setDurable(true);
    TempDir dir;
    const QString templ = dir.file("template.dbf");
    make(templ);
    const QByteArray before = testing_support::readFile(templ);
    const QString path = dir.file("run/p.dbf");
    auto copy = [&] {
        QDir(dir.file("run")).removeRecursively();
        QDir().mkpath(dir.file("run"));
        testing_support::writeFile(path, before);
    };
    auto command = [&] {
        ChangeScope scope(QStringLiteral("Разбросанные записи"));
        auto t = dbf_test::open(path, true);
        change(*t);
        scope.commit();
    };
    copy();
    const ChildRun run = runKilledAt(0, command);
    ASSERT_TRUE(run.ok);
    const QByteArray after = testing_support::readFile(path);
    expectChangedOnly(before, after);
    for (int n = 1; n <= run.operations(); ++n) {
        const std::string where =
            QStringLiteral("killed at %1 (%2)").arg(n).arg(QChar(run.kinds.at(n - 1))).toStdString();
        copy();
        ASSERT_TRUE(runKilledAt(n, command).killed) << where;
        const Recovery r = recoverJournals(dir.file("run"));
        ASSERT_NE(r.outcome, Recovery::Outcome::Failed) << where << " " << qPrintable(r.why);
        removeStrayFilesInFolder(dir.file("run"));
        const QByteArray now = testing_support::readFile(path);
        EXPECT_TRUE(now == before || now == after) << where;
        EXPECT_TRUE(checkTableFile(path).isEmpty()) << where;
    }
    setDurable(false);
}

} // namespace scattered

} // namespace hot_journal_test
