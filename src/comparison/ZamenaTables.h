#pragma once
// The test of one resource row of a norm against the norm's replacement
// history, used by the print of replacement tables and by its additions: the
// history's records of the norm are read once and each row is tested in
// memory.
//
// May call: openbase's WZamenaResurs (its records and chain walks), the code
// pages, contents' WKnigaIDCodes.

#include "domain/PositionKey.h"
#include "openbase/WZamenaResurs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <vector>

class WKnigaIDCodes;
class WNormBase;
namespace dbf {
class Table;
}

namespace zamena {

// The collection kind of a norm's collection element ("Montag", "PuskoNaladka",
// "Ukrupnenka", "RemontnoStroitel", "RemontOborudovanie"); empty for none.
QString SbornikTypeOf(const WKnigaIDCodes& codes, const PositionKey& k);
// The key with its type letter upper-cased through 1251.
PositionKey UpperTip(const PositionKey& k);
// The base's collections table on its TIP+SBOR index; null when it has none.
dbf::Table* SbornikiByKey(WNormBase& base);

// The code a row names the reader's current position by: its SRC_NORM
// without the padding, or its display code when the base keeps none for it.
QString SourceCode(const WNormBase& base);

// The display code (Windows text) of a stored resource key TIP+SBOR+TABL+POZ.
using KodOfKey = std::function<QString(const QByteArray& stored)>;

// The type letter (OEM) with its case turned through 1251: a lower-case
// Cyrillic letter upper-cased, any other letter lower-cased.
QByteArray FlipTypeCase(const QByteArray& tip);

// The two sides of a row as a replacement gives them.
struct Replaced {
    PositionKey key; // the replaced resource as stored
    QString kod;     // its display code
    QString rash;    // its consumption text
};

// True when the codes differ (first letter upper-cased, trailing blanks
// dropped) or the consumptions (trimmed, unreadable as 0) differ by more
// than 1e-10.
bool DiffersFrom(const QString& kod, const QString& rash, const QString& otherKod, const QString& otherRash);

// The slots of a resource part a chain of the records can end in: those
// whose code but its type letter is the new side of a change or a
// replacement (every row IsZamenaResursChanged can find, and a few more),
// as WNormBase::ReadResursParty takes them.
std::function<bool(QByteArrayView slot)> ChainEnds(const std::vector<WZamenaResurs::stZamenaResurs>& records);

// The replaced resource of a row (its key as stored and its consumption text)
// from the norm's records: the row's type letter first, then, when nothing
// was found, the letter with its case turned. `out` is filled whenever a
// replaced resource is found; the result is true when it differs from the row.
bool IsZamenaResursChanged(const std::vector<WZamenaResurs::stZamenaResurs>& records, const KodOfKey& kodOf,
                           const QString& rowKod, const PositionKey& row, const QString& rowRash, Replaced& out,
                           bool* found = nullptr);

} // namespace zamena
