#pragma once
// The save of the attributes the record editor's upper panel holds into the
// first row of a position, the renumbering of the position's contents group
// and the copy of the attributes to the continuation rows, in one write
// guard: a failure puts every row back and one box shows the engine's
// message. Written in this order (first row, group, continuation rows), so
// that a crash between them leaves a group the contents' renumbering mends
// and rows the next save copies.

#include "domain/PositionKey.h"
#include "ground/KnigaState.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>
#include <vector>

class TForm1;

namespace dbf {
class Table;
}

class TForm1SaveNormativ {
public:
    // What the upper panel hands to the save.
    struct Attributes {
        QString red;      // RED, packed
        QString redFguW;  // RED_FGU_W
        QString srcNorm;  // SRC_NORM
        QString altNorm;  // ALT_NORM
        int poryadok = 0; // the order number; 0 or less: none written
        QString poryadokText;
        QString np0, np1;              // ordinal number and its letter (materials)
        std::optional<QString> kodOkp; // KOD_OKP; unset: left as stored
    };

    // mandatoryMode: "Режим наличия обязательных атрибутов" is ticked.
    TForm1SaveNormativ(TForm1& form, bool mandatoryMode) : m_form(form), m_mode(mandatoryMode) {}

    // Saves the attributes of the position (TIP in OEM, SBOR, TABL, POZ as
    // stored) through `table` (O_POZ_Table2). renumber: renumber the group
    // even with an unchanged number and store the number as typed (a new
    // position). renumbered is set true when the group was renumbered and
    // left as it was otherwise. False when a write failed (nothing kept, the
    // box shown); true otherwise, also when the position has no first row.
    bool SaveNormativ(dbf::Table& table, const PositionKey& key, bool& renumbered, bool renumber,
                      const Attributes& values);

    // Renumbers 1, 2, ... the positions bound to the contents node of the
    // position at table's current row (its first row), the position itself
    // at its stored number and every other one whose number is that or more
    // moved one place back; every continuation row takes its first row's
    // number. Rows that hold their number already are not written. Nothing
    // without a node. The active tag is put back.
    void RenumberPoryadok(dbf::Table& table, int newNumber);

    // The entries in order of their numbers (Text1) read as numbers, equal
    // numbers by TIP, SBOR, TABL, POZ; stable.
    static std::vector<KnigaState::stTSTP> SortTstpByPoryadok(std::vector<KnigaState::stTSTP> list);

    // The leading decimal number of a stored order number (0 without).
    static int PoryadokNumber(QByteArrayView stored);

private:
    TForm1& m_form;
    bool m_mode;
};
