#pragma once
// Connects "1. Просмотр и редактирование файла соответствия ресурсов..."
// (ViewFileSootResursItem1, under "Работа с НБ Ruvudoduv"): the chooser of
// correspondence tables in its editing mode over the open base's list and the
// shared list of its dictionaries folder.

class TForm1;
class TForm1Window;
class QWidget;

void InstallCorrespondence(TForm1Window& window);

// The command behind the item; nothing without an open base.
void ViewFileSootResursItem1Click(TForm1& form, QWidget* owner);
