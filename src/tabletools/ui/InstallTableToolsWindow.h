#pragma once
// The items of the table maintenance tools: the two items of "Округление
// расходов ресурсов" of the edit menu; "Конвертор кодов..." and "Файлы
// dBASE..." of "Сервис"; "Расширение..." of "Справочники › Единицы
// измерения таблиц..." (ei_2.dbf of the base in TEditParam1). Nothing
// without an open base.

class QWidget;
class TForm1;
class TForm1Window;

void InstallTableToolsWindow(TForm1Window& window);

void KodConverterItem1Click(TForm1& form, QWidget* owner);
void ViewDbfFileItem1Click(TForm1& form, QWidget* owner);
void ExtentionItem1Click(TForm1& form, QWidget* owner);
