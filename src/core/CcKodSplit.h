#pragma once
// CcKodSplit: a code split into numbered text parts: 1 type letter, 2
// collection, 3 table, 4 position, with an occurrence number that tells apart
// several entries for one code in a map.
//
// 1. A part never set reads as an empty text and is not inserted by reading.
//    Parts are set through SetPart(n, text) or Get(n) = text.
// 2. The text of the code is parts 1 to 4 joined, kept as code page 1251 bytes
//    and updated whenever a part changes, so ordering and equality compare
//    bytes and convert nothing.
// 3. Parts that hold stored bytes (packed or decomposed key parts) keep them as
//    the characters of code page 1251 (Str::CStr::fromAnsi), so toAnsi() gives
//    the bytes back unchanged and the parts order by their bytes.
// 4. Clear removes the parts and keeps the number.

#include "core/CStr.h"
#include "core/CtFlatValues.h"

#include <QByteArray>

class CcKodSplit {
    struct EmptyText {
        static Str::CStr Default() { return {}; }
    };
    using Parts = CtFlatValues<int, Str::CStr, EmptyText, 4>;

public:
    // Get(n) = text sets a part; reading it gives the part's text.
    class PartRef {
    public:
        PartRef& operator=(const Str::CStr& text)
        {
            m_split.SetPart(m_part, text);
            return *this;
        }
        operator Str::CStr() const { return m_split.GetPartText(m_part); }

    private:
        friend class CcKodSplit;
        PartRef(CcKodSplit& split, int part) : m_split(split), m_part(part) {}
        CcKodSplit& m_split;
        int m_part;
    };

    CcKodSplit() = default;
    CcKodSplit(const Str::CStr& type, const Str::CStr& sbor, const Str::CStr& tabl, const Str::CStr& poz);

    Str::CStr GetPartText(int part) const { return m_parts.GetValue(part); }
    void SetPart(int part, const Str::CStr& text);
    PartRef Get(int part) { return PartRef(*this, part); }
    bool Contains(int part) const { return m_parts.Contains(part); }
    int Count() const { return m_parts.Count(); }
    void Remove(int part);
    void Clear();

    void First() { m_parts.First(); }
    bool Next(int& part, Str::CStr& text) { return m_parts.Next(part, text); }

    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }

    // Parts 1 to 4 joined, as code page 1251 bytes.
    const QByteArray& Text() const { return m_text; }
    // Parts 1 to lastPart (1..4) joined; valid until the split changes.
    QByteArrayView Text(int lastPart) const
    {
        int length = 0;
        for (int i = 0; i < lastPart && i < 4; ++i)
            length += m_length[i];
        return QByteArrayView(m_text).first(length);
    }

    friend bool operator<(const CcKodSplit& a, const CcKodSplit& b)
    {
        const int order = a.m_text.compare(b.m_text);
        return order < 0 || (order == 0 && a.m_number < b.m_number);
    }
    // Same joined text; the numbers are not compared.
    static bool IsSameKod(const CcKodSplit& a, const CcKodSplit& b) { return a.m_text == b.m_text; }

private:
    void replaceBytes(int part, const QByteArray& bytes);

    Parts m_parts;
    QByteArray m_text;
    int m_length[4] = {0, 0, 0, 0}; // bytes of parts 1 to 4 in m_text
    int m_number = 0;
};
