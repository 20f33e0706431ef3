/*
 * Connects the transport menu items of the main window to their dialogs and calculations. One
 * TransportDialogs object is built first, handed to the window to keep and shared by the handlers
 * through references. Handlers that open the book, the range table or the calculation picker put
 * their work off to a zero timer, while the others run within the item's own call. Most of them
 * first test that the base has folders and do nothing without. The shortcuts are set last, on the
 * items the window has.
 */
#include "transport/ui/InstallTransport.h"

#include "collections/Protocols.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "transport/InstallTransport.h"
#include "transport/TForm1CheckTranspRashod.h"
#include "transport/TForm1TransportBindings.h"
#include "transport/TForm1TransportPrices.h"
#include "transport/ui/TTipPerevozkiDialog1.h"
#include "transport/ui/TransportDialogs.h"
#include "window/TForm1Window.h"

#include "platform/ui/DialogRunner.h"

#include <QAction>
#include <QTimer>

void InstallTransportWindow(TForm1Window& w, const TransportPorts& ports)
{
    TForm1& form = w.form();
    Protocols& protocols = ports.protocols;
    auto& dialogs = w.keep(std::make_unique<TransportDialogs>(form, &w, ports));
    InstallTransport(w.installation(), dialogs, form);
    // The book's writes are commands of their own, after the item's step has closed.
    w.connectWritingItem(QStringLiteral("TransportCalcBookItem1"), [&form, &w, &dialogs] {
        // The window is the timer's context object, so a pending call is dropped if the window is
        // destroyed first. The folder test sits inside the call and so sees the state at the time
        // the work starts.
        QTimer::singleShot(0, &w, [&form, &dialogs] {
            if (!PartOf<MainWindowState>(form).Base.HasFolders())
                return;
            QString number;
            dialogs.runTransportCalcBook(number, false);
        });
    });
    if (QAction* item = w.action(QStringLiteral("TransportCalcBookItem1")))
        item->setShortcut(QKeySequence(Qt::ALT | Qt::Key_K));
    // Each add, edit and delete of a range is a command of its own.
    w.connectWritingItem(QStringLiteral("PerevozkaItem1"), [&form, &w] {
        QTimer::singleShot(0, &w, [&form, &w] {
            if (!PartOf<MainWindowState>(form).Base.HasFolders())
                return;
            TTipPerevozkiDialog1 dialog(form, &w);
            ui::execDialog(dialog);
        });
    });
    // Item names count from 1 and variants from 0: variant 2 belongs to CheckTranspRashod2Item3.
    // The handler copies the variant, because the loop variable is gone when the item is
    // triggered.
    for (int variant = 0; variant < 3; ++variant)
        w.connectItem(QStringLiteral("CheckTranspRashod2Item%1").arg(variant + 1),
                      [&form, &dialogs, &protocols, variant] {
                          if (PartOf<MainWindowState>(form).Base.HasFolders())
                              TForm1CheckTranspRashod(form).CheckTranspRashodTwoNB(variant, dialogs, &protocols);
                      });
    // The book's own commands inside the picker are steps of their own too.
    w.connectWritingItem(QStringLiteral("InputTransportCalcItem1"), [&form, &w, &dialogs] {
        QTimer::singleShot(0, &w, [&form, &w, &dialogs] {
            if (PartOf<MainWindowState>(form).Base.HasFolders())
                TForm1TransportBindings(form, w.view()).InputTransportCalcItem1Click(dialogs);
        });
    });
    w.connectWritingItem(QStringLiteral("InputResursPredstavitelltem1"), [&form, &w, &chooser = ports.resources] {
        TForm1TransportBindings(form, w.view()).InputResursPredstavitelltem1Click(chooser);
    });
    // Its undo step is named by the command, not by the numbered item.
    w.connectWritingItem(QStringLiteral("RunTransportCalcItem1"), [&form, &dialogs, &protocols] {
        // Must stand before the run and live to the end of the handler, so that the pause covers
        // the whole calculation.
        const dbf::StepGroupPause own;
        TForm1TransportPrices(form).RunTransportCalcItem1Click(dialogs, protocols);
    });
    for (const auto& [name, key] : {std::pair{"TransportCalcBookItem1", Qt::Key_K},
                                    {"InputTransportCalcItem1", Qt::Key_T},
                                    {"InputResursPredstavitelltem1", Qt::Key_R}})
        if (QAction* item = w.action(QString::fromLatin1(name)))
            item->setShortcut(QKeySequence(Qt::ALT | key));
}
