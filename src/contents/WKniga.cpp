/*
 * Keeps a tree of categories, collections and their tables, read from two dBase tables of a base
 * folder. Init sets the folder, the code rules and the options and has to come before Fill, which
 * reads the collections and files each under the category with the narrowest fitting code range.
 * Tables are read later, when a collection is expanded, and dropped again when it collapses. The
 * class steers the view by signals and learns of the user's clicks through OnExpanded and
 * OnCollapsed. Searches by code see just the nodes loaded at that moment.
 */
#include "contents/WKniga.h"
#include "contents/CodeMatch.h"

#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/OpenBase.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "schema/Schema.h"

namespace {

// The code of nodes that have none of their own, categories and placeholders; FindSbornikByKod and
// GotoKod leave out nodes that carry it.
const QString kZero = QStringLiteral("0");

WKniga::MyRec zeroRec(quint8 kind)
{
    return {kind, kZero, "0", "0", "0"};
}

// One code range of a category slot.
struct SlotRange {
    int slot;
    QString from;
    QString to;
};

// The position of a name is its slot number in the range lists below, so names and ranges have to
// be reordered together. None of the three lists gives slot 17 a range: it takes what fits nowhere
// else.
const char16_t* const kGroupNames[18] = {
    u"Строительные работы",
    u"Ремонтно-строительные работы",
    u"Монтаж оборудования",
    u"Ремонт оборудования",
    u"Пусконаладочные работы",
    u"Реставрационные работы",
    u"Техническое обслуживание и ремонт",
    u"Укрупненные нормативы",
    u"Техническая эксплуатация зданий и сооружений",
    u"Затраты труда",
    u"Материалы, изделия и конструкции",
    u"Оборудование",
    u"Прейскуранты",
    u"Железобетон",
    u"Эксплуатация машин",
    u"Перевозка грузов",
    u"Железнодорожная перевозка",
    u"Прочие",
};

struct RangeRow {
    int slot;
    const char16_t* from;
    const char16_t* to;
};

QList<SlotRange> ranges(std::initializer_list<RangeRow> rows)
{
    QList<SlotRange> out;
    for (const RangeRow& r : rows)
        out.append({r.slot, QString::fromUtf16(r.from), QString::fromUtf16(r.to)});
    return out;
}

// Ranges may overlap when one encloses the other: П999999 of slot 12 lies within П0 to П999999 of
// slot 11, and FindGroupSbornikSlot prefers the enclosed one. The order of the rows therefore
// carries no priority between such ranges.
QList<SlotRange> rangesG()
{
    return ranges({
        {0, u"Е0", u"Е50"},           {0, u"Е80", u"Е100"},    {0, u"Е141", u"Е299"},    {0, u"Е350", u"Е399"},
        {0, u"Е550", u"Е999999"},     {1, u"Е51", u"Е79"},     {1, u"Р0", u"Р9999"},     {1, u"К0", u"К9999"},
        {2, u"Ц0", u"Ц40"},           {2, u"Ц50", u"Ц99"},     {2, u"Ц151", u"Ц999999"}, {3, u"Б0", u"Б9999"},
        {4, u"Ц100", u"Ц150"},        {5, u"Е101", u"Е140"},   {6, u"Ц41", u"Ц49"},      {7, u"У0", u"У999999"},
        {8, u"Э0", u"Э999999"},       {9, u"З0", u"З999999"},  {10, u"С0", u"С999999"},  {11, u"П0", u"П999999"},
        {12, u"П999999", u"П999999"}, {13, u"Ы0", u"Ы999999"}, {14, u"Х0", u"Х299"},     {14, u"Х550", u"Х999999"},
        {15, u"Х300", u"Х549"},       {15, u"Е300", u"Е349"},  {15, u"Е400", u"Е549"},   {15, u"Т0", u"Т999999"},
        {16, u"Ж0", u"Ж999999"},
    });
}

// Here С is split instead of overlapped: slot 10 takes С0 to С12 and С14 to С99, which leaves С13
// to slot 11. Slots 16 and 17 get no range.
QList<SlotRange> rangesM()
{
    return ranges({
        {0, u"Е3.0", u"Е3.9999"},    {1, u"Е6.0", u"Е6.9999"},    {2, u"Ц4.0", u"Ц4.9999"},
        {3, u"Б3.0", u"Б3.9999"},    {4, u"Ц5.0", u"Ц5.9999"},    {5, u"Е7.0", u"Е7.9999"},
        {6, u"Е14.0", u"Е14.9999"},  {6, u"Ц14.0", u"Ц14.9999"},  {7, u"У0.0", u"У99.9999"},
        {7, u"Е16.0", u"Е16.9999"},  {7, u"Ц16.0", u"Ц16.9999"},  {8, u"Э0.0", u"Э99.9999"},
        {9, u"З0.0", u"З99.9999"},   {10, u"С0.0", u"С12.9999"},  {10, u"С14.0", u"С99.9999"},
        {11, u"С13.0", u"С13.9999"}, {12, u"П0.0", u"П0.9999"},   {13, u"Ж0.0", u"Ж0.9999"},
        {14, u"Х2.0", u"Х2.9999"},   {15, u"Х15.0", u"Х15.9999"}, {15, u"Т0.0", u"Т99.9999"},
    });
}

// Slots 0 and 2 take the whole of Е and Ц; narrower ranges of other slots then carve out their
// parts, such as Е5-Р to Е5-РЯЯЯ for slot 1 or Ц41 for slot 6.
QList<SlotRange> rangesOther()
{
    QList<SlotRange> out;
    auto add = [&out](int slot, const QString& from, const QString& to) { out.append({slot, from, to}); };
    // "<letter><n>-<part>" ... "<letter><n>-<part>ЯЯЯ" for n in [first, last].
    auto parts = [&add](int slot, const QString& letter, int first, int last, const QString& part) {
        // Both ends count: 0 to 24 adds 25 ranges, and 26 to 26 adds the single range Ц26-П to
        // Ц26-ПЯЯЯ.
        for (int n = first; n <= last; ++n) {
            const QString from = letter + QString::number(n) + u'-' + part;
            add(slot, from, from + QStringLiteral("ЯЯЯ"));
        }
    };
    add(0, QStringLiteral("Е0"), QStringLiteral("Е999999"));
    add(1, QStringLiteral("Р0"), QStringLiteral("Р9999"));
    parts(1, QStringLiteral("Е"), 0, 24, QStringLiteral("Р"));
    add(1, QStringLiteral("Е2201-Р"), QStringLiteral("Е2218-РЯЯЯ"));
    add(2, QStringLiteral("Ц0"), QStringLiteral("Ц999999"));
    add(3, QStringLiteral("Б0"), QStringLiteral("Б999999"));
    parts(4, QStringLiteral("Ц"), 0, 9, QStringLiteral("П"));
    parts(4, QStringLiteral("Ц"), 26, 26, QStringLiteral("П"));
    parts(4, QStringLiteral("Ц"), 300, 300, QStringLiteral("М"));
    parts(5, QStringLiteral("Е"), 0, 25, QStringLiteral("А"));
    add(6, QStringLiteral("Ц41"), QStringLiteral("Ц41"));
    add(7, QStringLiteral("У0"), QStringLiteral("У999999"));
    add(8, QStringLiteral("Э0"), QStringLiteral("Э999999"));
    add(9, QStringLiteral("З0"), QStringLiteral("З999999"));
    add(10, QStringLiteral("С0"), QStringLiteral("С999999"));
    add(11, QStringLiteral("О0"), QStringLiteral("О999999"));
    add(12, QStringLiteral("П0"), QStringLiteral("П999999"));
    add(13, QStringLiteral("Ж0"), QStringLiteral("Ж999999"));
    add(14, QStringLiteral("Х200"), QStringLiteral("Х200-ЯЯЯЯ"));
    parts(15, QStringLiteral("Х"), 0, 1, QStringLiteral("М"));
    add(15, QStringLiteral("Х25-М"), QStringLiteral("Х25-М"));
    add(15, QStringLiteral("Х44-М"), QStringLiteral("Х44-М"));
    add(15, QStringLiteral("Х310"), QStringLiteral("Х310-ЯЯЯЯ"));
    return out;
}

// The type letters of labour, materials and machines (866).
bool isResourceTip(const QByteArray& tip)
{
    static const QByteArray letters = CodePage::toOem(u"ЗСХ");
    return tip.size() == 1 && letters.contains(tip.at(0));
}

} // namespace

WKniga::WKniga(QObject* parent)
    : QObject(parent),
      m_tree([](const MyRec& rec) { return rec.Kind == Placeholder; }, [this](Node& node) { fetchTables(node); },
             [this](const Node& node, int role) { return roleData(node, role); }),
      m_selection(&m_tree)
{
    // Indexed by the level of a node: categories, collections, tables.
    m_levels = {LevelStyle{true, 0, 0xFF0000}, LevelStyle{true, 1, 0x008000}, LevelStyle{true, 0, 0x800080}};
}

WKniga::~WKniga() = default;

bool WKniga::Init(const TCommonDLL& dll, const QString& baseType, const QString& baseFolder, const Options& options)
{
    // fetchTables reuses an open handle without comparing folders, so handles on the former base
    // have to go before the folder changes.
    CloseTables();
    // Only the address is kept: dll has to outlive this object or the next Init. The tree keeps
    // its old nodes until Fill.
    m_dll = &dll;
    m_codes.emplace(dll, baseType);
    m_baseType = baseType;
    m_baseFolder = baseFolder;
    m_options = options;
    return true;
}

void WKniga::SetLevelStyle(int level, bool bold, quint32 color, int image)
{
    if (level < 0 || level > 2)
        return;
    m_levels[size_t(level)] = {bold, image, color};
}

// ---- filling ----

bool WKniga::Fill()
{
    ui::BusyCursor busy;
    CloseTables();
    // Has to precede the rebuild, which takes the category names from the slots and needs their
    // ranges to place the collections.
    InitCategories();
    bool opened = false;
    m_tree.Reset([&](Node& root) {
        // Each slot remembers its node; the collections below are hung under it through this
        // pointer.
        for (int i = 0; i < m_groupCount; ++i)
            m_groups[size_t(i)].TreeNode = &m_tree.AppendQuiet(root, zeroRec(GroupSbornik), m_groups[size_t(i)].Name);

        const QString path =
            NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NKnig).place.path).str();
        WDbfFile::TablePtr knig;
        OpenBase::Options o;
        o.index = QStringLiteral("TS_IND");
        // Leaves the lambda only: the tree then shows all the categories, empty, and Fill answers
        // false.
        if (!OpenBase::OpenFile(knig, path, o))
            return;
        opened = true;
        // A second handle reads each collection's name over its rows.
        WDbfFile::TablePtr names;
        o.index = QStringLiteral("TSR_IND");
        // No second error message for the same file. This handle may be missing; names then come
        // from the main row alone.
        o.showError = 0;
        OpenBase::OpenFile(names, path, o);
        try {
            dbf::Field& tipField = knig->FieldByName("TIP");
            dbf::Field& sborField = knig->FieldByName("SBOR");
            dbf::Field& tablField = knig->FieldByName("TABL");
            dbf::Field& rostField = knig->FieldByName("ROST");
            dbf::Field* naimW = knig->FindField("NAIM_W");
            dbf::Field* naim = knig->FindField("NAIM");
            for (knig->First(); !knig->Eof(); knig->Next()) {
                // Only a main row makes a node; the others carry more of a name.
                if (rostField.Bytes() != growth::Letter(0))
                    continue;
                // Key parts are brought to fixed widths of 1, 3 and 3 bytes, so that parts
                // compared or joined later line up by position.
                const QByteArray tip = WString::PadRight(tipField.AsString(), 1);
                if (m_options.ResursOnly && !isResourceTip(tip))
                    continue;
                const QByteArray sbor = WString::PadRight(sborField.AsString(), 3);
                const QByteArray tabl = WString::PadRight(tablField.AsString(), 3);
                const QString kod = MakeSbornikKod(tip, sbor, tabl);
                ContinuedName name;
                // Looking a name up moves the cursor, and knig's cursor drives this loop; hence
                // the other handle.
                if (names)
                    name = ReadContinuedName(*names, {tip, sbor});
                // Without a continued name the main row has to do: NAIM_W first, read as ANSI,
                // then NAIM, else the caption has no name.
                if (!name.Found)
                    name.Text = naimW  ? naimW->AsText(dbf::TextCodec::Ansi).trimmed()
                                : naim ? naim->AsText().trimmed()
                                       : QString();
                Node* group = m_groups[size_t(FindGroupSbornikSlot(tip, sbor, tabl))].TreeNode;
                Node& node = m_tree.AppendQuiet(*group, {Sbornik, kod, tip, sbor, tabl},
                                                WKnigaIDCodes::KodCaption(kod, name.Text));
                // The placeholder child makes a collection expandable before its tables are read;
                // fetchTables replaces it. Materials get one only when the options ask for it.
                if (m_options.ShowTables && (m_options.MaterialButtons || !WResurs::IsMaterial(kod)))
                    m_tree.AppendQuiet(node, zeroRec(Placeholder), QString());
            }
        } catch (const dbf::DbfError&) {
            // A table that fails while it is read keeps the collections read so far.
        }
        // Empty categories go, their slots with them.
        for (int i = 0; i < m_groupCount;) {
            // The index advances only past a slot that stays: removing one brings the next slot to
            // the same index.
            Node* group = m_groups[size_t(i)].TreeNode;
            if (!group->Children.empty()) {
                ++i;
                continue;
            }
            // Row is the index for the erase, so the rows are renumbered at once. With rows 0, 1,
            // 2 and the middle one empty, the old row 2 becomes row 1 before the loop reaches it.
            root.Children.erase(root.Children.begin() + group->Row);
            for (int r = 0; r < int(root.Children.size()); ++r)
                root.Children[size_t(r)]->Row = r;
            // The slots close up just as the nodes did, ranges and node pointers moving along, so
            // slot i still belongs to root child i. The slot left over at the end is cleared, so
            // it keeps no pointer to a node that is gone.
            std::move(m_groups.begin() + i + 1, m_groups.begin() + m_groupCount, m_groups.begin() + i);
            --m_groupCount;
            m_groups[size_t(m_groupCount)] = CategorySlot();
        }
    });
    // After Reset has returned, because Expand hands model indexes to the view.
    if (opened && m_options.ExpandGroups) {
        for (const auto& group : m_tree.Root().Children)
            Expand(m_tree.IndexOf(group.get()));
    }
    // Tells whether the table could be opened: a read error midway still gives true, with the
    // collections read so far.
    return opened;
}

// ---- the categories ----

void WKniga::InitCategories()
{
    for (int i = 0; i < kGroupSlots; ++i)
        m_groups[size_t(i)] = CategorySlot{i < 18 ? QString::fromUtf16(kGroupNames[i]) : QString(), nullptr, {}};
    m_groupCount = 18;
    // Before Init there are no code rules to build ranges with; the categories then have names
    // only.
    if (!m_codes)
        return;
    const QList<SlotRange> ranges = WNormBaseInfo::IsGesn(m_baseType)   ? rangesG()
                                    : WNormBaseInfo::IsMtsn(m_baseType) ? rangesM()
                                                                        : rangesOther();
    // A slot may own several ranges, and a code belongs to it when any of them fits.
    for (const SlotRange& r : ranges)
        m_groups[size_t(r.slot)].Diapasons.push_back(m_codes->MakeDiapason(r.from, r.to));
}

WKnigaIDCodes::KodBound WKniga::ParseDiapasonBound(const QString& text) const
{
    return m_codes ? m_codes->ParseKodBound(text) : WKnigaIDCodes::KodBound();
}

// Picks the slot whose range holds the key most narrowly. With the general list Ц41 fits slot 2
// (Ц0 to Ц999999) and then slot 6 (Ц41 to Ц41); the second lies strictly inside the first, so slot
// 6 wins. Between equal ranges, or ones that overlap only in part, the one met first stays.
int WKniga::FindGroupSbornikSlot(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    const QByteArray key = WKnigaIDCodes::MakeRangeKey(tip, sbor, tabl);
    const DiapasonVec* chosen = nullptr;
    int slot = -1;
    for (int i = 0; i < m_groupCount; ++i) {
        for (const DiapasonVec& d : m_groups[size_t(i)].Diapasons) {
            if (!d.Contains(key))
                continue;
            if (!chosen || d.StrictlyInside(*chosen)) {
                chosen = &d;
                slot = i;
            }
        }
    }
    // While Fill reads, all 18 slots are there and this is slot 17. After the empty categories are
    // gone it is the last one left.
    return slot >= 0 ? slot : m_groupCount - 1;
}

QModelIndex WKniga::FindGroupSbornikNode(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    // With no slots the fallback above would be index -1.
    if (m_groupCount == 0)
        return {};
    return m_tree.IndexOf(m_groups[size_t(FindGroupSbornikSlot(tip, sbor, tabl))].TreeNode);
}

// ---- codes and names ----

QString WKniga::MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    return m_codes ? m_codes->MakeSbornikKod(tip, sbor, tabl, false) : QString();
}

QString WKniga::MakeTableKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    return m_codes ? m_codes->MakeNodeKod(tip, sbor, tabl, WKnigaIDCodes::KodForm::Table) : QString();
}

// The look-up repositions the table it is given, so a caller in the middle of a scan passes
// another handle.
QString WKniga::GetTableNaim(dbf::Table& table, const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    return ReadContinuedNameByFields(table, {{"TIP", tip}, {"SBOR", sbor}, {"TABL", tabl}}).Text;
}

// ---- expanding and collapsing ----

void WKniga::CloseTables()
{
    // Both handles go together: fetchTables tests only m_contents and then takes m_contentNames
    // for granted.
    m_contents.reset();
    m_contentNames.reset();
}

// Gives a collection its table nodes when it is first expanded. Whatever fails on the way returns
// before SetChildren, so the placeholder stays and a later expansion tries again.
void WKniga::fetchTables(Node& node)
{
    if (node.Rec.Kind != Sbornik)
        return;
    try {
        if (m_contents) {
            // What other programs wrote since; both handles share the file's store.
            m_contents->Refresh();
        } else {
            const QString path =
                NativePath::fromStored(m_baseFolder).file(schema::table(schema::TableId::NTabl).place.path).str();
            OpenBase::Options o;
            o.index = QStringLiteral("TSTR_IND");
            if (!OpenBase::OpenFile(m_contents, path, o))
                return;
            // The first open has already reported trouble with this file. If only the second
            // fails, both are closed, so the next call starts afresh.
            o.showError = 0;
            if (!OpenBase::OpenFile(m_contentNames, path, o)) {
                CloseTables();
                return;
            }
        }
    } catch (const dbf::DbfError&) {
        CloseTables();
        return;
    }
    dbf::Table* scan = m_contents.get();
    dbf::Table* names = m_contentNames.get();

    ui::BusyCursor busy;
    // Main rows of the collection with TABL from three 0x01 to "яяя"; in a
    // base of kind "4" the first character of both is the collection's part
    // letter or a blank. Each bound names all four fields, so TSTR_IND serves
    // in either of its forms.
    QByteArray from(3, '\x01');
    QByteArray to = CodePage::toOem(u"яяя");
    // For a collection with part letter "Р" the bounds become "Р", 0x01, 0x01 and "Ряя", which
    // keeps the tables of other parts of the same collection number out.
    if (m_codes && m_codes->Kind() == '4') {
        const QByteArray letter = GetTablLetter(node.Rec.TABL);
        from[0] = to[0] = letter.isEmpty() ? ' ' : letter.at(0);
    }
    const QByteArray main = growth::Letter(0);
    std::vector<Tree::Item> items;
    // Rows are gathered in items first, so that an error midway leaves the tree without half a
    // list.
    try {
        auto bound = [&](const QByteArray& tabl) {
            scan->FieldByName("TIP").SetAsString(node.Rec.TIP);
            scan->FieldByName("SBOR").SetAsString(node.Rec.SBOR);
            scan->FieldByName("ROST").SetAsString(main);
            scan->FieldByName("TABL").SetAsString(tabl);
        };
        // The field assignments after each Set call build that bound of the range instead of
        // editing a row; ApplyRange has to follow both.
        scan->SetRangeStart();
        bound(from);
        scan->SetRangeEnd();
        bound(to);
        scan->ApplyRange();
        dbf::Field& tipField = scan->FieldByName("TIP");
        dbf::Field& sborField = scan->FieldByName("SBOR");
        dbf::Field& tablField = scan->FieldByName("TABL");
        dbf::Field& rostField = scan->FieldByName("ROST");
        // There is no First here: the loop relies on ApplyRange leaving the cursor on the first
        // row of the range.
        for (; !scan->Eof(); scan->Next()) {
            // Where the index sorts TABL before ROST, the range also takes in continuation rows of
            // the tables between its bounds; they must not become nodes.
            if (rostField.Bytes() != QByteArrayView(main))
                continue;
            const QByteArray tabl = WString::PadRight(tablField.AsString(), 3);
            // The row of the collection itself has no table part.
            if (tabl == "   ")
                continue;
            const QByteArray tip = WString::PadRight(tipField.AsString(), 1);
            const QByteArray sbor = WString::PadRight(sborField.AsString(), 3);
            const QString kod = MakeTableKod(tip, sbor, tabl);
            // Read through the second handle, as the scan has to keep its place.
            const QString name = GetTableNaim(*names, tip, sbor, tabl);
            items.push_back({{Table, kod, tip, sbor, tabl}, WKnigaIDCodes::KodCaption(kod, name)});
        }
    } catch (const dbf::DbfError&) {
        CloseTables();
        return; // a table that cannot be read leaves the node as it was
    }
    // Replaces the placeholder. A collection without tables ends up with no children and can no
    // longer be expanded.
    m_tree.SetChildren(node, std::move(items));
}

WKniga::Tree::Item WKniga::placeholderItem() const
{
    return {zeroRec(Placeholder), QString()};
}

// Puts a collection, or each collection of a category, back to its unread state, so that the next
// expansion reads the file again. The table nodes go, and pointers to them must not be kept across
// this call.
void WKniga::dropTables(Node& node)
{
    auto reset = [this](Node& collection) {
        std::vector<Tree::Item> items;
        if (m_options.ShowTables)
            items.push_back(placeholderItem());
        m_tree.SetChildren(collection, std::move(items));
        if (collection.Expanded) {
            // Cleared before the signal: if the view answers through OnCollapsed, the second pass
            // finds the flag down and emits nothing more.
            collection.Expanded = false;
            emit CollapseRequested(m_tree.IndexOf(&collection));
        }
    };
    if (node.Rec.Kind == GroupSbornik) {
        for (const auto& child : node.Children)
            if (child->Rec.Kind == Sbornik)
                reset(*child);
    } else if (node.Rec.Kind == Sbornik) {
        reset(node);
    }
}

void WKniga::Expand(const QModelIndex& index)
{
    Node* node = m_tree.NodeOf(index);
    if (!node)
        return;
    // Loading comes first, since the test below has to see the real tables. The node itself stays;
    // only its children are exchanged.
    if (m_tree.canFetchMore(index))
        m_tree.fetchMore(index);
    // A node without children cannot be expanded.
    if (!node->Children.empty())
        node->Expanded = true;
    // Sent even when nothing was found to show, with the flag left as it was.
    emit ExpandRequested(index);
}

// Records the state only; reading the tables is left to the model's fetchMore.
void WKniga::OnExpanded(const QModelIndex& index)
{
    if (Node* node = m_tree.NodeOf(index))
        node->Expanded = true;
}

void WKniga::OnCollapsed(const QModelIndex& index)
{
    Node* node = m_tree.NodeOf(index);
    if (!node)
        return;
    // Cleared before dropTables, which would otherwise ask the view to collapse the very node it
    // has just reported as collapsed.
    node->Expanded = false;
    dropTables(*node);
}

void WKniga::FullCollapse()
{
    for (const auto& group : m_tree.Root().Children) {
        // Collapsing a category resets its collections and their flags, so the inner loop finds
        // work only under categories that were closed themselves. The lists walked here keep their
        // nodes; only the children of collections change.
        if (group->Expanded)
            OnCollapsed(m_tree.IndexOf(group.get()));
        for (const auto& collection : group->Children)
            if (collection->Expanded)
                OnCollapsed(m_tree.IndexOf(collection.get()));
    }
    emit CollapseAllRequested();
}

// Here the flag is still set when dropTables runs, so the view gets a CollapseRequested for each
// collection. The categories stay open.
void WKniga::CollapseSborniki()
{
    for (const auto& group : m_tree.Root().Children)
        for (const auto& collection : group->Children)
            if (collection->Rec.Kind == Sbornik && collection->Expanded)
                dropTables(*collection);
}

void WKniga::RefreshParentNode()
{
    Node* node = selectedNode();
    // A category has only the root above it, and the root cannot be collapsed.
    if (!node || !node->Parent || node->Parent == &m_tree.Root())
        return;
    const QModelIndex parent = m_tree.IndexOf(node->Parent);
    // The selection moves up first, because collapsing a collection removes the table node that
    // was selected.
    select(node->Parent);
    OnCollapsed(parent);
    // OnCollapsed has cleared the flag without telling the view, so the signal is sent here.
    // Expand then reads the tables anew; the selection stays on the parent.
    emit CollapseRequested(parent);
    Expand(parent);
}

// ---- the selection ----

QModelIndex WKniga::Selected() const
{
    return m_selection.currentIndex();
}

WKniga::Node* WKniga::selectedNode() const
{
    return m_tree.NodeOf(m_selection.currentIndex());
}

// -1 stands for no selection, which no node kind may use.
int WKniga::selectedKind() const
{
    const Node* node = selectedNode();
    return node ? node->Rec.Kind : -1;
}

void WKniga::select(Node* node)
{
    m_selection.setCurrentIndex(m_tree.IndexOf(node), QItemSelectionModel::ClearAndSelect);
}

// Without a selection the result is empty and the four output arguments keep what they held.
QString WKniga::GetSelected(QByteArray& tip, QByteArray& sbor, QByteArray& tabl, QString& caption) const
{
    const Node* node = selectedNode();
    if (!node)
        return {};
    tip = node->Rec.TIP;
    sbor = node->Rec.SBOR;
    tabl = node->Rec.TABL;
    caption = node->Caption;
    return node->Rec.Kod;
}

bool WKniga::IsSbornikNode(const QModelIndex& index) const
{
    const Node* node = m_tree.NodeOf(index);
    return node && node->Rec.Kind == Sbornik;
}

QString WKniga::GetGroupSbornikName() const
{
    // Starts at the selected node itself, so a selected category gives its own caption.
    for (const Node* node = selectedNode(); node && node != &m_tree.Root(); node = node->Parent)
        if (node->Rec.Kind == GroupSbornik)
            return node->Caption;
    return {};
}

QString WKniga::GetSelectedKod() const
{
    const Node* node = selectedNode();
    if (!node)
        return {};
    // Taken from the caption, so it follows a change by SetSelectedText, whereas GetSelected
    // returns the code stored in the record.
    return WKnigaIDCodes::CaptionHead(node->Caption);
}

QString WKniga::GetSelectedNaim() const
{
    const Node* node = selectedNode();
    if (!node)
        return {};
    // Only the first colon separates: "Е1: Стены: кладка" gives "Стены: кладка". A caption without
    // a colon, such as a category's, is returned whole.
    const qsizetype colon = node->Caption.indexOf(u':');
    return (colon < 0 ? node->Caption : node->Caption.mid(colon + 1)).trimmed();
}

// Changes the caption alone; the stored code, by which the searches go, stays.
void WKniga::SetSelectedText(const QString& text)
{
    if (Node* node = selectedNode())
        m_tree.SetCaption(*node, text);
}

bool WKniga::GetNodeData(const QModelIndex& index, MyRec& rec) const
{
    const Node* node = m_tree.NodeOf(index);
    if (!node)
        return false;
    rec = node->Rec;
    return true;
}

// ---- searching by code ----

bool WKniga::SelectChildByKod(const QString& code)
{
    Node* node = selectedNode();
    if (!node)
        return false;
    // Looks for an exact match among the children loaded now; a collection not yet expanded holds
    // just its placeholder and gives false.
    for (const auto& child : node->Children) {
        if (child->Rec.Kind != Placeholder && child->Rec.Kod == code) {
            select(child.get());
            return true;
        }
    }
    return false;
}

bool WKniga::FindSbornikByKod(const QString& code)
{
    if (code.isEmpty() || code == kZero)
        return false;
    // Rebuilds the whole tree, so node pointers and indexes taken before are void, also when the
    // search then fails.
    Fill();
    std::vector<Node*> nodes;
    m_tree.Walk([&nodes](const Node& node) {
        // Fill has loaded no tables yet, so dropping the zero codes leaves the collections.
        if (node.Rec.Kod != kZero)
            nodes.push_back(const_cast<Node*>(&node));
    });
    Node* found = kniga::longestCodePrefix(nodes, code);
    if (!found)
        return false;
    select(found);
    const QModelIndex index = m_tree.IndexOf(found);
    // Two hyphens or more name something inside a collection: "Е1-2-3" goes on to look for a
    // table, while "Е1-2" stops at the collection and opens it. If no table fits, the result is
    // false but the collection stays selected.
    if (code.count(u'-') > 1)
        return SelectChildByKodPrefix(index, code);
    Expand(index);
    return true;
}

bool WKniga::SelectChildByKodPrefix(const QModelIndex& index, const QString& code)
{
    Node* node = m_tree.NodeOf(index);
    if (!node)
        return false;
    // Has to come before the children are gathered, as it is what loads them.
    Expand(index);
    std::vector<Node*> children;
    for (const auto& child : node->Children)
        if (child->Rec.Kind != Placeholder)
            children.push_back(child.get());
    Node* found = kniga::longestCodePrefix(children, code);
    if (found)
        select(found);
    return found != nullptr;
}

// Moves the selection to the code in the text, trying the nearest place first: the selected table,
// then the loaded tables of its collection, then the collections of the whole tree.
void WKniga::GotoKod(const QString& text)
{
    Node* selected = selectedNode();
    const int kind = selected ? selected->Rec.Kind : -1;
    if (kind == Table && text.contains(selected->Rec.Kod))
        return;
    // With a category or nothing selected there are no sibling tables to search.
    if (kind != Table && kind != Sbornik) {
        SelectSbornikByKodPrefix(text);
        return;
    }
    // A table's parent is its collection. If the tables of a selected collection are not loaded,
    // the list stays empty and the search falls through to the collections.
    Node* collection = kind == Table ? selected->Parent : selected;
    std::vector<Node*> tables;
    for (const auto& child : collection->Children)
        if (child->Rec.Kind == Table && child->Rec.Kod != kZero)
            tables.push_back(child.get());

    Node* found = nullptr;
    // Material codes are matched with the help of a key of 1 + 3 + 3 bytes, laid out like the TIP,
    // SBOR and TABL of the nodes, instead of by the longest prefix alone.
    if (WResurs::IsMaterial(text)) {
        const QString code = text.trimmed();
        ClGetKod::Parts parts;
        // Init sets m_dll and m_codes together, so this test covers the use of m_codes too.
        // Without them the key is made of blanks.
        if (m_dll)
            ClGetKod(*m_dll, m_baseType).SplitKod(code, m_codes->Kind(), false, parts);
        const QByteArray key = parts.tip + WString::PadRight(parts.sbor, 3) + WString::PadRight(parts.tabl, 3);
        found = kniga::tableOfResourceCode(tables, code, key);
    } else {
        found = kniga::longestCodePrefix(tables, text);
    }
    if (found)
        select(found);
    else
        SelectSbornikByKodPrefix(text);
}

// Works on the tree as it stands, without refilling or expanding it. When nothing fits, the
// selection stays where it was.
bool WKniga::SelectSbornikByKodPrefix(const QString& code)
{
    std::vector<Node*> collections;
    m_tree.Walk([&collections](const Node& node) {
        if (node.Rec.Kind == Sbornik)
            collections.push_back(const_cast<Node*>(&node));
    });
    Node* found = kniga::longestCodePrefix(collections, code);
    if (found)
        select(found);
    return found != nullptr;
}

// ---- drawing ----

QVariant WKniga::roleData(const Node& node, int role) const
{
    // Keeps the index within the three level styles; the root and deeper nodes get no style.
    if (node.Level < 0 || node.Level > 2)
        return {};
    const LevelStyle& style = m_levels[size_t(node.Level)];
    if (role == ImageRole)
        return style.Image;
    // Font and colour come from a hook that may be unset; the invalid QVariant returned then
    // leaves the view with its defaults.
    if ((role == Qt::FontRole || role == Qt::ForegroundRole) && m_styleRoles)
        return m_styleRoles(style, role);
    return {};
}
