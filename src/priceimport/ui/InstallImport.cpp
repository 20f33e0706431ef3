/*
 * Creates the two dialog ports and ties menu items, given by name, to the click handlers of the
 * import classes. Each click makes a fresh handler object for that one call, so whatever must last
 * between clicks has to live in the form, the view, the ports or the kept dialogs. The handlers
 * receive their dialogs and protocols as arguments.
 */
#include "priceimport/ui/InstallImport.h"

#include "priceimport/TForm1AddNewResurs.h"
#include "priceimport/TForm1CalcCenaMashine.h"
#include "priceimport/TForm1CalcZarplataMech.h"
#include "priceimport/TForm1ImportCenaExcel.h"
#include "priceimport/TForm1ImportTekCena.h"
#include "priceimport/TForm1InputZTForZ1000_0001.h"
#include "priceimport/ui/ImportDialogs.h"
#include "priceimport/ui/PriceImportDialogs.h"
#include "window/TForm1Window.h"

void InstallImport(TForm1Window& w, const PriceImportPorts& ports)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    // The lambdas below use dialogs and priceLists by reference long after this function has
    // returned, so the window takes over both objects through keep.
    auto& dialogs = w.keep(std::make_unique<ImportDialogs>(form, &w, &ports.sootEditor));
    auto& priceLists = w.keep(std::make_unique<PriceImportDialogs>(form, view, ports.protocols, &w));
    // ports is captured by copy because the parameter is only a reference to the caller's object;
    // form and view are captured by reference and must outlive the connections.
    w.connectWritingItem(QStringLiteral("ImportCenaFormatKLM1"), [&form, &dialogs, ports] {
        TForm1ImportTekCena(form).ImportCenaFormatKLM1Click(dialogs, ports.protocols);
    });
    w.connectWritingItem(QStringLiteral("ImportCenaItem1"), [&form, &dialogs, &priceLists, ports] {
        TForm1ImportCenaExcel(form).ImportCenaItem1Click(priceLists, dialogs, ports.protocols);
    });
    w.connectWritingItem(QStringLiteral("AddNewResursItem1"), [&form, &view, &priceLists, ports] {
        TForm1AddNewResurs(form, view).AddNewResursItem1Click(priceLists, ports.navigator, ports.protocols);
    });
    w.connectWritingItem(QStringLiteral("CalcCenaMashineItem1"), [&form, &dialogs, ports] {
        TForm1CalcCenaMashine(form).CalcCenaMashineItem1Click(dialogs, ports.protocols);
    });
    w.connectWritingItem(QStringLiteral("CalcZarplataMechItem1"), [&form, &view, &dialogs, ports] {
        TForm1CalcZarplataMech(form, view).CalcZarplataMechItem1Click(dialogs, ports.calcDialogs, ports.protocols);
    });
    // The check is joined with connectItem, unlike the other handlers here, which all go through
    // connectWritingItem.
    w.connectItem(QStringLiteral("CheckTableMehRzrdItem1"), [&form, &view, &dialogs, ports] {
        TForm1CalcZarplataMech(form, view).CheckTableMehRzrdItem1Click(dialogs, ports.calcDialogs, ports.protocols);
    });
    // This name is only marked; the handlers are tied to the two items that follow.
    w.markWritingMenu(QStringLiteral("InputZTForZ1000_0001Item1"));
    w.connectWritingItem(QStringLiteral("InputZTForZ1000_0001ForTekSbornikItem1"), [&form, &view, ports] {
        TForm1InputZTForZ1000_0001(form, view).InputZTForZ1000_0001ForTekSbornikItem1Click(ports.protocols);
    });
    w.connectWritingItem(QStringLiteral("InputZTForZ1000_0001AllNBItem1"), [&form, &view, ports] {
        TForm1InputZTForZ1000_0001(form, view).InputZTForZ1000_0001AllNBItem1Click(ports.protocols);
    });
}
