#pragma once
// Plugs the contents book into the main window: the tree of book variant 2
// in KnigaIDTreeView1 (made and let go of by the headless half), the two
// book tabs, "Отображать два варианта книги" and "Закрыть все". Its ports
// are handed later (contents/InstallKniga.h).

#include "contents/KnigaPorts.h"
#include "ground/HandedLater.h"

class TForm1Window;

void InstallKnigaWindow(TForm1Window& window, const HandedLater<KnigaPorts>& ports);
