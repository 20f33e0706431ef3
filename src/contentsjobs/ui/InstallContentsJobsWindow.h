#pragma once
// The maintenance jobs and the window of a contents node's positions: the
// item "Просмотр позиции оглавления..." over the contents tree's selected
// node, and the port ContentsNodePositions of the contents chooser.

class Navigator;
class Protocols;
class TForm1Window;

// The maintenance jobs alone (they need nothing installed before them), so
// that the composition root can hand them to the deletion of positions and
// the checks.
void ProvideContentsJobs(TForm1Window& window);
// protocols and navigator serve the contents chooser of the positions window.
void InstallContentsJobsWindow(TForm1Window& window, Protocols& protocols, Navigator& navigator);
