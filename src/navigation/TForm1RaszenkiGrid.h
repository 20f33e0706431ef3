#pragma once
// The norms grid beside the contents tree (book variant 2): the positions of
// the selected contents node as a table of texts, one row a position, with a
// heading row above each run sharing a common name part; the column table's
// widths as the grid shows them (the kind of the first position decides
// which kind columns show); selecting a row makes its position current and
// selects it in the tree; the column settings kept in kalmora.ini.
//
// Every read made to fill the table goes into a scratch record: the
// window's current position and values stay as they were. Qt Core only;
// the window shows Rows() through a model (navigation/ui).

#include "contents/KnigaPorts.h"
#include "contents/WKnigaID.h"
#include "domain/PositionKey.h"
#include "ground/PositionRecords.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class PositionEditorServices;
class PositionState;
class TForm1;
class TForm1View;

class TForm1RaszenkiGrid {
public:
    static constexpr int kColumns = PositionRecords::kColumnCount;
    using Row = std::array<QString, kColumns>;

    // One column as the settings dialog edits it.
    struct stColumn {
        bool Show = true;
        QString Caption;
        int Width = 64;
        int Number = -1;
    };
    static constexpr int kPages = 6; // common, Е, У, С, Х, З
    using Columns = std::array<std::vector<stColumn>, kPages>;

    // The column settings dialog: true on OK with the lists changed in place.
    using SettingsDialog = std::function<bool(int page, Columns& columns)>;

    // The book tabs it follows are handed their ports.
    TForm1RaszenkiGrid(TForm1& form, TForm1View& view, const KnigaPorts& kniga);

    // Body rows: grid row r (from 1) is Rows()[r - 1]; row 0 is the heading.
    const std::vector<Row>& Rows() const { return m_rows; }
    int RowCount() const { return int(m_rows.size()) + 1; }
    QString Cell(int row, int column) const;
    QString Cell(int row, QStringView key) const { return Cell(row, GetRaszenkiColumn(key)); }
    // The grid's width of a column: -1 hidden.
    int Width(int column) const { return m_widths[size_t(column)]; }
    bool Hidden(int column) const { return m_widths[size_t(column)] < 0; }
    int CurrentRow() const { return m_currentRow; }
    int CurrentColumn() const { return m_currentColumn; }
    bool Filled() const { return m_filled; }

    // The heading text of a column ("|" splits two lines) and its colour (0x00BBGGRR).
    QString Caption(int column) const;
    int HeadingColor(int column) const;
    // The first column with that key; -1 for none.
    int GetRaszenkiColumn(QStringView key) const;
    // The kind of a column: '0' common, 'S' service, else the 1251 letter
    // Е, У, С, Х, З as a QChar.
    QChar ColumnKind(int column) const;
    // The kind columns a display code shows: Е, У, С, Х, З; null for none.
    static QChar KindOfKod(const QString& kod);

    // Fills the table for the selected node of the contents tree (a position
    // node: its parent's positions, its own row selected).
    void FillRaszenkiStringGrid();
    // The fill from the positions of a node as the contents lists them.
    void FillFromList(const std::vector<WKnigaID::stChild>& list, const QString& selectKod);
    void SetRaszenkiColumnsForKod(const QString& kod);
    void ClearRaszenkiStringGrid();
    bool SelectRaszenkiRowByKod(const QString& kod);
    // The four work-kind counts of a row (group "eRaszenkiMat", "eRaszenkiMash"
    // or "eRaszenkiZT"): nothing without the where-used index or with the
    // four columns hidden; a count of 0 is an empty cell.
    void SetRaszenkiJobCounts(Row& row, const PositionKey& key, QStringView group);

    // The window's move of the current cell (the user's).
    void SetCurrentCell(int row, int column);
    // Selecting a cell: the row's position made current (card, tree).
    void RaszenkiStringGrid1SelectCell(int column, int row);
    // O_POZ_Table put on the row's position (TSTPR_IND, no range, no filter).
    bool GotoRaszenkiRowPosition(int row);
    // Double click (or Enter) on a row: the settings for the heading row or
    // no row; else the row's position made current and the tree followed.
    // ctrl, shift: the Ctrl or (without it) the Shift key is down; editor
    // opens the position or its edition.
    void RaszenkiStringGrid1DblClick(int row, const SettingsDialog& dialog, PositionEditorServices& editor,
                                     bool ctrl = false, bool shift = false);
    // Left and Right after the grid moved: wrap, skip hidden and service columns.
    void RaszenkiStringGrid1KeyUp(int key);

    // Column settings: "Настройка...".
    void RaszenkiSettingsItem1Click(const SettingsDialog& dialog);
    Columns MakeSettingsColumns(int& page) const;
    void ApplyRaszenkiColumns(const std::vector<stColumn>& list);
    // The settings of every column that is not a service column, then the grid's width.
    void SaveRaszenkiSettings(int gridWidth);
    // A column sized by the user: its width becomes the width text, then saved.
    void ColumnResized(int column, int width, int gridWidth);
    // The first activation: widths from the settings, the kind rule for Е;
    // the grid width to apply (0: keep), read when narrower than pageWidth.
    int ReadRaszenkiSettings(int pageWidth);

    // Told after the rows or the widths changed, and after a move of the
    // current cell made by the program.
    std::function<void()> Changed;
    std::function<void()> CurrentMoved;
    // The grid's width as the window lays it out (settings save it).
    std::function<int()> GridWidth;

private:
    WKnigaID* tree() const;
    void fillRow(Row& row);
    void setCurrent(int row, int column);
    void changed()
    {
        if (Changed)
            Changed();
    }
    QString iniFile() const;

    TForm1& m_form;
    TForm1View& m_view;
    KnigaPorts m_kniga;
    PositionState& m_position;
    std::vector<Row> m_rows;
    std::array<int, kColumns> m_widths{};
    int m_currentRow = 1;
    int m_currentColumn = 0;
    bool m_filled = true;
    int m_vid = -1;
};
