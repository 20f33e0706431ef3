#pragma once
// Connects "Ресурсная модель" (PrintUkrupnenkaResModelItem1) and "НЦС"
// (PrintUkrupnenkaNCSItem1) of "Выпуск → Выпуск укрупненных нормативов".

class Protocols;
class TForm1Window;

// protocols serve the contents chooser of the print parameters.
void InstallEnlargedWindow(TForm1Window& w, Protocols& protocols);
