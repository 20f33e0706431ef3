#pragma once
// New, not yet used values of short key fields: texts of 1 to 4 bytes read as
// a number, most significant byte first. The caller registers the keys its
// table holds, then draws new ones. In memory only.
//
// The value scheme of width w: every byte lies in 0x11..0xFF and the all-blank
// value (0x20 in every byte) is left out; the first value F is 0x11 in every
// byte, the last M is 0xFF in every byte.
//
// Invariants:
//  1. A drawn value lies in the scheme, above the start value, and is neither
//     a registered key nor a value drawn before (since the last Reset).
//  2. The gaps are ascending, disjoint, in the scheme, above the start value
//     and below the current value.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <deque>
#include <vector>

class TGenKey32 {
public:
    // Width 1 to 4; fillGaps: hand out the gaps between registered keys first;
    // reserved: how many values at the start of the scheme are never handed out.
    TGenKey32(int width, bool fillGaps, std::uint32_t reserved);

    // Registers a key of the table; an empty or all-blank text is ignored.
    // Throws std::out_of_range for a text shorter than the width.
    void AddUsedKey(QByteArrayView key);

    // The next free key, exactly width bytes. Throws EBaseLocExcept
    // "Переполнение генератора значений ключевых полей" when none is left.
    QByteArray NextKey();

    // Forgets everything registered and drawn.
    void Reset();

    // The next value of the scheme after v (for a value outside the scheme the
    // smallest value of the scheme above it); 0 when there is none.
    std::uint32_t Successor(std::uint32_t v) const;

    std::uint32_t KeyTextToNumber(QByteArrayView key) const;
    QByteArray NumberToKeyText(std::uint32_t value) const;

    // Takes the registered keys into account; NextKey runs it when needed.
    void Prepare();

private:
    // Values of the scheme are numbered from 0 (F) to Count() - 1 (M).
    struct Gap {
        std::uint64_t first; // ordinals, inclusive
        std::uint64_t last;
    };
    std::uint64_t Count() const;
    // The ordinal of the smallest value of the scheme not below v (Count() when none).
    std::uint64_t CeilOrdinal(std::uint64_t v) const;
    std::uint32_t ValueOf(std::uint64_t ordinal) const;
    bool InScheme(std::uint32_t v) const;
    void CloseGap(std::uint64_t ordinal);

    std::int32_t m_width;
    std::uint32_t m_current = 16;
    std::uint32_t m_start = 16;
    bool m_prepared = false;
    bool m_fillGaps;
    std::uint32_t m_reserved;
    std::deque<Gap> m_free;
    std::vector<std::uint32_t> m_used;
};
