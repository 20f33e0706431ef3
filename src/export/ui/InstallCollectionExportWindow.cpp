#include "export/ui/InstallCollectionExportWindow.h"

#include "copypaste/TForm1ExchangeCommands.h"
#include "export/InstallCollectionExport.h"
#include "export/ui/ExportDialogs.h"
#include "ground/Installation.h"
#include "window/TForm1Window.h"

void InstallCollectionExportWindow(TForm1Window& w)
{
    Installation& in = w.installation();
    in.require<CollectionExports>();
    ImpEx::ExportDialogs& dialogs = in.keep(std::make_unique<ImpEx::ExportDialogs>(&w));
    InstallCollectionExport(in, dialogs);
    w.connectItem(QStringLiteral("ExportSbornik1"),
                  [&w] { TForm1ExchangeCommands(w.form(), w.view(), w.controls()).ExportSbornik1Click(); });
}
