/*
 * Finds the adjustments whose stored ranges cover a position, using two tables opened and closed
 * as a pair: one holds the range bounds with an ID, the other the code and name for that ID.
 * ReadList gives nothing until Open has succeeded. Position and bounds are built in the same
 * padded layout, so a plain byte comparison decides whether a range covers the position.
 */
#include "adjustments/WBazPop.h"

#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>

namespace {

using KeyBuffer = QVarLengthArray<char, 32>;

void appendPart(KeyBuffer& key, QByteArrayView part, bool pad)
{
    // Short parts are filled with blanks to three bytes and longer ones are not cut. The
    // QByteArray overload must pad in the same way, or positions and bounds would no longer line
    // up.
    key.append(part.data(), part.size());
    for (qsizetype i = part.size(); pad && i < 3; ++i)
        key.append(' ');
}

// a < b by unsigned bytes; a proper prefix is the smaller.
bool less(const KeyBuffer& a, const KeyBuffer& b)
{
    // Plain char may be signed, which would sort bytes above 127 before the ASCII ones.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

void appendPart(QByteArray& key, QByteArrayView part)
{
    key.append(part);
    if (part.size() < 3)
        key.append(QByteArray(3 - part.size(), ' '));
}

} // namespace

bool WBazPop::Open()
{
    OpenBase& base = m_dbp.base();
    if (!QFileInfo(base.File(schema::TableId::Dbp).str()).isFile() ||
        !QFileInfo(base.File(schema::TableId::Obp).str()).isFile())
        return false;
    OpenBase::Options options;
    options.index = QStringLiteral("ID_IND");
    options.description = Description;
    const bool open = m_dbp.Open(options) != nullptr;
    // The second table is tried even when the first failed; if either fails both are closed, so
    // one is never left open alone.
    if (!m_obp.Open(options) || !open) {
        Close();
        return false;
    }
    return true;
}

void WBazPop::Close()
{
    m_dbp.Close();
    m_obp.Close();
}

QByteArray WBazPop::MakeKey(const PositionKey& key)
{
    QByteArray out;
    out.reserve(10);
    out.append(key.tip);
    appendPart(out, key.sbor);
    appendPart(out, key.tabl);
    appendPart(out, key.poz);
    return out;
}

int WBazPop::ReadList(const PositionKey& key, std::vector<stDiapason>& list)
{
    if (!IsOpen())
        return 0;
    dbf::Table& ranges = *m_dbp;
    dbf::Table& adjustments = *m_obp;
    const QByteArray stored = MakeKey(key);
    try {
        // Field indexes are looked up once, so the scan does not search by name for each record.
        const auto field = [&ranges](const char* name) { return ranges.FieldByName(QLatin1StringView(name)).Index(); };
        const int id = field("ID");
        const int lower[4] = {field("TIP_OT"), field("SBOR_OT"), field("TABL_OT"), field("POS_OT")};
        const int upper[4] = {field("TIP_DO"), field("SBOR_DO"), field("TABL_DO"), field("POS_DO")};
        const int idWidth = ranges.Fields(id)->Size();
        KeyBuffer position;
        position.append(stored.constData(), stored.size());
        KeyBuffer bound;
        const auto makeBound = [&ranges, &bound](const int(&f)[4]) -> const KeyBuffer& {
            // Both bounds share this buffer, so a result must be used before the next call
            // overwrites it.
            bound.clear();
            appendPart(bound, ranges.Fields(f[0])->Bytes(), false);
            for (int i = 1; i < 4; ++i)
                appendPart(bound, ranges.Fields(f[i])->Bytes(), true);
            return bound;
        };
        // The ranges in record order (one sequential read), the covering ones
        // then put in the order of ID_IND: the padded ID, equal IDs by record.
        struct Hit {
            QByteArray paddedId;
            qint64 recNo;
        };
        std::vector<Hit> hits;
        {
            TagScope recordOrder(ranges, QString());
            for (ranges.First(); !ranges.Eof(); ranges.Next()) {
                // Both ends are inclusive: a position equal to either bound is covered.
                if (less(position, makeBound(lower)) || less(makeBound(upper), position))
                    continue;
                QByteArray paddedId = ranges.Fields(id)->Bytes().toByteArray();
                if (paddedId.size() < idWidth)
                    paddedId.append(QByteArray(idWidth - paddedId.size(), ' '));
                hits.push_back({std::move(paddedId), ranges.RecNo()});
            }
        }
        std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.paddedId < b.paddedId; });
        for (const Hit& hit : hits) {
            // An ID without an adjustment is skipped, while one with several covering ranges is
            // listed once for each.
            if (!adjustments.FindKey({hit.paddedId}))
                continue;
            list.push_back({adjustments.FieldByName("KOD").AsText(), adjustments.FieldByName("NAIM").AsText()});
        }
    } catch (const dbf::DbfError&) {
    }
    // Entries already in the list are counted too, and after a table error the ones found before
    // it remain.
    return int(list.size());
}
