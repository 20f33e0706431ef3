// WKnigaIDTree: construction, filling, opening and closing nodes, the
// position listing, drawing and the reads the walks need.
#include "contents/WKnigaIDTree.h"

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

// The ROST value of the rows the tree lists; contents rows with another value are passed over. It
// is also the second part of the DEDR_IND keys.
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

WKnigaIDTree::WKnigaIDTree(WKnigaIDCodes& codes)
    : m_codes(codes),
      m_tree(
          [](const MyRec& rec) {
              // How the model tells a placeholder from a real record. A contents row with a blank
              // VID still has its identifier, so it is not mistaken for one.
              return rec.Vid == ' ' && rec.ID.isEmpty() && rec.Naim.isEmpty() && rec.Kod.isEmpty() && rec.TIP.isEmpty();
          },
          [this](Node& node) { OnExpanding(node); },
          [this](const Node& node, int role) { return roleData(node, role); })
{
    static const quint32 levelColors[] = {0xFF0000, 0x008000, 0x800080, 0x808000};
    // Defaults until SetLevelStyle changes them: bold throughout, images alternating 0 and 1, the
    // four colours repeating. Level 2 gets image 0 and 0x800080.
    for (int i = 0; i < kLevels; ++i)
        m_levels[size_t(i)] = {true, i % 2, levelColors[i % 4]};
    m_kindColors = {0xFF0000, 0x008000, 0x0080FF, 0x800080, 0x000080, 0x808000, 0x008080, 0xF0CAA6,
                    0x00FF00, 0xC080FF, 0xFF00FF, 0xFF00FF, 0xFF0080, 0x000000, 0x000000};
}

WKnigaIDTree::~WKnigaIDTree()
{
    Close();
}

bool WKnigaIDTree::Init(kniga::TreeViewPort* view, const QString& baseType, const QString& baseFolder,
                        const Options& options)
{
    // Another view means that the old one has to be told it is unbound; with the same view the
    // tree is just emptied. Both happen before m_baseFolder changes, so no table of the former
    // base stays held.
    if (m_view != view)
        Close();
    Clear();
    m_view = view;
    m_codes.SetBaseType(baseType);
    m_baseFolder = baseFolder;
    m_options = options;
    return true;
}

void WKnigaIDTree::SetLevelStyle(int level, bool bold, quint32 color, int image)
{
    if (level < 0 || level >= kLevels)
        return;
    m_levels[size_t(level)] = {bold, image, color};
}

quint32 WKnigaIDTree::GetKindColor(char kind) const
{
    // The position of the letter is the index into m_kindColors: 'T' is at 3 and gets 0x800080. An
    // unknown letter takes the last colour. A zero character is tested first because strchr would
    // match it with the string's terminator.
    const char* at = kind ? std::strchr(kKindLetters, kind) : nullptr;
    return m_kindColors[at ? size_t(at - kKindLetters) : size_t(kKindColors - 1)];
}

QByteArray WKnigaIDTree::trimmedId(QByteArrayView raw) const
{
    return kniga::chopBlanks(raw.toByteArray());
}

// ---- the held tables ----

bool WKnigaIDTree::holdContents()
{
    try {
        // m_contents alone tells that both handles are open, so every failure below must drop it
        // too. While m_bulk is set the refresh is skipped, which spares one for each node of a
        // long run.
        if (m_contents) {
            if (!m_bulk)
                m_contents->Refresh(); // what other handles wrote since; both handles share the store
            return true;
        }
        const QString path =
            NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NTabl).place.path).str();
        OpenBase::Options o;
        // Two handles on one table: this one lists the children of a DED, the other looks names up
        // by identifier. With a single handle each name look-up would disturb the scan.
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

bool WKnigaIDTree::holdPositions(bool& hasDed)
{
    hasDed = false;
    try {
        // As with the contents, m_positions stands for the whole set. A failure after it is open
        // releases all held tables, the contents handles included, so references to them must not
        // be kept across a failed call.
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
            // DED is optional in the positions table. Without it there is no scan handle, and
            // `hasDed` tells the caller that positions cannot be listed by node, which is not an
            // error.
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

void WKnigaIDTree::releaseTables()
{
    m_contents.reset();
    m_contentNames.reset();
    m_positions.reset();
    m_positionScan.reset();
    m_positionNames.reset();
}

// ---- filling ----

void WKnigaIDTree::resetCategories()
{
    using Codes = WKnigaIDCodes;
    const auto& all = Codes::Categories();
    for (int i = 0; i < kCategorySlots; ++i)
        m_categories[size_t(i)] =
            CategorySlot{i < Codes::kNeVOglavlenii ? all[size_t(i)].Name : QString(), nullptr, {}};
    m_categoryCount = Codes::kNeVOglavlenii;
    // The slot of unbound positions was left unnamed above and stays outside m_categoryCount
    // unless this option is on.
    if (m_options.ShowNeVOglavlenii) {
        m_categories[size_t(Codes::kNeVOglavlenii)].Name = all[size_t(Codes::kNeVOglavlenii)].Name;
        m_categoryCount = Codes::kCategoryCount;
    }
}

bool WKnigaIDTree::Fill()
{
    if (!IsActive())
        return false;
    ui::BusyCursor busy;
    // Dropping the handles makes the next read open the tables anew from the current base folder.
    releaseTables();
    resetCategories();
    const auto& all = WKnigaIDCodes::Categories();
    m_tree.Reset([&](Node& root) {
        for (int i = 0; i < m_categoryCount; ++i) {
            CategorySlot& slot = m_categories[size_t(i)];
            const QByteArray& key = all[size_t(std::min(i, WKnigaIDCodes::kNeVOglavlenii))].Key;
            MyRec rec;
            rec.Vid = 'U';
            rec.ID = key;
            rec.Naim = slot.Name;
            rec.Image = m_levels[0].Image;
            slot.TreeNode = &m_tree.AppendQuiet(root, rec, slot.Name);
            // The placeholder makes the category openable; its real children are read when it is
            // first opened.
            m_tree.AppendQuiet(*slot.TreeNode, MyRec(), QString());
        }
    });

    {
        const QString path =
            NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NKnig).place.path).str();
        // Opened only to see that this table can be opened; the handle closes with the block. On
        // failure Fill answers false although the categories are already in the tree.
        WDbfFile::TablePtr knig;
        OpenBase::Options o;
        o.index = QStringLiteral("TS_IND");
        if (!OpenBase::OpenFile(knig, path, o))
            return false;
    }

    if (m_options.ExpandExtraTop) {
        for (int i = 0; i < m_categoryCount; ++i)
            if (!WKnigaIDCodes::IsCategoryKey(m_categories[size_t(i)].TreeNode->Rec.ID))
                Expand(*m_categories[size_t(i)].TreeNode);
    }

    // Without the contents table nothing can tell an empty category: all stay.
    if (m_options.RemoveEmptyCategories && holdContents()) {
        for (int i = 0; i < m_categoryCount;) {
            Node* node = m_categories[size_t(i)].TreeNode;
            const bool named = WKnigaIDCodes::IsCategoryKey(node->Rec.ID);
            // A category without a named key is judged by its children. A placeholder counts as a
            // child, so such a category goes only if it has been opened and turned out empty.
            bool keep = !node->Children.empty();
            if (named) {
                try {
                    // The question "is there a main row with this DED" needs the DEDR_IND order.
                    // IDR_IND is put back afterwards because the name look-ups through this handle
                    // expect it.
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
            // The later slots close the gap and `i` stays, as the next category now stands at it.
            // Removing slot 1 of 4 moves slots 2 and 3 to 1 and 2, and slot 3 is emptied.
            std::move(m_categories.begin() + i + 1, m_categories.begin() + m_categoryCount, m_categories.begin() + i);
            --m_categoryCount;
            m_categories[size_t(m_categoryCount)] = CategorySlot();
        }
    }
    return true;
}

void WKnigaIDTree::Clear()
{
    if (!IsActive())
        return;
    releaseTables();
    // The keeper lets go of the selection while the nodes still exist; the reset below destroys
    // them.
    if (m_keeper)
        m_keeper->Clearing();
    m_tree.Reset([](Node&) {});
    // The slots point at nodes the reset has just destroyed.
    for (CategorySlot& slot : m_categories)
        slot.TreeNode = nullptr;
    m_categoryCount = 0;
}

void WKnigaIDTree::Close()
{
    Clear();
    // m_view is already null when the view is told, so nothing called from Unbound() can reach the
    // view through this tree.
    if (kniga::TreeViewPort* view = std::exchange(m_view, nullptr))
        view->Unbound();
}

// ---- opening and closing nodes ----

void WKnigaIDTree::OnExpanding(Node& node)
{
    if (!IsActive())
        return;
    ui::BusyCursor busy;
    // Unbound positions hang on no contents row, so this category is filled from the positions
    // table; every other node is filled by its identifier.
    if (node.Rec.ID == WKnigaIDCodes::GetKeyNeVOglavlenii())
        ExpandUnboundPositions(node);
    else
        ExpandNode(node.Rec.ID, node);
}

void WKnigaIDTree::Expand(Node& node)
{
    const QModelIndex index = m_tree.IndexOf(&node);
    // Reads the children only if they have not been read yet. A loaded node keeps what it has,
    // which is why RefreshNode closes the node before opening it.
    if (m_tree.canFetchMore(index))
        m_tree.fetchMore(index);
    // With nothing to show the node is not marked as expanded and the view is not told.
    if (m_tree.VisibleRows(node) == 0)
        return;
    node.Expanded = true;
    if (m_view)
        m_view->Expand(index);
}

void WKnigaIDTree::dropChildren(Node& node)
{
    if (node.Rec.Vid == 'N')
        return;
    // The keeper must hear of this before SetChildren destroys the old nodes, so that it can move
    // the selection out of them.
    if (m_keeper)
        m_keeper->ChildrenDropping(node);
    std::vector<Tree::Item> items;
    // The placeholder keeps the node openable, and the next opening reads the tables again.
    items.push_back(placeholderItem());
    m_tree.SetChildren(node, std::move(items));
}

void WKnigaIDTree::Collapse(Node& node)
{
    // A node that is closed but still has children goes on, so its loaded branch is dropped too.
    if (!node.Expanded && node.Children.empty())
        return;
    const bool shown = node.Expanded;
    // The flag falls first, then the view closes the node while its rows still exist, and the
    // children go last.
    node.Expanded = false;
    if (shown && m_view)
        m_view->Collapse(m_tree.IndexOf(&node));
    dropChildren(node);
}

void WKnigaIDTree::OnCollapsed(const QModelIndex& index)
{
    if (Node* node = m_tree.NodeOf(index)) {
        // The view has closed the node by itself, so it is not told again; otherwise the effect is
        // that of Collapse.
        node->Expanded = false;
        dropChildren(*node);
    }
}

bool WKnigaIDTree::ExpandNode(const QByteArray& id, Node& node)
{
    if (!holdContents())
        return false;
    std::vector<stChild> entries;
    try {
        dbf::Table& scan = *m_contents;
        dbf::Table& names = *m_contentNames;
        const QByteArray key = kniga::fieldKey(scan, "DED", id);
        // Both ends of the range are the same DED, which leaves just the direct children, in the
        // order of DEDPR_IND.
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
            // Collection and table codes are kept at a width of three, the form in which they
            // later serve as parts of a key.
            e.SBOR = WString::PadRight(sbor.AsString(), 3);
            e.TABL = WString::PadRight(tabl.AsString(), 3);
            const QByteArray v = vid ? vid->AsString() : QByteArray();
            e.Vid = v.isEmpty() ? ' ' : v.at(0);
            e.ID = trimmedId(idField.Bytes());
            e.Kod = m_codes.MakeNodeKod(tip.AsString(), sbor.AsString(), tabl.AsString());
            entries.push_back(std::move(e));
            // For a table the head of the caption is parked in Caption here; NodeCaption below
            // takes it as its last argument and the finished caption replaces it.
            if (pref && tablKod && entries.back().Vid == 'T')
                entries.back().Caption =
                    WKnigaIDCodes::TableHead(pref->AsText(dbf::TextCodec::Ansi), tablKod->AsText(dbf::TextCodec::Ansi));
        }
        // Lifts the range, so the next user of this handle does not start inside it.
        scan.CancelRange();
        for (stChild& e : entries) {
            e.Naim = WKnigaIDCodes::GetNaimByID(names, kniga::fieldKey(names, "ID", e.ID));
            e.Caption = WKnigaIDCodes::NodeCaption(e.Vid, e.Kod, e.Naim, e.Caption);
        }
    } catch (const dbf::DbfError&) {
        // After a read error all handles go, and the next call opens them again. The node keeps
        // its placeholder, as its children have not been touched.
        releaseTables();
        return false;
    }
    // The positions are appended behind the child nodes. By now the scan above has finished with
    // its references, which matters because a failure in here releases the tables. In that case
    // the node is left without children or placeholder.
    if (m_options.ShowPositions && !GetNodePositions(id, entries, true)) {
        m_tree.SetChildren(node, {});
        return false;
    }
    addChildren(node, entries, true);
    return true;
}

void WKnigaIDTree::addChildren(Node& node, const std::vector<stChild>& entries, bool placeholders)
{
    const int parentLevel = node.Level;
    // Under a parent outside the styled levels the records keep image -1.
    const bool styled = parentLevel >= 0 && parentLevel < kLevels;
    const int level = parentLevel + 1;
    std::vector<Tree::Item> items;
    items.reserve(entries.size());
    for (const stChild& e : entries) {
        MyRec rec{e.Vid, e.Kod, e.TIP, e.SBOR, e.TABL, e.POZ, e.ID, e.Naim, -1};
        if (styled) {
            // Image 2 marks tables and positionImage decides for positions; other kinds take the
            // image of their own level, one below the parent's.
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
        // A position has nothing below it, and a table holds only positions, so without
        // ShowPositions it gets no placeholder and cannot be opened.
        if (v == 'N' || (v == 'T' && !m_options.ShowPositions))
            continue;
        m_tree.AppendQuiet(*child, MyRec(), QString());
    }
}

int WKnigaIDTree::positionImage(const stChild& e) const
{
    // This option decides alone: when it is on, ShowZakrNorma is not looked at and image 4 cannot
    // come out.
    if (m_options.ShowResursPredstavitel) {
        if (!m_services.IsResursPredstavitel || !m_services.IsResursPredstavitel({e.TIP, e.SBOR, e.TABL, e.POZ}))
            return 3;
        std::optional<PositionFacts> facts;
        if (m_services.ReadNormativ)
            facts = m_services.ReadNormativ({e.TIP, e.SBOR, e.TABL, e.POZ});
        // Image 5 needs both values above 1e-7. Price 12.5 with Tn5 0 gives 6, as does a position
        // whose facts cannot be read.
        return facts && facts->Price > 1e-7 && facts->Tn5 > 1e-7 ? 5 : 6;
    }
    if (m_options.ShowZakrNorma && m_services.HasUpperCaseResurs &&
        m_services.HasUpperCaseResurs({e.TIP, e.SBOR, e.TABL, e.POZ}))
        return 4;
    return 3;
}

QString WKnigaIDTree::positionKod(const PositionKey& key) const
{
    QString code;
    // The service, when set, makes the code; otherwise ClGetKod does, and its failure leaves the
    // code empty.
    if (m_services.MakeKodNormativaNB) {
        code = m_services.MakeKodNormativaNB(key, m_codes.BaseType(), m_options.KodRemontSbornik,
                                             m_options.KodPerevozki2022);
    } else if (!ClGetKod(m_codes.Dll(), m_codes.BaseType())
                    .MakeKod({key.tip, key.sbor, key.tabl, key.poz}, m_codes.Kind(), code)) {
        code.clear();
    }
    // Only trailing blanks are cut; leading ones stay part of the code.
    while (!code.isEmpty() && code.back().isSpace())
        code.chop(1);
    return code;
}

// The groups are alternatives: a position passes as soon as one switched-on group accepts it, and
// fails when none does. With class and edition both on, a position of the wrong class still passes
// by its edition.
bool WKnigaIDTree::passesFilter(const PositionKey& key, const QByteArray& red)
{
    const PosFilter& f = m_filter;
    std::optional<PositionFacts> facts;
    if (m_services.ReadNormativ)
        facts = m_services.ReadNormativ(key);
    // Without facts the class, transport and mass groups cannot accept anything; the edition and
    // the representative are still tried.
    if (facts) {
        if (f.ClassOn) {
            const QString c = facts->Class.trimmed();
            // The class may be written in Arabic or Roman figures: "2" and "II" both count as the
            // second.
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
            // Mode 1 accepts a position with a mass, any other mode one without. A text that does
            // not begin with a number reads as 0 and so counts as no mass.
            if (f.MassMode == 1 ? some : !some)
                return true;
        }
    }
    if (f.RedOn)
        for (const QByteArray& edition : f.Red)
            if (kniga::chopBlanks(red) == kniga::chopBlanks(edition))
                return true;
    // Reached only when nothing above has accepted the position, which matters because the price
    // table is opened anew for each position tested here. showError is 0 for that opening.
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

bool WKnigaIDTree::GetNodePositions(const QByteArray& id, std::vector<stChild>& list, bool withNames)
{
    bool hasDed = false;
    if (!holdPositions(hasDed))
        return false;
    // A table without DED binds no positions to nodes: the list stays as it is and the call
    // succeeds.
    if (!hasDed)
        return true;
    struct Row {
        QByteArray poryadok, tip, sbor, tabl, poz, red;
    };
    std::vector<Row> rows;
    try {
        dbf::Table& scan = *m_positionScan;
        const QByteArray key = kniga::fieldKey(scan, "DED", id);
        // The index is DED plus ROST, so equal ends leave just the main rows of this node.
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
    // PORYADOK decides first and the position's key breaks ties, all compared as bytes. Without a
    // PORYADOK field its values are empty, and the key alone gives the order.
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
        // Filtered before the code and name are made, so rejected positions cost no look-ups for
        // them.
        if (m_filter.Any() && !passesFilter({e.TIP, e.SBOR, e.TABL, e.POZ}, r.red))
            continue;
        e.Kod = positionKod({e.TIP, e.SBOR, e.TABL, e.POZ});
        if (withNames) {
            try {
                e.Naim = WKnigaIDCodes::GetPositionNaim(*m_positions, *m_positionNames, {e.TIP, e.SBOR, e.TABL, e.POZ});
            } catch (const dbf::DbfError&) {
                // A name that cannot be read leaves the position in the list with its code alone.
                e.Naim.clear();
            }
            e.Caption = WKnigaIDCodes::KodCaption(e.Kod, e.Naim);
        }
        // Appends without clearing, since ExpandNode passes a list that already holds the child
        // nodes.
        list.push_back(std::move(e));
    }
    return true;
}

void WKnigaIDTree::ExpandUnboundPositions(Node& node)
{
    // The placeholder stays in this case, so the category is still counted as unread.
    if (!m_options.ShowPositions)
        return;
    bool hasDed = false;
    if (!holdPositions(hasDed))
        return;
    std::vector<stChild> entries;
    if (hasDed) {
        try {
            dbf::Table& scan = *m_positionScan;
            // An empty DED is what marks a position as bound to no node.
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
            // The order here is the position's key alone. Neither PORYADOK nor m_filter is applied
            // to unbound positions.
            std::stable_sort(entries.begin(), entries.end(), [](const stChild& a, const stChild& b) {
                return std::tie(a.TIP, a.SBOR, a.TABL, a.POZ) < std::tie(b.TIP, b.SBOR, b.TABL, b.POZ);
            });
            const char kind = m_codes.Kind();
            // One code maker serves the whole list, and MakeKodNormativaNB is not asked here,
            // unlike in positionKod.
            ClGetKod kod(m_codes.Dll(), m_codes.BaseType());
            for (stChild& e : entries) {
                if (!kod.MakeKod({e.TIP, e.SBOR, e.TABL, e.POZ}, kind, e.Kod))
                    e.Kod.clear();
                e.Naim = WKnigaIDCodes::GetPositionNaim(*m_positions, *m_positionNames, {e.TIP, e.SBOR, e.TABL, e.POZ});
                e.Caption = WKnigaIDCodes::KodCaption(e.Kod, e.Naim);
            }
        } catch (const dbf::DbfError&) {
            releaseTables();
            return;
        }
    }
    // Without a DED field the list is empty, and the placeholder gives way to no children at all.
    // The entries are all positions, so no placeholders are needed.
    addChildren(node, entries, false);
}

void WKnigaIDTree::expandRecursive(Node& node, std::vector<QByteArray>& path)
{
    // `path` holds the identifiers from the start node down to here, not all that were visited, so
    // one identifier may open in two separate branches. With links A, B, A the second A is met
    // while the path is A, B and stays closed.
    if (!node.Rec.ID.isEmpty() && std::find(path.begin(), path.end(), node.Rec.ID) != path.end())
        return; // a cycle of DED links
    Expand(node);
    path.push_back(node.Rec.ID);
    for (size_t i = 0; i < node.Children.size(); ++i) {
        Node& child = *node.Children[i];
        // Nodes without even a placeholder have nothing to open and are passed over.
        if (child.Rec.Vid != 'N' && !child.Children.empty())
            expandRecursive(child, path);
    }
    path.pop_back();
}

void WKnigaIDTree::ExpandAll()
{
    // The contents table is tried before anything is opened, so a failure leaves the tree as it
    // stands.
    if (!IsActive() || !holdContents())
        return;
    bulk(true, [this] {
        std::vector<QByteArray> path;
        for (size_t i = 0; i < m_tree.Root().Children.size(); ++i)
            expandRecursive(*m_tree.Root().Children[i], path);
    });
}

bool WKnigaIDTree::ExpandBranch(Node& node, bool positions)
{
    if (!holdContents())
        return false;
    bulk(positions, [&] {
        std::vector<QByteArray> path;
        expandRecursive(node, path);
    });
    return true;
}

void WKnigaIDTree::RefreshNode(Node* node)
{
    if (!node || node->Rec.Vid == 'N')
        return;
    // Collapse puts the placeholder back, and that makes Expand read the tables again. `node`
    // itself survives, but pointers to its former children do not.
    Collapse(*node);
    Expand(*node);
}

WKnigaIDTree::Node* WKnigaIDTree::FindLoaded(const std::function<bool(const Node&)>& pred) const
{
    Node* found = nullptr;
    // Covers the nodes loaded so far and opens nothing. The walk runs to its end, but after the
    // first match `pred` is no longer called.
    m_tree.Walk([&](const Node& node) {
        if (!found && pred(node))
            found = const_cast<Node*>(&node);
    });
    return found;
}

void WKnigaIDTree::RefreshNodeByID(const QByteArray& id)
{
    if (!IsActive())
        return;
    RefreshNode(FindLoaded([&id](const Node& n) { return n.Rec.ID == id; }));
}

void WKnigaIDTree::FullCollapse()
{
    if (!IsActive())
        return;
    // Closing a top node drops its whole branch, so the deeper nodes need no visit. Tops that are
    // closed and hold just their placeholder are left alone.
    for (const auto& top : m_tree.Root().Children)
        if (top->Expanded || !m_tree.PlaceholderOnly(*top))
            Collapse(*top);
    if (m_view)
        m_view->CollapseAll();
}

void WKnigaIDTree::CollapseCollections()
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

void WKnigaIDTree::AddPlaceholder(Node* node)
{
    // Only a node without children gets a placeholder; loaded children are never replaced by it.
    if (node && node->Children.empty())
        m_tree.SetChildren(*node, {placeholderItem()});
}

void WKnigaIDTree::AddPlaceholderNeVOglavlenii()
{
    const QByteArray key = WKnigaIDCodes::GetKeyNeVOglavlenii();
    AddPlaceholder(FindLoaded([&key](const Node& n) { return n.Rec.ID == key; }));
}

bool WKnigaIDTree::HasCategoryRows(const QByteArray& key)
{
    WDbfFile::TablePtr contents;
    OpenBase::Options o;
    o.index = QStringLiteral("DEDR_IND");
    try {
        if (!OpenBase::OpenFile(
                contents,
                NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NTabl).place.path).str(), o))
            return false;
        // The key is padded to the width of the DED field to match the index: with a width of 10,
        // a key of three characters gets seven blanks.
        const int width = contents->FieldByName("DED").Def().width;
        return contents->FindKey({WString::PadRight(key, width), growth::Letter(0)});
    } catch (const dbf::DbfError&) {
        return false;
    }
}

// ---- node data ----

QString WKnigaIDTree::GetNodeData(const Node* node, PositionKey& key, QString& caption) const
{
    if (!node)
        return {};
    // For a null node the function has already returned, so `key` and `caption` then keep the
    // caller's values.
    key = {node->Rec.TIP, node->Rec.SBOR, node->Rec.TABL, node->Rec.POZ};
    caption = node->Caption;
    return node->Rec.Kod;
}

int WKnigaIDTree::AbsoluteIndex(const Node* target) const
{
    // Positions are counted from 0 in walk order over what is loaded, so opening or closing a node
    // earlier in the tree changes the result. A null or unknown target gives -1.
    int index = 0;
    int found = -1;
    m_tree.Walk([&](const Node& n) {
        if (&n == target)
            found = index;
        ++index;
    });
    return found;
}

// ---- reading the contents table for the walks ----

dbf::Table* WKnigaIDTree::HeldContentNames()
{
    // The handle stays the tree's own and is good until the tables are released. A caller that
    // changes its index has to restore it.
    return holdContents() ? m_contentNames.get() : nullptr;
}

QByteArray WKnigaIDTree::FindTableID(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    if (!holdContents())
        return {};
    try {
        dbf::Table& t = *m_contentNames;
        // The shared handle is borrowed for a search by key; its former index is put back because
        // name look-ups depend on it.
        const QString previous = t.IndexName();
        t.SetIndexName(QStringLiteral("TST_IND"));
        QByteArray id;
        t.SetRange(
            {kniga::fieldKey(t, "TIP", tip), kniga::fieldKey(t, "SBOR", sbor), kniga::fieldKey(t, "TABL", tabl)},
            {kniga::fieldKey(t, "TIP", tip), kniga::fieldKey(t, "SBOR", sbor), kniga::fieldKey(t, "TABL", tabl)});
        // Stops at the first main row of kind 'T' with this key; other rows with the same key are
        // passed over.
        for (; !t.Eof() && id.isEmpty(); t.Next()) {
            if (kniga::chopBlanks(t.FieldByName("ROST").AsString()) == growth::Letter(0) && t.FindField("VID") &&
                t.FieldByName("VID").AsString().startsWith('T'))
                id = kniga::chopBlanks(t.FieldByName("ID").AsString());
        }
        t.CancelRange();
        t.SetIndexName(previous);
        return id;
    } catch (const dbf::DbfError&) {
        return {};
    }
}

// Visits the tree as if it were fully open, without opening it: loaded nodes come from the model,
// unread branches from the tables. `fn` gets the record, its running index and the parent's
// identifier; true from it ends the walk and becomes the result. A category with one unread child
// that has two rows is numbered 0, 1, 2, 3.
bool WKnigaIDTree::WalkFullTree(const std::function<bool(const MyRec& rec, int index, const QByteArray& parent)>& fn,
                                bool withPositions)
{
    // Children of an identifier as opening it would list them.
    dbf::Table& scan = *m_contents;
    // Both handles are used unchecked, so the contents must already be held, for example by a
    // HeldContentNames() that answered non-null.
    dbf::Table& names = *m_contentNames;
    int index = 0;
    const QByteArray main = growth::Letter(0);
    std::function<bool(const QByteArray&, std::vector<QByteArray>&)> rows;
    std::function<bool(const Node&, std::vector<QByteArray>&)> loaded;
    const auto positions = [&](const QByteArray& id) -> bool {
        std::vector<stChild> list;
        // Throws instead of answering false, since false here means "go on". The failed read has
        // released the tables, so `scan` and `names` must not be used again.
        if (!GetNodePositions(id, list, true))
            throw dbf::DbfError(dbf::ErrorKind::Io, QStringLiteral("The positions of a node cannot be read"));
        for (const stChild& e : list)
            if (fn(MyRec{'N', e.Kod, e.TIP, e.SBOR, e.TABL, e.POZ, QByteArray(), e.Naim, -1}, index++, id))
                return true;
        return false;
    };
    rows = [&](const QByteArray& id, std::vector<QByteArray>& path) -> bool {
        // The rows are collected before going deeper, because the recursion sets its own range on
        // the same `scan` handle and would lose this one.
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
            rec.Naim = WKnigaIDCodes::GetNaimByID(names, kniga::fieldKey(names, "ID", rec.ID));
            if (fn(rec, index++, id))
                return true;
            // The repeated record has been reported and counted; only its branch is not entered
            // again.
            if (std::find(path.begin(), path.end(), rec.ID) != path.end())
                continue; // a cycle stops
            if (rec.Vid == 'T') {
                // A table has no node children, only positions.
                if (withPositions && positions(rec.ID))
                    return true;
                continue;
            }
            path.push_back(rec.ID);
            const bool stop = rows(rec.ID, path);
            path.pop_back();
            if (stop)
                return true;
        }
        // Positions follow the child nodes, the order in which ExpandNode lists them.
        return withPositions && positions(id);
    };
    loaded = [&](const Node& node, std::vector<QByteArray>& path) -> bool {
        const QByteArray parent = node.Parent ? node.Parent->Rec.ID : QByteArray();
        if (fn(node.Rec, index++, parent))
            return true;
        const bool unread = m_tree.PlaceholderOnly(node);
        // A node with just its placeholder is read from the tables. The category of unbound
        // positions is left out because no DED link in the contents leads to its rows.
        if (unread && node.Rec.ID != WKnigaIDCodes::GetKeyNeVOglavlenii() &&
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

// ---- drawing ----

QVariant WKnigaIDTree::roleData(const Node& node, int role) const
{
    // The image comes from the record, so it is answered before the level is checked; the other
    // roles have no style outside the known levels.
    if (role == ImageRole)
        return node.Rec.Image;
    if (node.Level < 0 || node.Level >= kLevels)
        return {};
    NodeStyle style;
    // Positions are never bold, whatever their level says.
    style.Bold = m_levels[size_t(node.Level)].Bold && node.Rec.Vid != 'N';
    style.Color = GetKindColor(node.Rec.Vid);
    style.Image = node.Rec.Image;
    if (role == KindColorRole)
        return style.Color;
    if (role == BoldRole)
        return style.Bold;
    // Roles other than the three above are left to m_styleRoles; without it they answer an empty
    // value.
    return m_styleRoles ? m_styleRoles(style, role) : QVariant();
}
