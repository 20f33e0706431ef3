/*
 * Compares and clears the keys of tables and positions, and cuts parameter texts into pieces. Both
 * key types share the local helpers that raise the type letter. A TParamString has no pieces until
 * SetText fills it, and each SetText replaces the pieces that GetItem reads.
 */
#include "core/TTst.h"

#include "core/Oemutils.h"

#include <tuple>

namespace {

void upCaseFirst(QByteArray& tip)
{
    if (!tip.isEmpty())
        tip[0] = static_cast<char>(OemUpCase(static_cast<unsigned char>(tip[0])));
}

bool isBlank(char c)
{
    // Without the cast, bytes from 0x80 up, such as OEM Cyrillic letters, would be negative where
    // char is signed and would count as blanks.
    return static_cast<unsigned char>(c) <= ' ';
}

bool blank(const QByteArray& s)
{
    return std::all_of(s.begin(), s.end(), isBlank);
}

} // namespace

void TTst::Clear()
{
    *this = TTst();
}

void TTst::UpCaseTip()
{
    upCaseFirst(TIP);
}

// QByteArray's order compares bytes as unsigned numbers.
bool TTst::operator<(const TTst& other) const
{
    return std::tie(TIP, SBOR, TABL) < std::tie(other.TIP, other.SBOR, other.TABL);
}

void TTstp::Clear()
{
    *this = TTstp();
}

void TTstp::UpCaseTip()
{
    upCaseFirst(TIP);
}

bool TTstp::EqualsIgnoringTipCase(const TTstp& other) const
{
    if (SBOR != other.SBOR || TABL != other.TABL || POZ != other.POZ)
        return false;
    if (TIP.isEmpty() || other.TIP.isEmpty())
        return TIP.isEmpty() && other.TIP.isEmpty();
    // Only the first byte of TIP counts: "Ab" and "ax" match here, though operator== tells them
    // apart.
    return OemLoCase(static_cast<unsigned char>(TIP[0])) == OemLoCase(static_cast<unsigned char>(other.TIP[0]));
}

bool TTstp::IsEmpty() const
{
    // Blank at the end and blank throughout are the same test.
    return blank(TIP) && blank(SBOR) && blank(TABL) && blank(POZ);
}

bool TTstp::operator<(const TTstp& other) const
{
    return std::tie(TIP, SBOR, TABL, POZ) < std::tie(other.TIP, other.SBOR, other.TABL, other.POZ);
}

void TParamString::SetText(QByteArrayView text)
{
    m_items.clear();
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && isBlank(text[b]))
        ++b;
    while (e > b && isBlank(text[e - 1]))
        --e;
    // Splitting an empty text would give one empty piece instead of none.
    if (b == e)
        return;
    // With ';' as the separator, " a;;b; " gives "a", "", "b" and "".
    m_items = text.sliced(b, e - b).toByteArray().split(m_separator);
}

std::optional<QByteArray> TParamString::GetItem(int index) const
{
    if (index < 0 || index >= m_items.size())
        return std::nullopt;
    return m_items[index];
}
