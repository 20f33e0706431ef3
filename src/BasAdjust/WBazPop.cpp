/*
 * Finds the adjustments whose code range covers a given code. ReadList turns the code into a byte
 * key, scans the range table from its first record and compares the key with both bounds of each
 * range, built by the same MakeKey. The ID of a matching range then leads to the adjustment in the
 * second table. The scan moves the cursors of both shared tables.
 */
#include "BasAdjust/WBazPop.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"

namespace {

// Padding to three bytes keeps the parts aligned, so comparing whole keys compares part by part. A
// longer part is added uncut.
void appendPart(QByteArray& key, QByteArrayView part)
{
    key.append(part);
    if (part.size() < 3)
        key.append(QByteArray(3 - part.size(), ' '));
}

} // namespace

// The first part is not padded: E, 1, 2, 3 gives "E1  2  3  ", ten bytes. Order is by bytes, not
// by number, so "10 " sorts before "9  ".
QByteArray WBazPop::MakeKey(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    QByteArray key;
    key.reserve(10);
    key.append(tip);
    appendPart(key, sbor);
    appendPart(key, tabl);
    appendPart(key, poz);
    return key;
}

// Found entries are appended to list, which is not cleared, and the result is its whole length.
// With the tables closed the result is 0 and list is untouched. A DbfError ends the scan and keeps
// the entries found so far.
int WBazPop::ReadList(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QByteArray& poz,
                      std::vector<stDiapason>& list)
{
    if (!IsOpen())
        return 0;
    dbf::Table& ranges = *m_dbp;
    dbf::Table& adjustments = *m_obp;
    const QByteArray key = MakeKey(tip, sbor, tabl, poz);
    try {
        const auto field = [&ranges](const char* name) { return ranges.FieldByName(QLatin1StringView(name)).Index(); };
        const int id = field("ID");
        const int lower[4] = {field("TIP_OT"), field("SBOR_OT"), field("TABL_OT"), field("POS_OT")};
        const int upper[4] = {field("TIP_DO"), field("SBOR_DO"), field("TABL_DO"), field("POS_DO")};
        const auto bound = [&ranges](const int (&f)[4]) {
            return MakeKey(ranges.Fields(f[0])->Bytes(), ranges.Fields(f[1])->Bytes(), ranges.Fields(f[2])->Bytes(),
                           ranges.Fields(f[3])->Bytes());
        };
        const qint64 n = ranges.RecordCount();
        ranges.First();
        for (qint64 i = 0; i < n && !ranges.Eof(); ++i, ranges.Next()) {
            // Both bounds belong to the range: a key equal to either one matches.
            if (key < bound(lower) || bound(upper) < key)
                continue;
            const QByteArray rangeId = ranges.Fields(id)->Bytes().toByteArray();
            // A range whose ID has no adjustment is passed over. Two covering ranges with one ID
            // add that adjustment twice.
            if (!adjustments.FindKey({rangeId}))
                continue;
            list.push_back({adjustments.FieldByName("KOD").AsText(), adjustments.FieldByName("NAIM").AsText()});
        }
    } catch (const dbf::DbfError&) {
    }
    return int(list.size());
}
