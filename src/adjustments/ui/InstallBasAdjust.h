#pragma once

class TForm1Window;

// The card's tab "Базовые поправки": its side-tab (the headless half), the
// tab's show, the grid's row changes and its popup menu. The items of the
// popup open the adjustments editor, which is not here yet: they stay disabled.
void InstallBasAdjustWindow(TForm1Window& w);
