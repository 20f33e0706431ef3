#pragma once
// Connects "Выпуск сборников единичных расценок (по старой технологии)..."
// (PrintSbornik1) and "Выпуск сборников ресурсов (по старой технологии)..."
// (PrintSbornikForOglavl1) of the menu "Выпуск".

class Protocols;
class TForm1Window;

// The unit rates' price check shows its protocol through protocols.
void InstallIssueWindow(TForm1Window& w, Protocols& protocols);
