#pragma once
// The source and reference bases of a command of "Работа с НБ Ruvudoduv":
// "Выбор НБ" in its two-base mode, preselected from the open base folder's
// protocol_sootetal.ini and written back there after "Принять".

class OpenBaseDialogPort;
class PricesDialogPort;
class QWidget;
class TForm1;
struct SootBases;

// True on "Принять", `chosen` then what was written; the window's open base
// and region are as before on every way out.
bool ChooseSootBases(TForm1& form, OpenBaseDialogPort& bases, PricesDialogPort& regions, QWidget* owner,
                     SootBases& chosen);
