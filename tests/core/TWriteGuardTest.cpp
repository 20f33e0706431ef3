/*
 * Checks that a command's writes to several tables stand or fall together. TWriteGuard::Run
 * executes a command, keeps its writes when it returns, and on an exception puts the tables back,
 * shows one box captioned with the command's name and returns false. A guard object does the same
 * for a scope but needs an explicit Commit. Tests compare the whole files before and after, and
 * swap in file systems that fail on purpose. Change counters and a base held by another program
 * follow the same all-or-nothing rule.
 */
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;
using testing_support::u8;

namespace {

const QStringList kGuardSpec = {"KOD:C:4", "NAIM:C:12"};

// Two small tables and their bytes as they were before a command. The folder has to stay declared
// above the paths, because members are initialised in declaration order and both paths are made
// from it.
struct Fixture {
    Fixture()
    {
        dbf_test::makeTable(a, kGuardSpec, {{"a1", "one"}, {"a2", "two"}});
        dbf_test::makeTable(b, kGuardSpec, {{"b1", "one"}});
        before = bytes();
    }
    QList<QByteArray> bytes() const { return {testing_support::readFile(a), testing_support::readFile(b)}; }
    // Appends a record and also edits the first one, so a rollback must both shorten the file and
    // restore old bytes inside it. The table is local, so the undo cannot rely on a table object
    // still held by the command.
    void write(const QString& path, const char* kod)
    {
        auto t = dbf_test::open(path);
        t->Append();
        t->FieldByName("KOD").SetAsString(kod);
        t->Post();
        t->First();
        t->Edit();
        t->FieldByName("NAIM").SetAsString("edited");
        t->Post();
    }
    TempDir dir;
    QString a = dir.file("a.dbf");
    QString b = dir.file("b.dbf");
    QList<QByteArray> before;
};

} // namespace

TEST(TWriteGuard, ACommandThatFinishesKeepsItsWrites)
{
    ScopedScriptedUi ui;
    Fixture f;
    EXPECT_TRUE(TWriteGuard::Run("Команда", [&] {
        f.write(f.a, "a3");
        f.write(f.b, "b2");
    }));
    EXPECT_NE(f.bytes(), f.before);
    EXPECT_FALSE(dbf::WriteGuard::active());
}

TEST(TWriteGuard, AnyFailurePutsEveryWriteBackAndShowsOneBox)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        const char* text; // nullptr: no box
    };
    // One case for each family of exceptions a command may throw. EAbort is the silent one: it
    // undoes the writes like the others but shows no box.
    const Case cases[] = {
        {"engine", [] { throw dbf::DbfError(dbf::ErrorKind::Io, "Cannot write b.dbf: disk full"); },
         "Cannot write b.dbf: disk full"},
        {"system", [] { throw EBaseLocExcept(QStringLiteral("Код занят")); }, "Код занят"},
        {"other", [] { throw std::runtime_error("out of range"); }, "out of range"},
        {"silent abort", [] { throw EAbort(); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedUi ui;
        Fixture f;
        // The box has to be announced to the scripted interface before the command runs.
        if (c.text)
            ui.messages.expect(QString::fromUtf8(c.text));
        EXPECT_FALSE(TWriteGuard::Run("Команда", [&] {
            f.write(f.a, "a3");
            f.write(f.b, "b2");
            c.fail();
        }));
        EXPECT_EQ(f.bytes(), f.before);
        ASSERT_EQ(ui.messages.shown().size(), c.text ? 1 : 0);
        if (c.text) {
            EXPECT_EQ(ui.messages.shown()[0].text, QString::fromUtf8(c.text));
            EXPECT_EQ(ui.messages.shown()[0].caption, "Команда");
            EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
        }
    }
}

TEST(TWriteGuard, ANestedCommandLeavesTheBoxToTheOutermost)
{
    ScopedScriptedUi ui;
    Fixture f;
    ui.messages.expect("inner failed");
    EXPECT_FALSE(TWriteGuard::Run("Внешняя", [&] {
        f.write(f.a, "a3");
        // An inner Run does not return false here: its failure travels on through the outer
        // command, so the statement after it is never reached. That is how the outer writes are
        // undone as well and the single box carries the outer caption.
        TWriteGuard::Run("Внутренняя", [&] {
            f.write(f.b, "b2");
            throw std::runtime_error("inner failed");
        });
        ADD_FAILURE() << "the inner failure ends the outer command";
    }));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, "Внешняя");
    EXPECT_EQ(f.bytes(), f.before);
}

TEST(TWriteGuard, AFailedRollbackNamesTheTables)
{
    ScopedScriptedUi ui;
    Fixture f;
    dbf::FaultyFileSystem faulty;
    dbf::ScopedFileSystem scope(&faulty);
    // Matches part of the box, which opens with the error that stopped the command. Only a is
    // named: b was never changed, since its journal could not be written.
    ui.messages.expect("Не удалось вернуть прежнее содержимое таблиц:\n" + QFileInfo(f.a).canonicalFilePath());
    EXPECT_FALSE(TWriteGuard::Run("Команда", [&] {
        f.write(f.a, "a3");
        // Armed after a has been written, so the command fails on its way to b and the file system
        // is still broken when a should be restored.
        faulty.arm(dbf::FaultyFileSystem::Fault::Broken, 1);
        f.write(f.b, "b2");
    }));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.startsWith("Cannot write")) << ui.messages.shown()[0].text.toStdString();
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(QStringLiteral(".kalmora-journal-")))
        << "the first write to fail is the one of the journal that protects b";
}

namespace {

// The file system of a user who may read b.dbf but not write it.
class NoWriteFileSystem : public dbf::ForwardingFileSystem {
public:
    explicit NoWriteFileSystem(QString denied) : m_denied(std::move(denied)) {}
    // Refuses every mode except plain reading for the one file name, and passes all else on. errno
    // is set as the operating system would, so that the reason for the refusal can be told.
    std::unique_ptr<dbf::File> open(const QString& path, dbf::OpenMode mode, QString* error) override
    {
        if (mode != dbf::OpenMode::ReadOnly && QFileInfo(path).fileName() == m_denied) {
            errno = EACCES;
            if (error)
                *error = QStringLiteral("Permission denied");
            return nullptr;
        }
        return ForwardingFileSystem::open(path, mode, error);
    }

private:
    QString m_denied;
};

} // namespace

TEST(TWriteGuard, ATableThatCannotBeWrittenIsNamedWithWhyInRussian)
{
    // A user who may read b.dbf but not write it: one box, in Russian, names
    // the table and why; nothing is written.
    ScopedScriptedUi ui;
    Fixture f;
    NoWriteFileSystem denied(QStringLiteral("b.dbf"));
    {
        dbf::ScopedFileSystem scope(&denied);
        ui.messages.expect(u8("Не удалось записать в таблицу b.dbf: нет прав на запись в файл"));
        EXPECT_FALSE(TWriteGuard::Run(u8("Команда"), [&] {
            // This write succeeds and has to be undone when b is refused.
            f.write(f.a, "a3");
            f.write(f.b, "b2");
        }));
    }
    EXPECT_EQ(f.bytes(), f.before) << "nothing written";
    ASSERT_EQ(ui.messages.shown().size(), 1);
    // Besides the short file name, the box gives the full path, which tells apart tables of the
    // same name in different folders.
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(QFileInfo(f.b).canonicalFilePath()));
}

TEST(TWriteGuard, EachReasonATableCannotBeWrittenIsSaidInRussian)
{
    const QString file = QStringLiteral("/base/ZEN/o_poz.dbf");
    const struct {
        dbf::ErrorKind kind;
        const char* message;
        int error;
        const char* said; // nullptr: the engine's own text
    } cases[] = {
        {dbf::ErrorKind::Io, "Cannot write", EACCES,
         "Не удалось записать в таблицу o_poz.dbf: нет прав на запись в файл."},
        {dbf::ErrorKind::Io, "Cannot write", EPERM,
         "Не удалось записать в таблицу o_poz.dbf: нет прав на запись в файл."},
        {dbf::ErrorKind::Io, "Cannot write", EROFS,
         "Не удалось записать в таблицу o_poz.dbf: носитель доступен только для чтения."},
        {dbf::ErrorKind::Io, "Cannot write", ENOSPC, "Не удалось записать в таблицу o_poz.dbf: на диске нет места."},
        {dbf::ErrorKind::Locked, "Record 410 is locked by another user", 0,
         "Не удалось записать в таблицу o_poz.dbf: файл занят другой программой."},
        {dbf::ErrorKind::Io, "Cannot read", EACCES,
         "Не удалось прочитать таблицу o_poz.dbf: нет прав на чтение файла."},
        {dbf::ErrorKind::Corrupt, "Bad header", 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const dbf::DbfError e(c.kind, QString::fromLatin1(c.message), file, c.error);
        const QString said = WDbfFile::FailureText(e);
        if (!c.said) {
            // Kinds without a wording of their own keep the engine's message unchanged.
            EXPECT_EQ(said, e.Message());
            continue;
        }
        EXPECT_TRUE(said.startsWith(u8(c.said))) << said.toStdString();
        EXPECT_TRUE(said.contains(QDir::toNativeSeparators(file)));
    }
}

TEST(TWriteGuard, WithoutCommitTheScopeRollsBack)
{
    ScopedScriptedUi ui;
    Fixture f;
    // The guard is destroyed while the exception unwinds the block, and that is when the writes
    // are taken back. The second half therefore starts from the original bytes.
    try {
        TWriteGuard guard("Команда");
        f.write(f.a, "a3");
        throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(f.bytes(), f.before);
    {
        TWriteGuard guard("Команда");
        f.write(f.a, "a3");
        guard.Commit();
    }
    EXPECT_NE(f.bytes(), f.before);
}

// A change counted inside a guard stays counted only when the outermost
// guard keeps the writes; outside any guard it is counted at once.
TEST(TWriteGuard, AChangeCountedInsideIsTakenBackWithTheWrites)
{
    ScopedScriptedUi ui;
    const struct {
        const char* what;
        bool innerFails;
        bool outerFails;
        bool objectGuard; // the outer guard an object committed by hand
        int counted;
    } cases[] = {
        {"both finish", false, false, false, 2},
        {"the outer one fails after the inner finished", false, true, false, 0},
        {"the inner one fails", true, false, false, 0},
        {"an object guard commits", false, false, true, 2},
        {"an object guard is left without commit", false, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared outside the guards, because it is changed back when they end.
        int32_t counter = 10;
        auto inner = [&] {
            return TWriteGuard::Run("Внутри", [&] {
                TWriteGuard::CountChange(counter);
                if (c.innerFails)
                    throw EAbort();
            });
        };
        auto outer = [&] {
            TWriteGuard::CountChange(counter);
            inner();
            if (c.outerFails)
                throw EAbort();
        };
        if (c.objectGuard) {
            TWriteGuard guard("Команда");
            try {
                outer();
                // Reached only if nothing was thrown; otherwise the guard leaves its scope
                // uncommitted and the counts go back.
                guard.Commit();
            } catch (const EAbort&) {
            }
        } else {
            TWriteGuard::Run("Команда", outer);
        }
        EXPECT_EQ(counter, 10 + c.counted);
    }
    int32_t alone = 0;
    TWriteGuard::CountChange(alone);
    EXPECT_EQ(alone, 1);
    EXPECT_TRUE(TWriteGuard::Run("Команда", [] {})) << "the next guard starts with nothing to take back";
    // The count made without a guard is final: a later command neither repeats it nor takes it
    // back.
    EXPECT_EQ(alone, 1);
}

TEST(TWriteGuard, ACommandOnABaseAnotherProgramHoldsIsRefusedWithOneBoxNamingIt)
{
    ScopedScriptedUi ui;
    Fixture f;
    std::unique_ptr<dbf::JournalHomeScope> home;
    std::unique_ptr<dbf::ChangeScope> holding;
    // The scopes are held by pointers declared outside the callback, so the base stays occupied
    // after it returns, until finish is called.
    dbf_test::Child other([&] {
        home = std::make_unique<dbf::JournalHomeScope>(f.dir.path());
        holding = std::make_unique<dbf::ChangeScope>(QStringLiteral("Загрузка сборника Е01"));
        return true;
    });
    ASSERT_TRUE(other.ready());
    // Shortens the wait for the base so that the refusal comes quickly. The setting is shared by
    // the process and is raised again below, before the command is tried once more.
    dbf::setBaseWait(100);
    const QString text = QStringLiteral("Нормативная база занята другой программой: операция \"Вставить позицию\" не "
                                        "выполнена.\nПовторите её, когда другая программа закончит свою операцию.");
    ui.messages.expect(text);
    bool ran = false;
    {
        // Uses the same folder as the other program; without this the two would not compete for
        // one base.
        const dbf::JournalHomeScope here(f.dir.path());
        EXPECT_FALSE(TWriteGuard::Run("Вставить позицию", [&] {
            ran = true;
            f.write(f.a, "a3");
        }));
    }
    dbf::setBaseWait(5000);
    // The base is claimed before the command body is called, so a refusal leaves nothing to undo.
    EXPECT_FALSE(ran) << "nothing of the command runs";
    EXPECT_EQ(f.bytes(), f.before);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, "Вставить позицию");
    EXPECT_TRUE(other.finish());
    // Once the other program is done the command runs.
    const dbf::JournalHomeScope here(f.dir.path());
    EXPECT_TRUE(TWriteGuard::Run("Вставить позицию", [&] { f.write(f.a, "a3"); }));
    EXPECT_NE(f.bytes(), f.before);
}
