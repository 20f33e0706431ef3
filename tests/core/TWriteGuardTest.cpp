#include "core/TWriteGuard.h"

#include "platform/base/Exceptions.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/DbfFixture.h"
#include "platform/dbf/FileIo.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

const QStringList kGuardSpec = {"KOD:C:4", "NAIM:C:12"};

struct Fixture {
    Fixture()
    {
        dbf_test::makeTable(a, kGuardSpec, {{"a1", "one"}, {"a2", "two"}});
        dbf_test::makeTable(b, kGuardSpec, {{"b1", "one"}});
        before = bytes();
    }
    QList<QByteArray> bytes() const { return {testing_support::readFile(a), testing_support::readFile(b)}; }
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

}  // namespace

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
        const char* text;  // nullptr: no box
    };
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
    ui.messages.expect("Не удалось вернуть прежнее содержимое таблиц:\n" + QFileInfo(f.a).canonicalFilePath());
    EXPECT_FALSE(TWriteGuard::Run("Команда", [&] {
        f.write(f.a, "a3");
        faulty.arm(dbf::FaultyFileSystem::Fault::Broken, 1);
        f.write(f.b, "b2");
    }));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(ui.messages.shown()[0].text.startsWith("Cannot write")) << ui.messages.shown()[0].text.toStdString();
    EXPECT_TRUE(ui.messages.shown()[0].text.contains(QStringLiteral(".kalmora-journal-")))
        << "the first write to fail is the one of the journal that protects b";
}

TEST(TWriteGuard, WithoutCommitTheScopeRollsBack)
{
    ScopedScriptedUi ui;
    Fixture f;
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
    EXPECT_EQ(alone, 1);
}
