#pragma once
// The items of the table maintenance tools: the two items of "Округление
// расходов ресурсов" of the edit menu and "Сортировка записей в таблицах НБ";
// the port ResourceJobs of the position editing commands.

class TForm1Window;

void InstallTableToolsWindow(TForm1Window& window);
