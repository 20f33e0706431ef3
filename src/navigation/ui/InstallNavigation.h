#pragma once
// Connects the navigation of the main window: the bookmarks and the "Поиск"
// menu, the code box's keys, the supporting documents, and the state of the
// menus when they open. It is handed the book tabs' ports (the views'
// own with the chooser).

#include "contents/KnigaPorts.h"

class PositionDialogPort;
class PositionsGrid;
class TForm1Window;

// findWords runs the word search of the window's key-up.
void InstallNavigationWindow(TForm1Window& w, PositionsGrid& grid, PositionDialogPort& findWords,
                             const KnigaPorts& kniga);
