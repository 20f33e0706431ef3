#pragma once
// The import's install: "&Загрузка сборника..." (ImportSbornik1) closes the
// base, shows "Загрузка сборников" over a run of its own, offers the run's
// report and opens the base again.

#include "copypaste/ExchangePorts.h"

class TForm1Window;

void InstallCollectionImportWindow(TForm1Window& window, const ExchangePorts& ports);
