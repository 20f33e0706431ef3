#pragma once
// Connects the menu items of the built price-file checks.

class TForm1Window;
class ViewerWindows;

// viewer serves the name search in viewer №1.
void InstallPriceChecksWindow(TForm1Window& w, ViewerWindows& viewer);
