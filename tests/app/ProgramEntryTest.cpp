/*
 * Runs WinMain against scripted widgets and a temporary program folder and checks how far the
 * start-up gets and in what order. The fixture points g_trace at its own Trace; the dialog
 * factories and the replaced message loop append their steps to it, and the tests compare the list
 * with the steps they expect. Starts that should get past the installation check first write
 * SM_R/instal.dbf beside the bin folder.
 */
#include "app/ProgramEntry.h"

#include "ground/StateParts.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <stdexcept>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// What each step of the start-up found when it ran.
struct Trace {
    QStringList steps;
    bool splashShown = false;
};
// A factory is handed only its owner widget, so it reaches the running test's trace through this
// pointer, which is null outside an EntryFixture.
Trace* g_trace = nullptr;

bool splashIsShown()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "SplashForm" && w->isVisible())
            return true;
    return false;
}

// N tells the rows apart in the trace. The extra step appears only when Form1 is not set or is not
// the owner, so the exact comparison of steps also proves that the main window came first.
template <int N> QWidget* createDialog(QWidget* owner)
{
    g_trace->steps.append(QStringLiteral("dialog %1").arg(N));
    if (!Form1 || owner->objectName() != "Form1")
        g_trace->steps.append("no main window yet");
    // Each factory overwrites the flag, so after a run it holds what the last one saw.
    g_trace->splashShown = splashIsShown();
    auto* w = new QWidget(owner, Qt::Dialog);
    w->setObjectName(QStringLiteral("Dialog%1").arg(N));
    return w;
}

QWidget* failingDialog(QWidget*)
{
    // Recorded before the throw, so the trace shows that the factory was reached.
    g_trace->steps.append("failing dialog");
    throw std::runtime_error("Не удалось создать окно");
}

class EntryFixture : public ::testing::Test {
protected:
    EntryFixture()
    {
        g_trace = &trace;
        options.programFolder = program.path;
        options.programFileName = program.programName;
        options.splashMilliseconds = 0;
        // Takes the place of the message loop and returns at once, so WinMain runs to its end
        // without waiting for events.
        options.run = [this](TForm1Window& window) {
            trace.steps.append("message loop");
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(splashIsShown()) << "the splash stays until the first activation";
        };
    }
    ~EntryFixture() override { g_trace = nullptr; }

    // Declared before program, whose initialiser already asks it for a path.
    TempDir dir;
    testing_support::TestProgramFolder program{dir.file("bin"), false};
    ScopedScriptedWidgets ui;
    Trace trace;
    ProgramEntryOptions options;
};

TEST_F(EntryFixture, MainWindowThenTheDialogsInTheirOrderThenTheLoop)
{
    ASSERT_TRUE(testing_support::writeFile(dir.file("SM_R/instal.dbf"), "x"));
    // The second row has no factory and is passed over: the trace goes from dialog 1 straight to
    // dialog 3.
    const LongLivedDialog rows[] = {
        {"TSelectNormBase1", "SelectNormBase1", &createDialog<1>},
        {"TSelectRayonDialog1", "SelectRayonDialog1", nullptr},
        {"TSelectSbornikDialog1", "SelectSbornikDialog1", &createDialog<3>},
        {"TSelectZonaDialog1", "SelectZonaDialog1", &createDialog<4>},
    };
    options.dialogs = rows;
    EXPECT_EQ(WinMain(options), 0);
    EXPECT_EQ(trace.steps, (QStringList{"dialog 1", "dialog 3", "dialog 4", "message loop"}));
    EXPECT_TRUE(trace.splashShown);
    EXPECT_FALSE(splashIsShown()) << "the entry closes the splash when the run ends";
    EXPECT_EQ(Form1, nullptr);
}

TEST_F(EntryFixture, AFailingDialogEndsTheProgramWithoutTheLoop)
{
    ASSERT_TRUE(testing_support::writeFile(dir.file("SM_R/instal.dbf"), "x"));
    const LongLivedDialog rows[] = {
        {"TSelectNormBase1", "SelectNormBase1", &createDialog<1>},
        {"TSelectRayonDialog1", "SelectRayonDialog1", &failingDialog},
        {"TSelectSbornikDialog1", "SelectSbornikDialog1", &createDialog<3>},
    };
    options.dialogs = rows;
    ui.messages.expect("Не удалось создать окно.");
    // The exit code is 0 here as well; only the message and the trace tell a failed start from a
    // good one.
    EXPECT_EQ(WinMain(options), 0);
    EXPECT_EQ(trace.steps, (QStringList{"dialog 1", "failing dialog"}));
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    EXPECT_FALSE(splashIsShown());
}

TEST_F(EntryFixture, MissingInstallationTableEndsBeforeAnyDialog)
{
    const LongLivedDialog rows[] = {{"TSelectNormBase1", "SelectNormBase1", &createDialog<1>}};
    options.dialogs = rows;
    ui.messages.expect("Не найден файл: ");
    EXPECT_EQ(WinMain(options), 0);
    EXPECT_TRUE(trace.steps.isEmpty());
    EXPECT_FALSE(splashIsShown());
}

TEST_F(EntryFixture, SecondStartIsRefusedBeforeAnyDialog)
{
    ASSERT_TRUE(testing_support::writeFile(dir.file("SM_R/instal.dbf"), "x"));
    const LongLivedDialog rows[] = {{"TSelectNormBase1", "SelectNormBase1", &createDialog<1>}};
    options.dialogs = rows;
    // Must carry the same name as options.programFileName, and live until WinMain has returned.
    testing_support::RunningCopy first(program.programName);
    ASSERT_TRUE(first.took);
    ui.messages.expect("Программа уже выполняется!");
    EXPECT_EQ(WinMain(options), 0);
    EXPECT_TRUE(trace.steps.isEmpty());
}

TEST(LongLivedDialogs, TheTableHoldsTheTwentyThreeDialogs)
{
    const auto rows = longLivedDialogs();
    ASSERT_EQ(rows.size(), 23u);
    EXPECT_STREQ(rows.front().className, "TSelectNormBase1");
    EXPECT_STREQ(rows.back().className, "TProtokolDialog1");
    // Skipping one character drops the leading T: TSelectNormBase1 gives SelectNormBase1.
    for (const LongLivedDialog& row : rows)
        EXPECT_STREQ(row.className + 1, row.instanceName) << "instance named after its class";
}

} // namespace
