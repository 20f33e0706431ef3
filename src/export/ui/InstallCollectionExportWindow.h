#pragma once
// The export's install: its dialogs, the runs of CollectionExports and the
// menu item "&Выгрузка сборника..." (ExportSbornik1), handed the exchange's
// ports.

#include "copypaste/ExchangePorts.h"

class TForm1Window;

void InstallCollectionExportWindow(TForm1Window& window, const ExchangePorts& ports);
