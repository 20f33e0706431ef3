#pragma once
// Typed codes of norms and resources into their stored keys: TIP (1 byte,
// code page 866, case kept) and SBOR, TABL, POZ (3 bytes each), by the
// support library's grammar (docs/FORMATS.md). By the first letter as typed:
//  1. "н"/"Н" in every base, "а"/"А" in a base of type "4" (an ABC code): the
//     letter and the collection (characters 2-7, right-aligned) packed; TABL
//     and POZ three blanks. Never refused.
//  2. "о"/"О" (a product code): characters 2-11 filled with "0" to fourteen
//     and with blanks to eighteen, packed into SBOR, TABL, POZ. Never refused.
//  3. Every other code is split and packed by the library and taken only
//     when the library prints the key back exactly as typed (no trimming, a
//     printed code ending in "-" refused); a star key the library hands back
//     ("*" and nine bytes) is taken as it stands.
// The type of the open base (not the kind of the code's base) decides rule 1.

#include "core/ClGetKod.h"

#include <QChar>
#include <QString>

#include <optional>

class TCommonDLL;

namespace kod {

// The key of a typed code; nullopt for an empty or malformed code.
std::optional<ClGetKod::Parts> ParseResursKod(const TCommonDLL& dll, const QString& code, char kind,
                                              const QString& openBaseType);

// A character typed into a code edit: Latin look-alikes and the letters on
// the same key of the Russian layout become Cyrillic, "," becomes ".".
QChar ConvertKodChar(QChar typed);

} // namespace kod
