#pragma once
// The menu items "Выборка ресурсов...", "Выборка ресурсов (по старой
// технологии)..." and "Выпуск дополнений по выборкам ресурсов...".

class TForm1Window;

void InstallResourceSampleWindow(TForm1Window& window);
