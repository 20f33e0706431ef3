#pragma once
// The collection positions view of book variant 1: O_POZ_Table restricted to
// the main rows of the current collection (one TSTPR_IND range, the ROST and
// table-prefix filter; filter alone under the ordinal-number order, where the
// grid gets the collection's rows sorted as a record list), the grid DBGrid1
// over the same rows, the collection's title, the card of the row,
// and the moves to a position by its typed code.

#include <QString>

class PositionsGrid;
struct KnigaPorts;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1PositionsView {
public:
    TForm1PositionsView(TForm1& form, TForm1View& view, TForm1Controls& controls, PositionsGrid& grid)
        : m_form(form), m_view(view), m_controls(controls), m_grid(grid)
    {
    }

    // Restricts O_POZ_Table (and the grid) to the current collection, the
    // first of the base when none is chosen, and adapts the window to the
    // collection's kind. Always true.
    bool FilterSbornikPositions();
    // Shows the current collection: filter, title, base controls, card, code
    // box (the collection's code, or `kod` and a move to it). Answers 1.
    int ShowSbornikPositions(const QString& kod);
    // Moves O_POZ_Table to the position of a typed code (first letter
    // upper-cased), or to the next key after it, and refreshes the card;
    // false for an empty code or one that does not split (nothing moves).
    bool GotoKodInO_POZ(const QString& kod);
    // Goes to a typed code in the book shown: in the contents tree of
    // variant 2 while it is loaded (through the book tabs, handed their
    // ports), else in variant 1 (GotoKodInKniga1). An empty code or one that
    // does not split changes nothing.
    void GotoKodInKniga(const QString& kod, const KnigaPorts& kniga);
    // Variant 1: the code's collection made current and listed, the list on
    // the code (nearest key), the panels laid out, the grid focused. Never
    // goes to the tree.
    void GotoKodInKniga1(const QString& kod);
    // Selects every listed position (SelectedRecNos) and ends on the last.
    void SelectAllItem1Click();

    // The refresh of the card and the grid's row for the row the table stands on.
    void Refresh();

private:
    bool gotoKod(const QString& kod, bool upperFirst);

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    PositionsGrid& m_grid;
};
