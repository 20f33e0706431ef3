#pragma once
// Connects "Выпуск сборников единичных расценок (по старой технологии)..."
// (PrintSbornik1) and "Выпуск сборников ресурсов (по старой технологии)..."
// (PrintSbornikForOglavl1) of the menu "Выпуск".

class TForm1Window;

void InstallIssueWindow(TForm1Window& w);
