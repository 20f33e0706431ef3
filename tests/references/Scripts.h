#pragma once
// What the reference-book tests share: the support library of the build bound
// from a program folder of the test's own, and the modal runner scripted for
// the test's lifetime (a dialog nobody expected, or an expected one never
// shown, fails the test).

#include "core/TCommonDLL.h"
#include "platform/ui/DialogRunner.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

// The library copied into `dir` + "/bin/DLL" and bound as the main window binds it.
inline std::unique_ptr<TCommonDLL> bindLibraryIn(const QString& dir)
{
    QDir().mkpath(dir + QStringLiteral("/bin/DLL"));
    QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), dir + QStringLiteral("/bin/DLL/common.so"));
    TCommonDLL::SetProgramDir(dir + QStringLiteral("/bin"));
    return TCommonDLL::BindMainWindow();
}

class ScriptedRunner {
public:
    ScriptedRunner()
    {
        runner.onUnexpected = [](const QString& d) { ADD_FAILURE() << "unexpected dialog " << d.toStdString(); };
        ui::installDialogs(&runner);
    }
    ~ScriptedRunner()
    {
        EXPECT_EQ(runner.pending(), 0) << "expected dialogs were not shown";
        ui::installDialogs(nullptr);
    }
    ScriptedRunner(const ScriptedRunner&) = delete;
    ScriptedRunner& operator=(const ScriptedRunner&) = delete;

    ui::ScriptedDialogs runner;
};

} // namespace testing_support
