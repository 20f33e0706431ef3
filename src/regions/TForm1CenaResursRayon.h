#pragma once
// The prices of a position in a given region, written into the row the
// position already has in the window's price file of its kind: labour C1 into
// C2_R, machine C1/C2 into C3_X/C4_X, material C1/C2 into C5_R/TN5_R, the
// material's estimate price optionally split into release price, transport
// (TR_R) and procurement-and-storage costs (STORE_R) by its STORE_PRC.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QString>
#include <QStringList>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

class TForm1CenaResursRayon {
public:
    explicit TForm1CenaResursRayon(TForm1& form) : m_form(form) {}

    // Splits estimate price c with release price t by percent p into the
    // storage costs contained in c and the transport; false when it cannot
    // (transport's CalcTRFromProcent, passed in by the callers above it).
    using TrSplit =
        std::function<bool(long double c, long double t, long double p, long double& storage, long double& tr)>;

    // Each writer seeks the position's row (key as stored) and writes its
    // prices with at most 7 decimals, 0 as an empty text, packed. False,
    // nothing written, when the file is not open, has no row of the key (none
    // is appended) or lacks a price field of the region. Throws ETypedNumber
    // for a price whose whole part does not fit the field, and what the table
    // layer throws: callers run them in their write guard.
    bool WriteCenaResursRayon(const PositionKey& key, const RegionState::sRayon& region, long double c1);
    bool WriteCenaMashineRayon(const PositionKey& key, const RegionState::sRayon& region, long double c1,
                               long double c2);
    // c1 the estimate, c2 the release price; a release price of -1 (none in
    // the source) leaves TN5_R as it is. With `split` the material is first
    // split in that region (CalcTrZsrMaterial) and C5_R receives the sum of
    // its parts; `stored`, when given, receives the estimate price written.
    bool WriteCenaMaterialRayon(const PositionKey& key, const RegionState::sRayon& region, long double c1,
                                long double c2, const TrSplit* split = nullptr, long double* stored = nullptr);

    // The split of one material in `region` of table `t` (a z_poz_c.dbf):
    // TR := the transport in c, ZSR := (t + TR) * STORE_PRC %, the estimate
    // price c recalculated as t + TR + ZSR (2 places, halves away from zero)
    // when that differs, with a numbered line into `protocol` when given.
    // STORE_R and TR_R are written when the file has them. Nothing changes for
    // a release price, percent or estimate price of 0, a file without
    // STORE_PRC or a price too small to hold the parts. False only when the
    // material has no row; `estimate` receives the estimate price the row ends
    // with.
    bool CalcTrZsrMaterial(dbf::Table& table, const PositionKey& key, const RegionState::sRayon& region, long double c,
                           long double t, const TrSplit& split, int& counter, QStringList* protocol,
                           long double* estimate = nullptr);

    // True when ZEN\z_poz_c.dbf of the base in `folder` opens and has both
    // TR_R and STORE_R of the region code `rayon`; a missing file is named in
    // a box.
    static bool HasTrStoreFields(const QString& folder, const QString& rayon);

private:
    TForm1& m_form;
};
