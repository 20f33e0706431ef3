#pragma once
// The norms grid beside the contents tree: its model, heading and painting,
// selection, keys, mouse and context menu, and the column settings, over the
// grid the headless half keeps (navigation/InstallView.h). The record editor
// a double click opens is handed later (it installs after the views).

#include "ground/HandedLater.h"
#include "navigation/ui/ViewPorts.h"

class TForm1RaszenkiGrid;
class TForm1Window;

void InstallRaszenkiWindow(TForm1Window& window, TForm1RaszenkiGrid& grid, const HandedLater<ViewEditorPorts>& editor);
