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
// May call: WString, Rounding, the dBASE engine.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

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

// What the transport costs of one material in one region come from.
struct TransportParams {
    int regionIndex = 0;  // the lines of a missing number or mass only for 0
    QByteArray rayon;     // RAYON of the region (OEM)
    QString displayCode;  // the material's code in the lines
    QString number;       // KTR
    long double mass = 0; // gross mass
    QString massUnit;     // its unit name, lower case
    long double c2 = 0;   // release price
    bool percent = false; // the percentage of C2 wanted
};

// Transport costs from the calculation's tariff (2 places) for the region
// (KTRVR_IND active): x mass in "т", x mass x 0.001 otherwise; the percentage
// of C2 (7 places, from the unrounded costs) when wanted and C2 is above
// 1e-10; the costs then to 2 places. True when they are above 1e-10. Each
// finding adds 1 to `counter` and, with `lines`, a protocol line.
bool CheckTransportParams(dbf::Table& ktr, const TransportParams& in, long double& tr, long double& p,
                          QStringList* lines, int& counter);

} // namespace transport
