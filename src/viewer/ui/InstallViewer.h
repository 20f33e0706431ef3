#pragma once
// The keyword search in the main window: the dialog "Поиск" made once for
// the run, "F3 - Поиск", "Поиск по &ключевым словам...", Alt+F3 and the
// protocol grid's "Поиск по ключевым словам" through the window's find
// command, and the protocol grid's drawing, found text and saving through
// the port WordSearchServices. The viewer windows №1 and №2 of further bases
// ("Нормативная база №1..." Alt+B, "№2..." Ctrl+Alt+B, their tool buttons and
// the contents menu's go-to items) through the port ViewerWindows.

// The windows and the search are handed their ports later, and the paste of
// a viewed norm the paste's: the viewer installs first, before the regions,
// the calculation and the views.

#include "copypaste/PastePorts.h"
#include "ground/HandedLater.h"
#include "viewer/ui/ViewerPorts.h"

class TForm1Window;

void InstallViewer(TForm1Window& w, const HandedLater<ViewerPorts>& ports, const HandedLater<PastePorts>& paste);
