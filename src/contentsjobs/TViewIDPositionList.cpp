/*
 * Reads the positions bound to a contents node, or belonging to a collection, into rows of key and
 * unit, and makes their texts later on demand. A listing opens the shared tables if needed,
 * collects rows into a local vector and puts it in place only after the whole read succeeds, so a
 * failure keeps the former rows. Rows and texts are parallel vectors, replaced together. Refresh
 * closes the shared tables and repeats the last successful listing.
 */
#include "contentsjobs/TViewIDPositionList.h"

#include "core/ContinuedName.h"
#include "core/WEdIzm.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace {

const QByteArray kBaseRowLetter = QByteArray("\x80", 1); // "А"
const QByteArray kNoNamePrefix = QByteArray("\xFE\xFE\xFE", 3);

// Gives null for an empty path, a missing file, a table that fails to open or an index that cannot
// be made. A missing tag is built from the expression; with no expression its absence counts as a
// failure too.
std::unique_ptr<dbf::Table> openTable(const QString& path, const QString& tag, const QString& expression = {})
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    auto t = std::make_unique<dbf::Table>();
    t->SetTableName(path);
    try {
        t->Open();
        bool has = false;
        for (const dbf::IndexDef& def : t->IndexDefs())
            has = has || def.name.compare(tag, Qt::CaseInsensitive) == 0;
        if (!has) {
            if (expression.isEmpty())
                return nullptr;
            t->AddIndex(tag, expression);
        }
        t->SetIndexName(tag);
    } catch (const std::exception&) {
        return nullptr;
    }
    return t;
}

// Fills a key part to its field width with trailing spaces: "12" at width 3 becomes "12 ". Longer
// values pass uncut.
QByteArray padded(QByteArrayView v, int width)
{
    QByteArray out = v.toByteArray();
    if (out.size() < width)
        out.append(QByteArray(width - out.size(), ' '));
    return out;
}

} // namespace

TViewIDPositionList::TViewIDPositionList(QString positions, QString names, QString contents, QString units, CodeOf code)
    : m_positionsPath(std::move(positions)), m_namesPath(std::move(names)), m_contentsPath(std::move(contents)),
      m_unitsPath(std::move(units)), m_code(std::move(code))
{
}

TViewIDPositionList::~TViewIDPositionList() = default;

bool TViewIDPositionList::open()
{
    // Tables already open are kept for the next listing. Only the positions are required; without
    // the names table nameOf has no prefix text to add.
    if (!m_positions)
        m_positions = openTable(m_positionsPath, QStringLiteral("TSTPR_IND"), QStringLiteral("TIP+SBOR+TABL+POZ+ROST"));
    if (!m_names)
        m_names = openTable(m_namesPath, QStringLiteral("KNR_IND"), QStringLiteral("KOD_NAIM+ROST"));
    if (!m_units)
        m_units = openTable(m_unitsPath, QStringLiteral("KEI_IND"), QStringLiteral("KEI"));
    return m_positions != nullptr;
}

std::vector<QByteArray> TViewIDPositionList::Subtree(dbf::Table& contents, const QByteArray& id)
{
    dbf::Field* idField = contents.FindField("ID");
    dbf::Field* ded = contents.FindField("DED");
    if (!idField || !ded || !contents.FindField("PORYADOK"))
        return {};
    // One pass groups the ids by parent, then the queue walks the groups level by level. With B
    // and C under A, and D under B, the result is A, B, C, D. The start id comes out even when no
    // row has it.
    std::map<QByteArray, std::vector<QByteArray>> children;
    contents.SetIndexName(QString());
    for (contents.First(); !contents.Eof(); contents.Next())
        if (!idField->IsNull())
            children[ded->AsString()].push_back(idField->AsString());
    std::vector<QByteArray> out;
    std::set<QByteArray> visited{id};
    std::deque<QByteArray> todo{id};
    while (!todo.empty()) {
        const QByteArray node = todo.front();
        todo.pop_front();
        out.push_back(node);
        if (const auto it = children.find(node); it != children.end())
            for (const QByteArray& child : it->second)
                if (visited.insert(child).second)
                    todo.push_back(child);
    }
    return out;
}

bool TViewIDPositionList::ListNode(const QByteArray& id, bool subtree)
{
    if (!open())
        return false;
    std::vector<QByteArray> nodes{id};
    if (subtree) {
        if (!m_positions->FindField("DED"))
            return false;
        dbf::Table contents;
        contents.SetTableName(m_contentsPath);
        try {
            contents.Open();
        } catch (const std::exception&) {
            return false;
        }
        nodes = Subtree(contents, id);
        if (nodes.empty())
            return false;
    }
    if (!m_positions->FindField("DED"))
        return false;
    // A separate handle reads the list, so its tag and range leave m_positions on TSTPR_IND, which
    // nameOf needs for its key search.
    dbf::Table list;
    list.SetTableName(m_positionsPath);
    std::vector<Row> rows;
    try {
        list.Open();
        bool has = false;
        for (const dbf::IndexDef& def : list.IndexDefs())
            has = has || def.name.compare(u"DEDR_IND", Qt::CaseInsensitive) == 0;
        if (!has)
            list.AddIndex(QStringLiteral("DEDR_IND"), QStringLiteral("DED+ROST"));
        list.SetIndexName(QStringLiteral("DEDR_IND"));
        const int width = list.FieldByName("DED").Def().width;
        for (const QByteArray& node : nodes) {
            // Both ends of the range are this one key, so continuation rows, which have another
            // ROST, are not read.
            const QList<QByteArray> key{padded(node, width), kBaseRowLetter};
            list.SetRange(key, key);
            for (list.First(); !list.Eof(); list.Next())
                rows.push_back({PositionKey(list.FieldByName("TIP").AsString(), list.FieldByName("SBOR").AsString(),
                                            list.FieldByName("TABL").AsString(), list.FieldByName("POZ").AsString()),
                                list.FieldByName("KEI").AsString()});
            list.CancelRange();
        }
    } catch (const std::exception&) {
        return false;
    }
    // Rows arrive node by node, so a subtree needs this sort to bring the positions of one
    // collection together.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.key.tip, a.key.sbor, a.key.tabl, a.key.poz) <
               std::tie(b.key.tip, b.key.sbor, b.key.tabl, b.key.poz);
    });
    m_rows = std::move(rows);
    m_texts.assign(m_rows.size(), std::nullopt);
    m_again = [this, id, subtree] { return ListNode(id, subtree); };
    return true;
}

bool TViewIDPositionList::ListCollection(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                         bool base4)
{
    if (!open())
        return false;
    // With base4 and a table "E12" just the tables beginning with "E" pass; an empty table, or one
    // beginning with a space, lists the whole collection.
    const bool byLetter = base4 && !tabl.isEmpty() && tabl.at(0) != ' ';
    std::vector<Row> rows;
    try {
        dbf::Table& t = *m_positions;
        // The range fixes TIP and SBOR, the first two parts of the tag, so rows come ordered by
        // table and position and need no sort.
        t.SetRange({padded(tip, 1), padded(sbor, 3)}, {padded(tip, 1), padded(sbor, 3)});
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("ROST").AsString() != kBaseRowLetter)
                continue;
            const QByteArray table = t.FieldByName("TABL").AsString();
            if (byLetter && (table.isEmpty() || table.at(0) != tabl.at(0)))
                continue;
            rows.push_back({PositionKey(t.FieldByName("TIP").AsString(), t.FieldByName("SBOR").AsString(), table,
                                        t.FieldByName("POZ").AsString()),
                            t.FieldByName("KEI").AsString()});
        }
        // The shared table outlives this listing, so the range is lifted here and after a failure;
        // left in place it would limit nameOf's later searches.
        t.CancelRange();
    } catch (const std::exception&) {
        m_positions->CancelRange();
        return false;
    }
    m_rows = std::move(rows);
    m_texts.assign(m_rows.size(), std::nullopt);
    m_again = [this, tip, sbor, tabl, base4] { return ListCollection(tip, sbor, tabl, base4); };
    return true;
}

bool TViewIDPositionList::Refresh()
{
    m_positions.reset();
    m_names.reset();
    m_units.reset();
    return m_again ? m_again() : false;
}

QString TViewIDPositionList::nameOf(const PositionKey& key)
{
    dbf::Table& t = *m_positions;
    const bool ansi = t.FindField("NAIM_W") != nullptr;
    const ContinuedName own =
        ReadContinuedName(t, {padded(key.tip, 1), padded(key.sbor, 3), padded(key.tabl, 3), padded(key.poz, 3)});
    QByteArray prefixCode;
    // The base row holds the code of the beginning of the name. A code of three FE bytes marks a
    // position whose own text is the whole name; otherwise the two parts are joined with a space.
    if (t.FindKey({padded(key.tip, 1), padded(key.sbor, 3), padded(key.tabl, 3), padded(key.poz, 3), kBaseRowLetter}))
        prefixCode = t.FieldByName("KOD_NAIM").AsString();
    if (prefixCode == kNoNamePrefix)
        return own.Text.trimmed();
    QString prefix;
    if (m_names) {
        // NAIM_W is read for the prefix when both tables have it, else NAIM.
        const QByteArrayView field = ansi && m_names->FindField("NAIM_W") ? QByteArrayView("NAIM_W") : "NAIM";
        prefix =
            ReadContinuedName(*m_names, {padded(prefixCode, m_names->FieldByName("KOD_NAIM").Def().width)}, field).Text;
    }
    return prefix.trimmed() + u' ' + own.Text.trimmed();
}

const TViewIDPositionList::Texts& TViewIDPositionList::TextsOf(int row)
{
    // The row is not range checked, so callers keep it below Count(). The returned reference holds
    // until the next successful listing replaces m_texts.
    std::optional<Texts>& kept = m_texts[size_t(row)];
    if (!kept) {
        const Row& r = m_rows[size_t(row)];
        Texts t;
        t.code = m_code ? m_code(r.key).trimmed() : QString();
        t.name = m_positions ? nameOf(r.key) : QString();
        t.unit = WEdIzm::GetEdIzmName(m_units.get(), r.kei).trimmed();
        kept = t;
    }
    return *kept;
}
