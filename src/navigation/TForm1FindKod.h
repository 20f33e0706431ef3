#pragma once
// The code box of the tool bar (FindKodComboBox1): typed characters mapped to
// the Cyrillic letters of codes, a typed code completed and shown in the book
// shown on Enter, the list of the current collection following the typing in
// book variant 1, and the history of entered codes per base kind
// (section "FindNorma_" + base type code of the settings file, keys
// "FindKod_1" newest to "FindKod_20").

#include "contents/KnigaPorts.h"

#include <QChar>
#include <QString>

class PositionsGrid;
class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1FindKod {
public:
    TForm1FindKod(TForm1& form, TForm1View& view, TForm1Controls& controls, PositionsGrid& grid,
                  const KnigaPorts& kniga)
        : m_form(form), m_view(view), m_controls(controls), m_grid(grid), m_kniga(kniga)
    {
    }

    static const QString kBox; // FindKodComboBox1

    // The keys the box reacts to when they are released.
    enum class Key { Enter, Left, Right, Insert, Other };

    // Latin look-alikes (and "{", "[", ",") to the letters of codes.
    static QChar LatToCyrKodChar(QChar c);
    // A typed character as the box takes it: upper case at the start of an
    // empty selection at position 0, then mapped.
    static QChar FindKodComboBox1KeyPress(QChar typed, int caret, bool hasSelection);

    // A key released; shift held with Insert is a paste.
    void FindKodComboBox1KeyUp(Key key, bool shift);
    // An item chosen from the drop-down list.
    void FindKodComboBox1CloseUp();
    // The selected list item into the box, the box text into the history.
    void AddFindKodHistory();

    // The main window's section for the open base.
    QString HistorySection() const;
    // Fills the box's list from the history of the open base's kind.
    void LoadHistory();

private:
    void enter();

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    PositionsGrid& m_grid;
    KnigaPorts m_kniga;
};
