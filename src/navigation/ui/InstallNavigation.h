#pragma once
// Connects the navigation of the main window: going to a code (the hook
// GotoKod), the bookmarks and the "Поиск" menu, the code box and its history,
// the supporting documents, and the state of the menus when they open.

class PositionsGrid;
class TForm1Window;

void InstallNavigation(TForm1Window& w, PositionsGrid& grid);
