#pragma once
// The rules over TR_CALC\ktr.dbf that the book, the price calculation and
// the position editor share.
//
// Tariff of a calculation: over its elements, grouped by GROUP (trailing
// blanks aside, in order of first appearance), the sum of
// TR_RASHOD x DOLYA_POST x 0.01 rounded to 2 places (halves away from zero).
// A group whose shares differ from 100 by more than 1e-8 gives the error
// "Сумма долей поставки группы "<group>" не равна 100%." (the last such group
// wins) and still counts in the sum.
//
// Region look-up: on KTRVR_IND the row of the number, "И" and the region's
// RAYON; failing that, the one of "*".
//
// May call: WString, WMath, the dBASE engine.

#include <QByteArray>
#include <QList>
#include <QString>

namespace dbf {
class Table;
}

namespace transport {

// The stored (OEM) texts of one element that its calculation's tariff reads.
struct ElementShare {
    QByteArray group;
    QByteArray share;
    QByteArray tarif;
};

struct KtrTarif {
    long double value = 0;
    QString error; // empty when every group is whole
};

KtrTarif CalcKtrTarif(const QList<ElementShare>& elements);
// The stored form of a tariff: at most 7 decimals, "" for 0.
QString KtrTarifText(long double value);
// Whether a stored tariff text agrees with the computed tariff.
bool IsKtrTarifValid(QByteArrayView stored, const KtrTarif& computed);

// The calculation row of `number` for the region `rayon` (stored texts):
// the table (KTRVR_IND active) stands on it; false when there is none.
bool FindKtrForRayon(dbf::Table& table, QByteArrayView number, QByteArrayView rayon);

} // namespace transport
