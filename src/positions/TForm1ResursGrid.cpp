/*
 * Fills the resource grid from the resource part of a position and keeps the row lists of the
 * shared position state in step with it. ShowResursParty reads the rows, orders them when the
 * order is enabled and writes the cells; the name memo and the column widths rely on the column
 * order it uses. Row 0 is the header, so list index i is grid row i + 1.
 */
#include "positions/TForm1ResursGrid.h"

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "basefiles/TForm1Texts.h"
#include "core/WNormBaseInfo.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "platform/base/CodePage.h"
#include "positions/CcSortKey.h"

#include <array>

namespace {

const QString kGridName = QString::fromLatin1(TForm1ResursGrid::kGrid);

} // namespace

void TForm1ResursGrid::ClearResursGrids()
{
    m_view.cutRows(kGridName, 2);
    m_view.cutRows(QStringLiteral("ZamenaResursStringGrid1"), 2);
    m_view.setText(QStringLiteral("ResursNameMemo1"), QString());
}

void TForm1ResursGrid::ShowResursParty(const PositionKey& key)
{
    PositionState& position = PartOf<PositionState>(m_form);
    const auto& [tip, sbor, tabl, poz, rost] = key;
    m_view.setHint(kGridName, TForm1KodNormativa(m_form).MakeKodNormativa(key));
    m_view.cutRows(kGridName, 2);

    const QByteArray kind = TForm1Normativ(m_form).PriceKind(tip);
    // For these kinds no resource part is read: both lists are emptied along with the grid, so no
    // rows of the position shown before stay behind, and the menu is switched off.
    if (kind == "l" || kind == "c" || kind == "p") {
        m_view.setEnabled(QStringLiteral("PopupMenu1"), false);
        position.ResursRows.clear();
        position.ResursRows2.clear();
        return;
    }
    m_view.setEnabled(QStringLiteral("PopupMenu1"), true);
    TForm1ResursParty(m_form).ReadResursParty(key, false, true, true);
    position.ResursRows = position.ResursOrder.Enabled ? SortResursRows(position.ResursOrder, position.ResursRows2)
                                                       : position.ResursRows2;

    const std::vector<PositionRecords::RV>& rows = position.ResursRows;
    // At least two rows remain, the header and one line: no resources give 2 rows, three give 4.
    m_view.setRowCount(kGridName, std::max<int>(2, int(rows.size()) + 1));
    for (size_t i = 0; i < rows.size(); ++i) {
        const PositionRecords::RV& r = rows[i];
        // The order here is the column order: the name must stay at 1, the consumption at 2 and
        // the key bytes from 8 on. Prices not above 0 show as blank, and the mark П bypasses the
        // trimming of zeros.
        const std::array<QString, kColumnCount> cells = {
            r.Kod,
            r.Naim,
            r.RashodText == u"П" ? r.RashodText : TForm1Texts::TrimZeros(r.RashodText),
            r.EdIzm,
            r.Cena1 > 0 ? TForm1Texts::FloatToStr2(r.Cena1) : QString(),
            r.Cena2 > 0 ? TForm1Texts::FloatToStr2(r.Cena2) : QString(),
            r.KPrivText,
            r.R_KEI,
            CodePage::fromOem(r.TIP),
            CodePage::fromOem(r.SBOR),
            CodePage::fromOem(r.TABL),
            CodePage::fromOem(r.POZ),
            r.ID_RES,
        };
        for (int c = 0; c < kColumnCount; ++c)
            m_view.setCellText(kGridName, c, int(i) + 1, cells[size_t(c)]);
    }
    // A consumption is shown whole, however long its text.
    m_view.fitColumnToTexts(kGridName, 2);
}

void TForm1ResursGrid::ShowResursName()
{
    m_view.setText(QStringLiteral("ResursNameMemo1"), m_view.currentRowText(kGridName, 1));
    m_view.setCaretAtEnd(QStringLiteral("ResursNameMemo1"));
}

void TForm1ResursGrid::SetResursGridFont()
{
    static const int kSmall[] = {115, 167, 70, 60, 60, 60};
    static const int kNormal[] = {139, 167, 82, 76, 73, 70};
    // Column 2 gets a fixed width here, 70 or 82, which replaces the one fitted to the texts until
    // ShowResursParty runs again.
    const int* widths = PartOf<PositionState>(m_form).ResursOrder.SmallFont ? kSmall : kNormal;
    for (int c = 0; c < 6; ++c)
        m_view.setColumnWidth(kGridName, c, widths[c]);
}
