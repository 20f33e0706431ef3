/*
 * Switches the current resource line between open and closed in one undoable command, then finds
 * that line again and makes it current, since it may stand elsewhere in the rows afterwards.
 */
#include "copypaste/TForm1ResursOtkrZakr.h"

#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"

#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "edits/TForm1ResursWriter.h"
#include "positions/TForm1CenaPanels.h"
#include "undo/RunCommand.h"

namespace {

const QString kGrid = QStringLiteral("StringGridResurs1");

} // namespace

void TForm1ResursOtkrZakr::MakeResursOtkrZakr1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    PositionState& position = PartOf<PositionState>(m_form);
    int i = m_view.currentRow(kGrid) - 1;
    if (i < 0 || size_t(i) >= position.ResursRows.size() || !state.O_POZ_Table.Active())
        return;
    // Copies, not references: the command may rebuild ResursRows, and these two values are what
    // the line is recognised by.
    const QString kod = position.ResursRows[size_t(i)].Kod;
    const QString idRes = position.ResursRows[size_t(i)].ID_RES;
    TForm1ResursWriter writer(m_form, m_view);
    if (!RunCommand(m_form, QStringLiteral("Сделать ресурс открытым/закрытым"), [&] { writer.MakeResursOtkrZakr(i); }))
        return;
    // The letter's case has changed: the same resource is found ignoring case.
    for (size_t j = 0; j < position.ResursRows.size(); ++j) {
        const PositionRecords::RV& rv = position.ResursRows[j];
        // The identifier tells apart two lines that share a code.
        if (rv.Kod.toLower() == kod.toLower() && rv.ID_RES == idRes) {
            i = int(j);
            break;
        }
    }
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0)
        m_view.refresh();
    else if (WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(m_form))
        kniga->RefreshSelectedBranch();
    // Comes after the refresh, which could reset the row. A line found at index 6 becomes grid row
    // 7; if none matched, the old row is kept.
    m_view.setCurrentRow(kGrid, i + 1);
}
