#pragma once
// Connects "Поправки по МДС..." (MDSPopravkiItem1): the corrections catalogue
// editor for the open base's type, each command through RunCommand (the
// catalogue lies outside the bases: no undo step).

class TForm1;
class TForm1Window;
class QWidget;

void InstallCorrections(TForm1Window& window);

// The command behind the item; nothing without an open base.
void MDSPopravkiItem1Click(TForm1& form, QWidget* owner);
