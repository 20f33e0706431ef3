#pragma once
// Keys and double click of the positions grid DBGrid1: what each one runs.

#include <QString>

class TForm1;
class TForm1View;

class TForm1PositionGridKeys {
public:
    enum class Action {
        None,
        DopParameters, // the additional parameters of the current position
        Edit,          // the record editor
        FocusFindKod,  // the code box
        SelectToFirst, // rows marked from the current one up to the first
        SelectToLast,  // ... down to the last
        CopyNorma,     // "&Копировать норматив"
        RedaktInfo,    // the edition of the current position
        Statistic,     // the resource statistic window of a count column
    };

    // DBGrid1KeyDown: a key with the modifiers held; rows: O_POZ_Table has rows.
    static Action DBGrid1KeyDown(int key, bool shift, bool ctrl, bool rows);
    // DBGrid1DblClick: the title of the column under the last mouse press
    // (empty when it is none of the known ones).
    static Action DBGrid1DblClick(const QString& columnTitle, bool rows);
};
