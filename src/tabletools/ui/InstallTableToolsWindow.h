#pragma once
// The items of the table maintenance tools: the two items of "Округление
// расходов ресурсов" of the edit menu and "Сортировка записей в таблицах
// НБ"; "Конвертор кодов..." and "Файлы dBASE..." of "Сервис". Nothing
// without an open base.

class Protocols;
struct OpeningPorts;
class QWidget;
class TForm1;
class TForm1Window;

// The port ResourceJobs alone (it needs nothing installed before it), so
// that the composition root can hand it to the editing commands.
void ProvideResourceJobs(TForm1Window& window);
// The comparison of fields shows its protocol through protocols.
void InstallTableToolsWindow(TForm1Window& window, Protocols& protocols, const OpeningPorts& opening);

void KodConverterItem1Click(TForm1& form, QWidget* owner);
void ViewDbfFileItem1Click(TForm1& form, QWidget* owner);
// "Действия › Поля базы данных › Заполнение полей...".
void FillFieldsItem1Click(TForm1& form, QWidget* owner);
// "Действия › Поля базы данных › Сравнение значений полей...".
void CompareFieldsItem1Click(TForm1& form, QWidget* owner, Protocols& protocols);
// "Действия › Поля базы данных › Копирование значений полей › Из одного
// файла в другой файл...".
void CopyFieldsTwoFilesItem1Click(TForm1& form, QWidget* owner);
