#pragma once
// The overhead and profit of a transport position ("т") in one region, as the
// calculation hands them to the engine: read from z_poz_t.dbf through a handle
// of its own, so the window's price table, its cursor and the current-position
// record stay as they are.

#include "domain/PositionKey.h"
#include "ground/RegionState.h"

#include <QByteArray>

#include <optional>
#include <span>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}

class TForm1NrSpRayon {
public:
    struct Values {
        bool vkl = false; // VKL_NR_SP holds "*"
        long double nr = 0, nrPrc = 0, sp = 0, spPrc = 0;
    };

    explicit TForm1NrSpRayon(TForm1& form) : m_form(form) {}

    // The key as the price file stores it (TIP in OEM, SBOR, TABL, POZ of
    // width 3). False, with `out` reset, when z_poz_t.dbf is not open or has
    // no such row. A missing regional field reads 0; K_MAS_N_B is read when
    // the file has it (empty gives 1), else kMasNB keeps the caller's value.
    bool GetNrSpRayon(const RegionState::sRayon& region, const PositionKey& key, Values& out,
                      long double& kMasNB) const;
    // The same in each of `regions` through one handle, the row sought once:
    // one entry a region, none where GetNrSpRayon gives false. `through`: a
    // handle of the caller's on z_poz_t.dbf and its tag TIP+SBOR+TABL+POZ,
    // read instead of one opened for the call (its cursor moves); null opens one.
    std::vector<std::optional<Values>> GetNrSpRayons(std::span<const RegionState::sRayon> regions,
                                                     const PositionKey& key, long double& kMasNB,
                                                     dbf::Table* through = nullptr) const;

private:
    TForm1& m_form;
};
