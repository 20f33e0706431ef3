// WKnigaID: walks of the DED links of ZEN\n_tabl.dbf — going to a node,
// ancestors, descendants, the subtree filter, full names, finding by name.
// Every walk stops at an identifier it has already passed.
#include "contents/WKnigaID.h"

#include "contents/ContentsKeys.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

bool hasLinks(dbf::Table& t)
{
    return t.FindField("ID") && t.FindField("DED") && t.FindField("PORYADOK");
}

// Sets an index for the span of a walk and puts the previous one back.
class IndexSwitch {
public:
    IndexSwitch(dbf::Table& t, const QString& name) : m_table(t), m_previous(t.IndexName())
    {
        if (m_previous != name)
            t.SetIndexName(name);
    }
    ~IndexSwitch()
    {
        try {
            if (m_table.IndexName() != m_previous)
                m_table.SetIndexName(m_previous);
        } catch (const dbf::DbfError&) {
        }
    }
    IndexSwitch(const IndexSwitch&) = delete;
    IndexSwitch& operator=(const IndexSwitch&) = delete;

private:
    dbf::Table& m_table;
    QString m_previous;
};

QString contentsPath(const QString& storedFolder)
{
    return NativePath::fromStored(storedFolder).file(schema::table(schema::TableId::NTabl).place.path).str();
}

} // namespace

bool WKnigaID::IsKnigaIDBase(const QString& baseFolder)
{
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

std::vector<QByteArray> WKnigaID::GetParentChain(dbf::Table& contents, const QByteArray& id)
{
    std::vector<QByteArray> chain;
    if (!hasLinks(contents))
        return chain;
    IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    const QByteArray main = growth::Letter(0);
    QByteArray current = kniga::chopBlanks(id);
    std::set<QByteArray> passed;
    while (passed.insert(current).second) {
        if (!contents.FindKey({kniga::fieldKey(contents, "ID", current), main})) {
            chain.insert(chain.begin(), current);
            break;
        }
        chain.insert(chain.begin(), kniga::chopBlanks(contents.FieldByName("ID").AsString()));
        current = kniga::chopBlanks(contents.FieldByName("DED").AsString());
        if (current.isEmpty())
            break;
    }
    return chain;
}

bool WKnigaID::GotoNodeID(const QByteArray& id)
{
    if (!IsActive() || !holdContents())
        return false;
    std::vector<QByteArray> chain;
    try {
        chain = GetParentChain(*m_contentNames, id);
    } catch (const dbf::DbfError&) {
        return false;
    }
    if (chain.empty())
        return false;
    FullCollapse();
    if (m_tree.Root().Children.empty())
        return false;
    Node* current = findLoaded([&chain](const Node& n) { return n.Rec.ID == chain.front(); });
    if (!current)
        return false;
    Expand(*current);
    Select(current);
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
        Expand(*next);
        Select(next);
        current = next;
    }
    return true;
}

QByteArray WKnigaID::GetTopID(const QByteArray& id)
{
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("IDR_IND");
    try {
        if (!OpenBase::OpenFile(contents, contentsPath(m_baseFolder), o))
            return {};
        const std::vector<QByteArray> chain = GetParentChain(*contents, id);
        return chain.empty() ? QByteArray() : chain.front();
    } catch (const dbf::DbfError&) {
        return {};
    }
}

std::vector<WKnigaID::stDedPoryadok> WKnigaID::SortByPoryadok(const std::vector<stDedPoryadok>& list)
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
    std::vector<WKnigaID::stDedPoryadok> children;
    {
        IndexSwitch index(contents, QStringLiteral("DEDR_IND"));
        const QByteArray key = kniga::fieldKey(contents, "DED", parent);
        const QByteArray main = growth::Letter(0);
        contents.SetRange({key, main}, {key, main});
        dbf::Field& id = contents.FieldByName("ID");
        dbf::Field& poryadok = contents.FieldByName("PORYADOK");
        for (; !contents.Eof(); contents.Next())
            children.push_back({kniga::chopBlanks(id.AsString()), poryadok.AsString()});
        contents.CancelRange();
    }
    for (const WKnigaID::stDedPoryadok& c : WKnigaID::SortByPoryadok(children)) {
        if (!passed.insert(c.ID).second)
            continue; // a cycle of links
        list.push_back(c.ID);
        if (recursive)
            childIDs(c.ID, list, contents, true, passed);
    }
}

} // namespace

void WKnigaID::GetChildIDs(const QByteArray& parent, std::vector<QByteArray>& list, dbf::Table& contents,
                           bool recursive)
{
    std::set<QByteArray> passed{kniga::chopBlanks(parent)};
    childIDs(kniga::chopBlanks(parent), list, contents, recursive, passed);
}

QByteArray WKnigaID::GetSubtreeFilter(const QString& baseFolder, const QByteArray& id)
{
    try {
        WDbfFile::TablePtr contents, positions;
        OpenBase::Options o;
        o.index = QStringLiteral("DEDR_IND");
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
        QByteArray filter = "(DED = '" + m_dll.ConvertApostrof(kniga::chopBlanks(id)) + "'";
        for (const QByteArray& d : descendants)
            filter += " OR DED = '" + m_dll.ConvertApostrof(d) + "'";
        filter += ") AND (ROST = '" + growth::Letter(0) + "')";
        return filter;
    } catch (const dbf::DbfError&) {
        return {};
    }
}

bool WKnigaID::GetParentsOV(dbf::Table& contents, const QByteArray& id, std::vector<stOV>& list) const
{
    if (id.isEmpty())
        return false;
    IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    const QByteArray main = growth::Letter(0);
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
        ov.Vid = vid.isEmpty() || vid.at(0) == ' ' ? ' ' : vid.at(0);
        ov.Kod = MakeNodeKod(tip, sbor, tabl);
        if (dbf::Field* src = contents.FindField("SRC_KOD"))
            ov.SrcKod = src->AsText().trimmed();
        ov.TablKod = text("TABL_KOD_W", "TABL_KOD");
        ov.TablPref = text("TABLPREF_W", "TABL_PREF");
        ov.Naim = GetFullNaimByID(contents, ov.ID);
        list.push_back(ov);
        if (ov.DED.isEmpty() || IsCategoryKey(ov.DED))
            break;
        current = ov.DED;
    }
    return true;
}

QString WKnigaID::GetFullNaimByID(dbf::Table& contents, const QByteArray& id)
{
    IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    return ReadContinuedName(contents, {kniga::fieldKey(contents, "ID", id)}).Text.trimmed();
}

std::vector<WKnigaID::stOglavl> WKnigaID::GetOglavlPath() const
{
    std::vector<stOglavl> path;
    const Node* node = Selected();
    if (node && node->Rec.Vid == 'N')
        node = node->Parent;
    for (; node && node != &m_tree.Root(); node = node->Parent)
        path.insert(path.begin(), stOglavl{node->Caption, node->Rec.Vid});
    return path;
}

int WKnigaID::AbsoluteIndex(const Node* target) const
{
    int index = 0;
    int found = -1;
    m_tree.Walk([&](const Node& n) {
        if (&n == target)
            found = index;
        ++index;
    });
    return found;
}

bool WKnigaID::walkFullTree(const std::function<bool(const MyRec& rec, int index)>& fn)
{
    // Children of an identifier as opening it would list them, without positions.
    dbf::Table& scan = *m_contents;
    dbf::Table& names = *m_contentNames;
    int index = 0;
    const QByteArray main = growth::Letter(0);
    std::function<bool(const QByteArray&, std::vector<QByteArray>&)> rows;
    std::function<bool(const Node&, std::vector<QByteArray>&)> loaded;
    rows = [&](const QByteArray& id, std::vector<QByteArray>& path) -> bool {
        std::vector<MyRec> children;
        const QByteArray key = kniga::fieldKey(scan, "DED", id);
        scan.SetRange({key}, {key});
        for (; !scan.Eof(); scan.Next()) {
            if (kniga::chopBlanks(scan.FieldByName("ROST").AsString()) != main)
                continue;
            MyRec rec;
            const QByteArray vid = scan.FindField("VID") ? scan.FieldByName("VID").AsString() : QByteArray();
            rec.Vid = vid.isEmpty() ? ' ' : vid.at(0);
            rec.ID = kniga::chopBlanks(scan.FieldByName("ID").AsString());
            children.push_back(std::move(rec));
        }
        scan.CancelRange();
        for (MyRec& rec : children) {
            rec.Naim = GetNaimByID(names, kniga::fieldKey(names, "ID", rec.ID));
            if (fn(rec, index++))
                return true;
            if (rec.Vid == 'T' || std::find(path.begin(), path.end(), rec.ID) != path.end())
                continue; // a table has no node children here; a cycle stops
            path.push_back(rec.ID);
            const bool stop = rows(rec.ID, path);
            path.pop_back();
            if (stop)
                return true;
        }
        return false;
    };
    loaded = [&](const Node& node, std::vector<QByteArray>& path) -> bool {
        if (fn(node.Rec, index++))
            return true;
        const bool unread = m_tree.PlaceholderOnly(node);
        if (unread && node.Rec.ID != GetKeyNeVOglavlenii() &&
            std::find(path.begin(), path.end(), node.Rec.ID) == path.end()) {
            path.push_back(node.Rec.ID);
            const bool stop = rows(node.Rec.ID, path);
            path.pop_back();
            return stop;
        }
        path.push_back(node.Rec.ID);
        for (const auto& child : node.Children)
            if (loaded(*child, path)) {
                path.pop_back();
                return true;
            }
        path.pop_back();
        return false;
    };
    std::vector<QByteArray> path;
    for (const auto& top : m_tree.Root().Children)
        if (loaded(*top, path))
            return true;
    return false;
}

bool WKnigaID::FindNodeByName(const QString& text, char kind, int& start)
{
    if (!IsActive() || !holdContents())
        return false;
    const QString wanted = text.toLower();
    QByteArray hit;
    bool matched = false;
    const bool wasBulk = std::exchange(m_bulk, true);
    try {
        walkFullTree([&](const MyRec& rec, int index) {
            if (start >= 0 && index < start)
                return false;
            if (kind != ' ' && kind != rec.Vid)
                return false;
            if (!rec.Naim.toLower().contains(wanted))
                return false;
            hit = rec.ID;
            start = index;
            matched = true;
            return true;
        });
    } catch (const dbf::DbfError&) {
        m_bulk = wasBulk;
        return false;
    }
    m_bulk = wasBulk;
    return matched && !hit.isEmpty() && GotoNodeID(hit);
}
