#pragma once
// TSortCode: a code key in natural order. Digit runs compare as numbers
// (2 before 10, 1-2 before 1-10); after one of the key's separator characters
// they compare as decimal fractions (with ",." 1.05 before 1.5); a digit
// comes before any other character; other characters compare by
// AnsiCompareStr; a prefix comes first; codes equal in value are finally
// ordered as texts (01 before 1). Digit runs of any length compare exactly.

#include <QByteArray>

class TSortCode {
public:
    TSortCode() = default;
    TSortCode(const QByteArray& code); // NOLINT: a code converts to its key
    TSortCode(const QByteArray& code, const QByteArray& separators);

    const QByteArray& Code() const { return m_code; }
    const QByteArray& Separators() const { return m_separators; }

    // Whether this key comes before other.
    bool Less(const TSortCode& other) const;

    // Bytes whose plain order (memcmp, a prefix first) is the order of keys
    // without separators, except that codes equal in value ("01", "1") give
    // the same bytes and then compare by AnsiCompareStr. False, `out`
    // undefined, for a digit run of more than 65,535 significant digits.
    static bool OrderBytes(QByteArrayView code, QByteArray& out);

    // Equal codes (every byte); the separators are not compared.
    bool operator==(const TSortCode& other) const { return m_code == other.m_code; }
    bool operator<(const TSortCode& other) const { return Less(other); }
    bool operator>(const TSortCode& other) const { return other.Less(*this); }
    bool operator<=(const TSortCode& other) const { return !other.Less(*this); }
    bool operator>=(const TSortCode& other) const { return !Less(other); }

private:
    QByteArray m_separators;
    QByteArray m_code;
};
