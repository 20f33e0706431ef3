#pragma once
// The menu item of the maintenance jobs' window: "Просмотр позиции
// оглавления..." over the contents tree's selected node.

class TForm1Window;

void InstallContentsJobsWindow(TForm1Window& window);
