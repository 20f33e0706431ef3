#pragma once
// Connects "Ресурсная модель" (PrintUkrupnenkaResModelItem1) and "НЦС"
// (PrintUkrupnenkaNCSItem1) of "Выпуск → Выпуск укрупненных нормативов".

class TForm1Window;

void InstallEnlargedWindow(TForm1Window& w);
