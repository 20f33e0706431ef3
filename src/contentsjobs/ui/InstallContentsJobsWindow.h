#pragma once
// The maintenance jobs and the window of a contents node's positions: the
// item "Просмотр позиции оглавления..." over the contents tree's selected
// node, and the port ContentsNodePositions of the contents chooser.

class TForm1Window;

void InstallContentsJobsWindow(TForm1Window& window);
