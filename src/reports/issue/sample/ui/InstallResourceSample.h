#pragma once
// The menu items "Выборка ресурсов...", "Выборка ресурсов (по старой
// технологии)..." and "Выпуск дополнений по выборкам ресурсов...".

#include "comparison/ComparisonPorts.h"

class TForm1Window;

// The additions run over the comparison's dialogs and ports.
void InstallResourceSampleWindow(TForm1Window& window, const ComparisonPorts& ports);
