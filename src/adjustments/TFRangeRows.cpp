/*
 * Translates ranges of norm codes between stored key parts and printable text for one base kind.
 * Save parses each row back into parts, fills an empty bound from the other one and refuses a
 * range that ends below its start. A part left out of a code is not set in the split, and that
 * absence is what keeps the bound open there.
 */
#include "adjustments/TFRangeRows.h"

#include "core/CcFullCode.h"

#include <algorithm>

namespace BasAdjust {
namespace {

// The bound a split gives, its open parts filled with `open`.
QByteArray boundOf(const CcKodSplit& code, char open)
{
    // The widths of the four key parts: an open part takes as many bytes as a set one, so the
    // parts after it stay aligned in a comparison.
    static const int widths[4] = {1, 3, 3, 3};
    QByteArray key;
    for (int part = 1; part <= 4; ++part) {
        const QByteArray bytes = code.GetPartText(part).toAnsi();
        key += bytes.isEmpty() ? QByteArray(widths[part - 1], open) : bytes;
    }
    return key;
}

// A part the code leaves out: blanks, packed (0x11 is two blanks) or not.
bool isBlank(const QByteArray& bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char b) { return b == '\x11' || b == ' '; });
}

} // namespace

std::vector<TFRangeRows::Row> TFRangeRows::Load(const TRange& ranges) const
{
    std::vector<Row> rows;
    for (const TRangeBody& r : ranges.mRanges) {
        CcFullCode first(m_dll, m_baseType == '4', m_baseType);
        CcFullCode last(m_dll, m_baseType == '4', m_baseType);
        const auto text = [](CcFullCode& c, const CcKodSplit& split) {
            c.SetParts(split.GetPartText(1), split.GetPartText(2), split.GetPartText(3), split.GetPartText(4));
            return QString(c.GetFullCode());
        };
        rows.emplace_back(text(first, r.mBegin), text(last, r.mEnd));
    }
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

CcKodSplit TFRangeRows::parse(const QString& code) const
{
    CcFullCode full(m_dll, m_baseType == '4', m_baseType);
    full.SetFullCode(code);
    const CcKodSplit packed = full.GetPackedSplit();
    CcKodSplit stored;
    bool any = false;
    for (int part = 1; part <= 4; ++part) {
        const Str::CStr text = packed.GetPartText(part);
        if (!isBlank(text.toAnsi())) {
            stored.SetPart(part, text);
            any = true;
        }
    }
    // With no part set the bound would be open everywhere, so such a text counts as a code that
    // does not parse.
    if (!any)
        throw ELocException(QStringLiteral("Неверный код нормы: ") + code);
    return stored;
}

TRange TFRangeRows::Save(const std::vector<Row>& rows) const
{
    TRange out;
    for (const auto& [a, b] : rows) {
        const QString first = a.trimmed();
        const QString last = b.trimmed().isEmpty() ? first : b.trimmed();
        if (first.isEmpty() && last.isEmpty())
            continue;
        TRangeBody r;
        // A row with its end only becomes a range of that one code too.
        r.mBegin = parse(first.isEmpty() ? last : first);
        r.mEnd = parse(last);
        // Open parts count as lowest in the start and highest in the end. An end naming just a
        // collection therefore lies above a start naming a table in it, because its 0xFF bytes
        // exceed the start's table bytes.
        if (boundOf(r.mEnd, '\xFF') < boundOf(r.mBegin, '\x01'))
            throw ELocException(QStringLiteral("Конец диапазона %1 меньше его начала %2").arg(last, first));
        out.mRanges.push_back(std::move(r));
    }
    return out;
}

QChar TFRangeRows::TypedChar(QChar typed)
{
    // Upper-casing first lets one label serve both letter cases. J, { and [ are no look-alikes:
    // their keys type О, Х and х in the Russian layout.
    const QChar c = typed.toUpper();
    switch (c.unicode()) {
    case u'A':
        return u'А';
    case u'B':
        return u'В';
    case u'C':
        return u'С';
    case u'E':
        return u'Е';
    case u'H':
        return u'Н';
    case u'J':
    case u'O':
        return u'О';
    case u'K':
        return u'К';
    case u'M':
        return u'М';
    case u'P':
        return u'Р';
    case u'T':
        return u'Т';
    case u'X':
    case u'{':
        return u'Х';
    case u'[':
        return u'х';
    default:
        return c;
    }
}

} // namespace BasAdjust
