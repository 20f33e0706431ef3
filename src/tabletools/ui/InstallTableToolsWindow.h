#pragma once
// The items of the table maintenance tools: the two items of "Округление
// расходов ресурсов" of the edit menu.

class TForm1Window;

void InstallTableToolsWindow(TForm1Window& window);
