#pragma once
// Connects the menu items of the numbered checks of the registry, and
// "Элементов оглавления", which does nothing.

class TForm1Window;

void InstallChecksWindow(TForm1Window& w);
