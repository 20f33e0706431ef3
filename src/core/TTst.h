#pragma once
// Keys of a collection table (TTst: TIP, SBOR, TABL) and of a position
// (TTstp: TIP, SBOR, TABL, POZ), held as the caller gives them (stored bytes,
// the type letter usually in OEM 866). Equality compares every byte; order
// compares bytes as unsigned numbers, part by part.
//
// TParamString cuts a parameter text at a separator character into pieces.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

struct TTst {
    QByteArray TIP;
    QByteArray SBOR;
    QByteArray TABL;

    TTst() = default;
    TTst(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) : TIP(tip), SBOR(sbor), TABL(tabl) {}

    void Clear();
    // The first character of TIP in OEM upper case.
    void UpCaseTip();

    bool operator==(const TTst& other) const = default;
    bool operator<(const TTst& other) const;
    bool operator>(const TTst& other) const { return other < *this; }
};

struct TTstp {
    QByteArray TIP;
    QByteArray SBOR;
    QByteArray TABL;
    QByteArray POZ;

    TTstp() = default;
    TTstp(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz)
        : TIP(tip), SBOR(sbor), TABL(tabl), POZ(poz)
    {
    }

    void Clear();
    // The first character of TIP in OEM upper case.
    void UpCaseTip();
    // SBOR, TABL and POZ equal, and the first characters of TIP equal in OEM
    // lower case (both TIP empty also counts; one empty does not).
    bool EqualsIgnoringTipCase(const TTstp& other) const;
    // Every part empty once trailing blanks and control characters are removed.
    bool IsEmpty() const;

    bool operator==(const TTstp& other) const = default;
    bool operator<(const TTstp& other) const;
};

class TParamString {
public:
    explicit TParamString(char separator) : m_separator(separator) {}

    // Takes a copy of the text trimmed of blanks and control characters at both
    // ends and cuts it at every separator; empty pieces count (two separators
    // in a row, one at either end). A blank text gives no pieces.
    void SetText(QByteArrayView text);
    // The piece at index (from 0); nullopt when there is none.
    std::optional<QByteArray> GetItem(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    char Separator() const { return m_separator; }

private:
    char m_separator;
    QList<QByteArray> m_items;
};
