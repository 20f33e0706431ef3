#pragma once
// Plugs the contents book into the main window: the tree of book variant 2
// in KnigaIDTreeView1 (bound when a base opens, cleared first when it
// closes), the two book tabs, "Отображать два варианта книги" and
// "Закрыть все".

class TForm1Window;

void InstallKniga(TForm1Window& window);
