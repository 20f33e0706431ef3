#pragma once
// Connects the menu items of the built price-file checks.

class TForm1Window;

void InstallPriceChecksWindow(TForm1Window& w);
