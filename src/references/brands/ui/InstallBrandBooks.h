#pragma once
// "Спецификации" under "Справочники": the fragment folder chooser, then the
// brand books window on the chosen folder.

class TForm1Window;

void InstallBrandBooks(TForm1Window& w);
