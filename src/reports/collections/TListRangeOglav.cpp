/*
 * Keeps a list of contents levels without duplicates, whose order comes from the order of the Add
 * calls, and reports positions in it. Each Add that is not ignored leaves a cursor on its level,
 * and the next new level is inserted directly behind that cursor.
 */
#include "reports/collections/TListRangeOglav.h"

#include <algorithm>
#include <iterator>

namespace nsPrintSbor {

void TListRangeOglav::Add(EType level)
{
    if (level == eNone || level == eKindHash)
        return;
    if (std::find(m_levels.begin(), m_levels.end(), level) == m_levels.end()) {
        // Adding S, O, T, then O again and R gives S, O, R, T: the repeated O moves the cursor
        // back, so R goes in before T.
        const auto last = m_last == eNone ? m_levels.end() : std::find(m_levels.begin(), m_levels.end(), m_last);
        m_levels.insert(last == m_levels.end() ? last : std::next(last), level);
    }
    m_last = level;
}

int TListRangeOglav::IndexOf(EType level) const
{
    const auto it = std::find(m_levels.begin(), m_levels.end(), level);
    return it == m_levels.end() ? -1 : int(std::distance(m_levels.begin(), it)) + 1;
}

EType TListRangeOglav::GetLevelByLetter(char letter)
{
    switch (letter) {
    case 'N':
        return eNorma;
    case 'T':
        return eTable;
    case 'S':
        return eSbornik;
    case 'U':
        return eSborniksGroup;
    case 'O':
        return eOtdel;
    case 'R':
        return eRazdel;
    case 'P':
        return eParty;
    case 'Z':
        return eSubRazdel;
    case 'G':
        return eGroup;
    case 'X':
        return eKindX;
    case '@':
        return eTechBreak;
    case '#':
        return eKindHash;
    default:
        return eNone;
    }
}

} // namespace nsPrintSbor
