/*
 * Fills the card's adjustments tab from the current record of the positions table and keeps memo
 * and menu in step with the grid. ShowBazPop clears the tab, reads the matching adjustments
 * through a WBazPop and writes them below the heading row. The other handlers keep no list of
 * their own: they take code and name back from the grid cells.
 */
#include "adjustments/TForm1BazPop.h"

#include "adjustments/WBazPop.h"
#include "contents/TForm1KnigaTabs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

const QString TForm1BazPop::kGrid = QStringLiteral("BazPopStringGrid1");
const QString TForm1BazPop::kMemo = QStringLiteral("BazPopMemo1");

void TForm1BazPop::ShowBazPop(dbf::Table& positions)
{
    TForm1& f = m_form;
    // Clearing comes before the checks, so an early return below leaves one empty row instead of
    // the previous position's adjustments.
    m_view.setRowCount(kGrid, 2);
    m_view.setCellText(kGrid, 0, 1, QString());
    m_view.setCellText(kGrid, 1, 1, QString());
    m_view.setText(kMemo, QString());
    m_view.setCurrentRow(kGrid, 1);

    const bool variant2 = m_view.activePage(QStringLiteral("KnigaPageControl1")) == 1;
    const bool treeLoaded = TForm1KnigaTabs::ActiveTree(f) != nullptr;
    const bool normNode = TForm1KnigaTabs::SelectedNorma(f);
    // While the tree is not loaded, variant 2 does not stop the filling: the position comes from
    // the table.
    if (variant2 && treeLoaded && !normNode)
        return;

    std::vector<WBazPop::stDiapason> list;
    try {
        if (!positions.Active() || positions.IsEmpty())
            return;
        WBazPop(PartOf<MainWindowState>(f).Base)
            .ReadList({positions.FieldByName("TIP").AsString(), positions.FieldByName("SBOR").AsString(),
                       positions.FieldByName("TABL").AsString(), positions.FieldByName("POZ").AsString()},
                      list);
    } catch (const dbf::DbfError&) {
        // The grid is not written until the list has been read, so after an error it is still the
        // empty one.
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const int row = int(i) + 1;
        // Row 1 is there since the clearing; the second entry (i = 1) goes to row 2 and needs 3
        // rows.
        if (row > 1)
            m_view.setRowCount(kGrid, row + 1);
        m_view.setCellText(kGrid, 0, row, list[i].KOD);
        m_view.setCellText(kGrid, 1, row, list[i].NAIM);
    }
    m_view.setText(kMemo, m_view.cellText(kGrid, 1, m_view.currentRow(kGrid)));
}

void TForm1BazPop::BazPopTabSheet1Show(TForm1Controls& controls)
{
    if (dbf::Table* positions = PartOf<MainWindowState>(m_form).O_POZ_Table.get())
        ShowBazPop(*positions);
    controls.ArrangePanels(1);
}

void TForm1BazPop::BazPopStringGrid1SelectCell(int row)
{
    m_view.setText(kMemo, QString());
    m_view.setText(kMemo, m_view.cellText(kGrid, 1, row));
}

void TForm1BazPop::BazPopPopupMenu1Popup()
{
    const int row = m_view.currentRow(kGrid);
    // Row 0 holds the headings.
    m_view.setEnabled(QStringLiteral("EditPopravkaItem1"),
                      row >= 1 && !m_view.cellText(kGrid, 0, row).trimmed().isEmpty());
    m_view.setEnabled(QStringLiteral("ListAllPopravkiItem1"), true);
}
