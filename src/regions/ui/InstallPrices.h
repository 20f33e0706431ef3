#pragma once
// Plugs the region commands into the main window: the long-lived region and
// zone choosers (also the wizard's steps, through the headless half), the
// region switch, adding regions (base-price and current-price ones) and
// deleting them.

#include "contents/KnigaPorts.h"
#include "ground/HandedLater.h"
#include "regions/ui/PricesPorts.h"

class Protocols;
class TForm1Window;

// protocols shows the protocols of the region commands and checks; kniga:
// the book tabs' ports, the way back to the place of a region switch and to
// a representative resource; ports are handed later.
void InstallPricesWindow(TForm1Window& window, Protocols& protocols, const KnigaPorts& kniga,
                         const HandedLater<PricesPorts>& ports);

class PricesDialogs;
// The checks of the prices across regions; the items of the price-file
// checks only when PriceChecks is provided by then.
void ConnectPriceChecks(TForm1Window& window, PricesDialogs& dialogs, Protocols& protocols);
// "Все цены ресурсов (С1 и С2)..." and "Отдельно для ЗПМ...".
void ConnectCenaByIndex(TForm1Window& window, PricesDialogs& dialogs);
