#pragma once
// Connects "Выпуск сборников единичных расценок (по старой технологии)..."
// (PrintSbornik1) and "Выпуск сборников ресурсов (по старой технологии)..."
// (PrintSbornikForOglavl1) of the menu "Выпуск".

class Protocols;
class TForm1Window;
struct OpeningPorts;

// The unit rates' price check shows its protocol through protocols; the
// release through the program opens the base again with opening.
void InstallIssueWindow(TForm1Window& w, Protocols& protocols, const OpeningPorts& opening);
