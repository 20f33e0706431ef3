#pragma once
// Two checks of the base as a whole, each into Kalmora/protocol.txt under its
// own heading: "Проверить у&никальность идентификатора НБ" (no two bases of
// the installation table share BAZ_) and "Проверить ра&змерность полей" (the
// price fields of the current region in every price file of the open base
// are as wide as C2 of z_poz_e.dbf). Both read only.

#include "checks/CheckEngine.h"

#include <QString>

class Protocols;
class TForm1;

// Success or Text as shown; Failed when the installation table or the
// protocol cannot be opened (said in a box).
CheckEngine::Outcome CheckNBIdentifier(TForm1& form, Protocols* protocols);

// The fields a price file of a kind letter is compared on, for the base type
// and the current region's RAYON, RAYON_X and POYAS: each a name, or two
// alternatives "first|second" (the first when the file has it), or
// "first|second?" where neither may be there.
QStringList PriceSizeFields(QChar kind, const QString& baseType, const QString& rayon, const QString& rayonX,
                            const QString& poyas);

// A required field the file lacks is a numbered line of its own and the
// check goes on. Success or Text as shown; Failed when the protocol cannot
// be made.
CheckEngine::Outcome CheckFieldSize(TForm1& form, Protocols* protocols);
