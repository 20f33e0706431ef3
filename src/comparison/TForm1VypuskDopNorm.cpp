/*
 * Asks for a previous edition and one category, compares the open base with that edition and
 * writes the differences as a flat report tree. The command fills a run record, the builder opens
 * both bases and starts the comparison, and the comparison calls back a local writer that appends
 * elements to the root. The writer shares the comparison's node lists and marks nodes there as
 * written, so a heading shared by several changed tables appears once. Elements are only appended,
 * so the order of the callbacks is the order of the report.
 */
#include "comparison/TForm1VypuskDopNorm.h"

#include "collections/TForm1Sbornik.h"
#include "comparison/ComparisonDialogPort.h"
#include "contents/WKnigaIDCodes.h"
#include "correspondence/UnitMatch.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"
#include "reports/library/tree/ReportTrees.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <QHash>
#include <QSet>

#include <optional>

const QString TForm1VypuskDopNorm::kNormTemplate = QStringLiteral("NBNormAddon.xml");
const QString TForm1VypuskDopNorm::kGesnTemplate = QStringLiteral("NBGESNAddon.xml");
const QString TForm1VypuskDopNorm::kCategoryCaption = QStringLiteral("Выбор сборников единичных расценок");
const QString TForm1VypuskDopNorm::kOneCategory =
    QStringLiteral("Должна быть выбрана одна категория сборников единичных расценок!");

const std::vector<TForm1VypuskDopNorm::Category>& TForm1VypuskDopNorm::Categories()
{
    // The order of the rows is a contract: the check list shows them in this order and
    // GetCategoryKey takes the character at the same index. The letters differ by case, as in "р"
    // and "Р" or "т" and "Т", so they must not be compared without regard to case.
    static const std::vector<Category> table{
        {QStringLiteral("Строительные работы"), QStringLiteral("Е"), QStringLiteral("StroitelRaboty")},
        {QStringLiteral("Ремонтно-строительные работы"), QStringLiteral("р"), QStringLiteral("RemontnoStroitel")},
        {QStringLiteral("Монтаж оборудования"), QStringLiteral("м"), QStringLiteral("Montag")},
        {QStringLiteral("Ремонт оборудования"), QStringLiteral("о"), QStringLiteral("RemontOborudovanie")},
        {QStringLiteral("Пусконаладочные работы"), QStringLiteral("п"), QStringLiteral("PuskoNaladka")},
        {QStringLiteral("Реставрационные работы"), QStringLiteral("Р"), QStringLiteral("Restavrazia")},
        {QStringLiteral("Техническое обслуживание и ремонт"), QStringLiteral("т"), QStringLiteral("TexObslugRemont")},
        {QStringLiteral("Укрупненные нормативы"), QStringLiteral("У"), QStringLiteral("Ukrupnenka")},
        {QStringLiteral("Техническая эксплуатация зданий и сооружений"), QStringLiteral("Э"),
         QStringLiteral("TexEkspluatazia")},
        {QStringLiteral("Перевозка грузов"), QStringLiteral("Т"), QStringLiteral("PerevozkaGruzov")},
    };
    return table;
}

namespace {

QByteArray keyOf(const QString& letter)
{
    // A category key is the letter's OEM byte followed by three bytes of 0x11, four bytes in all
    // for a one-letter category.
    return CodePage::toOem(letter) + QByteArray(3, '\x11');
}

} // namespace

QByteArray TForm1VypuskDopNorm::GetCategoryKey(const QString& flags)
{
    const std::vector<Category>& all = Categories();
    // digitValue is -1 for a character that is no digit, so such a character counts as not ticked.
    // A string shorter than the table is accepted. "0010000000" gives the key of the third row,
    // letter "м".
    for (size_t i = 0; i < all.size() && qsizetype(i) < flags.size(); ++i)
        if (flags.at(qsizetype(i)).digitValue() > 0)
            return keyOf(all[i].Letter);
    return {};
}

QString TForm1VypuskDopNorm::SbornikTypeOf(const QByteArray& key)
{
    for (const Category& c : Categories())
        if (keyOf(c.Letter) == key)
            return c.SbornikType;
    return {};
}

namespace {

// The writer of the flat tree over the comparison's lists.
class Writer final : public EditionCompare::Sink {
public:
    Writer(CcReportElement& root, EditionCompare& cmp, dbf::Table& myContents, dbf::Table& prevContents,
           WNormBase& mine, WNormBase& previous, const QString& templateName, int variant,
           const std::function<QString(const QByteArray&, const QByteArray&)>& kodSbornika)
        : m_root(root), m_cmp(cmp), m_myContents(myContents), m_prevContents(prevContents), m_mine(mine),
          m_previous(previous), m_template(templateName), m_kodSbornika(kodSbornika)
    {
        m_norms.kodGesn = 2;
        m_norms.alwaysSostav = variant == 1;
    }

    // The tables lost beside the node are written before it.
    bool Reported(const EditionCompare::Collection&, const EditionCompare::Visit& v) override
    {
        // The result is kept for Visited, which must therefore run after Reported for the same
        // node. Visited cannot ask again without a second pass over the lost tables.
        m_lostHere = AddDeletedTables(m_cmp.Nodes[size_t(v.node)]);
        return m_lostHere || v.nameChanged;
    }

    void Visited(const EditionCompare::Collection&, EditionCompare::Visit& v) override
    {
        const EditionNode& node = m_cmp.Nodes[size_t(v.node)];
        const bool lostHere = m_lostHere;
        bool changed = false, added = false, allAdded = true;
        // "Add" needs at least one position and every one of them added. Added, Added, Unchanged
        // gives "Change", and so does a node without positions that was only renamed, because
        // added then stays false.
        for (const stNormaData& p : v.positions) {
            changed |= p.Kind != stNormaData::Unchanged;
            added |= p.Kind == stNormaData::Added;
            allAdded &= p.Kind == stNormaData::Added;
        }
        if (!(changed || lostHere || v.nameChanged))
            return;
        AddDopOglavElements(node.ID, added && allAdded ? QStringLiteral("Add") : QStringLiteral("Change"), m_template);
        // Every position of a reported node is written, unchanged ones included. The reads run
        // parallel to the positions, so one index serves both lists.
        for (size_t i = 0; i < v.positions.size(); ++i) {
            EditionCompare::PositionRead& read = v.reads[i];
            // The element takes the open resources only (closedResources off).
            if (!read.openRows && m_mine.FindPoz(v.positions[i].Key()))
                m_mine.ReadResursParty(m_mine.CurrentKey(), read.data.rows, true, true, true);
            reporttree::AddNormaElement(m_root, read.data, m_norms);
            // The rows are dropped as soon as the element is built, so they do not pile up over a
            // whole collection.
            read.data.rows.clear();
        }
    }

    void Done(const EditionCompare::Collection& c) override
    {
        const EditionNode& own = m_cmp.Nodes[size_t(c.node)];
        // A collection whose code was noted while its element was written is left out here. One
        // written without a template has no noted code, but its written flag still prevents a
        // second element.
        if (own.IsSbornik() && !m_writtenCodes.contains(own.Kod))
            AddDopOglavElements(own.ID, QString(), m_template);
    }

private:
    // a.leftJustified(width) == b.leftJustified(width), nothing copied.
    static bool sameParts(QByteArrayView a, QByteArrayView b, int width)
    {
        // leftJustified does not cut longer text, so an overlong part has to match exactly.
        // Otherwise missing characters count as blanks: "1" equals "1  " at width 3.
        if (a.size() > width || b.size() > width)
            return a == b;
        for (qsizetype i = 0; i < width; ++i)
            if ((i < a.size() ? a[i] : ' ') != (i < b.size() ? b[i] : ' '))
                return false;
        return true;
    }

    // The first collection of Nodes with that printable code, as a walk of
    // Nodes from its start finds it; the nodes added since the last call are
    // taken in first.
    const EditionNode* SbornikOfKod(const QString& code)
    {
        for (; m_sbornikScanned < m_cmp.Nodes.size(); ++m_sbornikScanned) {
            const EditionNode& n = m_cmp.Nodes[m_sbornikScanned];
            // The first node with a code wins, hence the test before the insert. Indices are
            // stored because they stay valid when the list grows.
            if (n.IsSbornik() && !m_sbornikByKod.contains(n.Kod))
                m_sbornikByKod.insert(n.Kod, m_sbornikScanned);
        }
        const auto found = m_sbornikByKod.constFind(code);
        return found == m_sbornikByKod.constEnd() ? nullptr : &m_cmp.Nodes[*found];
    }

    // Whether DeletedPoz holds a position of the node's table (TIP, SBOR and
    // TABL as sameParts compares them).
    bool HasDeletedPoz(const EditionNode& node)
    {
        const auto tableKey = [](const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) {
            QByteArray key;
            // Each part is preceded by its length, so overlong parts cannot run into each other:
            // "0012" with "345" and "001" with "2345" would otherwise join to the same bytes.
            for (const QByteArray& part :
                 {tip.leftJustified(1, ' '), sbor.leftJustified(3, ' '), tabl.leftJustified(3, ' ')})
                key += char(part.size()) + part;
            return key;
        };
        // The set is built at the first call and not refreshed, so DeletedPoz has to be complete
        // by then.
        if (!m_deletedTables) {
            m_deletedTables.emplace();
            for (const stNormaData& d : m_cmp.DeletedPoz)
                m_deletedTables->insert(tableKey(d.Tip, d.Sbor, d.Tabl));
        }
        return m_deletedTables->contains(tableKey(node.TIP, node.SBOR, node.TABL));
    }

    void AddDopOglavElements(const QByteArray& id, const QString& state, const QString& templateName)
    {
        std::vector<int> chain;
        QByteArray at = id, ded;
        // Climbs from the node to its ancestors, FindNodeInList giving the parent for the next
        // step. The size limit ends the walk if the parent links should form a loop.
        for (int i; (i = m_cmp.FindNodeInList(at, ded)) >= 0 && chain.size() <= m_cmp.Nodes.size(); at = ded)
            chain.push_back(i);
        const reporttree::OglavFlags flags;
        // The chain was collected bottom up, so it is written in reverse. For a table in a section
        // of a collection the order is collection, section, table; the next table of that section
        // adds just its own element.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            EditionNode& entry = m_cmp.Nodes[size_t(*it)];
            if (entry.written)
                continue;
            entry.written = true;
            CcReportElement& e = m_root.AddChild(QString());
            if (entry.IsSbornik() && !templateName.isEmpty() && !entry.Kod.isEmpty()) {
                m_writtenCodes << entry.Kod;
                reporttree::AddTechPartAttributes(e, m_mine.PathForBase, entry.Kod, templateName);
            }
            reporttree::AddOglavElements(m_myContents, e, flags, entry.ID);
            // The front of the chain is the requested node; its ancestors are written without a
            // State.
            if (*it == chain.front())
                e.SetAttribute(QStringLiteral("State"), state);
            if (entry.IsTable() && state == u"Change")
                e.SetAttribute(QStringLiteral("OldName"), m_previous.GetNameTabl(entry.TIP, entry.SBOR, entry.TABL));
        }
    }

    bool AddDeletedTables(const EditionNode& node)
    {
        if (node.TIP.trimmed().isEmpty() && node.SBOR.trimmed().isEmpty() && node.TABL.trimmed().isEmpty())
            return false;
        bool first = true;
        for (EditionNode& lost : m_cmp.Lost) {
            if (lost.written || !sameParts(lost.TIP, node.TIP, 1) || !sameParts(lost.SBOR, node.SBOR, 3))
                continue;
            const EditionNode* sbornik = SbornikOfKod(m_kodSbornika(lost.TIP, lost.SBOR));
            if (!sbornik)
                continue;
            // The collection's chain has to precede its lost tables, and once per call is enough.
            if (first) {
                AddDopOglavElements(sbornik->ID, QStringLiteral("Delete"), QString());
                first = false;
            }
            if (lost.IsTable() && lost.change == 3) {
                lost.written = true;
                CcReportElement& e = m_root.AddChild(QString());
                // The lost table is read from the previous edition's contents but is given the ID
                // of the open base's collection.
                reporttree::AddOglavElements(m_prevContents, e, reporttree::OglavFlags(), lost.ID, sbornik->ID);
                e.SetAttribute(QStringLiteral("State"), QStringLiteral("Delete"));
            }
        }
        // The answer concerns positions deleted from this node's own table, whatever the loop
        // above has written.
        return HasDeletedPoz(node);
    }

    CcReportElement& m_root;
    EditionCompare& m_cmp;
    dbf::Table& m_myContents;
    dbf::Table& m_prevContents;
    WNormBase& m_mine;
    WNormBase& m_previous;
    QString m_template;
    std::function<QString(const QByteArray&, const QByteArray&)> m_kodSbornika;
    reporttree::NormElementRun m_norms;
    QStringList m_writtenCodes;
    QHash<QString, size_t> m_sbornikByKod;
    size_t m_sbornikScanned = 0;
    std::optional<QSet<QByteArray>> m_deletedTables;
    bool m_lostHere = false; // of the node visited
};

} // namespace

std::unique_ptr<CcReportElement> TForm1VypuskDopNorm::BuildDopNormReport(const NormAddonRun& run)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    EditionPair bases(f);
    if (!bases.OpenWithContents(run))
        return nullptr;
    WNormBase& mine = bases.mine;
    WNormBase& prev = bases.other;

    auto root = std::make_unique<CcReportElement>();
    const QString type = SbornikTypeOf(run.categoryKey);
    if (!type.isEmpty())
        root->SetAttribute(QStringLiteral("SbornikType"), type);
    SetRayonDate(f, *root);

    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    const TForm1Sbornik sborniki(f);
    const QString baseType = state.Install.TipNB;
    // The lambda refers to locals of this method, and both the writer and the comparison use it,
    // so these locals must outlive cmp.Run.
    const auto kodSbornika = [&sborniki, &baseType](const QByteArray& tip, const QByteArray& sbor) {
        return sborniki.MakeKodSbornikaByType(tip, sbor, QByteArray(), baseType);
    };
    EditionCompare cmp;
    Writer writer(*root, cmp, *bases.myContents, *bases.otherContents, mine, prev,
                  run.variant == 1 ? kGesnTemplate : kNormTemplate, run.variant, kodSbornika);
    cmp.Run(mine, prev, run.categoryKey, run.names, run.variant, units, kodSbornika, &writer);
    return root;
}

bool TForm1VypuskDopNorm::MakeVypuskDopNorm(const NormAddonRun& run)
{
    // The template has to be chosen as in BuildDopNormReport, which also passes its name to the
    // writer for the collection elements.
    return ReleaseToReportLibrary(
        m_form, m_library, [this, &run] { return BuildDopNormReport(run); },
        run.variant == 1 ? kGesnTemplate : kNormTemplate);
}

int TForm1VypuskDopNorm::VypuskDopNorm(ComparisonDialogPort& dialogs, int variant)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    NormAddonRun run;
    if (!ChoosePreviousEdition(f, dialogs, run))
        return -1;

    QStringList items;
    for (const Category& c : Categories())
        items << c.Item;
    // The ticks live outside the loop, so the list reopens after the warning with the user's last
    // choice.
    std::vector<bool> ticks(items.size(), false);
    for (;;) {
        if (!dialogs.runCheckList(kCategoryCaption, items, ticks))
            return -1;
        if (std::count(ticks.begin(), ticks.end(), true) == 1)
            break;
        ui::messageBox(kOneCategory, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
    }
    QString flags;
    // One character a row, in table order: the second row alone ticked gives "0100000000".
    for (bool on : ticks)
        flags += on ? u'1' : u'0';
    run.categoryKey = GetCategoryKey(flags);
    if (run.categoryKey.isEmpty() || !AskNames(f, dialogs, run.names))
        return -1;
    run.variant = variant;
    return MakeVypuskDopNorm(run) ? 1 : 0;
}
