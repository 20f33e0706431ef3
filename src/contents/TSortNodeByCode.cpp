/*
 * Ranks the children of contents nodes by source code and writes the rank into PORYADOK. Both
 * entry points first call prepareRun, which resets the results and reads the main rows into
 * memory; sortLevel then works from those maps and goes back to the table only to write. With
 * descent it calls itself on the children just handled, and m_handled keeps a loop in the parent
 * links from recursing forever.
 */
#include "contents/TSortNodeByCode.h"

#include "contents/ContentsKeys.h"
#include "core/ContinuedName.h"
#include "core/TSortCode.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <map>
#include <utility>

namespace {

const QString kIdIndex = QStringLiteral("ID_IND");

} // namespace

TSortNodeByCode::TSortNodeByCode(dbf::Table* contents) : m_mainRow(growth::Letter(0)), m_contents(contents) {}

TSortNodeByCode::~TSortNodeByCode() = default;

void TSortNodeByCode::prepareRun()
{
    m_sorted = 0;
    m_handled.clear();
    m_uncoded.clear();
    m_uncodedSet.clear();
    if (!m_contents)
        return;
    bool has = false;
    for (const dbf::IndexDef& d : m_contents->IndexDefs())
        has = has || d.name.compare(kIdIndex, Qt::CaseInsensitive) == 0;
    if (!has)
        m_contents->AddIndex(kIdIndex, QStringLiteral("ID"));
    // Every main row read once, in record order: a run only writes PORYADOK,
    // so the children of each parent stay as read here.
    m_withChildren.clear();
    m_childRows.clear();
    dbf::Table& t = *m_contents;
    t.CancelRange();
    // With no index active the scan follows record order; ID_IND is set again afterwards because
    // the ranges in sortLevel are on ID.
    t.SetIndexName(QString());
    dbf::Field& rost = t.FieldByName("ROST");
    dbf::Field& id = t.FieldByName("ID");
    dbf::Field& ded = t.FieldByName("DED");
    dbf::Field& code = t.FieldByName("SRC_KOD");
    for (t.First(); !t.Eof(); t.Next()) {
        if (kniga::chopBlanks(rost.AsString()) != m_mainRow)
            continue;
        const QByteArray parent = kniga::chopBlanks(ded.AsString());
        m_mainIds.insert(kniga::chopBlanks(id.AsString()));
        m_withChildren.insert(parent);
        m_childRows[parent].emplace_back(kniga::chopBlanks(id.AsString()), kniga::chopBlanks(code.AsString()));
    }
    m_contents->SetIndexName(kIdIndex);
    m_mainIds.erase(QByteArray());
    // Left in, the empty DED would pass for a root in Run, as no ID in the set is empty.
    m_withChildren.erase(QByteArray());
}

void TSortNodeByCode::Run()
{
    prepareRun();
    if (!m_contents)
        return;
    std::vector<QByteArray> roots;
    // A parent that no main row has as its ID can only be the top of a tree.
    for (const QByteArray& d : m_withChildren)
        if (!m_mainIds.count(d))
            roots.push_back(d);
    if (!roots.empty())
        sortLevel(roots, true);
}

void TSortNodeByCode::SortNodes(const std::vector<QByteArray>& parents, bool descent)
{
    prepareRun();
    if (m_contents)
        sortLevel(parents, descent);
}

void TSortNodeByCode::sortLevel(const std::vector<QByteArray>& parents, bool descent)
{
    dbf::Table& t = *m_contents;
    for (const QByteArray& raw : parents) {
        const QByteArray parent = kniga::chopBlanks(raw);
        if (!m_handled.insert(parent).second || !m_withChildren.count(parent))
            continue; // handled, or no child to order
        // Children by identifier; 0 for an uncoded child.
        std::map<QByteArray, int> children;
        // The identifier in the key keeps siblings with equal codes apart; with the code alone the
        // second would be dropped.
        std::map<std::pair<TSortCode, QByteArray>, QByteArray> coded;
        for (const auto& [id, code] : m_childRows[parent]) {
            if (id.isEmpty())
                continue;
            if (code.trimmed().isEmpty()) {
                children[id] = 0;
                if (m_uncodedSet.insert(id).second)
                    m_uncoded.push_back(id);
            } else {
                // Only reserves the entry; the rank is known once all siblings are in the sorted
                // map.
                children.emplace(id, 0);
                coded.emplace(std::pair{TSortCode(CodePage::toAnsi(CodePage::fromOem(code))), id}, id);
            }
        }
        // Uncoded children were already listed above, so they are reported even when their parent
        // is left alone.
        if (coded.empty())
            continue;
        int rank = 0;
        for (const auto& entry : coded)
            children[entry.second] = ++rank;

        std::vector<QByteArray> next;
        for (const auto& [id, number] : children) {
            if (descent)
                next.push_back(id);
            const QByteArray key = kniga::fieldKey(t, "ID", id);
            t.SetRange({key}, {key});
            bool wrote = false;
            // Ranks 1 and 12 are stored as "000001" and "000012", so text order equals number
            // order; rank 0 clears the field.
            const QByteArray value = number ? QByteArray::number(number).rightJustified(6, '0') : QByteArray();
            try {
                // PORYADOK is no part of the ID key, so posting does not move a row within the
                // range being walked.
                for (t.First(); !t.Eof(); t.Next()) {
                    t.Edit();
                    t.FieldByName("PORYADOK").SetAsString(value);
                    t.Post();
                    wrote = true;
                }
            } catch (...) {
                t.Cancel(); // a failed post leaves the edit open
                t.CancelRange();
                throw;
            }
            t.CancelRange();
            // Counts nodes, not rows: a child with three rows adds one, a cleared one nothing.
            if (wrote && number)
                ++m_sorted;
        }
        // Uncoded children are descended into as well, provided a sibling had a code.
        if (descent && !next.empty())
            sortLevel(next, descent);
    }
}
