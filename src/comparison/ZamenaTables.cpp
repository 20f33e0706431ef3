/*
 * Decides whether a resource row of a norm is effectively replaced, and holds small helpers for
 * collections and codes. ChainEnds gives a coarse filter on stored slots for reading the rows;
 * IsZamenaResursChanged then settles each row by finding its replacement and comparing code and
 * consumption with DiffersFrom.
 */
#include "comparison/ZamenaTables.h"

#include "contents/WKnigaIDCodes.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <algorithm>
#include <cmath>

namespace zamena {

// The first matching kind wins, so the order of the tests matters; an empty result makes the
// caller omit the attribute.
QString SbornikTypeOf(const WKnigaIDCodes& codes, const PositionKey& k)
{
    if (codes.IsSbornikMontag(k.tip, k.sbor, k.tabl))
        return QStringLiteral("Montag");
    if (codes.IsSbornikPuskoNaladka(k.tip, k.sbor, k.tabl))
        return QStringLiteral("PuskoNaladka");
    if (codes.IsSbornikUkrupnenka(k.tip, k.sbor, k.tabl))
        return QStringLiteral("Ukrupnenka");
    if (codes.IsSbornikRemontnoStroitel(k.tip, k.sbor, k.tabl))
        return QStringLiteral("RemontnoStroitel");
    if (codes.IsSbornikRemontOborudovanie(k.tip, k.sbor, k.tabl))
        return QStringLiteral("RemontOborudovanie");
    return {};
}

PositionKey UpperTip(const PositionKey& k)
{
    return PositionKey(CodePage::toOem(CodePage::fromOem(k.tip).toUpper()), k.sbor, k.tabl, k.poz);
}

dbf::Table* SbornikiByKey(WNormBase& base)
{
    dbf::Table* t = base.Table(schema::TableId::NKnig);
    if (t)
        t->SetIndexName(QStringLiteral("TS_IND"));
    return t;
}

QString SourceCode(const WNormBase& base)
{
    const QString src = base.GetSrcNorma().trimmed();
    return src.isEmpty() ? base.GetKodPoz() : src;
}

// Swaps the case of the first letter only: Cyrillic с becomes С and С becomes с, while the rest of
// the type is kept.
QByteArray FlipTypeCase(const QByteArray& tip)
{
    if (tip.isEmpty())
        return tip;
    QString letter = CodePage::fromOem(tip.left(1));
    const QChar c = letter.at(0);
    letter[0] = (c >= QChar(0x0430) && c <= QChar(0x044F)) ? c.toUpper() : c.toLower();
    return CodePage::toOem(letter) + tip.mid(1);
}

namespace {

// Trailing spaces and the case of the first letter do not count, so "с101-9 " equals "С101-9";
// later letters are compared as they are.
QString Normalised(const QString& kod)
{
    QString s = kod;
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    if (!s.isEmpty())
        s[0] = s.at(0).toUpper();
    return s;
}

// Empty or unreadable text counts as 0, so a blank consumption equals "0". The decimal separator
// is a point.
double Number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

} // namespace

bool DiffersFrom(const QString& kod, const QString& rash, const QString& otherKod, const QString& otherRash)
{
    if (Normalised(kod) != Normalised(otherKod))
        return true;
    // Compared as numbers, so "1.50" and "1.5" are equal; the tolerance absorbs rounding in the
    // conversion.
    return std::fabs(Number(rash) - Number(otherRash)) > 1e-10;
}

std::function<bool(QByteArrayView slot)> ChainEnds(const std::vector<WZamenaResurs::stZamenaResurs>& records)
{
    std::vector<QByteArray> ends; // stored keys, the type letter left out
    for (const WZamenaResurs::stZamenaResurs& z : records)
        if (WZamenaResurs::IsChanged(z.STATUS) || WZamenaResurs::IsReplaced(z.STATUS)) {
            const PositionKey& k = z.added.resurs;
            ends.push_back(PositionKey::StoredOf(k.tip, k.sbor, k.tabl, k.poz).mid(1, 9));
        }
    // The ends are moved into the closure, so it stays valid after records is cleared for the next
    // norm.
    return [ends = std::move(ends)](QByteArrayView slot) {
        if (slot.isEmpty())
            return false;
        const QByteArrayView code = slot.sliced(1);
        // An end is cut to the slot's length, so a shorter slot matches by prefix. The type letter
        // is ignored, which can let extra rows through for the exact test to drop.
        for (const QByteArray& e : ends)
            if (QByteArrayView(e).first(std::min(e.size(), code.size())) == code)
                return true;
        return false;
    };
}

bool IsZamenaResursChanged(const std::vector<WZamenaResurs::stZamenaResurs>& records, const KodOfKey& kodOf,
                           const QString& rowKod, const PositionKey& row, const QString& rowRash, Replaced& out,
                           bool* found)
{
    if (found)
        *found = false;
    WZamenaResurs::End first;
    PositionKey key(row.tip, row.sbor, row.tabl, row.poz);
    bool hit = WZamenaResurs::FindLastZamena(records, key, rowRash, first);
    // The history may hold the same resource under the other letter case, so a miss is retried
    // once with the case flipped.
    if (!hit && !row.tip.isEmpty()) {
        key.tip = FlipTypeCase(row.tip);
        hit = WZamenaResurs::FindLastZamena(records, key, rowRash, first);
    }
    if (!hit)
        return false;
    if (found)
        *found = true;
    out.key = PositionKey(first.resurs.tip, first.resurs.sbor, first.resurs.tabl, first.resurs.poz);
    out.rash = first.rash;
    out.kod = kodOf(PositionKey::StoredOf(first.resurs.tip, first.resurs.sbor, first.resurs.tabl, first.resurs.poz));
    // A replacement that leads back to the row's own code and consumption sets found and fills
    // out, yet returns false. Without a hit, out is left untouched.
    return DiffersFrom(rowKod, rowRash, out.kod, out.rash);
}

} // namespace zamena
