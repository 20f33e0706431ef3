/*
 * Ranks norms by name within each chosen contents node and stores the rank in their rows. The
 * norms are first collected in memory and sorted by node, so one pass over the list sees each node
 * as an unbroken run. Norms of a node inside the selection gather in an ordered map, which is
 * written out and emptied when the next node begins. Membership in the selection is found by
 * climbing the parent links, with the answers remembered for later norms.
 */
#include "pricechecks/TSortNormByName.h"

#include "core/ContinuedName.h"
#include "core/TSortCode.h"
#include "domain/KeyParts.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "pricechecks/SortNormName.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

// One norm together with the node it belongs to. DED leads the comparison so that the norms of a
// node end up side by side, in code order; the grouping in RunForNodes depends on this.
struct Norm {
    QByteArray ded;
    PositionKey key;
    bool operator<(const Norm& o) const
    {
        return std::tie(ded, key.tip, key.sbor, key.tabl, key.poz) <
               std::tie(o.ded, o.key.tip, o.key.sbor, o.key.tabl, o.key.poz);
    }
    bool operator==(const Norm& o) const
    {
        return ded == o.ded && key.tip == o.key.tip && key.sbor == o.key.sbor && key.tabl == o.key.tabl &&
               key.poz == o.key.poz;
    }
};

// The first rows of o_poz.dbf, distinct, ordered by DED, TIP, SBOR, TABL, POZ.
std::vector<Norm> firstRows(dbf::Table& positions)
{
    const QByteArray first = growth::Letter(0);
    std::vector<Norm> norms;
    const TagScope tag(positions, QString());
    dbf::Field& tip = positions.FieldByName("TIP");
    dbf::Field& sbor = positions.FieldByName("SBOR");
    dbf::Field& tabl = positions.FieldByName("TABL");
    dbf::Field& poz = positions.FieldByName("POZ");
    dbf::Field& rost = positions.FieldByName("ROST");
    dbf::Field& ded = positions.FieldByName("DED");
    // A range left on the table would hide rows from the walk.
    positions.CancelRange();
    for (positions.First(); !positions.Eof(); positions.Next())
        if (rost.Bytes() == first)
            norms.push_back({ded.AsString(), PositionKey(tip.Bytes(), KeyPart3(sbor.Bytes()), KeyPart3(tabl.Bytes()),
                                                         KeyPart3(poz.Bytes()))});
    // The sort has to come first, as unique drops only neighbouring duplicates. The same key under
    // two different DED values stays as two norms.
    std::sort(norms.begin(), norms.end());
    norms.erase(std::unique(norms.begin(), norms.end()), norms.end());
    return norms;
}

// The parent (DED) of each node with a first row in n_tabl.dbf.
QHash<QByteArray, QByteArray> parents(dbf::Table& contents)
{
    const QByteArray first = growth::Letter(0);
    QHash<QByteArray, QByteArray> out;
    const TagScope tag(contents, QString());
    dbf::Field& id = contents.FieldByName("ID");
    dbf::Field& ded = contents.FieldByName("DED");
    dbf::Field& rost = contents.FieldByName("ROST");
    contents.CancelRange();
    // The first row met for an ID decides its parent; later rows with the same ID are ignored.
    for (contents.First(); !contents.Eof(); contents.Next())
        if (rost.Bytes() == first && !out.contains(id.AsString()))
            out.insert(id.AsString(), ded.AsString());
    return out;
}

// Tells whether a node is selected or lies below a selected one. Both sets start from the
// selection and grow with each question, so a branch that was climbed once is not climbed again.
// Identifiers are compared trimmed, which requires the keys of the parent map to be trimmed too.
class Inside {
public:
    Inside(const std::vector<QByteArray>& nodes, QHash<QByteArray, QByteArray> parents) : m_parents(std::move(parents))
    {
        for (const QByteArray& n : nodes)
            if (!n.trimmed().isEmpty())
                m_inside.insert(n.trimmed());
    }
    bool empty() const { return m_inside.isEmpty(); }
    bool contains(const QByteArray& node)
    {
        const QByteArray n = node.trimmed();
        if (m_outside.contains(n))
            return false;
        if (m_inside.contains(n))
            return true;
        // Any depth; a loop in the tree ends the walk outside.
        QSet<QByteArray> walked = {n};
        bool inside = false;
        // The climb ends at a node without a known parent, at a node with a known answer, or at
        // one already walked. With C under B under A and A selected, asking for C meets B, then A,
        // and answers true.
        for (auto it = m_parents.constFind(n); it != m_parents.constEnd();) {
            const QByteArray ded = it->trimmed();
            if (m_outside.contains(ded) || walked.contains(ded))
                break;
            if (m_inside.contains(ded)) {
                inside = true;
                break;
            }
            walked.insert(ded);
            it = m_parents.constFind(ded);
        }
        // The nodes passed on the way share the answer, because they lie on the same path: after
        // the climb from C, B is known as well.
        for (const QByteArray& w : walked)
            (inside ? m_inside : m_outside).insert(w);
        return inside;
    }

private:
    QHash<QByteArray, QByteArray> m_parents;
    QSet<QByteArray> m_inside, m_outside;
};

} // namespace

bool TSortNormByName::RunForNodes(const std::vector<QByteArray>& nodes)
{
    // Reset before the checks, so a refused run reports no written rows instead of the count of
    // the run before.
    m_written = 0;
    if (!m_positions || !m_positions->Active() || !m_contents || !m_contents->Active())
        return false;
    QHash<QByteArray, QByteArray> tree;
    {
        // Trimmed identifiers: the stored fields are blank-padded.
        const QHash<QByteArray, QByteArray> stored = parents(*m_contents);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            tree.insert(it.key().trimmed(), it.value());
    }
    Inside inside(nodes, std::move(tree));
    if (inside.empty())
        return false;
    const ui::BusyCursor busy;
    const std::vector<Norm> norms = firstRows(*m_positions);

    // Set after firstRows, which works under a tag setting of its own. The four-part key ranges
    // below rely on this tag.
    const TagScope tag(*m_positions, QStringLiteral("TSTPR_IND"));
    dbf::Field& poryadok = m_positions->FieldByName("PORYADOK");
    // Numbers the norms of one node in the order of their sort keys. A norm whose key range holds
    // no rows uses up no number, so the ranks stay consecutive.
    const auto writeOrder = [&](const std::map<TSortCode, PositionKey>& order) {
        int ordinal = 0;
        for (const auto& [sortKey, key] : order) {
            const QList<QByteArray> range = {key.tip, key.sbor, key.tabl, key.poz};
            const KeyRangeScope scope(*m_positions, range, range);
            m_positions->First();
            if (m_positions->Eof())
                continue;
            // Six digits are the width of the stored rank: 12 is written as 000012, and 999999 is
            // the last number that fits.
            if (++ordinal > 999999)
                throw EBaseLocExcept(QStringLiteral("Переполнение счетчика порядкового номера нормативов"));
            const QByteArray text = QByteArray::number(ordinal).rightJustified(6, '0');
            for (m_positions->First(); !m_positions->Eof(); m_positions->Next()) {
                // Comparing first keeps rows that already hold the rank from being posted and
                // counted.
                if (poryadok.Bytes() == text)
                    continue;
                m_positions->Edit();
                poryadok.SetAsString(text);
                m_positions->Post();
                ++m_written;
            }
        }
    };

    std::map<TSortCode, PositionKey> order;
    int running = 0;
    for (size_t i = 0; i < norms.size(); ++i) {
        // A change of DED closes the node before it. The rank and the running number both start
        // again at 1 for the next node.
        if (i == 0 || norms[i].ded != norms[i - 1].ded) {
            if (!order.empty())
                writeOrder(order);
            order.clear();
            running = 0;
        }
        if (!inside.contains(norms[i].ded))
            continue;
        const QString name = m_name(norms[i].key);
        // The running number keeps equal names apart, so two norms named alike get keys ending in
        // 1 and 2. Should two keys still compare equal, the run stops, because the map would
        // otherwise drop the second norm without a word.
        if (!order.emplace(SortNormName::SortKey(name, ++running), norms[i].key).second)
            throw EBaseLocExcept(QStringLiteral("Ошибка при обработке наименования ") + name);
    }
    // The last node has no successor to trigger its writing.
    if (!order.empty())
        writeOrder(order);
    return true;
}
