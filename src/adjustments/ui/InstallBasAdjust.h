#pragma once

#include "adjustments/AdjustmentsPorts.h"

class TForm1Window;

// The card's tab "Базовые поправки": its side-tab (the headless half), the
// tab's show, the grid's row changes and its popup menu, whose items open the
// adjustments editor: "Список всех поправок" on its first row, "Редактировать
// поправку" on the row of the tab's selected adjustment.
void InstallBasAdjustWindow(TForm1Window& w, const BasAdjustPorts& ports);
