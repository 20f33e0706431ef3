#pragma once
// The keyword search in the main window: the dialog "Поиск" made once for
// the run, "F3 - Поиск", "Поиск по &ключевым словам...", Alt+F3 and the
// protocol grid's "Поиск по ключевым словам" through the window's find
// command, and the protocol grid's drawing, found text and saving through
// the port WordSearchServices.

class TForm1Window;

void InstallViewer(TForm1Window& w);
