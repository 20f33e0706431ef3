#pragma once
// A generated base of a kind with the support library bound, the scripted
// boxes and dialogs, and a main-window state naming the base: what the
// chooser tests stand on.

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/GeneratedBaseOnce.h"
#include "support/TestProgramFolder.h"
#include "support/TestUiWidgets.h"
#include "tools/BaseGenerator.h"

struct GeneratedChooserBase {
    explicit GeneratedChooserBase(char kind) : program(dir.file("bin"), false)
    {
        basegen::Options o;
        o.kind = kind;
        o.installRoot = dir.path();
        ui::SilentFeedback feedback;
        base = testing_support::generateBaseOnce(o, feedback).baseFolder;
        TCommonDLL::SetProgramDir(program.path);
        MainWindowState& state = PartOf<MainWindowState>(form);
        state.CommonDll = std::make_unique<TCommonDLL>();
        state.Install.PathNB = base + u'/';
        state.Install.TipNB = QString(QLatin1Char(kind));
    }
    ~GeneratedChooserBase() { TCommonDLL::SetProgramDir(QString()); }

    testing_support::TempDir dir;
    testing_support::TestProgramFolder program;
    QString base;
    testing_support::ScopedScriptedWidgets ui;
    TForm1Ptr held = MakeTForm1(dir.path() + "/bin");
    TForm1& form = *held;
};
