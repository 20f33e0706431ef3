#pragma once
// The units books of "Справочники": "&Единицы измерения..." (the units book
// in TEditParam_old1, the window's units table closed meanwhile and opened
// again after), and in "Единицы измерения таблиц..." "Измеритель..."
// (ei_1.dbf in TEditParam_old1) and "Расширение..." (ei_2.dbf in
// TEditParam1). Nothing without an open base.

class QWidget;
class TForm1;

void EdIzmItem1Click(TForm1& form, QWidget* owner);
void IzmeritelItem1Click(TForm1& form, QWidget* owner);
void ExtentionItem1Click(TForm1& form, QWidget* owner);
