// WKnigaID bound: construction, filling, opening and closing nodes, the
// position listing and drawing.
#include "contents/WKnigaID.h"

#include "contents/ContentsKeys.h"
#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

namespace {

constexpr char kKindLetters[] = "USKTPORZGDXVBN"; // the order of the kind colours

QByteArray mainRow()
{
    return growth::Letter(0);
}

// A number at the start of a text; 0 when it does not begin with one.
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && (t.at(n).isDigit() || t.at(n) == u'.' || t.at(n) == u',' ||
                            ((t.at(n) == u'-' || t.at(n) == u'+') && n == 0)))
        ++n;
    for (; n > 0; --n) {
        bool ok = false;
        const double v = QString(t.left(n)).replace(u',', u'.').toDouble(&ok);
        if (ok)
            return v;
    }
    return 0;
}

} // namespace

WKnigaID::WKnigaID(const TCommonDLL& dll, const QString& baseType)
    : m_dll(dll), m_baseType(baseType),
      m_tree([](const MyRec& rec) { return rec.Vid == ' ' && rec.ID.isEmpty() && rec.Naim.isEmpty() && rec.Kod.isEmpty() && rec.TIP.isEmpty(); },
             [this](Node& node) { OnExpanding(node); }, [this](const Node& node, int role) { return roleData(node, role); }),
      m_selection(&m_tree)
{
    static const quint32 levelColors[] = {0xFF0000, 0x008000, 0x800080, 0x808000};
    for (int i = 0; i < kLevels; ++i)
        m_levels[size_t(i)] = {true, i % 2, levelColors[i % 4]};
    m_kindColors = {0xFF0000, 0x008000, 0x0080FF, 0x800080, 0x000080, 0x808000, 0x008080, 0xF0CAA6,
                    0x00FF00, 0xC080FF, 0xFF00FF, 0xFF00FF, 0xFF0080, 0x000000, 0x000000};
    QObject::connect(&m_selection, &QItemSelectionModel::selectionChanged, &m_selection,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         trackSelection(selected, deselected);
                     });
}

WKnigaID::~WKnigaID()
{
    Close();
}

bool WKnigaID::Init(kniga::TreeViewPort* view, const QString& baseType, const QString& baseFolder,
                    const Options& options)
{
    if (m_view != view)
        Close();
    Clear();
    m_view = view;
    m_baseType = baseType;
    m_baseFolder = baseFolder;
    m_options = options;
    return true;
}

void WKnigaID::SetLevelStyle(int level, bool bold, quint32 color, int image)
{
    if (level < 0 || level >= kLevels)
        return;
    m_levels[size_t(level)] = {bold, image, color};
}

quint32 WKnigaID::GetKindColor(char kind) const
{
    const char* at = kind ? std::strchr(kKindLetters, kind) : nullptr;
    return m_kindColors[at ? size_t(at - kKindLetters) : size_t(kKindColors - 1)];
}

QByteArray WKnigaID::trimmedId(QByteArrayView raw) const
{
    return kniga::chopBlanks(raw.toByteArray());
}

// ---- the held tables ----

bool WKnigaID::holdContents()
{
    try {
        if (m_contents) {
            if (!m_bulk)
                m_contents->Refresh(); // what other handles wrote since; both handles share the store
            return true;
        }
        const QString path =
            NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NTabl).place.path).str();
        OpenBase::Options o;
        o.index = QStringLiteral("DEDPR_IND");
        if (!OpenBase::OpenFile(m_contents, path, o))
            return false;
        o.index = QStringLiteral("IDR_IND");
        o.showError = 0;
        if (!OpenBase::OpenFile(m_contentNames, path, o)) {
            m_contents.reset();
            return false;
        }
        return true;
    } catch (const dbf::DbfError&) {
        m_contents.reset();
        m_contentNames.reset();
        return false;
    }
}

bool WKnigaID::holdPositions(bool& hasDed)
{
    hasDed = false;
    try {
        if (!m_positions) {
            const NativePath base = NativePath::fromStored(m_baseFolder);
            OpenBase::Options o;
            o.index = QStringLiteral("TSTPR_IND");
            if (!OpenBase::OpenFile(m_positions, base.file(schema::table(schema::TableId::OPoz).place.path).str(), o))
                return false;
            o.index = QStringLiteral("KNR_IND");
            if (!OpenBase::OpenFile(m_positionNames, base.file(schema::table(schema::TableId::NPoz).place.path).str(),
                                    o)) {
                releaseTables();
                return false;
            }
            if (m_positions->FindField("DED")) {
                o.index = QStringLiteral("DEDR_IND");
                o.showError = 0;
                if (!OpenBase::OpenFile(m_positionScan,
                                        base.file(schema::table(schema::TableId::OPoz).place.path).str(), o)) {
                    releaseTables();
                    return false;
                }
            }
        } else if (!m_bulk) {
            m_positions->Refresh();
        }
        hasDed = m_positionScan != nullptr;
        return true;
    } catch (const dbf::DbfError&) {
        releaseTables();
        return false;
    }
}

void WKnigaID::releaseTables()
{
    m_contents.reset();
    m_contentNames.reset();
    m_positions.reset();
    m_positionScan.reset();
    m_positionNames.reset();
}

// ---- filling ----

void WKnigaID::resetCategories()
{
    const auto& all = Categories();
    for (int i = 0; i < kCategorySlots; ++i)
        m_categories[size_t(i)] = CategorySlot{i < kNeVOglavlenii ? all[size_t(i)].Name : QString(), nullptr, {}};
    m_categoryCount = kNeVOglavlenii;
    if (m_options.ShowNeVOglavlenii) {
        m_categories[size_t(kNeVOglavlenii)].Name = all[size_t(kNeVOglavlenii)].Name;
        m_categoryCount = kCategoryCount;
    }
}

bool WKnigaID::Fill()
{
    if (!IsActive())
        return false;
    ui::BusyCursor busy;
    releaseTables();
    resetCategories();
    m_selectionOrder.clear();
    const auto& all = Categories();
    m_tree.Reset([&](Node& root) {
        for (int i = 0; i < m_categoryCount; ++i) {
            CategorySlot& slot = m_categories[size_t(i)];
            const QByteArray& key = all[size_t(std::min(i, kNeVOglavlenii))].Key;
            MyRec rec;
            rec.Vid = 'U';
            rec.ID = key;
            rec.Naim = slot.Name;
            rec.Image = m_levels[0].Image;
            slot.TreeNode = &m_tree.AppendQuiet(root, rec, slot.Name);
            m_tree.AppendQuiet(*slot.TreeNode, MyRec(), QString());
        }
    });

    {
        const QString path =
            NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NKnig).place.path).str();
        WDbfFile::TablePtr knig;
        OpenBase::Options o;
        o.index = QStringLiteral("TS_IND");
        if (!OpenBase::OpenFile(knig, path, o))
            return false;
    }

    if (m_options.ExpandExtraTop) {
        for (int i = 0; i < m_categoryCount; ++i)
            if (!IsCategoryKey(m_categories[size_t(i)].TreeNode->Rec.ID))
                Expand(*m_categories[size_t(i)].TreeNode);
    }

    // Without the contents table nothing can tell an empty category: all stay.
    if (m_options.RemoveEmptyCategories && holdContents()) {
        for (int i = 0; i < m_categoryCount;) {
            Node* node = m_categories[size_t(i)].TreeNode;
            const bool named = IsCategoryKey(node->Rec.ID);
            bool keep = !node->Children.empty();
            if (named) {
                try {
                    m_contentNames->SetIndexName(QStringLiteral("DEDR_IND"));
                    keep = m_contentNames->FindKey({kniga::fieldKey(*m_contentNames, "DED", node->Rec.ID), mainRow()});
                    m_contentNames->SetIndexName(QStringLiteral("IDR_IND"));
                } catch (const dbf::DbfError&) {
                    keep = false;
                }
            }
            if (keep) {
                ++i;
                continue;
            }
            m_tree.Remove(*node);
            std::move(m_categories.begin() + i + 1, m_categories.begin() + m_categoryCount, m_categories.begin() + i);
            --m_categoryCount;
            m_categories[size_t(m_categoryCount)] = CategorySlot();
        }
    }
    return true;
}

void WKnigaID::Clear()
{
    if (!IsActive())
        return;
    releaseTables();
    m_selectionOrder.clear();
    m_selection.clear();
    m_tree.Reset([](Node&) {});
    for (CategorySlot& slot : m_categories)
        slot.TreeNode = nullptr;
    m_categoryCount = 0;
}

void WKnigaID::Close()
{
    Clear();
    if (kniga::TreeViewPort* view = std::exchange(m_view, nullptr))
        view->Unbound();
}

// ---- opening and closing nodes ----

void WKnigaID::OnExpanding(Node& node)
{
    if (!IsActive())
        return;
    ui::BusyCursor busy;
    if (node.Rec.ID == GetKeyNeVOglavlenii())
        ExpandUnboundPositions(node);
    else
        ExpandNode(node.Rec.ID, node);
}

void WKnigaID::Expand(Node& node)
{
    const QModelIndex index = m_tree.IndexOf(&node);
    if (m_tree.canFetchMore(index))
        m_tree.fetchMore(index);
    if (m_tree.VisibleRows(node) == 0)
        return;
    node.Expanded = true;
    if (m_view)
        m_view->Expand(index);
}

void WKnigaID::dropChildren(Node& node)
{
    if (node.Rec.Vid == 'N')
        return;
    // The selection inside goes to the node itself.
    for (const Node* s = Selected(); s; s = s->Parent) {
        if (s->Parent == &node) {
            Select(&node);
            break;
        }
    }
    std::vector<Tree::Item> items;
    items.push_back(placeholderItem());
    m_tree.SetChildren(node, std::move(items));
}

void WKnigaID::Collapse(Node& node)
{
    if (!node.Expanded && node.Children.empty())
        return;
    const bool shown = node.Expanded;
    node.Expanded = false;
    if (shown && m_view)
        m_view->Collapse(m_tree.IndexOf(&node));
    dropChildren(node);
}

void WKnigaID::OnCollapsed(const QModelIndex& index)
{
    if (Node* node = m_tree.NodeOf(index)) {
        node->Expanded = false;
        dropChildren(*node);
    }
}

bool WKnigaID::ExpandNode(const QByteArray& id, Node& node)
{
    if (!holdContents())
        return false;
    std::vector<stChild> entries;
    try {
        dbf::Table& scan = *m_contents;
        dbf::Table& names = *m_contentNames;
        const QByteArray key = kniga::fieldKey(scan, "DED", id);
        scan.SetRange({key}, {key});
        dbf::Field& rost = scan.FieldByName("ROST");
        dbf::Field& tip = scan.FieldByName("TIP");
        dbf::Field& sbor = scan.FieldByName("SBOR");
        dbf::Field& tabl = scan.FieldByName("TABL");
        dbf::Field* vid = scan.FindField("VID");
        dbf::Field& idField = scan.FieldByName("ID");
        dbf::Field* pref = scan.FindField("TABLPREF_W");
        dbf::Field* tablKod = scan.FindField("TABL_KOD_W");
        const QByteArray main = mainRow();
        for (; !scan.Eof(); scan.Next()) {
            if (kniga::chopBlanks(rost.AsString()) != main)
                continue;
            stChild e;
            e.TIP = tip.AsString();
            e.SBOR = WString::PadRight(sbor.AsString(), 3);
            e.TABL = WString::PadRight(tabl.AsString(), 3);
            const QByteArray v = vid ? vid->AsString() : QByteArray();
            e.Vid = v.isEmpty() ? ' ' : v.at(0);
            e.ID = trimmedId(idField.Bytes());
            e.Kod = MakeNodeKod(tip.AsString(), sbor.AsString(), tabl.AsString());
            entries.push_back(std::move(e));
            if (pref && tablKod && entries.back().Vid == 'T')
                entries.back().Caption = pref->AsText(dbf::TextCodec::Ansi).trimmed() + u' ' +
                                         tablKod->AsText(dbf::TextCodec::Ansi).trimmed() + u' ';
        }
        scan.CancelRange();
        for (stChild& e : entries) {
            e.Naim = GetNaimByID(names, kniga::fieldKey(names, "ID", e.ID));
            if (e.Vid != 'T')
                e.Caption = e.Naim;
            else if (!e.Caption.isEmpty())
                e.Caption += e.Naim;
            else
                e.Caption = e.Kod.trimmed().isEmpty() ? e.Naim : e.Kod.trimmed() + u' ' + e.Naim;
        }
    } catch (const dbf::DbfError&) {
        releaseTables();
        return false;
    }
    if (m_options.ShowPositions && !GetNodePositions(id, entries, true)) {
        m_tree.SetChildren(node, {});
        return false;
    }
    addChildren(node, entries, true);
    return true;
}

void WKnigaID::addChildren(Node& node, const std::vector<stChild>& entries, bool placeholders)
{
    const int parentLevel = node.Level;
    const bool styled = parentLevel >= 0 && parentLevel < kLevels;
    const int level = parentLevel + 1;
    std::vector<Tree::Item> items;
    items.reserve(entries.size());
    for (const stChild& e : entries) {
        MyRec rec{e.Vid, e.Kod, e.TIP, e.SBOR, e.TABL, e.POZ, e.ID, e.Naim, -1};
        if (styled) {
            if (e.Vid == 'T')
                rec.Image = 2;
            else if (e.Vid == 'N')
                rec.Image = positionImage(e);
            else if (level < kLevels)
                rec.Image = m_levels[size_t(level)].Image;
        }
        items.push_back({std::move(rec), e.Caption});
    }
    m_tree.SetChildren(node, std::move(items));
    if (!placeholders)
        return;
    for (const auto& child : node.Children) {
        const char v = child->Rec.Vid;
        if (v == 'N' || (v == 'T' && !m_options.ShowPositions))
            continue;
        m_tree.AppendQuiet(*child, MyRec(), QString());
    }
}

int WKnigaID::positionImage(const stChild& e) const
{
    if (m_options.ShowResursPredstavitel) {
        if (!m_services.IsResursPredstavitel || !m_services.IsResursPredstavitel({e.TIP, e.SBOR, e.TABL, e.POZ}))
            return 3;
        std::optional<PositionFacts> facts;
        if (m_services.ReadNormativ)
            facts = m_services.ReadNormativ({e.TIP, e.SBOR, e.TABL, e.POZ});
        return facts && facts->Price > 1e-7 && facts->Tn5 > 1e-7 ? 5 : 6;
    }
    if (m_options.ShowZakrNorma && m_services.HasUpperCaseResurs &&
        m_services.HasUpperCaseResurs({e.TIP, e.SBOR, e.TABL, e.POZ}))
        return 4;
    return 3;
}

QString WKnigaID::positionKod(const PositionKey& key) const
{
    QString code;
    if (m_services.MakeKodNormativaNB) {
        code = m_services.MakeKodNormativaNB(key, m_baseType, m_options.KodRemontSbornik, m_options.KodPerevozki2022);
    } else if (!ClGetKod(m_dll, m_baseType).MakeKod({key.tip, key.sbor, key.tabl, key.poz}, Kind(), code)) {
        code.clear();
    }
    while (!code.isEmpty() && code.back().isSpace())
        code.chop(1);
    return code;
}

bool WKnigaID::passesFilter(const PositionKey& key, const QByteArray& red)
{
    const PosFilter& f = m_filter;
    std::optional<PositionFacts> facts;
    if (m_services.ReadNormativ)
        facts = m_services.ReadNormativ(key);
    if (facts) {
        if (f.ClassOn) {
            const QString c = facts->Class.trimmed();
            if ((f.ClassI && (c == u"1" || c == u"I")) || (f.ClassII && (c == u"2" || c == u"II")) ||
                (f.ClassIII && (c == u"3" || c == u"III")) || (f.ClassIV && (c == u"4" || c == u"IV")) ||
                (f.ClassEmpty && c.isEmpty()))
                return true;
        }
        if (f.TransportOn && facts->Ktr == f.TransportKod)
            return true;
        if (f.MassOn) {
            const double mass = leadingNumber(facts->Mass);
            const bool some = std::abs(mass) > 1e-8;
            if (f.MassMode == 1 ? some : !some)
                return true;
        }
    }
    if (f.RedOn)
        for (const QByteArray& edition : f.Red)
            if (kniga::chopBlanks(red) == kniga::chopBlanks(edition))
                return true;
    if (f.PredstavitelOn) {
        try {
            WDbfFile::TablePtr prices;
            OpenBase::Options o;
            o.index = QStringLiteral("TSTP_IND");
            o.showError = 0;
            const QString path =
                NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::ZPozC).place.path).str();
            if (OpenBase::OpenFile(prices, path, o) && prices->FindField("REP_KOD_TR") &&
                prices->FindKey({key.tip, key.sbor, key.tabl, key.poz}) &&
                kniga::chopBlanks(prices->FieldByName("REP_KOD_TR").AsString()) == kniga::chopBlanks(f.PredstavitelKod))
                return true;
        } catch (const dbf::DbfError&) {
            // a failed look-up only makes this group not pass
        }
    }
    return false;
}

bool WKnigaID::GetNodePositions(const QByteArray& id, std::vector<stChild>& list, bool withNames)
{
    bool hasDed = false;
    if (!holdPositions(hasDed))
        return false;
    if (!hasDed)
        return true;
    struct Row {
        QByteArray poryadok, tip, sbor, tabl, poz, red;
    };
    std::vector<Row> rows;
    try {
        dbf::Table& scan = *m_positionScan;
        const QByteArray key = kniga::fieldKey(scan, "DED", id);
        scan.SetRange({key, mainRow()}, {key, mainRow()});
        dbf::Field* poryadok = scan.FindField("PORYADOK");
        dbf::Field& tip = scan.FieldByName("TIP");
        dbf::Field& sbor = scan.FieldByName("SBOR");
        dbf::Field& tabl = scan.FieldByName("TABL");
        dbf::Field& poz = scan.FieldByName("POZ");
        dbf::Field* red = scan.FindField("RED");
        for (; !scan.Eof(); scan.Next())
            rows.push_back({poryadok ? poryadok->AsString() : QByteArray(), tip.AsString(), sbor.AsString(),
                            tabl.AsString(), poz.AsString(), red ? red->AsString() : QByteArray()});
        scan.CancelRange();
    } catch (const dbf::DbfError&) {
        releaseTables();
        return false;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tie(a.poryadok, a.tip, a.sbor, a.tabl, a.poz) < std::tie(b.poryadok, b.tip, b.sbor, b.tabl, b.poz);
    });
    for (const Row& r : rows) {
        stChild e;
        e.Vid = 'N';
        e.TIP = r.tip;
        e.SBOR = WString::PadRight(r.sbor, 3);
        e.TABL = WString::PadRight(r.tabl, 3);
        e.POZ = WString::PadRight(r.poz, 3);
        if (m_filter.Any() && !passesFilter({e.TIP, e.SBOR, e.TABL, e.POZ}, r.red))
            continue;
        e.Kod = positionKod({e.TIP, e.SBOR, e.TABL, e.POZ});
        if (withNames) {
            try {
                e.Naim = GetPositionNaim(*m_positions, *m_positionNames, {e.TIP, e.SBOR, e.TABL, e.POZ});
            } catch (const dbf::DbfError&) {
                e.Naim.clear();
            }
            e.Caption = e.Kod + QStringLiteral(": ") + e.Naim;
        }
        list.push_back(std::move(e));
    }
    return true;
}

void WKnigaID::ExpandUnboundPositions(Node& node)
{
    if (!m_options.ShowPositions)
        return;
    bool hasDed = false;
    if (!holdPositions(hasDed))
        return;
    std::vector<stChild> entries;
    if (hasDed) {
        try {
            dbf::Table& scan = *m_positionScan;
            const QByteArray key = kniga::fieldKey(scan, "DED", {});
            scan.SetRange({key, mainRow()}, {key, mainRow()});
            dbf::Field& tip = scan.FieldByName("TIP");
            dbf::Field& sbor = scan.FieldByName("SBOR");
            dbf::Field& tabl = scan.FieldByName("TABL");
            dbf::Field& poz = scan.FieldByName("POZ");
            for (; !scan.Eof(); scan.Next()) {
                stChild e;
                e.Vid = 'N';
                e.TIP = tip.AsString();
                e.SBOR = WString::PadRight(sbor.AsString(), 3);
                e.TABL = WString::PadRight(tabl.AsString(), 3);
                e.POZ = WString::PadRight(poz.AsString(), 3);
                entries.push_back(std::move(e));
            }
            scan.CancelRange();
            std::stable_sort(entries.begin(), entries.end(), [](const stChild& a, const stChild& b) {
                return std::tie(a.TIP, a.SBOR, a.TABL, a.POZ) < std::tie(b.TIP, b.SBOR, b.TABL, b.POZ);
            });
            const char kind = Kind();
            ClGetKod kod(m_dll, m_baseType);
            for (stChild& e : entries) {
                if (!kod.MakeKod({e.TIP, e.SBOR, e.TABL, e.POZ}, kind, e.Kod))
                    e.Kod.clear();
                e.Naim = GetPositionNaim(*m_positions, *m_positionNames, {e.TIP, e.SBOR, e.TABL, e.POZ});
                e.Caption = e.Kod + QStringLiteral(": ") + e.Naim;
            }
        } catch (const dbf::DbfError&) {
            releaseTables();
            return;
        }
    }
    addChildren(node, entries, false);
}

void WKnigaID::expandRecursive(Node& node, std::vector<QByteArray>& path)
{
    if (!node.Rec.ID.isEmpty() && std::find(path.begin(), path.end(), node.Rec.ID) != path.end())
        return; // a cycle of DED links
    Expand(node);
    path.push_back(node.Rec.ID);
    for (size_t i = 0; i < node.Children.size(); ++i) {
        Node& child = *node.Children[i];
        if (child.Rec.Vid != 'N' && !child.Children.empty())
            expandRecursive(child, path);
    }
    path.pop_back();
}

void WKnigaID::ExpandAll()
{
    if (!IsActive() || !holdContents())
        return;
    bulk(true, [this] {
        std::vector<QByteArray> path;
        for (size_t i = 0; i < m_tree.Root().Children.size(); ++i)
            expandRecursive(*m_tree.Root().Children[i], path);
    });
}

// ---- drawing ----

QVariant WKnigaID::roleData(const Node& node, int role) const
{
    if (role == ImageRole)
        return node.Rec.Image;
    if (node.Level < 0 || node.Level >= kLevels)
        return {};
    NodeStyle style;
    style.Bold = m_levels[size_t(node.Level)].Bold && node.Rec.Vid != 'N';
    style.Color = GetKindColor(node.Rec.Vid);
    style.Image = node.Rec.Image;
    if (role == KindColorRole)
        return style.Color;
    if (role == BoldRole)
        return style.Bold;
    return m_styleRoles ? m_styleRoles(style, role) : QVariant();
}
