#pragma once
// The card's tab "Базовые поправки" (BazPopTabSheet1): the adjustments of the
// open base whose code ranges cover the position the positions table stands
// on, one a row of BazPopStringGrid1 (code, name), the selected one's name in
// BazPopMemo1. An empty list keeps one row of empty cells.

#include <QString>

class TForm1;
class TForm1Controls;
class TForm1View;

namespace dbf {
class Table;
}

class TForm1BazPop {
public:
    TForm1BazPop(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    static const QString kGrid; // BazPopStringGrid1
    static const QString kMemo; // BazPopMemo1

    // Fills the tab for the current row of `positions`. With book variant 2
    // shown, its tree loaded and a node other than a position selected, the
    // tab stays empty.
    void ShowBazPop(dbf::Table& positions);
    // The tab is shown: filled for O_POZ_Table, the panels laid out again.
    void BazPopTabSheet1Show(TForm1Controls& controls);
    // A row (from 1) was selected: its name in the memo.
    void BazPopStringGrid1SelectCell(int row);
    // The popup opens: "Редактировать поправку" only on a row with a code,
    // "Список всех поправок" always.
    void BazPopPopupMenu1Popup();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
