#pragma once
// "Проверить соответствие разряда рабочих и машинистов их коду": the grade
// RAZRYAD of each labour resource of z_poz_l.dbf against the grade written in
// the last part of its code, into Kalmora/protocol_razryad.txt. Reads its own
// handle of the file; the window's tables and record stay as they are.

#include "checks/CheckEngine.h"

#include <QString>

class Protocols;
class TForm1;

namespace razryad {

// The grade a code carries: the number after its last "-", a "." before its
// last digit when it has two or more ("З1-0035" gives "3.5", a tail 4 gives
// "4"); empty when the code begins with its only "-" (not compared).
QString OfKod(const QString& kod, bool* compared = nullptr);
// A stored RAZRYAD as compared: trimmed, "," read as ".", "I", "II", "III"
// as 1, 2, 3.
QString Stored(const QString& razryad);

} // namespace razryad

// Success: no line, and the plain box "Проверка успешно закончена."; Text:
// the protocol shown; Failed: no RAZRYAD field, the file or the protocol
// could not be opened (each said in one box).
CheckEngine::Outcome CheckRazryad(TForm1& form, Protocols* protocols);
