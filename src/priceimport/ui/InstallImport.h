#pragma once
// Plugs the spreadsheet imports into the main window: "Импорт" → "Из Excel"
// → "Цен ресурсов..." and "Новых ресурсов...", their dialogs kept for the run.

class TForm1Window;

void InstallImport(TForm1Window& window);
