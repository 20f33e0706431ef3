/*
 * Leads from a code cell of the replacement history grid to the matching row of the resource grid.
 * The enabling check and the click both read the code through ZamenaResursKod and search with
 * FindResursRowByKod, so they accept the same cells.
 */
#include "contents/TForm1ResursGoto.h"

#include "ground/TForm1View.h"

namespace {

const QString resursGrid = QStringLiteral("StringGridResurs1");
const QString historyGrid = QStringLiteral("ZamenaResursStringGrid1");
constexpr int resursPartyPage = 0; // ResursPartyTabSheet1 in PageControl2

} // namespace

int TForm1ResursGoto::FindResursRowByKod(const QString& code) const
{
    const QString wanted = code.trimmed().toLower();
    const int rows = m_view.rowCount(resursGrid);
    // Row 0 is skipped, which leaves 0 free to mean "not found".
    for (int row = 1; row < rows; ++row)
        if (m_view.cellText(resursGrid, 0, row).trimmed().toLower() == wanted)
            return row;
    return 0;
}

QString TForm1ResursGoto::ZamenaResursKod(int row, int column) const
{
    if (row < 1 || (column != 0 && column != 3))
        return {};
    return m_view.cellText(historyGrid, column, row).trimmed();
}

bool TForm1ResursGoto::GotoInResursPartyEnabled(int row, int column) const
{
    const QString code = ZamenaResursKod(row, column);
    return !code.isEmpty() && FindResursRowByKod(code) > 0;
}

void TForm1ResursGoto::GotoInResursPartyItem1Click(int row, int column)
{
    const QString code = ZamenaResursKod(row, column);
    if (code.isEmpty())
        return;
    // Searched anew at the click, so no row number is kept that a changed grid could make stale.
    const int found = FindResursRowByKod(code);
    if (found == 0)
        return;
    // The page comes first, because a grid on a hidden page cannot take the focus.
    m_view.setActivePage(QStringLiteral("PageControl2"), resursPartyPage);
    m_view.setCurrentRow(resursGrid, found);
    m_view.setFocus(resursGrid); // a grid that cannot take the focus stays as it is
}
