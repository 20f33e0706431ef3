#pragma once
// The grid of the region and zone choosers: a read-only view with one
// selected row over a DbfRowsModel, the record the user chose, and the
// dialog's own handle on the table, which it places on a row's record.
// A saved row (kept in the main window's state) is the record number less one.

#include "core/WDbfFile.h"

#include <QString>

class DbfRowsModel;
class QGroupBox;
class QTableView;
class QWidget;

class DbfRowsGrid {
public:
    // Creates the model, the box "GroupBox1" and the view "DBGridEh1" filling it,
    // all owned by `owner`; `table` is the dialog's handle on the listed table.
    DbfRowsGrid(QWidget* owner, WDbfFile::TablePtr& table);

    QGroupBox* Box() const { return m_box; }
    QTableView* View() const { return m_view; }
    DbfRowsModel* Model() const { return m_model; }

    // The row under the cursor (-1 for none) and moving it; a row outside the
    // list is ignored.
    int CurrentRow() const;
    void SetCurrentRow(int row);
    int RowCount() const;
    // The text a cell of the grid shows.
    QString CellText(int row, int column) const;
    // Places the table on the record of `row`; false when there is none.
    bool GotoRow(int row) const;

    // The row of the saved row's record, else the saved row kept inside the
    // list; for a list with rows.
    int RowOfSaved(int savedRow) const;
    // The record of `row` becomes the chosen one; Forget clears it.
    void Choose(int row);
    void Forget() { m_chosenRecNo = 0; }
    // With `chosen`, stores the chosen record (if any) in `savedRow`; then
    // empties the list and closes the table.
    void Close(bool chosen, int& savedRow);

    // Widens the first column to the box, beside the other columns when
    // `besideOthers`; nothing while the list has no columns.
    void StretchFirstColumn(bool besideOthers);

private:
    WDbfFile::TablePtr& m_table;
    DbfRowsModel* m_model = nullptr;
    QGroupBox* m_box = nullptr;
    QTableView* m_view = nullptr;
    quint32 m_chosenRecNo = 0;
};
