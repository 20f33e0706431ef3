#pragma once
// "Спецификации" under "Справочники": the fragment folder chooser, then the
// specification books window on the chosen folder.

class TForm1Window;

void InstallSpecification(TForm1Window& w);
