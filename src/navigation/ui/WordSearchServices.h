#pragma once
// What the keyword search lends the protocol grids that show its rows outside
// its dialog (the main window's "Поиск" page): the found name shown with the
// search's must words in blue, the drawing of the result cells (header,
// right-aligned prices, the red codes of another base's rows) and saving the
// rows to a text file. Provided by the install of the search's dialog.

class QTableWidget;
class QTextEdit;
class QWidget;

class WordSearchServices {
public:
    virtual ~WordSearchServices() = default;

    // The pane shows the name of the grid's current row (nothing while the
    // search has no results), the must words of its conditions in blue.
    virtual void ShowFoundText(QTextEdit& pane, const QTableWidget& grid) = 0;
    // Gives the grid the drawing of the search's result cells.
    virtual void DrawResultCells(QTableWidget& grid) = 0;
    // Asks for a file and writes the grid's rows (code, two blanks, name).
    virtual void SaveResults(const QTableWidget& grid, QWidget* owner) = 0;
};
