#pragma once
// Plugs the contents book into the main window: the tree of book variant 2
// in KnigaIDTreeView1 (made and let go of by the headless half), the two
// book tabs, "Отображать два варианта книги" and "Закрыть все".

class TForm1Window;

void InstallKnigaWindow(TForm1Window& window);
