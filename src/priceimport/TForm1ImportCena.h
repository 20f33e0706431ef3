#pragma once
// The step every import of current prices takes for one imported line: its
// targets (the line's code itself, or the codes a correspondence table gives
// with their coefficients), the protection of prices already there, and the
// write of the pair through TForm1ResursCena into the current region.
//
// 1. A code that does not split, one without correspondence and a target
//    that is not a position of the base are skipped and not counted.
// 2. With overwrite off a target is written only when its main price (the
//    one the position reader gives for the current region) is at most 1e-8.
// 3. With correspondence: a coefficient above 1e-7 in magnitude other than 1
//    multiplies both prices when the reverse flag is set and divides them
//    when it is not; one below 1e-7 makes both 0; otherwise they stay.
// 4. Positions are read through a reader of its own: the window's current
//    record stays as it was. Writes throw what the writer throws; callers run
//    the step in their write guard.

#include "ground/PositionState.h"
#include "ground/TForm1.h"
#include "positions/TForm1Normativ.h"
#include "priceimport/TForm1FileSoot.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace dbf {
class Table;
}

class TForm1ImportCena {
public:
    // An open correspondence table and its reverse flag (OpenFileSoot's).
    struct Soot {
        dbf::Table* table = nullptr;
        bool reverse = false;
    };

    // positions: ZEN\o_poz.dbf on tag TSTPR_IND.
    TForm1ImportCena(TForm1& form, dbf::Table& positions, bool overwrite, std::optional<Soot> soot = std::nullopt);

    // One line: its code (display code of the open base) and its estimate and
    // release prices. The number of prices written.
    int ImportCena(const QString& kod, long double c1, long double c2);

    // The prices a target of coefficient koef gets.
    static std::pair<long double, long double> ApplyKoef(long double c1, long double c2, long double koef,
                                                         bool reverse);
    // Whether a main price is protected when overwrite is off.
    static bool IsPresent(long double mainPrice) { return mainPrice > 1e-8L; }

private:
    bool targets(const QString& kod, std::vector<stSootRes>& out) const;

    TForm1& m_form;
    dbf::Table& m_positions;
    bool m_overwrite;
    std::optional<Soot> m_soot;
    PositionState::stNormativRead m_read;
    TForm1Normativ m_reader;
    std::vector<stSootRes> m_targets;
};
