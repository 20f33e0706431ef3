#pragma once
// Determinants: CcOpredRow holds the component characters of one determinant
// by position; CcOpredsTabl maps the first letter of a determinant code to its
// row and is a shared value (CcShared).
//
// A component is tested by one number, position x 1000 + character code
// (Has): 5032 asks whether position 5 holds a blank, 1049 whether position 1
// holds "1". Only the pairs of Has's table can answer true.

#include "core/CTArray.h"
#include "core/CtFlatValues.h"
#include "pricing/CcShared.h"

namespace LocalSmetaCalculation {

class CcOpredRow : public CTArray<unsigned char, unsigned char> {
public:
    // The character at the position; past the end throws the array's Exc_OutOfRange.
    unsigned char GetChar(unsigned char position) const { return At(position); }
    // position x 1000 + the character's code (7049 for "1" at position 7).
    short GetCode(unsigned char position) const { return static_cast<short>(position * 1000 + At(position)); }
    // Reads the character at code / 1000 (past the end throws) and answers
    // whether it is the coded one, for the codes a determinant can be asked for.
    bool Has(short code) const;

    bool operator==(const CcOpredRow& other) const { return items() == other.items(); }
};

class CcOpredsTabl {
public:
    // The row of the letter; a missing letter throws CcExc_OpredsOutOfRange
    // and inserts nothing.
    const CcOpredRow& Get(unsigned char letter) const;
    // The row of the letter, or null.
    const CcOpredRow* Find(unsigned char letter) const;
    bool Contains(unsigned char letter) const { return Find(letter) != nullptr; }
    // Stores a copy under the letter, replacing a row there.
    void Set(unsigned char letter, const CcOpredRow& row);
    int Count() const;
    void Clear() { m_table.reset(); }

    bool operator==(const CcOpredsTabl& other) const;
    bool SharesWith(const CcOpredsTabl& other) const { return m_table.sharesWith(other.m_table); }

private:
    struct Missing {
        [[noreturn]] static CcOpredRow Default();
    };
    using Table = CtFlatValues<unsigned char, CcOpredRow, Missing>;
    CcShared<Table> m_table;
};

} // namespace LocalSmetaCalculation
