#pragma once
// The resource grid StringGridResurs1: the resource part of the current
// position, one row a resource, filtered and ordered by the SortResurs
// settings. Row r of the grid shows ResursRows[r - 1]; ResursRows2 keeps the
// reading order. Columns: code, name, consumption, unit, C1, C2, the
// reduction coefficient, then the resource-part unit code, TIP, SBOR, TABL,
// POZ and ID_RES of the slot (hidden; OEM bytes as characters).

#include "domain/PositionKey.h"

#include <QByteArrayView>
#include <QString>

class TForm1;
class TForm1View;

class TForm1ResursGrid {
public:
    static constexpr const char* kGrid = "StringGridResurs1";
    static constexpr int kColumnCount = 13;

    TForm1ResursGrid(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // Fills both row lists and the grid for a position (key as stored).
    void ShowResursParty(const PositionKey& key);
    // The name of the grid's current row into ResursNameMemo1.
    void ShowResursName();
    // The widths of columns 0 to 5 for the SmallFont setting (the window
    // gives the grid and the memo their font and row height).
    void SetResursGridFont();
    // Empties the resource grid and the replacement history grid (header and
    // one empty row) and the resource name memo.
    void ClearResursGrids();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
