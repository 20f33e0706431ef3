// "Удалить неиспользуемые записи..." on demo base G with a fake job: the
// option bits of the dialog's lines, the lines that cannot be ticked, the
// answers that leave the old protocol, the job's calls, its deletions as one
// undo step (also of a file it removes outside the engine), a failing job
// and each failed write leaving every file as it was, and a base that does
// not open again.

#include "checks/DeleteUnusedRecords.h"
#include "checks/MaintenanceJobs.h"
#include "collections/TForm1Sbornik.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"
#include "support/UndoDemoFixture.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::FileBytes;

// The option bits of each line as the dialog's table gives them.
TEST(UnusedRecordOptions, EachLineGivesItsBits)
{
    const std::uint32_t bits[] = {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080,
                                  0x8100, 0x0200, 0x0400, 0x0800, 0x1000, 0x2000, 0x4000};
    ASSERT_EQ(unused_records::Lines().size(), 15);
    for (int line = 0; line < 15; ++line)
        EXPECT_EQ(unused_records::Options({line}), bits[line]) << line;
    EXPECT_EQ(unused_records::Options({}), 0u);
    EXPECT_EQ(unused_records::Options({0, 8, 14}), 0xC101u);
    QList<int> all;
    for (int line = 0; line < 15; ++line)
        all << line;
    EXPECT_EQ(unused_records::Options(all), 0xFFFFu);
}

TEST(UnusedRecordOptions, LinesThatCannotBeTickedFollowTheBaseKind)
{
    struct Case {
        const char* kind;
        QList<int> disabled;
    } cases[] = {{"M", {6, 13}}, {"G", {11}}, {"4", {11}}, {"", {11}}};
    for (const Case& c : cases)
        EXPECT_EQ(unused_records::DisabledLines(QString::fromLatin1(c.kind)), c.disabled) << c.kind;
}

// Stands in for the dialog: keeps what it was shown and gives back the answer set by the test. The
// ticked lines are filled in even when ok is false, so a cancel is told by the returned value
// alone.
class ScriptedChoice final : public DeleteUnusedRecordsDialogPort {
public:
    bool runDeleteUnusedRecords(const QString& caption, const QStringList& lines, const QList<int>& disabled,
                                QList<int>& ticked) override
    {
        ++shown;
        this->caption = caption;
        this->lines = lines;
        this->disabled = disabled;
        ticked = answer;
        return ok;
    }
    bool ok = true;
    QList<int> answer;
    int shown = 0;
    QString caption;
    QStringList lines;
    QList<int> disabled;
};

// Records its calls; its run does what the test gives it.
class FakeJob final : public TDelUnusedRecord {
public:
    // The calls go to a list held by reference, so they can still be read when the command has let
    // go of the job. The list must outlive the job.
    explicit FakeJob(QStringList& calls, std::function<void(const QString&)> run, int deleted)
        : m_calls(calls), m_run(std::move(run)), m_deleted(deleted)
    {
    }
    int DeletedRecords() const override { return m_deleted; }
    void Open(const QString& baseFolder, const QString& baseType) override
    {
        // Kept for Run(), which has no folder parameter; the test's function works in the folder
        // the command really handed over.
        m_folder = baseFolder;
        m_calls << QStringLiteral("Open %1 %2").arg(baseFolder, baseType);
    }
    void SetOptions(std::uint32_t options) override
    {
        // Four hex digits padded with zeros, so 0x20 would be noted as 0x0020.
        m_calls << QStringLiteral("SetOptions 0x%1").arg(options, 4, 16, QLatin1Char('0'));
    }
    void SetLogFile(bool on, const QString& path) override
    {
        m_calls << QStringLiteral("SetLogFile %1 %2").arg(on ? "true" : "false", path);
    }
    void Run() override
    {
        m_calls << QStringLiteral("Run");
        // An empty std::function throws when called, so a job given nothing to do just notes its
        // Run.
        if (m_run)
            m_run(m_folder);
    }

private:
    QStringList& m_calls;
    std::function<void(const QString&)> m_run;
    QString m_folder;
    int m_deleted = 0;
};

class FakeJobs final : public MaintenanceJobs {
public:
    std::unique_ptr<TDelUnusedRecord> NewDelUnusedRecord() override
    {
        calls << QStringLiteral("New");
        // The job gets copies of run and deleted as they stand now; a test has to set both before
        // it starts the command.
        return std::make_unique<FakeJob>(calls, run, deleted);
    }
    QStringList calls;
    std::function<void(const QString&)> run;
    int deleted = 0; // what the job says it deleted
};

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened reads as empty, the same as a file of no bytes. filesUnder()
    // still tells a removed file apart, because its path is then no key of the map.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file below the base folder with its bytes (hidden ones, the
// journals, left out).
FileBytes filesUnder(const QString& folder)
{
    FileBytes files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[path] = bytesOf(path);
    }
    return files;
}

// Deletes the records of a table of the base that match; how many.
int deleteWhere(const QString& path, const std::function<bool(dbf::Table&)>& match)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    int deleted = 0;
    // The loop steps on only when nothing was deleted: it counts on Delete() leaving the table at
    // the following record, which another Next() would pass over without asking match.
    for (t.First(); !t.Eof();) {
        if (match(t)) {
            t.Delete();
            ++deleted;
        } else {
            t.Next();
        }
    }
    t.Close();
    return deleted;
}

class DeleteUnusedRecords : public testing_support::UndoDemoFixture {
protected:
    void SetUp() override
    {
        UndoDemoFixture::SetUp();
        // Resolved and without the closing slash, the form in which the job's Open is expected to
        // receive it.
        folder = StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
    }
    // The old text serves as a marker: as long as it can be read back, the command has not begun a
    // new protocol. The folder is made first, as opening a file for writing does not create it.
    void writeOldProtocol()
    {
        const QString path = part<MainWindowState>().ProtocolFile();
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an old protocol\r\n");
    }
    QByteArray protocolBytes() const { return bytesOf(part<MainWindowState>().ProtocolFile()); }
    // The collection chooser of the reopening takes the first collection.
    void chooseCollection()
    {
        const basegen::Collection c = plan.collections.at(0);
        // Queued before the run and called only when the base is reopened, so the collection is
        // captured by value; the local one is gone by then. One answer is added for each reopening
        // expected.
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
    }
    void yes() { ui.messages.expect(TForm1DeleteUnusedRecords::kQuestion, ui::MsgResult::Yes); }
    // Built anew at each call with the jobs pointer of that moment, so a test sets maintenance
    // before it asks Available() or runs.
    TForm1DeleteUnusedRecords command() { return {*form, view, *controls, protocols, openingPorts(), maintenance}; }
    TForm1DeleteUnusedRecords::Outcome run() { return command().DeleteNoUsedRecordsItem1Click(choice); }
    // The job's run: the first two sostav records deleted through the
    // engine, UKRUP/Limit.dbf removed outside it, a line in its log.
    void deletingJob()
    {
        jobs.run = [this](const QString& base) {
            int n = 0;
            // n counts the records asked about: 0 and 1 match, from 2 on none does, so exactly two
            // go.
            EXPECT_EQ(deleteWhere(base + QStringLiteral("/ZEN/sostav.dbf"), [&n](dbf::Table&) { return n++ < 2; }), 2);
            // Removed past the table engine, so an undo that knew only of the engine's own writes
            // could not bring this file back.
            EXPECT_TRUE(QFile::remove(base + QStringLiteral("/UKRUP/Limit.dbf")));
            QFile log(part<MainWindowState>().ProtocolFile());
            // WriteOnly truncates, so nothing of an old protocol stays in front of the job's line.
            EXPECT_TRUE(log.open(QIODevice::WriteOnly));
            log.write("deleted\r\n");
        };
    }

    testing_support::RecordingProtocols protocols;
    ScriptedChoice choice;
    FakeJobs jobs;
    // Null makes the command unavailable, which is the state the first test checks.
    MaintenanceJobs* maintenance = nullptr; // the jobs handed over, none unless a test hands them
    QString folder;
};

TEST_F(DeleteUnusedRecords, WithoutTheJobsNothingHappens)
{
    writeOldProtocol();
    EXPECT_FALSE(command().Available());
    EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::NotRun);
    // The run ends before the dialog is shown, so no question needs an answer here.
    EXPECT_EQ(choice.shown, 0);
    EXPECT_EQ(protocolBytes(), "an old protocol\r\n");
}

TEST_F(DeleteUnusedRecords, LineEightAloneHandsTheJobItsTwoBitsAndTheRemovalIsOneUndoStep)
{
    maintenance = &jobs;
    ASSERT_TRUE(command().Available());
    MainWindowState& state = part<MainWindowState>();
    writeOldProtocol();
    deletingJob();
    // Two pictures of the base before the run: the bytes of every file, to compare after the undo,
    // and the snapshot, to name the tables that differ after the job.
    const FileBytes files = filesUnder(folder);
    const testing_support::BaseSnapshot before = testing_support::BaseSnapshot::Take(folder);
    const int changes = state.ChangeCount;
    choice.answer = {8};
    yes();
    chooseCollection();
    // The closing note repeats the number the job reports; it matches the two sostav records of
    // deletingJob() because it is set so here, and the removed file is not counted in it.
    jobs.deleted = 2;
    ui.messages.expect(QStringLiteral("Удаление неиспользуемых записей закончено. Удалено записей: 2."));

    EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::Done);
    EXPECT_EQ(choice.caption, QStringLiteral("Удаление неиспользуемых записей"));
    EXPECT_EQ(choice.lines, unused_records::Lines());
    EXPECT_EQ(choice.disabled, QList<int>{11}) << "a base of kind G";
    EXPECT_EQ(jobs.calls,
              (QStringList{QStringLiteral("New"), QStringLiteral("Open %1 G").arg(folder),
                           QStringLiteral("SetOptions 0x8100"),
                           QStringLiteral("SetLogFile true %1").arg(state.ProtocolFile()), QStringLiteral("Run")}));
    // The question comes first and the closing note second, with no other box between or after
    // them.
    ASSERT_EQ(ui.messages.shown().size(), 2);
    EXPECT_EQ(ui.messages.shown()[0].buttons, ui::MsgButtons::YesNoCancel);
    EXPECT_TRUE(ui.messages.shown()[0].taskModal);
    EXPECT_EQ(ui.messages.shown()[1].caption, QStringLiteral("Удаление неиспользуемых записей"));
    EXPECT_EQ(protocolBytes(), "deleted\r\n");
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // Two tables changed, one by records and one by its removal, yet the count of changes grows by
    // one.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удалить неиспользуемые записи..."));

    // Only the job's deletions changed the tables.
    const auto changed = testing_support::CompareSnapshots(before, testing_support::BaseSnapshot::Take(folder));
    QStringList tables;
    for (const auto& d : changed)
        tables << d.table;
    // A table can appear once for each of its differences, and sostav.dbf lost two records; only
    // the names matter here.
    tables.removeDuplicates();
    EXPECT_EQ(tables, (QStringList{QStringLiteral("ukrup/limit.dbf"), QStringLiteral("zen/sostav.dbf")}))
        << testing_support::Describe(changed).toStdString();

    // One undo puts every byte back, the removed file too.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_TRUE(state.O_POZ_Table.Active());
}

TEST_F(DeleteUnusedRecords, CancelAtEitherQuestionLeavesTheOldProtocol)
{
    maintenance = &jobs;
    writeOldProtocol();
    const FileBytes files = filesUnder(folder);
    // The first pass cancels the dialog itself, so no question is queued for it. The loop below
    // then accepts the dialog and answers the question with No and with Cancel, which must end
    // alike.
    choice.ok = false;
    EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::NotRun);
    EXPECT_EQ(choice.shown, 1);
    choice.ok = true;
    choice.answer = {0, 1};
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(TForm1DeleteUnusedRecords::kQuestion, answer);
        EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::NotRun);
    }
    EXPECT_EQ(protocolBytes(), "an old protocol\r\n");
    // Not even "New" is noted: the job is created only after the Yes.
    EXPECT_TRUE(jobs.calls.isEmpty());
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The job deletes, then fails: its message in the one box, every file as
// before, the base open again, its log shown.
TEST_F(DeleteUnusedRecords, AFailingJobChangesNothingAndSaysWhy)
{
    maintenance = &jobs;
    MainWindowState& state = part<MainWindowState>();
    deletingJob();
    // A copy, because jobs.run is replaced next; a function that called jobs.run itself would call
    // itself without end.
    const auto deleting = jobs.run;
    jobs.run = [deleting](const QString& base) {
        deleting(base);
        // Thrown after the deletions and the log line, so there are real changes to take back.
        throw ELocException(QStringLiteral("Нет доступа к файлу sostav.dbf"));
    };
    const FileBytes files = filesUnder(folder);
    const int changes = state.ChangeCount;
    choice.answer = {5};
    yes();
    ui.messages.expect(QStringLiteral("Нет доступа к файлу sostav.dbf"));
    // The base is opened again after a failure too, so the collection chooser needs its answer
    // here as well.
    chooseCollection();

    EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::Failed);
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Удаление записей, не связанных с номенклатурой НБ"));
    EXPECT_EQ(filesUnder(folder), files);
    EXPECT_TRUE(state.O_POZ_Table.Active());
    // A failed run leaves no undo step behind.
    EXPECT_EQ(state.ChangeCount, changes);
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()});
}

TEST_F(DeleteUnusedRecords, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    maintenance = &jobs;
    MainWindowState& state = part<MainWindowState>();
    deletingJob();
    const FileBytes files = filesUnder(folder);
    choice.answer = {5, 10};
    // The attempts end with different boxes depending on which write fails, so those not expected
    // are let through instead of failing the test.
    ui.messages.onUnexpected = [](const QString&) {};
    // The first function gives the state to compare, the second makes one attempt and tells
    // whether it ended as Done. Each attempt queues its own Yes and its own collection, and must
    // leave the base open whether or not it succeeded.
    testing_support::failEachWrite([&] { return filesUnder(folder); },
                                   [&] {
                                       yes();
                                       chooseCollection();
                                       const auto outcome = run();
                                       EXPECT_TRUE(state.O_POZ_Table.Active());
                                       return outcome == TForm1DeleteUnusedRecords::Outcome::Done;
                                   });
    // Takes back the attempt that went through, which brings the files to the bytes read before
    // the first one.
    undo->UndoItem1Click();
    EXPECT_EQ(filesUnder(folder), files);
}

// The job leaves a base that does not open: a box names its folder and the
// window stays without a base.
TEST_F(DeleteUnusedRecords, ABaseThatDoesNotOpenAgainIsNamed)
{
    maintenance = &jobs;
    MainWindowState& state = part<MainWindowState>();
    // The job itself ends without an error; what fails is the opening afterwards, hence
    // NotReopened and not Failed.
    jobs.run = [](const QString& base) { EXPECT_TRUE(QFile::remove(base + QStringLiteral("/ZEN/o_poz.dbf"))); };
    choice.answer = {8};
    yes();
    // Two boxes in this order: one about the missing table, then one with the folder of the base
    // written with the platform's separators. No collection is queued, as the opening does not get
    // as far as the chooser.
    ui.messages.expect(QStringLiteral("o_poz"));
    ui.messages.expect(QDir::toNativeSeparators(StoredPath::withoutSlash(state.Install.PathNB)));

    EXPECT_EQ(run(), TForm1DeleteUnusedRecords::Outcome::NotReopened);
    EXPECT_FALSE(state.O_POZ_Table.Active());
    // The boxes of a run that went wrong carry this caption, unlike the note of a successful one.
    EXPECT_EQ(ui.messages.shown().last().caption, QStringLiteral("Удаление записей, не связанных с номенклатурой НБ"));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

} // namespace
