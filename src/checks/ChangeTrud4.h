#pragma once
// "Внести/изменить количество механизаторов в Trud_4 для машин": TRUD_4 of
// every machine of z_poz_x.dbf set to the consumption of its З1000-0001 line,
// each change and each machine with labour but no such line listed in
// Kalmora/protocol.txt. Machines are written kGuard a guard under one
// CommandSpan: one undo step named by the menu text, ChangeCount raised once
// when anything was written, the views told by the notice; a cancel keeps the
// machines of the guards done, a failed write puts back its guard's. The
// positions and resource parts are read through handles of the command's own.

#include "checks/CheckEngine.h"

#include <QString>

class Protocols;
class TForm1;

namespace trud4 {

inline const QString kCaption = QStringLiteral("Внести/изменить количество механизаторов в Trud_4 для машин");
inline const QString kHeading = QStringLiteral("Протокол замены количества механизаторов (Trud_4)");
constexpr int kGuard = 1000;

} // namespace trud4

// Success: no line ("Проверка успешно закончена." through the port); Text:
// the protocol shown; Cancelled: nothing shown; Failed: no TRUD_4 field, no
// protocol, the positions not opened, or a write that failed (one box each).
CheckEngine::Outcome ChangeTrud4ForX(TForm1& form, Protocols* protocols);
