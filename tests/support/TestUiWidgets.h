#pragma once
// Scripted UI services with the dialog runner, for widget tests: the input
// box is the real dialog, run by the scripted runner.

#include "platform/ui/DialogRunner.h"
#include "platform/ui/QtServices.h"
#include "support/TestUi.h"

namespace testing_support {

class ScopedScriptedWidgets : public ScopedScriptedUi {
public:
    ScopedScriptedWidgets();
    ~ScopedScriptedWidgets();

    ui::ScriptedDialogs dialogs;
    ui::QtInputs inputBoxes;
};

} // namespace testing_support
