/*
 * Layers a scripted dialog runner and the real input box over the services the base constructor
 * has already installed.
 */
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

namespace testing_support {

ScopedScriptedWidgets::ScopedScriptedWidgets()
{
    dialogs.onUnexpected = [](const QString& d) { ADD_FAILURE() << d.toStdString(); };
    ui::installDialogs(&dialogs);
    ui::installInputs(&inputBoxes);
}

ScopedScriptedWidgets::~ScopedScriptedWidgets()
{
    EXPECT_EQ(dialogs.pending(), 0) << "expected dialogs were not shown";
    ui::installDialogs(nullptr);
    // inputBoxes is destroyed before the base destructor runs, so the base's inputs go back in.
    ui::installInputs(&inputs);
}

} // namespace testing_support
