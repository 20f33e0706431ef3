/*
 * Filters, sorts and pads one list of slots before cutting it, so the cut at every `perRecord`
 * slots leaves no short record.
 */
#include "tabletools/PackResources.h"

#include <algorithm>

namespace tabletools {

QList<QList<ResourceSlot>> PackResourceSlots(const QList<ResourceSlot>& input, const ResourceSlot& blank, int perRecord)
{
    QList<ResourceSlot> kept;
    for (const ResourceSlot& slot : input)
        if (slot.code != blank.code)
            kept.append(slot);
    std::stable_sort(kept.begin(), kept.end(), [](const ResourceSlot& a, const ResourceSlot& b) {
        // QByteArray compares as unsigned bytes, a prefix before the longer text.
        return a.code < b.code;
    });
    QList<QList<ResourceSlot>> records;
    if (kept.isEmpty() || perRecord < 1)
        return records;
    // The outer remainder turns a full last record into no padding: at 6 per record, 8 slots need
    // (6 - 2) % 6 = 4 blanks and 12 need 6 % 6 = 0.
    const qsizetype fill = (perRecord - kept.size() % perRecord) % perRecord;
    QList<ResourceSlot> all(fill, blank);
    all.append(kept);
    for (qsizetype i = 0; i < all.size(); i += perRecord)
        records.append(all.mid(i, perRecord));
    return records;
}

} // namespace tabletools
