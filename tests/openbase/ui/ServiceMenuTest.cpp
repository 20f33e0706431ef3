#include "openbase/ui/InstallOpenBase.h"

#include "desk/ChatFixture.h"
#include "desk/TForm1Chat.h"
#include "desk/WThreadMessager.h"
#include "desk/ui/ServiceDialogs.h"
#include "desk/ui/TWMessangerDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/StandInPorts.h"
#include "support/TestUiWidgets.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

using namespace testing_support;

namespace {

TEST(ServiceMenu, ItemsOpenTheirWindowsAndTheChatItemFollowsTheChat)
{
    TempDir dir;
    QDir().mkpath(dir.file("bin/Kalmora"));
    ScopedScriptedWidgets ui;
    // The service items run no opening: the stand-in ports are never asked.
    StandInRayonChooser rayons;
    // Held by pointer so that the test can destroy the window before the end of the scope.
    auto window = std::make_unique<TForm1Window>(dir.file("bin"));
    StandInNavigator navigator(window->controls(), window->view());
    StandInSbornikChooser sborniki;
    const HandedLater<OpenBasePorts> ports(OpenBasePorts{rayons, {navigator, sborniki}});
    InstallOpenBase(*window, ports);
    MainWindowState& state = PartOf<MainWindowState>(window->form());
    for (const char* name : {"ChatSettingsItem1", "SysInfoItem1", "CalcItem1", "CalendarItem1"})
        EXPECT_TRUE(window->action(name)->isEnabled()) << name;
    EXPECT_FALSE(window->action("KlmChatItem1")->isEnabled());

    // All four dialogs are queued before the first trigger, since each one runs modally inside its
    // trigger.
    for (const char* dialog : {"TSysInfoDialog1", "TCalculatorDialog1", "TCalendarDialog1", "TChatSettingsDialog1"})
        ui.dialogs.expect(dialog, [](QDialog&) { return int(QDialog::Rejected); });
    for (const char* item : {"SysInfoItem1", "CalcItem1", "CalendarItem1", "ChatSettingsItem1"})
        window->action(item)->trigger();
    EXPECT_FALSE(state.Messager) << "cancelled";

    // The chat runs (on loopback): opening "Сервис" enables its item.
    QMenu* service = window->action("Service1")->menu();
    ASSERT_TRUE(service);
    TForm1Chat chat(window->form(), window->view());
    chat.BindAddress = QHostAddress::LocalHost;
    ServiceDialogs dialogs(window->form(), window.get());
    ASSERT_TRUE(chat.StartChat(freeLoopbackPort(), dialogs));
    // The item is enabled when the menu is about to open, so the signal is emitted by hand; no
    // menu is really shown.
    emit service->aboutToShow();
    EXPECT_TRUE(window->action("KlmChatItem1")->isEnabled());
    auto* chatWindow = qobject_cast<TWMessangerDialog1*>(state.Messager->Window());
    ASSERT_TRUE(chatWindow);
    EXPECT_TRUE(chatWindow->isHidden());
    window->action("KlmChatItem1")->trigger();
    EXPECT_TRUE(chatWindow->isVisible());

    // Destroying the window stops the messenger and frees it with its window.
    std::weak_ptr<WThreadMessager> running = state.Messager;
    // QPointer turns null when its object is deleted, so it can be tested after the reset.
    QPointer<QObject> chatWindowAlive = chatWindow;
    window.reset();
    EXPECT_TRUE(running.expired());
    EXPECT_FALSE(chatWindowAlive);
}

} // namespace
