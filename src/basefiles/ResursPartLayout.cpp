/*
 * Measures the slots of a resource-part record from the table's fields, then cuts and pads raw
 * field bytes by those measures. Of fills the layout; Kod brings the KOD text to full length,
 * which Slot and FreeSlot rely on. The slicing functions are static, take the width from the
 * caller and fill whatever a short field lacks with blanks.
 */
#include "basefiles/ResursPartLayout.h"

#include "domain/KeyParts.h"

#include "core/WNormBaseInfo.h"
#include "platform/dbf/Table.h"

#include <algorithm>
#include <cstring>

int GetRashCount(dbf::Table& parts)
{
    // Agrees with the consumption field: a table with RASH_6 and RASH_1 has six slots.
    return GetRashFieldName(parts) == "RASH_1" ? 1 : 6;
}

QByteArray GetRashFieldName(dbf::Table& parts)
{
    if (parts.FindField("RASH_6"))
        return "RASH_6";
    if (parts.FindField("RASH_1"))
        return "RASH_1";
    return "RASH";
}

ResursPartLayout ResursPartLayout::Of(dbf::Table& parts, const QString& baseType)
{
    ResursPartLayout l;
    l.N = GetRashCount(parts);
    l.W = WNormBaseInfo::IsBase4(baseType) ? 4 : 10;
    l.rashField = GetRashFieldName(parts);
    // The width is shared equally: 60 bytes over 6 slots give slices of 10. Without the field w
    // stays 0.
    if (const dbf::Field* rash = parts.FindField(l.rashField))
        l.w = rash->Size() / l.N;
    if (const dbf::Field* id = parts.FindField("ID_RES"))
        l.v = id->Size() / l.N;
    l.units = WNormBaseInfo::IsMtsn(baseType);
    return l;
}

QByteArray ResursPartLayout::Kod(QByteArrayView kod) const
{
    const qsizetype n = qsizetype(N) * W;
    // Blanks added here make the slots missing from a short text read as free.
    QByteArray text = KeyBytes(kod, 0, n);
    if (text.size() < n)
        text.append(QByteArray(n - text.size(), ' '));
    return text;
}

int ResursPartLayout::FreeSlot(QByteArrayView kod) const
{
    for (int l = 0; l < N; ++l)
        if (IsFree(Slot(kod, l)))
            return l;
    return -1;
}

void ResursPartLayout::SliceTo(QByteArrayView field, int l, int width, char* out)
{
    // A field of 25 bytes cut by 10 gives slice 2 from byte 20: 5 bytes copied, 5 blanks. A slice
    // past the end is blank throughout.
    const qsizetype at = qsizetype(l) * width;
    const qsizetype n = at >= field.size() ? 0 : std::min<qsizetype>(width, field.size() - at);
    if (n > 0)
        std::memcpy(out, field.data() + at, size_t(n));
    std::memset(out + n, ' ', size_t(width - n));
}

QByteArray ResursPartLayout::Slice(QByteArrayView field, int l, int width)
{
    QByteArray slice = KeyBytes(field, qsizetype(l) * width, width);
    if (slice.size() < width)
        slice.append(QByteArray(width - slice.size(), ' '));
    return slice;
}

QByteArrayView ResursPartLayout::SliceView(QByteArrayView field, int l, int width, QByteArray& padded)
{
    const qsizetype at = qsizetype(l) * width;
    // This view points into the field's own bytes, so it holds no longer than they do.
    if (at + width <= field.size())
        return field.sliced(at, width);
    padded = Slice(field, l, width);
    return padded;
}

QByteArrayView ResursPartLayout::PaddedIn(QByteArrayView bytes, qsizetype width, QByteArray& out)
{
    out.resize(width);
    const qsizetype n = std::min(bytes.size(), width);
    if (n > 0)
        std::memcpy(out.data(), bytes.data(), size_t(n));
    // The room still holds the previous record's bytes, so the tail must be blanked.
    std::memset(out.data() + n, ' ', size_t(width - n));
    return out;
}
