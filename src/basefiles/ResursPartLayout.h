#pragma once
// The layout of the resource-part table ZEN\r_poz_c.dbf, for its reader and
// its writers.
//
// A record holds N resource slots: N is 1 when the consumption field is
// RASH_1, else 6.
// KOD holds the slots, W bytes each (4 in a base of type "4", else 10); a slot
// whose first byte is a blank is free. The consumption field (RASH_6, else
// RASH_1, else RASH) and ID_RES are cut into N slices of equal width; in a
// base of type "M" R_KEI holds N unit codes of 2 bytes and R_KPRIV N packed
// coefficients of 5 bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace dbf {
class Table;
}

// 1 when the consumption field (GetRashFieldName) is RASH_1, else 6.
int GetRashCount(dbf::Table& parts);
// "RASH_6" when the table has it, else "RASH_1" when it has that, else "RASH".
QByteArray GetRashFieldName(dbf::Table& parts);

struct ResursPartLayout {
    int N = 6;            // slots a record
    int W = 10;           // bytes a slot of KOD
    QByteArray rashField; // the consumption field
    int w = 0;            // bytes a consumption slice
    int v = 0;            // bytes an ID_RES slice; 0 without ID_RES
    bool units = false;   // R_KEI and R_KPRIV are read and written (type "M")
    static constexpr int kKeiWidth = 2;
    static constexpr int kKprivWidth = 5;

    static ResursPartLayout Of(dbf::Table& parts, const QString& baseType);

    // The KOD text of a record made N * W bytes long (blank-padded or cut).
    QByteArray Kod(QByteArrayView kod) const;
    // Slot l of a KOD text made by Kod().
    QByteArrayView Slot(QByteArrayView kod, int l) const
    {
        const qsizetype at = qsizetype(l) * W;
        return at + W <= kod.size() ? kod.sliced(at, W) : QByteArrayView();
    }
    static bool IsFree(QByteArrayView slot) { return slot.isEmpty() || slot.front() == ' '; }
    // The first free slot of a KOD text made by Kod(); -1 when all are taken.
    int FreeSlot(QByteArrayView kod) const;
    // Slice l of a field of `width` bytes per slot (blank-padded when short).
    static QByteArray Slice(QByteArrayView field, int l, int width);
    // The same into `out`, which holds `width` bytes.
    static void SliceTo(QByteArrayView field, int l, int width, char* out);
    // The same as a view of the field when it holds the whole slice, else of
    // `padded` (a reader's room, reused record after record).
    static QByteArrayView SliceView(QByteArrayView field, int l, int width, QByteArray& padded);
    // Bytes blank-padded to `width` in `out`, whose room the next record reuses.
    static QByteArrayView PaddedIn(QByteArrayView bytes, qsizetype width, QByteArray& out);
};
