// WKnigaIDNavigation: walks of the DED links of ZEN\n_tabl.dbf — going to a
// node, ancestors, descendants, the subtree filter, finding by name, the
// selected branches, selection by code. Every walk stops at an identifier it
// has already passed.
#include "contents/WKnigaIDNavigation.h"

#include "contents/CodeMatch.h"
#include "contents/ContentsKeys.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// The walks below read these fields by name, so they test for them first and return an empty or
// false result for a table without links.
bool hasLinks(dbf::Table& t)
{
    return t.FindField("ID") && t.FindField("DED") && t.FindField("PORYADOK");
}

QString contentsPath(const QString& storedFolder)
{
    return NativePath::fromStored(storedFolder).file(schema::table(schema::TableId::NTabl).place.path).str();
}

} // namespace

WKnigaIDNavigation::WKnigaIDNavigation(WKnigaIDTree& tree, WKnigaIDSelection& selection)
    : m_tree(tree), m_selection(selection)
{
}

bool WKnigaIDNavigation::IsKnigaIDBase(const QString& baseFolder)
{
    // Both tables must open and carry their link fields: the contents to form a tree, the
    // positions to hang on its nodes by DED. A table error counts as a plain "no".
    try {
        WDbfFile::TablePtr contents, positions;
        OpenBase::Options o;
        o.showError = 0;
        if (!OpenBase::OpenFile(contents, contentsPath(baseFolder), o) || !hasLinks(*contents))
            return false;
        const QString poz =
            NativePath::fromStored(baseFolder).file(schema::table(schema::TableId::OPoz).place.path).str();
        return OpenBase::OpenFile(positions, poz, o) && positions->FindField("DED");
    } catch (const dbf::DbfError&) {
        return false;
    }
}

std::vector<QByteArray> WKnigaIDNavigation::GetParentChain(dbf::Table& contents, const QByteArray& id)
{
    std::vector<QByteArray> chain;
    if (!hasLinks(contents))
        return chain;
    kniga::IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    // A long name continues over further rows with the same ID and another ROST letter. Adding the
    // main letter to the key makes the search land on the row that starts the node, not on a
    // continuation.
    const QByteArray main = growth::Letter(0);
    QByteArray current = kniga::chopBlanks(id);
    std::set<QByteArray> passed;
    // A repeated identifier ends the walk. If A points to B and B back to A, a start at A gives B,
    // A and stops.
    while (passed.insert(current).second) {
        // An identifier without a main row still goes to the front of the chain; this is how a
        // chain can begin with a built-in category key. It also means that an unknown id yields a
        // chain of itself alone, not an empty one.
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", current), main})) {
            chain.insert(chain.begin(), current);
            break;
        }
        // Inserting at the front turns the upward walk into a list from the topmost ancestor down
        // to the node, the order in which GotoNodeID opens it.
        chain.insert(chain.begin(), kniga::chopBlanks(contents.FieldByName("ID").AsString()));
        current = kniga::chopBlanks(contents.FieldByName("DED").AsString());
        if (current.isEmpty())
            break;
    }
    return chain;
}

bool WKnigaIDNavigation::GotoNodeID(const QByteArray& id)
{
    dbf::Table* names = m_tree.IsActive() ? m_tree.HeldContentNames() : nullptr;
    if (!names)
        return false;
    std::vector<QByteArray> chain;
    try {
        // The chain is read before the tree is touched, so a table error leaves the view as it
        // was.
        chain = GetParentChain(*names, id);
    } catch (const dbf::DbfError&) {
        return false;
    }
    if (chain.empty())
        return false;
    m_tree.FullCollapse();
    if (m_tree.TreeModel().Root().Children.empty())
        return false;
    Node* current = m_tree.FindLoaded([&chain](const Node& n) { return n.Rec.ID == chain.front(); });
    if (!current)
        return false;
    // A node is expanded before its children are searched, since they may not be loaded until
    // then.
    m_tree.Expand(*current);
    // Each ancestor is selected on the way down. If a later link of the chain is not found among
    // the children, the result is false but the selection stays on the deepest node reached.
    m_selection.Select(current);
    for (size_t i = 1; i < chain.size(); ++i) {
        Node* next = nullptr;
        for (const auto& child : current->Children) {
            if (child->Rec.ID == chain[i]) {
                next = child.get();
                break;
            }
        }
        if (!next)
            return false;
        // The target is expanded as well, not only its ancestors; SelectChildByKod in
        // FindNodeByName is called right after this for a position inside the table.
        m_tree.Expand(*next);
        m_selection.Select(next);
        current = next;
    }
    return true;
}

QByteArray WKnigaIDNavigation::GetTopID(const QByteArray& id)
{
    // The table is opened separately here, so this works without the one held by the tree.
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    try {
        if (!OpenBase::OpenFile(contents, contentsPath(m_tree.BaseFolder()), o))
            return {};
        const std::vector<QByteArray> chain = GetParentChain(*contents, id);
        // For an id that has no row the answer is that id itself, because GetParentChain keeps it
        // as the front.
        return chain.empty() ? QByteArray() : chain.front();
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// Returns a sorted copy. The order is that of bytes, not of numbers: "10" comes before "9".
// Trailing blanks do not count, and the stable sort leaves children of equal PORYADOK in the order
// they were read.
std::vector<WKnigaIDNavigation::stDedPoryadok>
WKnigaIDNavigation::SortByPoryadok(const std::vector<stDedPoryadok>& list)
{
    std::vector<stDedPoryadok> out = list;
    std::stable_sort(out.begin(), out.end(), [](const stDedPoryadok& a, const stDedPoryadok& b) {
        return kniga::chopBlanks(a.PORYADOK) < kniga::chopBlanks(b.PORYADOK);
    });
    return out;
}

namespace {

void childIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents, bool recursive,
              std::set<QByteArray>& passed)
{
    // All children are collected before any of them is descended into: the recursive call sets its
    // own index and range on the same table and would break a loop still running over it.
    std::vector<WKnigaIDNavigation::stDedPoryadok> children;
    {
        kniga::IndexSwitch index(contents, QStringLiteral("DEDR_IND"));
        const QByteArray key = kniga::fieldKey(contents, "DED", parent);
        const QByteArray main = growth::Letter(0);
        // Both ends of the range are the same key, so only main rows of direct children are
        // visited; continuation rows would list a child more than once.
        contents.SetRange({key, main}, {key, main});
        // The field objects are fetched once and give the values of whichever row the table stands
        // on, so they are read anew after each Next.
        dbf::Field& id = contents.FieldByName("ID");
        dbf::Field& poryadok = contents.FieldByName("PORYADOK");
        for (; !contents.Eof(); contents.Next())
            children.push_back({kniga::chopBlanks(id.AsString()), poryadok.AsString()});
        // The range is lifted while DEDR_IND is still current; the previous index returns only at
        // the end of this block.
        contents.CancelRange();
    }
    for (const WKnigaIDNavigation::stDedPoryadok& c : WKnigaIDNavigation::SortByPoryadok(children)) {
        if (!passed.insert(c.ID).second)
            continue; // a cycle of links
        // A child comes before its own descendants and these before its next sibling. With
        // children A (holding A1) and B the list is A, A1, B, or A, B without recursion.
        list.push_back(c.ID);
        if (recursive)
            childIDs(c.ID, list, contents, true, passed);
    }
}

} // namespace

void WKnigaIDNavigation::GetChildIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents,
                                     bool recursive)
{
    // The parent counts as passed from the start, so a link leading back to it is not listed as
    // its own descendant. Results are appended to the list, which is not cleared.
    std::set<QByteArray> passed{kniga::chopBlanks(parent)};
    childIDs(kniga::chopBlanks(parent), list, contents, recursive, passed);
}

QByteArray WKnigaIDNavigation::GetSubtreeFilter(const QString& baseFolder, const QByteArray& id)
{
    try {
        WDbfFile::TablePtr contents, positions;
        OpenBase::Options o;
        o.index = QStringLiteral("DEDR_IND");
        // An empty text means failure on this and the later exits; it cannot be mistaken for a
        // node without children, which still gives a condition on its own DED.
        if (!OpenBase::OpenFile(contents, contentsPath(baseFolder), o) || !hasLinks(*contents))
            return {};
        OpenBase::Options p;
        p.showError = 0;
        const QString poz =
            NativePath::fromStored(baseFolder).file(schema::table(schema::TableId::OPoz).place.path).str();
        if (!OpenBase::OpenFile(positions, poz, p) || !positions->FindField("DED"))
            return {};
        std::vector<QByteArray> descendants;
        GetChildIDs(id, descendants, *contents, true);
        // GetChildIDs leaves out the node itself, so its condition comes first. For node 1 with
        // descendants 2 and 3 the bracket reads DED = '1' OR DED = '2' OR DED = '3'. The bracket
        // is needed because AND binds tighter than OR.
        QByteArray filter = "(DED = '" + m_tree.Codes().Dll().ConvertApostrof(kniga::chopBlanks(id)) + "'";
        for (const QByteArray& d : descendants)
            filter += " OR DED = '" + m_tree.Codes().Dll().ConvertApostrof(d) + "'";
        // Restricts the filter to main rows, so a position whose name runs over several rows
        // appears once.
        filter += ") AND (ROST = '" + growth::Letter(0) + "')";
        return filter;
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// Collects the node and its ancestors from the node upward, the reverse of GetParentChain, and
// appends them to the list. The result is false only for an empty id; an id that is not found
// gives true and adds nothing.
bool WKnigaIDNavigation::GetParentsOV(dbf::Table& contents, const QByteArray& id, std::vector<stOV>& list) const
{
    if (id.isEmpty())
        return false;
    kniga::IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    const QByteArray main = growth::Letter(0);
    // The field named first wins whenever the table has it, even if its value is blank; the second
    // is read only when the first does not exist.
    auto text = [&contents](const char* ansi, const char* oem) {
        if (dbf::Field* f = contents.FindField(ansi))
            return f->AsText(dbf::TextCodec::Ansi).trimmed();
        if (dbf::Field* f = contents.FindField(oem))
            return f->AsText().trimmed();
        return QString();
    };
    QByteArray current = kniga::chopBlanks(id);
    std::set<QByteArray> passed;
    while (passed.insert(current).second) {
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", current), main}))
            break;
        stOV ov;
        ov.DED = kniga::chopBlanks(contents.FieldByName("DED").AsString());
        ov.ID = kniga::chopBlanks(contents.FieldByName("ID").AsString());
        const QByteArray tip = contents.FieldByName("TIP").AsString();
        const QByteArray sbor = contents.FieldByName("SBOR").AsString();
        const QByteArray tabl = contents.FieldByName("TABL").AsString();
        const QByteArray vid = contents.FindField("VID") ? contents.FieldByName("VID").AsString() : QByteArray();
        // A missing field, an empty value and a blank all become ' ', so later code has a single
        // form for "no kind".
        ov.Vid = vid.isEmpty() || vid.at(0) == ' ' ? ' ' : vid.at(0);
        ov.Kod = m_tree.Codes().MakeNodeKod(tip, sbor, tabl);
        if (dbf::Field* src = contents.FindField("SRC_KOD"))
            ov.SrcKod = src->AsText().trimmed();
        ov.TablKod = text("TABL_KOD_W", "TABL_KOD");
        ov.TablPref = text("TABLPREF_W", "TABL_PREF");
        // Reading the full name moves the table over the continuation rows, so it comes last,
        // after every other field of the main row has been copied.
        ov.Naim = WKnigaIDCodes::GetFullNaimByID(contents, ov.ID);
        list.push_back(ov);
        // A category key ends the walk without an entry of its own. The last element then still
        // names the category in its DED.
        if (ov.DED.isEmpty() || WKnigaIDCodes::IsCategoryKey(ov.DED))
            break;
        current = ov.DED;
    }
    return true;
}

std::vector<WKnigaIDNavigation::stOglavl> WKnigaIDNavigation::GetOglavlPath() const
{
    std::vector<stOglavl> path;
    const Node* node = m_selection.Selected();
    // A selected position is left out, and the path ends with the node that contains it.
    if (node && node->Rec.Vid == 'N')
        node = node->Parent;
    // The root of the model is only a holder and is not part of the path. With nothing selected
    // the loop does not run and the path is empty.
    for (; node && node != &m_tree.TreeModel().Root(); node = node->Parent)
        path.insert(path.begin(), stOglavl{node->Caption, node->Rec.Vid});
    return path;
}

bool WKnigaIDNavigation::FindNodeByName(const QString& text, char kind, int& start, bool withPositions)
{
    if (!m_tree.IsActive() || !m_tree.HeldContentNames())
        return false;
    const QString wanted = text.toLower();
    QByteArray hit, parent;
    QString positionKod;
    bool matched = false;
    try {
        m_tree.WalkFullTree(
            [&](const WKnigaIDTree::MyRec& rec, int index, const QByteArray& dedID) {
                // The search includes the row at start; a negative start means from the beginning.
                // Since a hit stores its own index there, looking for the next one requires start
                // + 1.
                if (start >= 0 && index < start)
                    return false;
                if (kind != ' ' && kind != rec.Vid)
                    return false;
                // Matches any part of the name regardless of case; an empty text therefore matches
                // the first row that passes the other tests.
                if (!rec.Naim.toLower().contains(wanted))
                    return false;
                hit = rec.ID;
                // A position has no identifier: it is selected in its table.
                if (rec.Vid == 'N' && !dedID.isEmpty()) {
                    parent = dedID;
                    positionKod = rec.Kod;
                }
                // start moves on a match even if going to the node fails afterwards, so a false
                // result does not mean it is unchanged.
                start = index;
                matched = true;
                return true;
            },
            withPositions);
    } catch (const dbf::DbfError&) {
        return false;
    }
    // Navigation waits until the walk is over, because GotoNodeID collapses the tree and moves the
    // held table. For a position the parent is opened first, then the row is picked by its code.
    if (matched && !parent.isEmpty())
        return GotoNodeID(parent) && m_selection.SelectChildByKod(positionKod);
    return matched && !hit.isEmpty() && GotoNodeID(hit);
}

// ---- selected nodes ----

int WKnigaIDNavigation::GetSelectedNodes(std::vector<RV>& list)
{
    list.clear();
    if (!m_tree.IsActive())
        return 0;
    // The focused node is remembered by identifier, not by pointer, because the branches are
    // opened below and GotoNodeID rebuilds the view at the end.
    const QByteArray focused = m_selection.GetSelectedID();
    const std::vector<QPersistentModelIndex> order = m_selection.SelectionOrder();
    std::set<QByteArray> handled;
    // Runs from the latest selected item to the earliest, so the list follows that order and not
    // the order in the tree.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* node = it->isValid() ? m_tree.NodeOf(*it) : nullptr;
        // A node inside one handled before was opened with it: the selection is nested.
        bool nested = false;
        for (const Node* up = node ? node->Parent : nullptr; up && !nested; up = up->Parent)
            nested = up != &m_tree.TreeModel().Root() && handled.count(up->Rec.ID);
        // One stale or nested item rejects the whole selection: the list is emptied, since a
        // nested branch would otherwise be counted twice.
        if (!node || nested) {
            ui::messageBox(QStringLiteral("Не правильно выбраны элементы оглавления! (Возможно есть вложения.)"),
                           Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            list.clear();
            return 0;
        }
        // Two selected items with the same identifier are taken once.
        if (!handled.insert(node->Rec.ID).second)
            continue;
        // A node directly under the root has no parent identifier to report, so an empty one is
        // given.
        const bool top = node->Parent == &m_tree.TreeModel().Root();
        list.push_back({1, node->Rec.ID, top ? QByteArray() : node->Parent->Rec.ID, node->Level});
        // The branch is opened before its descendants are appended, so that they are there to be
        // listed. A false answer ends the whole collection with 0.
        if (!m_tree.ExpandBranch(*node, false))
            return 0;
        WKnigaIDSelection::AppendDescendants(list, *node);
    }
    GotoNodeID(focused);
    return int(list.size());
}

// ---- selection by code ----

bool WKnigaIDNavigation::SelectByKodPrefix(const QString& code)
{
    if (!m_tree.IsActive() || code.isEmpty() || code == u"0")
        return false;
    m_tree.Fill();
    // Only the categories are loaded now: open the path to the code's
    // collection, and to its table when the code names one.
    const WKnigaIDCodes& codes = m_tree.Codes();
    ClGetKod::Parts parts;
    if (ClGetKod(codes.Dll(), codes.BaseType()).SplitKod(code.trimmed(), codes.Kind(), false, parts) &&
        !parts.tip.isEmpty()) {
        // The key has the width of a stored collection identifier, one byte of TIP and three of
        // SBOR. The result is not tested: even a path opened only partly gives the search below
        // more nodes to compare.
        GotoNodeID(WString::PadRight(parts.tip, 1) + WString::PadRight(parts.sbor, 3));
        if (!kniga::chopBlanks(parts.tabl).isEmpty()) {
            // The table is looked up by its key parts, since its identifier cannot be joined from
            // the code as that of a collection can.
            const QByteArray table = m_tree.FindTableID(parts.tip, parts.sbor, parts.tabl);
            if (!table.isEmpty())
                GotoNodeID(table);
        }
    }
    std::vector<Node*> nodes;
    m_tree.TreeModel().Walk([&nodes](const Node& n) {
        // Nodes without a code are left out, as an empty text would count as a prefix of any code.
        if (!n.Rec.Kod.isEmpty())
            nodes.push_back(const_cast<Node*>(&n));
    });
    Node* found = kniga::longestCodePrefix(nodes, code);
    if (!found)
        return false;
    m_selection.Select(found);
    // An exact match is selected but not opened.
    if (found->Rec.Kod == code.trimmed())
        return true;
    // With two or more dashes, as in "Е1-2-3", the search goes one level further down. If no child
    // fits, the result is false although the node found here stays selected. With fewer dashes, as
    // in "Е1-2", the node is merely opened.
    if (code.count(u'-') > 1)
        return SelectChildByKodPrefix(found, code);
    m_tree.Expand(*found);
    return true;
}

bool WKnigaIDNavigation::SelectChildByKodPrefix(Node* node, const QString& code)
{
    if (!node)
        return false;
    // Opening the node first makes its children available. Only direct children are compared, and
    // without a match the selection is left alone.
    m_tree.Expand(*node);
    std::vector<Node*> children;
    for (const auto& child : node->Children)
        children.push_back(child.get());
    Node* found = kniga::longestCodePrefix(children, code);
    if (found)
        m_selection.Select(found);
    return found != nullptr;
}

void WKnigaIDNavigation::SelectTableByKod(const QString& code)
{
    Node* selected = m_selection.Selected();
    const char vid = selected ? selected->Rec.Vid : ' ';
    // Only a selected table or collection gives a place to look for neighbouring tables; from
    // anywhere else the nearest collection is sought instead.
    if (vid != 'T' && vid != 'S') {
        SelectSbornikByKodPrefix(code);
        return;
    }
    // The selected table already covers the code, so the selection does not jump when the user
    // moves among codes of one table.
    if (vid == 'T' && !selected->Rec.Kod.isEmpty() && code.contains(selected->Rec.Kod))
        return;
    // From a table the search runs over its siblings, from a collection over its own children. It
    // does not expand anything, so it sees only children already loaded.
    Node* collection = vid == 'T' ? selected->Parent : selected;
    std::vector<Node*> tables;
    for (const auto& child : collection->Children)
        if (child->Rec.Vid == 'T' && !child->Rec.Kod.isEmpty())
            tables.push_back(child.get());
    Node* found = nullptr;
    if (WResurs::IsMaterial(code)) {
        const QString trimmed = code.trimmed();
        ClGetKod::Parts parts;
        const WKnigaIDCodes& codes = m_tree.Codes();
        ClGetKod(codes.Dll(), codes.BaseType()).SplitKod(trimmed, codes.Kind(), false, parts);
        // Padding SBOR and TABL to three bytes gives the key a fixed layout whatever trailing
        // blanks the split left out. A resource code is matched by this key together with its
        // text, other codes by text alone.
        const QByteArray key = parts.tip + WString::PadRight(parts.sbor, 3) + WString::PadRight(parts.tabl, 3);
        found = kniga::tableOfResourceCode(tables, trimmed, key);
    } else {
        found = kniga::longestCodePrefix(tables, code);
    }
    if (found)
        m_selection.Select(found);
    else
        SelectSbornikByKodPrefix(code);
}

bool WKnigaIDNavigation::SelectSbornikByKodPrefix(const QString& code)
{
    std::vector<Node*> collections;
    // Looks only at collections already loaded in the tree; nothing is opened for the search, and
    // without a match the selection stays as it was.
    m_tree.TreeModel().Walk([&collections](const Node& n) {
        if (n.Rec.Vid == 'S')
            collections.push_back(const_cast<Node*>(&n));
    });
    Node* found = kniga::longestCodePrefix(collections, code);
    if (found)
        m_selection.Select(found);
    return found != nullptr;
}
