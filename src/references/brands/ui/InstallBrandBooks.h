#pragma once
// "Спецификации" under "Справочники": the fragment folder chooser, then the
// brand books window on the chosen folder.

class Navigator;
class Protocols;
class TForm1Window;

// protocols and navigator serve the contents choosers the books' dialogs make.
void InstallBrandBooks(TForm1Window& w, Protocols& protocols, Navigator& navigator);
