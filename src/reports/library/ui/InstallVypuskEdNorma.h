#pragma once
// The release commands of the report library in the window: the long-lived
// TVypuskEdNormaDialog1 (its contents choice cleared at every opening of a
// base) and the items "Выпуск сборников единичных расценок...", "Выпуск ЭСН и
// ЕР (расширенная форма)...", "НЦКР" and "КСЦ".

class TForm1Window;
class TVypuskEdNormaDialog1;

// The long-lived instance, null until the window made it.
extern TVypuskEdNormaDialog1* VypuskEdNormaDialog1;

void InstallReportLibraryWindow(TForm1Window& w);
