/*
 * Turns resource rows into keys that hold a copy of the row, sorts the keys and copies the rows
 * out again. SortResursRows first drops the kinds switched off, and GetGroupPos then gives each
 * remaining row its group number. The comparison goes from group to code bytes to arrival number,
 * and arrival numbers differ within one call, so the unstable std::sort still gives one fixed
 * result.
 */
#include "positions/CcSortKey.h"

#include "core/WResurs.h"
#include "ground/PositionRecords.h"
#include "platform/base/CodePage.h"

#include <algorithm>

namespace SortKey {

CcSortKey::CcSortKey(const PositionRecords::stResursOrder& order, const PositionRecords::RV& row, int64_t arrival)
    : m_row(row), m_code(CodePage::toAnsi(row.Kod)), m_group(GetGroupPos(order, row.Kod)), m_arrival(arrival)
{
}

int64_t CcSortKey::GetGroupPos(const PositionRecords::stResursOrder& order, const QString& code)
{
    // Four ranks a place, so that groups sharing a place keep a fixed order.
    const int64_t lowest = std::min({order.PosZatratyTruda, order.PosMaterials, order.PosMashine, order.PosOKP});
    if (WResurs::IsTrud(code))
        return int64_t(order.PosZatratyTruda) * 4;
    if (WResurs::IsMaterial(code))
        return int64_t(order.PosMaterials) * 4 + 1;
    if (WResurs::IsMashina(code))
        return int64_t(order.PosMashine) * 4 + 2;
    if (WResurs::IsKodO(code))
        return int64_t(order.PosOKP) * 4 + 3;
    const QByteArray letter = CodePage::toAnsi(code.left(1).toLower());
    const int byte = letter.isEmpty() ? 0 : static_cast<unsigned char>(letter[0]);
    // The byte is 0 to 255, so this lies between 256 and 1 below the lowest place's first rank.
    // With lowest = 1 and a byte of 234 it gives 4 - 256 + 234 = -18, ahead of the group at 4. An
    // empty code takes byte 0 and comes first.
    return lowest * 4 - 256 + byte;
}

bool CcSortKey::operator<(const CcSortKey& other) const
{
    if (m_group != other.m_group)
        return m_group < other.m_group;
    if (m_code != other.m_code)
        return m_code < other.m_code;
    return m_arrival < other.m_arrival;
}

} // namespace SortKey

std::vector<PositionRecords::RV> SortResursRows(const PositionRecords::stResursOrder& order,
                                                const std::vector<PositionRecords::RV>& rows)
{
    std::vector<SortKey::CcSortKey> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString& code = rows[i].Kod;
        if ((WResurs::IsTrud(code) && !order.ShowZatratyTruda) || (WResurs::IsMaterial(code) && !order.ShowMaterials) ||
            (WResurs::IsMashina(code) && !order.ShowMashine) || (WResurs::IsKodN(code) && !order.bShowNachisl) ||
            (WResurs::IsKodO(code) && !order.ShowOKP))
            continue;
        // A later row with the same code comes first.
        keys.emplace_back(order, rows[i], -int64_t(i));
    }
    std::sort(keys.begin(), keys.end());
    std::vector<PositionRecords::RV> out;
    out.reserve(keys.size());
    // Counts the open rows already moved to the front. Inserting at that point keeps key order
    // among them: closed A, open b, closed C, open d come out as b, d, A, C.
    size_t first = 0;
    for (const SortKey::CcSortKey& key : keys) {
        const QChar c = key.Row().Kod.isEmpty() ? QChar() : key.Row().Kod.front();
        const bool open = c == u'с' || c == u'х' || c == u'з' || c == u'о';
        if (order.ShowFirstNeuchtenResurs && open)
            out.insert(out.begin() + qsizetype(first++), key.Row());
        else
            out.push_back(key.Row());
    }
    return out;
}
