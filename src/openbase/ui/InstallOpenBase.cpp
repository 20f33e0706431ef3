/*
 * Builds the helper objects behind the start-up, shutdown, base and service commands, gives them
 * to the window to keep, and wires them to its steps, signals, menu items and buttons. Nothing but
 * the wiring and the first setting of some menu items runs here; the work happens later, when a
 * step is called or a command fires. The lambdas share the form, its view, its controls and one
 * OpenBaseDialogs object. The window state links the parts: the construct step puts the snow into
 * it, and notices from its base switch the writing commands.
 */
#include "openbase/ui/InstallOpenBase.h"

#include "desk/TForm1Chat.h"
#include "desk/ui/ServiceDialogs.h"
#include "desk/ui/WSnowWindow.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/BaseChoosers.h"
#include "openbase/Navigator.h"
#include "openbase/TForm1Backup.h"
#include "openbase/TForm1BaseInfo.h"
#include "openbase/TForm1OpenBase.h"
#include "openbase/TForm1Shutdown.h"
#include "openbase/TForm1Startup.h"
#include "openbase/TForm1User.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "openbase/ui/TSelectNormBase1.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QMenu>

void InstallOpenBase(TForm1Window& w, const HandedLater<OpenBasePorts>& ports)
{
    TForm1& form = w.form();
    MainWindowState& state = PartOf<MainWindowState>(form);
    TForm1View& view = w.view();
    TForm1Controls& controls = w.controls();
    // Ownership passes to the window, and the references returned here are what the lambdas below
    // capture. These objects therefore have to live as long as any command can still fire; a plain
    // local would be gone when this function returns.
    auto& dialogs = w.keep(std::make_unique<OpenBaseDialogs>(form, &w));
    auto& startup = w.keep(std::make_unique<TForm1Startup>(form, view, controls));
    auto& shutdown = w.keep(std::make_unique<TForm1Shutdown>(form, view));
    auto& service = w.keep(std::make_unique<ServiceDialogs>(form, &w));
    auto& chat = w.keep(std::make_unique<TForm1Chat>(form, view));

    // The snow is made after Construct has succeeded. On failure the step returns false early and
    // state.Snow stays as it was.
    w.ConstructStep = [&startup, &form, &state] {
        if (!startup.Construct())
            return false;
        state.Snow = CreateSnow(form);
        return true;
    };
    w.FormDestroyStep = [&shutdown] { shutdown.FormDestroy(); };
    w.FormCreateStep = [&startup] { return startup.FormCreate(); };
    // ports is dereferenced inside the lambda, at activation, because at install time its value
    // may not have been handed over yet. It is captured by reference, so the caller's HandedLater
    // object must outlive these connections.
    QObject::connect(&w, &TForm1Window::activated, &w,
                     [&startup, &dialogs, &ports] { startup.FormActivate(dialogs, *ports); });
    QObject::connect(&w, &TForm1Window::closing, &w, [&shutdown] { shutdown.FormClose(); });

    // A base the user cannot write: the commands that write are off while it is open.
    w.installation().keep(state.Base.Subscribe([&w, &state](const BaseNotice& n) {
        // A base opened read-only gives setBaseReadOnly(true), and its Closing notice sets it back
        // to false, so the restriction does not remain once that base is gone. Other kinds of
        // notice change nothing.
        if (n.kind == BaseNotice::Kind::Opened)
            w.setBaseReadOnly(state.Base.ReadOnly());
        else if (n.kind == BaseNotice::Kind::Closing)
            w.setBaseReadOnly(false);
    }));

    // The factory also stores the new dialog in the global SelectNormBase1, which is where
    // OpenBaseDialogs::runSelectNormBase looks for a chooser to reuse.
    w.registerLongLivedDialog("TSelectNormBase1", [&form](QWidget* owner) -> QWidget* {
        SelectNormBase1 = new TSelectNormBase1(form, owner);
        return SelectNormBase1;
    });

    // One handler serves both the menu item and the button. TForm1OpenBase is a temporary made for
    // each click, so it carries nothing over from one click to the next.
    const auto open = [&form, &view, &controls, &dialogs, &ports] {
        TForm1OpenBase(form, view, controls, ports->opening).OpenNormBase1Click(dialogs, ports->rayons);
    };
    w.connectItem(QStringLiteral("OpenNormBase1"), open);
    w.connectButton(QStringLiteral("OpenNormBaseButton1"), open);
    w.connectItem(QStringLiteral("NBInfo1"), [&] { TForm1BaseInfo(form, view).NBInfo1Click(dialogs); });
    w.connectItem(QStringLiteral("RedaktInfo1"), [&] { TForm1BaseInfo(form, view).RedaktInfo1Click(dialogs); });
    w.connectItem(QStringLiteral("NBBackupItem1"), [&] { TForm1Backup(form, view).NBBackupItem1Click(dialogs); });
    w.connectItem(QStringLiteral("UserInformationItem1"),
                  [&] { TForm1User(form, view).UserInformationItem1Click(dialogs); });
    w.connectItem(QStringLiteral("SendEMailItem1"), [&] { TForm1User(form, view).SendEMailItem1Click(); });
    w.connectItem(QStringLiteral("InternetNBItem1"), [&] { TForm1User(form, view).InternetNBItem1Click(); });
    // Off while no support page is set.
    const auto supportPage = [&w, &form, &view] {
        if (QAction* item = w.action(QStringLiteral("InternetNBItem1")))
            item->setEnabled(!TForm1User(form, view).SupportPageAddress().isEmpty());
    };
    // The address is asked for again each time the menu opens, so a change made while the program
    // runs shows up. Without a Help1 action or its submenu the connection is skipped and the state
    // set by the direct call below stays.
    if (QAction* menu = w.action(QStringLiteral("Help1")); menu && menu->menu())
        QObject::connect(menu->menu(), &QMenu::aboutToShow, &w, supportPage);
    // Gives the item its first state, since aboutToShow has not fired yet.
    supportPage();
    w.connectItem(QStringLiteral("About1"), [&] { dialogs.runAboutDialog(state.ProgramVersion); });
    // Exit asks the window to close instead of quitting the application, so it takes the same
    // route as closing the window itself.
    w.connectItem(QStringLiteral("Exit1"), [&w] { w.close(); });

    w.connectItem(QStringLiteral("ChatSettingsItem1"), [&] { chat.ChatSettingsItem1Click(service); });
    w.connectItem(QStringLiteral("KlmChatItem1"), [&] { chat.KlmChatItem1Click(); });
    w.connectItem(QStringLiteral("SysInfoItem1"), [&] { service.runSysInfoDialog(); });
    w.connectItem(QStringLiteral("CalcItem1"), [&] { service.runCalculatorDialog(); });
    w.connectItem(QStringLiteral("CalendarItem1"), [&] { service.runCalendarDialog(); });
    if (QAction* menu = w.action(QStringLiteral("Service1")); menu && menu->menu())
        QObject::connect(menu->menu(), &QMenu::aboutToShow, &w, [&chat] { chat.Service1Click(); });
    // Run once by hand for the same reason as supportPage: the signal comes only when the menu is
    // opened.
    chat.Service1Click();
    w.connectButton(QStringLiteral("ExitButton1"), [&w] { w.close(); });
}
