#pragma once
// Scripted UI services with the dialog runner, for widget tests.

#include "platform/ui/DialogRunner.h"
#include "support/TestUi.h"

namespace testing_support {

class ScopedScriptedWidgets : public ScopedScriptedUi {
public:
    ScopedScriptedWidgets();
    ~ScopedScriptedWidgets();

    ui::ScriptedDialogs dialogs;
};

}  // namespace testing_support
