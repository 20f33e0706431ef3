#pragma once
// The contents levels of a printed collection in the order they nest: each
// level once, a new one right after the level added before it. The forms
// register one font parameter per level from it.

#include <list>

namespace nsPrintSbor {

// Contents levels by the kind letter of a contents node.
enum EType : unsigned char {
    eNone = 0,
    eNorma = 1,         // N
    eTable = 2,         // T
    eSbornik = 3,       // S
    eSborniksGroup = 4, // U, a built-in category of collections
    eOtdel = 5,         // O
    eRazdel = 6,        // R
    eParty = 7,         // P
    eSubRazdel = 8,     // Z
    eGroup = 9,         // G
    eKindX = 10,        // X
    eTechBreak = 16,    // @, a break before technical parts
    eKindHash = 17,     // #
};

class TListRangeOglav {
public:
    TListRangeOglav() = default;
    // A copy carries the levels alone; its last level is none.
    TListRangeOglav(const TListRangeOglav& other) : m_levels(other.m_levels) {}
    TListRangeOglav& operator=(const TListRangeOglav& other)
    {
        m_levels = other.m_levels;
        m_last = eNone;
        return *this;
    }

    // Levels 0 and 17 are ignored. A level not held yet goes right after the
    // last level added (at the end when that one is last, or when none was
    // added); the level becomes the last one added either way.
    void Add(EType level);
    // The level's position counted from 1; -1 when absent.
    int IndexOf(EType level) const;
    // The number of levels held (0 when empty).
    int IsEmpty() const { return int(m_levels.size()); }

    // The level of a contents node's kind letter; 0 for any other letter.
    static EType GetLevelByLetter(char letter);

private:
    std::list<EType> m_levels;
    EType m_last = eNone;
};

} // namespace nsPrintSbor
