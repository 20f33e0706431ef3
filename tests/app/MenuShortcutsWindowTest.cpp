// The keys the menu bar shows against its items run them from the window.

#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include <QMenu>

using namespace testing_support;

namespace {

TEST_F(OpenBaseWindow, CtrlROpensTheReplacementOfAResourceInTheCollection)
{
    openDemoShown();
    QAction* item = window->action(QStringLiteral("ChangeResursInSbornikItem1"));
    ASSERT_TRUE(item);
    ASSERT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R)) << "the menu shows Ctrl+R";
    bool shown = false;
    // Queued before the key is pressed, since the dialog is answered while the command runs.
    // Rejecting it leaves the collection's resources as they were.
    ui.dialogs.expect("TChangeResursDialog1", [&shown](QDialog& d) {
        shown = true;
        d.reject();
        return d.result();
    });
    pressKey(Qt::Key_R, Qt::ControlModifier);
    QCoreApplication::processEvents();
    // The item's enabled state is printed on failure, to tell a disabled command from a key that
    // never reached it.
    EXPECT_TRUE(shown) << "enabled " << item->isEnabled();
    EXPECT_EQ(ui.dialogs.pending(), 0);
    window->close();
}

} // namespace
