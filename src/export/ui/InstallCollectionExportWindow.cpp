/*
 * Creates the export dialogs, builds the collection exports over them and binds both to the menu
 * item, in that order because each step needs the one before.
 */
#include "export/ui/InstallCollectionExportWindow.h"

#include "copypaste/TForm1ExchangeCommands.h"
#include "export/InstallCollectionExport.h"
#include "export/ui/ExportDialogs.h"
#include "ground/Installation.h"
#include "window/TForm1Window.h"

void InstallCollectionExportWindow(TForm1Window& w, const ExchangePorts& ports)
{
    Installation& in = w.installation();
    ImpEx::ExportDialogs& dialogs = in.keep(std::make_unique<ImpEx::ExportDialogs>(&w));
    CollectionExports& exports = InstallCollectionExport(in, dialogs);
    // ports is copied into the handler, since the caller's reference may be gone when the item is
    // clicked.
    w.connectItem(QStringLiteral("ExportSbornik1"), [&w, &exports, ports] {
        TForm1ExchangeCommands(w.form(), w.view(), w.controls(), ports).ExportSbornik1Click(exports);
    });
}
