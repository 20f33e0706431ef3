#pragma once
// The print model of a machine collection: contents nodes, general-part
// lines and machines in print order, each machine with one set of the 18
// price kinds a chosen region. The region index is the key of the
// collection's region map and of every machine's prices.
//
// 1. The collection owns its elements (CBaseSbornik); a machine its prices.
// 2. A price kind missing from a set reads 0 through operator[] (and is then
//    in the set); GetRegionPricesCopy gives a copy, so the form never changes
//    a machine.
// 3. A region a machine has no set of, and an index the region map lacks,
//    raise ModelError with the messages below.

#include "reports/collections/PrintSborModel.h"

#include <map>

namespace PrintSbor {

enum class EPriceTypeMach : unsigned char {
    ptmAmort = 0,        // AMORT_X
    ptmRemont = 1,       // RTO_X
    ptmZamena = 2,       // ZAMENA_X
    ptmTrud = 3,         // TRUD_4, man-hours
    ptmZarplata = 4,     // C4_X
    ptmBenzinRash = 5,   // BENZ_RASH
    ptmBenzin = 6,       // BENZ_X
    ptmDiselRash = 7,    // DT_RASH
    ptmDisel = 8,        // DT_X
    ptmElectroRash = 9,  // ELECT_RASH
    ptmElectro = 10,     // ELECT_X
    ptmAirRash = 11,     // AIR_RASH
    ptmAir = 12,         // AIR_X
    ptmSmazka = 13,      // SMAZKA_X
    ptmHydravlRash = 14, // HYDRA_RASH
    ptmHydravl = 15,     // HYDRA_X
    ptmPerabaz = 16,     // ZPB_X
    ptmSmetPrice = 17,   // C3_X
};
constexpr int kPriceTypeMachCount = 18;

// One price set: operator[] inserts a missing kind with 0.
using CPriceMach = std::map<EPriceTypeMach, long double>;
// Price sets by region index.
using CRayonPriceMach = std::map<int, CPriceMach>;

class CMachine : public CBasePriceElement {
public:
    CMachine() : CBasePriceElement(5) {}

    // The set of the region becomes exactly `prices`.
    void SetRegionPrices(int regionIndex, CPriceMach prices) { Prices[regionIndex] = std::move(prices); }
    // "Цены по району <index> отсутствуют" when the machine has none.
    CPriceMach GetRegionPricesCopy(int regionIndex) const;
    const CRayonPriceMach& GetPrices() const { return Prices; }

private:
    CRayonPriceMach Prices;
};

class CSbornikMech : public CBaseSbornik {
public:
    CSbornikMech() { SetTypeSbornik(3); }

    // Appended to the element list, the collection their parent.
    virtual CGeneralPartName* AddGeneralPartName();
    virtual CMachine* AddMachine();
    // "В списке с районами нет района с номером <index>" for an index the map lacks.
    Str::CStr GetRayonKod(int regionIndex) const;
};

} // namespace PrintSbor
