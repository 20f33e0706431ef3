// WKnigaID bound: what is selected, node data, refreshing, selection by code,
// categories and the kinds of collections, selected nodes.
#include "contents/WKnigaID.h"

#include "contents/CodeMatch.h"
#include "contents/ContentsKeys.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "core/ContinuedName.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"

#include <algorithm>
#include <set>

// ---- the selection ----

void WKnigaID::trackSelection(const QItemSelection& selected, const QItemSelection& deselected)
{
    for (const QModelIndex& index : deselected.indexes())
        std::erase(m_selectionOrder, QPersistentModelIndex(index));
    for (const QModelIndex& index : selected.indexes())
        if (std::find(m_selectionOrder.begin(), m_selectionOrder.end(), index) == m_selectionOrder.end())
            m_selectionOrder.emplace_back(index);
}

std::vector<WKnigaID::Node*> WKnigaID::selectedInOrder()
{
    std::erase_if(m_selectionOrder,
                  [this](const QPersistentModelIndex& i) { return !i.isValid() || !m_selection.isSelected(i); });
    std::vector<Node*> out;
    for (const QPersistentModelIndex& i : m_selectionOrder)
        out.push_back(m_tree.NodeOf(i));
    return out;
}

WKnigaID::Node* WKnigaID::Selected() const
{
    return IsActive() ? m_tree.NodeOf(m_selection.currentIndex()) : nullptr;
}

void WKnigaID::Select(Node* node)
{
    if (!node) {
        m_selection.clear();
        return;
    }
    const QModelIndex index = m_tree.IndexOf(node);
    m_selection.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (m_view)
        m_view->ScrollTo(index);
}

QString WKnigaID::GetNodeData(const Node* node, PositionKey& key, QString& caption) const
{
    if (!node)
        return {};
    key = {node->Rec.TIP, node->Rec.SBOR, node->Rec.TABL, node->Rec.POZ};
    caption = node->Caption;
    return node->Rec.Kod;
}

QString WKnigaID::GetSelected(PositionKey& key, QString& caption) const
{
    return GetNodeData(Selected(), key, caption);
}

WKnigaID::Node* WKnigaID::GetSelectedParent() const
{
    Node* node = Selected();
    return node && node->Parent != &m_tree.Root() ? node->Parent : nullptr;
}

QString WKnigaID::GetSelectedText() const
{
    const Node* node = Selected();
    return node ? node->Caption : QString();
}

QString WKnigaID::GetSelectedCaptionHead() const
{
    const QString caption = GetSelectedText();
    const qsizetype colon = caption.indexOf(u':');
    return colon < 0 ? QString() : caption.left(colon).trimmed();
}

QString WKnigaID::GetSelectedNaim()
{
    const Node* node = Selected();
    if (!node)
        return {};
    if (node->Rec.Vid != 'S' && node->Rec.Vid != 'T')
        return node->Caption.trimmed();
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    try {
        if (!OpenBase::OpenFile(contents,
                                NativePath::fromStored(m_baseFolder)
                                    .file(schema::table(schema::TableId::NTabl).place.path)
                                    .str(),
                                o))
            return {};
        return GetFullNaimByID(*contents, node->Rec.ID);
    } catch (const dbf::DbfError&) {
        return {};
    }
}

QString WKnigaID::GetSelectedCategoryName() const
{
    for (const Node* node = Selected(); node && node != &m_tree.Root(); node = node->Parent)
        if (node->Rec.Vid == 'U')
            return node->Caption;
    return {};
}

void WKnigaID::SetSelectedText(const QString& caption)
{
    if (Node* node = Selected())
        m_tree.SetCaption(*node, caption);
}

std::vector<WKnigaID::MyRec> WKnigaID::GetSelectionRecs() const
{
    std::vector<MyRec> list;
    if (!IsActive())
        return list;
    for (const Node* node : SelectedNodes())
        list.push_back(node->Rec);
    return list;
}

int WKnigaID::GetSelectionIDs(std::vector<RV>& list) const
{
    list.clear();
    if (!IsActive())
        return 0;
    bool category = false;
    for (const Node* node : SelectedNodes()) {
        category = category || node->Rec.Vid == 'U';
        list.push_back({1, node->Rec.ID, {}, node->Level});
    }
    return category ? -int(list.size()) : int(list.size());
}

std::vector<const WKnigaID::Node*> WKnigaID::SelectedNodes() const
{
    std::vector<const Node*> out;
    for (const QPersistentModelIndex& i : m_selectionOrder)
        if (const Node* node = i.isValid() && m_selection.isSelected(i) ? m_tree.NodeOf(i) : nullptr)
            out.push_back(node);
    return out;
}

bool WKnigaID::IsSelectedVid(char letter) const
{
    const Node* node = Selected();
    return node && node->Rec.Vid == letter;
}

// ---- refreshing and stepping ----

void WKnigaID::RefreshNode(Node* node)
{
    if (!node || node->Rec.Vid == 'N')
        return;
    Collapse(*node);
    Expand(*node);
}

void WKnigaID::RefreshParentNode()
{
    RefreshNode(GetSelectedParent());
}

WKnigaID::Node* WKnigaID::findLoaded(const std::function<bool(const Node&)>& pred) const
{
    Node* found = nullptr;
    m_tree.Walk([&](const Node& node) {
        if (!found && pred(node))
            found = const_cast<Node*>(&node);
    });
    return found;
}

void WKnigaID::RefreshNodeByID(const QByteArray& id)
{
    if (!IsActive())
        return;
    RefreshNode(findLoaded([&id](const Node& n) { return n.Rec.ID == id; }));
}

bool WKnigaID::selectChildOfSelected(const std::function<bool(const Node&)>& pred)
{
    Node* node = Selected();
    if (!node)
        return false;
    for (const auto& child : node->Children) {
        if (pred(*child)) {
            Select(child.get());
            return true;
        }
    }
    return false;
}

bool WKnigaID::SelectChildOfSelectedByID(const QByteArray& id)
{
    return !id.isEmpty() && selectChildOfSelected([&id](const Node& n) { return n.Rec.ID == id; });
}

bool WKnigaID::SelectChildByID(const QByteArray& id)
{
    return SelectChildOfSelectedByID(id);
}

void WKnigaID::ExpandSelected(bool recursive)
{
    Node* node = Selected();
    if (!node)
        return;
    if (!recursive) {
        Expand(*node);
        return;
    }
    if (!holdContents())
        return;
    bulk(true, [&] {
        std::vector<QByteArray> path;
        expandRecursive(*node, path);
    });
}

void WKnigaID::FullCollapse()
{
    if (!IsActive())
        return;
    for (const auto& top : m_tree.Root().Children)
        if (top->Expanded || !m_tree.PlaceholderOnly(*top))
            Collapse(*top);
    if (m_view)
        m_view->CollapseAll();
}

void WKnigaID::CollapseCollections()
{
    std::vector<Node*> collections;
    m_tree.Walk([&](const Node& n) {
        if (n.Rec.Vid == 'S' && (n.Expanded || !m_tree.PlaceholderOnly(n)))
            collections.push_back(const_cast<Node*>(&n));
    });
    // A collection inside another goes with the outer one.
    for (Node* n : collections) {
        bool inner = false;
        for (Node* p = n->Parent; p && !inner; p = p->Parent)
            inner = std::find(collections.begin(), collections.end(), p) != collections.end();
        if (!inner)
            Collapse(*n);
    }
}

// ---- selection by code ----

bool WKnigaID::SelectByKodPrefix(const QString& code)
{
    if (!IsActive() || code.isEmpty() || code == u"0")
        return false;
    Fill();
    // Only the categories are loaded now: open the path to the code's
    // collection, and to its table when the code names one.
    ClGetKod::Parts parts;
    if (ClGetKod(m_dll, m_baseType).SplitKod(code.trimmed(), Kind(), false, parts) && !parts.tip.isEmpty()) {
        GotoNodeID(WString::PadRight(parts.tip, 1) + WString::PadRight(parts.sbor, 3));
        if (!kniga::chopBlanks(parts.tabl).isEmpty()) {
            const QByteArray table = findTableID(parts.tip, parts.sbor, parts.tabl);
            if (!table.isEmpty())
                GotoNodeID(table);
        }
    }
    std::vector<Node*> nodes;
    m_tree.Walk([&nodes](const Node& n) {
        if (!n.Rec.Kod.isEmpty())
            nodes.push_back(const_cast<Node*>(&n));
    });
    Node* found = kniga::longestCodePrefix(nodes, code);
    if (!found)
        return false;
    Select(found);
    if (found->Rec.Kod == code.trimmed())
        return true;
    if (code.count(u'-') > 1)
        return SelectChildByKodPrefix(found, code);
    Expand(*found);
    return true;
}

bool WKnigaID::SelectChildByKodPrefix(Node* node, const QString& code)
{
    if (!node)
        return false;
    Expand(*node);
    std::vector<Node*> children;
    for (const auto& child : node->Children)
        children.push_back(child.get());
    Node* found = kniga::longestCodePrefix(children, code);
    if (found)
        Select(found);
    return found != nullptr;
}

void WKnigaID::SelectTableByKod(const QString& code)
{
    Node* selected = Selected();
    const char vid = selected ? selected->Rec.Vid : ' ';
    if (vid != 'T' && vid != 'S') {
        SelectSbornikByKodPrefix(code);
        return;
    }
    if (vid == 'T' && !selected->Rec.Kod.isEmpty() && code.contains(selected->Rec.Kod))
        return;
    Node* collection = vid == 'T' ? selected->Parent : selected;
    std::vector<Node*> tables;
    for (const auto& child : collection->Children)
        if (child->Rec.Vid == 'T' && !child->Rec.Kod.isEmpty())
            tables.push_back(child.get());
    Node* found = nullptr;
    if (WResurs::IsMaterial(code)) {
        const QString trimmed = code.trimmed();
        ClGetKod::Parts parts;
        ClGetKod(m_dll, m_baseType).SplitKod(trimmed, Kind(), false, parts);
        const QByteArray key = parts.tip + WString::PadRight(parts.sbor, 3) + WString::PadRight(parts.tabl, 3);
        found = kniga::tableOfResourceCode(tables, trimmed, key);
    } else {
        found = kniga::longestCodePrefix(tables, code);
    }
    if (found)
        Select(found);
    else
        SelectSbornikByKodPrefix(code);
}

bool WKnigaID::SelectSbornikByKodPrefix(const QString& code)
{
    std::vector<Node*> collections;
    m_tree.Walk([&collections](const Node& n) {
        if (n.Rec.Vid == 'S')
            collections.push_back(const_cast<Node*>(&n));
    });
    Node* found = kniga::longestCodePrefix(collections, code);
    if (found)
        Select(found);
    return found != nullptr;
}

// ---- categories ----

bool WKnigaID::IsCategoryNodeNamed(const Node* node, const QString& name) const
{
    if (!node)
        node = Selected();
    return node && node->Level == 0 && node->Caption == name;
}

bool WKnigaID::IsNodeCategory(int row, const Node* node) const
{
    return IsCategoryNodeNamed(node, Categories()[size_t(row)].Name);
}

bool WKnigaID::IsSelectedInCategory(int row) const
{
    const QString name = GetSelectedCategoryName();
    return !name.isEmpty() && name == Categories()[size_t(row)].Name;
}

bool WKnigaID::IsCategoryNode(const Node* node) const
{
    for (int row = 0; row < kNeVOglavlenii; ++row)
        if (IsNodeCategory(row, node))
            return true;
    return false;
}

bool WKnigaID::IsCategoryKey(const QByteArray& text)
{
    for (int row = 0; row < kNeVOglavlenii; ++row)
        if (Categories()[size_t(row)].Key == text)
            return true;
    return false;
}

bool WKnigaID::IsSelectedInCategory() const
{
    for (int row = 0; row < kNeVOglavlenii; ++row)
        if (IsSelectedInCategory(row))
            return true;
    return false;
}

bool WKnigaID::HasCategoryRows(const QByteArray& key)
{
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("DEDR_IND");
    try {
        if (!OpenBase::OpenFile(contents,
                                NativePath::fromStored(m_baseFolder)
                                    .file(schema::table(schema::TableId::NTabl).place.path)
                                    .str(),
                                o))
            return false;
        const int width = contents->FieldByName("DED").Def().width;
        return contents->FindKey({WString::PadRight(key, width), growth::Letter(0)});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

void WKnigaID::AddPlaceholderNeVOglavlenii()
{
    const QByteArray key = GetKeyNeVOglavlenii();
    Node* node = findLoaded([&key](const Node& n) { return n.Rec.ID == key; });
    if (node && node->Children.empty())
        m_tree.SetChildren(*node, {placeholderItem()});
}

// ---- kinds of collections ----

bool WKnigaID::IsKodInDiapason(const QByteArray& code, const QString& from, const QString& to) const
{
    const KodDiapason d = MakeDiapason(from, to);
    return d.Contains(code);
}

bool WKnigaID::IsSbornikKind(SbornikKind kind, const QByteArray& tip, const QByteArray& sbor,
                             const QByteArray& tabl) const
{
    using R = std::pair<const char16_t*, const char16_t*>;
    std::vector<R> ranges;
    switch (kind) {
    case SbornikKind::Stroitel: ranges = {{u"Е0", u"Е50"}, {u"Е80", u"Е100"}, {u"Е131", u"Е299"}}; break;
    case SbornikKind::RemontnoStroitel: ranges = {{u"Е51", u"Е79"}, {u"Р0", u"Р9999"}, {u"К0", u"К9999"}}; break;
    case SbornikKind::Montag: ranges = {{u"Ц0", u"Ц40"}, {u"Ц50", u"Ц99"}, {u"Ц151", u"Ц999999"}}; break;
    case SbornikKind::RemontOborudovanie: ranges = {{u"Б0", u"Б9999"}}; break;
    case SbornikKind::PuskoNaladka: ranges = {{u"Ц100", u"Ц150"}}; break;
    case SbornikKind::Restavracia: ranges = {{u"Е101", u"Е130"}}; break;
    case SbornikKind::TechObslRemont: ranges = {{u"Ц41", u"Ц49"}}; break;
    case SbornikKind::Ukrupnenka:
        if (Kind() == 'G')
            ranges = {{u"У0", u"У999999"}};
        else if (Kind() == 'M')
            ranges = {{u"У0.0", u"У99.9999"}};
        break;
    case SbornikKind::TechExplZdanij: ranges = {{u"Э0", u"Э999999"}}; break;
    case SbornikKind::PerevozkaGruzov:
        ranges = {{u"Х300", u"Х549"}, {u"Е300", u"Е349"}, {u"Е400", u"Е549"}, {u"Т0", u"Т999999"}};
        break;
    }
    // The letter of TABL counts only for a TABL of one Cyrillic letter or one beginning with it.
    const QByteArray code = tip + sbor + GetKodLetter(kniga::chopBlanks(tabl));
    for (const R& r : ranges)
        if (IsKodInDiapason(code, QString::fromUtf16(r.first), QString::fromUtf16(r.second)))
            return true;
    return false;
}

// ---- selected nodes ----

int WKnigaID::AppendDescendants(std::vector<RV>& list, const Node& node) const
{
    for (const auto& child : node.Children) {
        list.push_back({1, child->Rec.ID, node.Rec.ID, child->Level});
        AppendDescendants(list, *child);
    }
    return int(list.size());
}

int WKnigaID::GetSelectedNodes(std::vector<RV>& list)
{
    list.clear();
    if (!IsActive())
        return 0;
    const QByteArray focused = GetSelectedID();
    const std::vector<QPersistentModelIndex> order = [this] {
        selectedInOrder();
        return m_selectionOrder;
    }();
    std::set<QByteArray> handled;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Node* node = it->isValid() ? m_tree.NodeOf(*it) : nullptr;
        // A node inside one handled before was opened with it: the selection is nested.
        bool nested = false;
        for (const Node* up = node ? node->Parent : nullptr; up && !nested; up = up->Parent)
            nested = up != &m_tree.Root() && handled.count(up->Rec.ID);
        if (!node || nested) {
            ui::messageBox(QStringLiteral("Не правильно выбраны элементы оглавления! (Возможно есть вложения.)"),
                           Description, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            list.clear();
            return 0;
        }
        if (!handled.insert(node->Rec.ID).second)
            continue;
        list.push_back({1, node->Rec.ID, node->Parent != &m_tree.Root() ? node->Parent->Rec.ID : QByteArray(),
                        node->Level});
        if (!holdContents())
            return 0;
        bulk(false, [&] {
            std::vector<QByteArray> path;
            expandRecursive(*node, path);
        });
        AppendDescendants(list, *node);
    }
    GotoNodeID(focused);
    return int(list.size());
}

int WKnigaID::GetSelectedPath(std::vector<RV>& list) const
{
    list.clear();
    for (const Node* node = Selected(); node && node != &m_tree.Root(); node = node->Parent)
        list.push_back({1, node->Rec.ID, {}, node->Level});
    return int(list.size());
}

int WKnigaID::GetSelectedChildCount() const
{
    const Node* node = Selected();
    return node ? int(node->Children.size()) : 0;
}

void WKnigaID::AddPlaceholderToSelected()
{
    Node* node = Selected();
    if (node && node->Children.empty())
        m_tree.SetChildren(*node, {placeholderItem()});
}

bool WKnigaID::GetSelectedRec(MyRec& rec) const
{
    const Node* node = Selected();
    if (!node)
        return false;
    rec = node->Rec;
    return true;
}

bool WKnigaID::SelectChildByKod(const QString& code)
{
    return !code.isEmpty() && selectChildOfSelected([&code](const Node& n) { return n.Rec.Kod == code; });
}

bool WKnigaID::SelectLastNodeChildByKod(const QString& code)
{
    if (!IsActive())
        return false;
    FullCollapse();
    if (m_tree.Root().Children.empty())
        return false;
    // After the collapse the last node in tree order is a placeholder: take the last root,
    // and only the category of unbound positions.
    Node& last = *m_tree.Root().Children.back();
    if (last.Rec.ID != GetKeyNeVOglavlenii())
        return false;
    Select(&last);
    Expand(last);
    if (m_tree.VisibleRows(last) == 0)
        return false;
    return SelectChildByKodNoCase(code);
}

bool WKnigaID::SelectChildByKodNoCase(const QString& code)
{
    const QString wanted = code.trimmed().toLower();
    return !wanted.isEmpty() &&
           selectChildOfSelected([&wanted](const Node& n) { return n.Rec.Kod.trimmed().toLower() == wanted; });
}

namespace {

// The next sibling of the child that matches, or the one before it when it is last.
template <class Match> const WKnigaID::Node* neighbourOf(const WKnigaID::Node* parent, Match match)
{
    if (!parent || parent->Children.size() < 2)
        return nullptr;
    const auto& c = parent->Children;
    for (size_t i = 0; i < c.size(); ++i)
        if (match(*c[i]))
            return i + 1 < c.size() ? c[i + 1].get() : c[i - 1].get();
    return nullptr;
}

} // namespace

QByteArray WKnigaID::GetNeighbourID(const QByteArray& id, char& kind) const
{
    const Node* n = id.isEmpty() ? nullptr : neighbourOf(GetSelectedParent(), [&id](const Node& c) { return c.Rec.ID == id; });
    if (!n)
        return {};
    kind = n->Rec.Vid;
    return n->Rec.ID;
}

QString WKnigaID::GetNeighbourKod(const QString& code, char& kind) const
{
    const Node* n =
        code.isEmpty() ? nullptr : neighbourOf(GetSelectedParent(), [&code](const Node& c) { return c.Rec.Kod == code; });
    if (!n)
        return {};
    kind = n->Rec.Vid;
    return n->Rec.Kod;
}

void WKnigaID::RefreshSelectedBranch()
{
    Node* node = Selected();
    Node* parent = GetSelectedParent();
    if (!node || !parent)
        return;
    const int row = node->Row;
    Collapse(*parent);
    Select(parent);
    Expand(*parent);
    if (m_tree.VisibleRows(*parent) <= row)
        return;
    Select(parent->Children[size_t(row)].get());
    if (m_view)
        m_view->SetFocus();
}

void WKnigaID::GetSborOfSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl) const
{
    tip.clear();
    sbor.clear();
    tabl.clear();
    const Node* node = Selected();
    if (!node)
        return;
    if (node->Rec.Vid != 'N') {
        while (node && node != &m_tree.Root() && node->Rec.Vid != 'S')
            node = node->Parent;
        if (!node || node == &m_tree.Root())
            return;
    }
    tip = node->Rec.TIP;
    sbor = node->Rec.SBOR;
    tabl = node->Rec.TABL;
    if (node->Rec.Vid == 'S' && tip.trimmed().isEmpty()) {
        tip = node->Rec.ID.left(1);
        sbor = node->Rec.ID.mid(1, 3);
    }
}

QByteArray WKnigaID::findTableID(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    if (!holdContents())
        return {};
    try {
        dbf::Table& t = *m_contentNames;
        const QString previous = t.IndexName();
        t.SetIndexName(QStringLiteral("TST_IND"));
        QByteArray id;
        t.SetRange({kniga::fieldKey(t, "TIP", tip), kniga::fieldKey(t, "SBOR", sbor), kniga::fieldKey(t, "TABL", tabl)},
                   {kniga::fieldKey(t, "TIP", tip), kniga::fieldKey(t, "SBOR", sbor), kniga::fieldKey(t, "TABL", tabl)});
        for (; !t.Eof() && id.isEmpty(); t.Next()) {
            if (kniga::chopBlanks(t.FieldByName("ROST").AsString()) == growth::Letter(0) &&
                t.FindField("VID") && t.FieldByName("VID").AsString().startsWith('T'))
                id = kniga::chopBlanks(t.FieldByName("ID").AsString());
        }
        t.CancelRange();
        t.SetIndexName(previous);
        return id;
    } catch (const dbf::DbfError&) {
        return {};
    }
}
