#pragma once
// TEdIzKei: free unit codes for the tools that add units. Codes are one or two
// bytes 17..255 (the width of the table's KEI); a code's value is its byte, or
// its first byte * 256 + its second. The blank (32) and the pair of blanks are
// never handed out: 238 one-byte codes, 57,120 two-byte codes.
//
// The caller registers every code of the table, then asks NextKey for each
// new unit: first the gaps below the highest registered code, in ascending
// order, then the codes above it. Codes registered after the first NextKey
// are not taken into account. An exhausted generator throws EBaseLocExcept.

#include <QByteArray>
#include <QList>

#include <deque>

class TEdIzKei {
public:
    // Requires: width 1 or 2.
    explicit TEdIzKei(int width);

    // A blank or empty code is not registered. A code shorter than the width
    // reads its missing bytes as blanks, as the table stores them.
    void AddUsedKey(const QByteArray& code);
    QByteArray NextKey();

    // The smallest code value above v, 0 when there is none.
    quint16 Successor(quint16 v) const;
    quint16 KeyValue(const QByteArray& code) const;
    QByteArray KeyText(quint16 value) const;
    void Prepare();

private:
    int m_width;
    quint16 m_lastValue = 16;
    bool m_prepared = false;
    std::deque<quint16> m_freeValues;
    QList<quint16> m_usedValues;
};
