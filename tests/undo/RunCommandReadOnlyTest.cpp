// A command that writes the base, on a base opened read-only: refused with one
// box before it writes anything; a command writing only the user's files runs.

#include "core/AlwaysReadOnly.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "support/TestUi.h"
#include "undo/RunCommand.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(RunCommandReadOnly, AWriteToAReadOnlyBaseIsRefusedWithOneBox)
{
    testing_support::ScopedScriptedUi ui;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TForm1 form(dir.path() + QStringLiteral("/bin"));
    OpenBaseMode::SetAlwaysReadOnly(true);
    PartOf<MainWindowState>(form).Base.SetFolders(dir.path(), dir.path());
    OpenBaseMode::SetAlwaysReadOnly(false);
    ASSERT_TRUE(PartOf<MainWindowState>(form).Base.ReadOnly());

    int ran = 0;
    ui.messages.expect(QStringLiteral("база открыта только для чтения"));
    EXPECT_FALSE(RunCommand(form, QStringLiteral("Округлить расходы"), [&] { ++ran; }));
    EXPECT_EQ(ran, 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Округлить расходы"));

    EXPECT_TRUE(RunCommand(form, QStringLiteral("Список"), Writes::UserFiles, [&] { ++ran; }));
    EXPECT_EQ(ran, 1) << "the user's own files are not the base";
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

} // namespace
