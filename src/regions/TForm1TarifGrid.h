#pragma once
// The labour tariff grid: "З0-0001" carries the first-grade rate of a region
// and every other labour position the coefficient K2_R of its grade, so a
// grade's price C1 is the rate times its coefficient. The reader of the rate
// and the recalculation of the grid for the current region, with lines into a
// protocol of the changes.

#include <QString>

class QIODevice;
class TForm1;

class TForm1TarifGrid {
public:
    explicit TForm1TarifGrid(TForm1& form) : m_form(form) {}

    // The price C1 of "З0-0001" in the current region; 0 when the code cannot
    // be split for the base or the position is missing (found says which).
    // The window's current-position record and cursors stay as they are.
    long double GetCenaTarifZ0_0001(bool* found = nullptr) const;

    // Writes C1 = rate x K2_R (rounded to 2 decimals) into every labour
    // position other than the two anchors "З0-0001" and "З1000-0001"; a
    // price that moved by more than 1e-8 gets a numbered protocol line when
    // a protocol is given (1251, CR LF). A grade without a price row ends the
    // walk; without a rate nothing is written. True when a price changed.
    // Throws what the table layer throws: callers run it in their write guard.
    bool RecalcTarifGridC1(QIODevice* protocol);

    // The recalculation after "З0-0001" was saved: protocol_tarif.txt made
    // afresh with its heading (a file that cannot be made is named in a box
    // and the grid recalculated all the same, path left empty); path
    // receives its path.
    bool RecalcWithProtocol(QString& path);

private:
    TForm1& m_form;
};
