#pragma once
// The collection chooser: the collections of ZEN\n_knig.dbf of the open base
// (their first name rows, in TIP+SBOR order). Result: 1 a collection was
// chosen and CurSbornik set, 0 back (also Esc), -1 cancel. The table is let
// go when the run ends.

#include "platform/grid/ui/Chooser.h"

#include <QDialog>

class QPushButton;
class QTableView;
class TForm1;

class TSelectSbornikDialog1 : public QDialog {
    Q_OBJECT
public:
    TSelectSbornikDialog1(TForm1& form, QWidget* owner = nullptr);

    // Lists the collections of the open base.
    void FormActivate();
    void NextButton1Click();

    int RowCount() const;
    // The text a cell of the grid shows.
    QString CellText(int row, int column) const;

    int ChoiceResult = 0;
    QTableView* StringGrid1 = nullptr;
    QPushButton* PrevButton1 = nullptr;
    QPushButton* NextButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    std::optional<int> acceptRow(int row);

    TForm1& m_form;
    grid::Chooser m_chooser;
};

// The instance created at start-up (null before, and in tests that make their own).
extern TSelectSbornikDialog1* SelectSbornikDialog1;
