/*
 * Connects the calculation to the main window: it creates the dialogs, installs the part without
 * widgets on them, opens the cost variants of the card and ties menu items and a button to their
 * commands. A command object is built at each click, so it carries no state from one click to the
 * next; what lasts is the form, the dialogs and the protocols.
 */
#include "calculation/ui/InstallCalculation.h"

#include "calculation/InstallCalculation.h"
#include "calculation/TForm1CalcParams.h"
#include "calculation/TForm1OpenCloseNorma.h"
#include "calculation/TForm1OpenCloseSbornik.h"
#include "calculation/TForm1TechT.h"
#include "calculation/ui/CalculationDialogs.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QComboBox>
#include <QStandardItemModel>

void InstallCalculationWindow(TForm1Window& w, const CalculationPorts& ports)
{
    TForm1& form = w.form();
    Protocols& protocols = ports.protocols;
    // The handlers below refer to the dialogs long after this function has returned, so the window
    // takes ownership of them.
    auto& dialogs = w.keep(std::make_unique<CalculationDialogs>(form, &w, ports.regions));
    InstallCalculation(w.installation(), dialogs);
    // The card prices a position now: its calculated cost variants open up.
    if (auto* items = qobject_cast<QStandardItemModel*>(w.Cena_ComboBox1->model()))
        for (int i = 1; i < items->rowCount(); ++i)
            items->item(i)->setEnabled(true);

    // One handler serves both the menu item and the tool button, so the two cannot drift apart.
    const auto techT = [&form, &dialogs] { TForm1TechT(form).TechTButton1Click(dialogs); };
    w.connectItem(QStringLiteral("TectTItem1"), techT);
    w.connectButton(QStringLiteral("TechTButton1"), techT);
    if (QAction* item = w.action(QStringLiteral("TectTItem1")))
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    w.connectItem(QStringLiteral("CalcParamItem1"),
                  [&form, &dialogs] { TForm1CalcParams(form, dialogs).CalcParamItem1Click(); });
    // Captures the protocols themselves, not the ports structure, which need not outlive this
    // call; the protocols must live as long as the handler can run. The view is asked for at each
    // click.
    w.connectWritingItem(QStringLiteral("OpenCloseNormaItem1"), [&form, &w, &dialogs, &protocols] {
        TForm1OpenCloseNorma(form, w.view()).OpenCloseNormaItem1Click(dialogs, protocols);
    });
    w.connectWritingItem(QStringLiteral("OpenNormaInSbornikItem1"), [&form, &w, &dialogs, &protocols] {
        TForm1OpenCloseSbornik(form, w.view()).OpenNormaInSbornikItem1Click(dialogs, protocols);
    });
    w.connectWritingItem(QStringLiteral("CloseNormaInSbornikItem1"), [&form, &w, &dialogs, &protocols] {
        TForm1OpenCloseSbornik(form, w.view()).CloseNormaInSbornikItem1Click(dialogs, protocols);
    });
}
