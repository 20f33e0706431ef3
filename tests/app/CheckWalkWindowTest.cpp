// While a numbered check walks the base, its progress window is modal to the
// whole program: the menu bar, and with it the opening of another base or the
// end of the program, cannot be reached until the run is over.

#include "core/ui/TProgressBar1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"
#include "support/WindowInput.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

using namespace testing_support;

namespace {

TEST_F(OpenBaseWindow, WhileACheckWalksTheMenuBarCannotBeReached)
{
    openDemoShown();
    installProgressWindow();
    bool reached = false, progress = false, modal = false, menuOpened = true;
    QTimer::singleShot(0, [&] {
        reached = true;
        QWidget* shown = QApplication::activeModalWidget();
        progress = qobject_cast<TProgressBar1*>(shown) != nullptr;
        modal = shown && shown->windowModality() == Qt::ApplicationModal;
        menuOpened = chooseMenuItem(*window, window->action(QStringLiteral("OpenNormBase1")));
    });
    ui.messages.expect(QString()); // the result: the success note or nothing
    window->action(QStringLiteral("CheckNaim1"))->trigger();
    ASSERT_TRUE(reached) << "the walk let the timer in";
    EXPECT_TRUE(progress) << "the progress window is the modal one";
    EXPECT_TRUE(modal);
    EXPECT_FALSE(menuOpened);
    EXPECT_TRUE(PartOf<MainWindowState>(window->form()).O_POZ_Table.Active()) << "the base stays open";
}

// "Удалить неиспользуемые записи..." runs the maintenance job the program
// installs: with a base open and the service menu shown, its item is on.
TEST_F(OpenBaseWindow, TheRemovalOfUnusedRecordsIsOnWithItsJob)
{
    openDemo();
    QAction* item = window->action(QStringLiteral("DeleteNoUsedRecordsItem1"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("Удалить неиспользуемые записи..."));
    QObject* service = window->control(QStringLiteral("Service1"));
    QMenu* menu = qobject_cast<QMenu*>(service);
    if (auto* a = qobject_cast<QAction*>(service); !menu && a)
        menu = a->menu();
    ASSERT_NE(menu, nullptr);
    emit menu->aboutToShow();
    EXPECT_TRUE(item->isEnabled());
    window->close();
}

} // namespace
