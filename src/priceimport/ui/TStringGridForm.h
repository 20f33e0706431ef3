#pragma once
// "StringGridForm": the cells read from a sheet in a grid, for checking what
// the reader takes. Row 0 and column 0 are titles: "№№" in the corner, the
// column numbers above, the sheet row numbers of the rows read beside them.

#include "priceimport/CsExcelData.h"

#include <QDialog>

class QTableWidget;

class TStringGridForm : public QDialog {
    Q_OBJECT
public:
    explicit TStringGridForm(QWidget* owner = nullptr);

    // The grid gets the largest row and column number read (each at least 1)
    // plus the title row and column; every cell at (its column, its row).
    void ShowCells(const CsExcelData& data);
    int Execute();

    // The text of grid cell (column, row); empty for an empty cell.
    QString Cell(int col, int row) const;

    QTableWidget* StringGrid = nullptr;
};
