#pragma once
// The items of the table maintenance tools: the two items of "Округление
// расходов ресурсов" of the edit menu and "Сортировка записей в таблицах
// НБ"; "Конвертор кодов..." and "Файлы dBASE..." of "Сервис". Nothing
// without an open base. Also the port ResourceJobs of the position editing
// commands.

class Protocols;
class QWidget;
class TForm1;
class TForm1Window;

// The comparison of fields shows its protocol through protocols.
void InstallTableToolsWindow(TForm1Window& window, Protocols& protocols);

void KodConverterItem1Click(TForm1& form, QWidget* owner);
void ViewDbfFileItem1Click(TForm1& form, QWidget* owner);
// "Действия › Поля базы данных › Заполнение полей...".
void FillFieldsItem1Click(TForm1& form, QWidget* owner);
// "Действия › Поля базы данных › Сравнение значений полей...".
void CompareFieldsItem1Click(TForm1& form, QWidget* owner, Protocols& protocols);
// "Действия › Поля базы данных › Копирование значений полей › Из одного
// файла в другой файл...".
void CopyFieldsTwoFilesItem1Click(TForm1& form, QWidget* owner);
