// What the window wires of the request and basket lists, the adjustments tab
// and the word search: the submenu's items connected, the items whose
// commands are not here yet disabled, the tab's heading and slot.

#include "app/CompositionRoot.h"
#include "ground/ui/TForm1Window.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTableWidget>
#include <QToolButton>

#include <memory>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Gives each test a window with its subsystems installed but opens no base, so the tests see the
// wiring alone.
class StatusListsWindow : public ::testing::Test {
protected:
    // The program folder is made before the window that is given its path, and InstallSubsystems()
    // comes last because it connects commands to an existing window. EXPECT is used since ASSERT
    // cannot stand in a constructor.
    StatusListsWindow()
    {
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
        window = std::make_unique<TForm1Window>(dir.file("bin"));
        InstallSubsystems(*window);
    }

    // Members are destroyed in reverse order: the window goes first, while the scripted dialogs
    // and the folder still exist.
    TempDir dir;
    ScopedScriptedWidgets ui;
    std::unique_ptr<TForm1Window> window;
};

TEST_F(StatusListsWindow, TheSubmenuCarriesTheStatusCommands)
{
    QAction* submenu = window->action("FileSootResItem1");
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu->menu(), nullptr) << "\"Работа с НБ Ruvudoduv\" is a submenu";
    for (const char* item : {"SetStatusKorzinaItem1", "ViewZayavkaItem1", "ViewKorzinaItem1"}) {
        QAction* a = window->action(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        // The parent shows that the item was put into this very submenu and does not merely exist
        // somewhere in the window.
        EXPECT_EQ(a->parent(), submenu->menu()) << item;
        EXPECT_TRUE(a->isEnabled()) << item << " is connected";
    }
    EXPECT_EQ(window->action("ViewKorzinaItem1")->text(), "8.2 Просмотр и редактирование списка корзиночных позиций...");
}

TEST_F(StatusListsWindow, TheWordSearchWaitsForItsDialog)
{
    EXPECT_FALSE(window->action("FindNaimItem1")->isEnabled());
    EXPECT_FALSE(window->FindButton1->isEnabled());
    // Asking for the item to be on is not enough: without a command it has to stay off.
    window->view().setEnabled("FindNaimItem1", true);
    EXPECT_FALSE(window->action("FindNaimItem1")->isEnabled()) << "no command behind it yet";
}

TEST_F(StatusListsWindow, TheAdjustmentsTabHasItsHeadingSlotAndPopup)
{
    EXPECT_EQ(window->BazPopStringGrid1->horizontalHeaderItem(0)->text(), "Код поправки");
    EXPECT_EQ(window->BazPopStringGrid1->horizontalHeaderItem(1)->text(), "Наименование поправки");
    // Checks only that the two hooks are set; neither is called here.
    EXPECT_TRUE(bool(window->form().Hooks.Card.BazPop));
    EXPECT_TRUE(bool(window->form().Hooks.GotoKodInKniga));
    auto* popup = qobject_cast<QMenu*>(window->control("BazPopPopupMenu1"));
    ASSERT_NE(popup, nullptr);
    // Emitted by hand, the signal runs the handlers that prepare the menu without putting it on
    // the screen.
    emit popup->aboutToShow();
    EXPECT_FALSE(window->action("EditPopravkaItem1")->isEnabled()) << "waits for the adjustments editor";
    EXPECT_FALSE(window->action("ListAllPopravkiItem1")->isEnabled()) << "waits for the adjustments editor";
}

} // namespace
