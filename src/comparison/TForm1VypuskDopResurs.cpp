/*
 * Lists the materials or machines that were added, changed or deleted between a previous edition
 * and the open base, grouped by section. The command gathers the choices, then the builder makes
 * two passes over the contents. The first walks the open base and looks each position up in the
 * previous edition; the second walks the previous edition for positions the open base no longer
 * has. Both passes share the section elements, so a section's deletions join its additions and
 * changes. Lookups move the current position of a base, and names, units and prices are read from
 * there.
 */
#include "comparison/TForm1VypuskDopResurs.h"

#include "comparison/ComparisonDialogPort.h"
#include "comparison/ReleaseTexts.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDNavigation.h"
#include "core/WResurs.h"
#include "correspondence/UnitMatch.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

const QString TForm1VypuskDopResurs::kMaterialsTemplate = QStringLiteral("NBMatAddon.xml");
const QString TForm1VypuskDopResurs::kMachinesTemplate = QStringLiteral("NBMashAddon.xml");
const QString TForm1VypuskDopResurs::kExcludeQuestion = QStringLiteral("Не учитывать материалы с кодом Сххх-9ххх?");
const QString TForm1VypuskDopResurs::kFromSectionQuestion = QStringLiteral("Печатать с уровня раздела?");

namespace {

// Prices are compared with this tolerance, so floating-point noise is not reported as a change,
// while 12.50 against 12.51 is.
constexpr long double kPriceEps = 1e-7L;

// The base rows of a positions table by node, each node's in PORYADOK order
// (ties in record order), as the DED+ROST+PORYADOK tag gives them.
using NodePositions = std::map<QByteArray, std::vector<PositionKey>>;

NodePositions readNodePositions(dbf::Table& positions)
{
    struct Row {
        QByteArray poryadok;
        quint32 recNo;
        PositionKey key;
    };
    std::map<QByteArray, std::vector<Row>> rows;
    const QByteArray baseRow = CodePage::toOem(u"А");
    for (positions.First(); !positions.Eof(); positions.Next()) {
        if (positions.FieldByName("ROST").AsString() != baseRow)
            continue;
        const auto part = [&positions](const char* name) {
            return positions.FieldByName(name).AsString().leftJustified(3, ' ');
        };
        // The map is searched by exact bytes, so DED is stored without its padding blanks. The
        // number parts, in contrast, are padded to three characters for the position key.
        rows[kniga::chopBlanks(positions.FieldByName("DED").AsString())].push_back(
            {positions.FieldByName("PORYADOK").AsString(), positions.RecNo(),
             PositionKey(positions.FieldByName("TIP").AsString(), part("SBOR"), part("TABL"), part("POZ"))});
    }
    NodePositions out;
    for (auto& [ded, list] : rows) {
        // PORYADOK is compared as bytes, not as a number. Records 5, 9 and 7 with "002", "001" and
        // "001" come out as 7, 9, 5.
        std::stable_sort(list.begin(), list.end(), [](const Row& a, const Row& b) {
            return a.poryadok != b.poryadok ? a.poryadok < b.poryadok : a.recNo < b.recNo;
        });
        std::vector<PositionKey>& keys = out[ded];
        for (const Row& r : list)
            keys.push_back(r.key);
    }
    return out;
}

QByteArray categoryKey(QChar kind)
{
    // The letter is Cyrillic and compared exactly; a kind without a category gives an empty key.
    for (const WKnigaIDCodes::Category& c : WKnigaIDCodes::Categories())
        if (c.Letter == QString(kind))
            return c.Key;
    return {};
}

// The top-level sections of the kind's category, in PORYADOK order.
std::vector<QByteArray> sections(dbf::Table& contents, const QByteArray& category, bool fromSectionLevel)
{
    std::vector<QByteArray> list;
    WKnigaIDNavigation::GetChildIDs(category, list, contents, false);
    // From section level the list is replaced by the children of its first entry: if the category
    // holds A and B, and A holds A1 and A2, the result is A1 and A2.
    if (fromSectionLevel && !list.empty()) {
        const QByteArray first = list.front();
        list.clear();
        WKnigaIDNavigation::GetChildIDs(first, list, contents, false);
    }
    return list;
}

std::vector<QByteArray> sectionNodes(dbf::Table& contents, const QByteArray& section, bool ownWhenEmpty)
{
    std::vector<QByteArray> nodes;
    WKnigaIDNavigation::GetChildIDs(section, nodes, contents, true);
    // With ownWhenEmpty a section that has no children stands for itself, so positions hanging
    // directly on it are still found.
    if (nodes.empty() && ownWhenEmpty)
        nodes.push_back(section);
    return nodes;
}

struct Prices {
    long double c1 = 0, c2 = 0;
};

Prices readPrices(WNormBase& base)
{
    WNormBase::CenaArray values{};
    long double nr = 0, sp = 0;
    QString t1, t2, t3, t4;
    base.GetCenaPoz(values, nr, sp, t1, t2, t3, t4);
    // Reads the position the base currently stands on, so a successful FindPoz must come first.
    // Negative prices become 0, which makes -1 and 0 equal in the comparison.
    return {std::max<long double>(values[WNormBase::kCena1], 0), std::max<long double>(values[WNormBase::kCena2], 0)};
}

bool isBasket(const QString& status)
{
    return status.trimmed() == u"К";
}

// A section element and its groups, each made with its first item.
struct Section {
    CcReportElement* element = nullptr;
    std::map<QString, CcReportElement*> groups;

    CcReportElement& group(const QString& type)
    {
        // The reference into the map lets the new pointer be stored in place. A group is made on
        // first use, so the groups follow the order of their first items and none is empty;
        // element must be set beforehand.
        CcReportElement*& g = groups[type];
        if (!g) {
            g = &element->AddChild(QString());
            g->SetAttribute(QStringLiteral("Type"), type);
        }
        return *g;
    }
};

void addItem(CcReportElement& group, const QString& code, WNormBase& base, const QString& name, const QString& unit)
{
    // The prices and both other codes come from the current position of this base, which must be
    // the item's own: the open base for added and changed items, the previous edition for deleted
    // ones.
    const Prices p = readPrices(base);
    CcReportElement& item = group.AddChild(QString());
    item.SetAttribute(QStringLiteral("Code"), code);
    item.SetAttribute(QStringLiteral("CodeAlt"), base.GetAltNorma());
    item.SetAttribute(QStringLiteral("CodeSrc"), base.GetSrcNorma());
    item.SetAttribute(QStringLiteral("Name"), name);
    item.SetAttribute(QStringLiteral("Unit"), unit);
    item.SetAttribute(QStringLiteral("C1"), ReleasePriceText(p.c1));
    item.SetAttribute(QStringLiteral("C2"), ReleasePriceText(p.c2));
}

} // namespace

std::unique_ptr<CcReportElement> TForm1VypuskDopResurs::BuildDopResursReport(const ResursAddonRun& run)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const bool materials = run.kind == u'С';
    // Any other kind is refused before a base is opened, so the code below can treat "not
    // materials" as machines.
    if (!materials && run.kind != u'Х')
        return nullptr;
    const QByteArray category = categoryKey(run.kind);
    // Each switch counts for one kind only: the section level for machines, the exclusion for
    // materials. The other one is ignored even if it is set.
    const bool fromSection = !materials && run.fromSectionLevel;
    const bool exclude = materials && run.excludeMaterials9;

    EditionPair bases(f);
    if (!bases.OpenWithContents(run))
        return nullptr;
    WNormBase& mine = bases.mine;
    WNormBase& prev = bases.other;
    dbf::Table& myContents = *bases.myContents;
    dbf::Table& prevContents = *bases.otherContents;

    auto root = std::make_unique<CcReportElement>();
    SetRayonDate(f, *root);

    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    const TForm1KodNormativa kodes(f);
    const QString myType = state.Install.TipNB;

    // The open base: changed and added.
    std::map<QByteArray, Section> byId;
    std::vector<Section*> elements;
    const NodePositions mineNodes = readNodePositions(*bases.myPositions);
    const std::vector<QByteArray> mySections = sections(myContents, category, fromSection);
    for (size_t i = 0; i < mySections.size(); ++i) {
        const QByteArray& id = mySections[i];
        if (id.isEmpty())
            continue;
        // Kept by contents ID so that the second pass can find the section again and add its
        // deletions to the same element.
        Section& s = byId[id];
        s.element = &root->AddChild(QString());
        // The number is the place in the full list, so a skipped empty ID leaves a gap: a, empty,
        // c gives 1 and 3. The element is made before its positions are known, so a section
        // without differences still appears.
        s.element->SetAttribute(QStringLiteral("Part"), QString::number(i + 1));
        s.element->SetAttribute(QStringLiteral("Name"), WKnigaIDCodes::GetFullNaimByID(myContents, id));
        elements.push_back(&s);
        for (const QByteArray& node : sectionNodes(myContents, id, fromSection)) {
            const auto found = mineNodes.find(node);
            if (found == mineNodes.end())
                continue;
            for (const PositionKey& key : found->second) {
                const QString code = kodes.MakeKodNormativa(key);
                if (exclude && WResurs::IsGesnMaterial9(code, myType))
                    continue;
                // The lookup also places the open base on the position for the reads that follow.
                // A position with the basket status is not reported.
                if (!mine.FindPoz(key) || isBasket(mine.GetStatusPoz()))
                    continue;
                const QString name = mine.GetNamePoz();
                const QString unit = mine.GetEdIzmPoz();
                QString type;
                // Absent from the previous edition means "Add". If it is in the basket there, the
                // position is skipped altogether, neither added nor changed.
                if (!prev.FindPoz(key)) {
                    type = QStringLiteral("Add");
                } else if (isBasket(prev.GetStatusPoz())) {
                    continue;
                } else {
                    // One difference in unit, name or either price is enough for "Change". Equal
                    // unit and name with prices 100.00 and 100.01 is a change; with 100.00 on both
                    // sides the position is left out.
                    const Prices a = readPrices(mine), b = readPrices(prev);
                    if (!units.Same(unit, prev.GetEdIzmPoz()) || !IsSameNaim(name, prev.GetNamePoz(), run.names) ||
                        std::fabs(a.c1 - b.c1) > kPriceEps || std::fabs(a.c2 - b.c2) > kPriceEps)
                        type = QStringLiteral("Change");
                    else
                        continue;
                }
                addItem(s.group(type), code, mine, name, unit);
            }
        }
    }

    // The previous edition: deleted.
    const NodePositions prevNodes = readNodePositions(*bases.otherPositions);
    const std::vector<QByteArray> prevSections = sections(prevContents, category, fromSection);
    std::vector<Section> extra;
    // At most one entry is added for each previous section, so after this reserve the vector does
    // not reallocate and the pointers into it stay valid.
    extra.reserve(prevSections.size());
    for (size_t j = 0; j < prevSections.size(); ++j) {
        const QByteArray& id = prevSections[j];
        if (id.isEmpty())
            continue;
        Section* s = nullptr;
        if (const auto own = byId.find(id); own != byId.end()) {
            s = &own->second;
        } else {
            extra.push_back({});
            s = &extra.back();
            s->element = &root->AddChild(QString());
            // A section known only to the previous edition comes after those of the open base and
            // is numbered by its place in the previous edition.
            s->element->SetAttribute(QStringLiteral("Part"), QString::number(j + 1));
            s->element->SetAttribute(QStringLiteral("Name"), WKnigaIDCodes::GetFullNaimByID(prevContents, id));
        }
        for (const QByteArray& node : sectionNodes(prevContents, id, fromSection)) {
            const auto found = prevNodes.find(node);
            if (found == prevNodes.end())
                continue;
            for (const PositionKey& key : found->second) {
                // The code is built for the previous edition's base type, and the material test
                // below uses that same type.
                const QString code = kodes.MakeKodNormativaNB(key, run.tipNB, state.Install.KodRemontSbornik_GESN,
                                                              state.Install.KodPerevozki2022);
                if (exclude && WResurs::IsGesnMaterial9(code, run.tipNB))
                    continue;
                // Mere presence in the open base rules out a deletion, whatever the status there.
                // The second lookup places the previous edition on the position that addItem
                // reads.
                if (mine.FindPoz(key) || !prev.FindPoz(key))
                    continue;
                addItem(s->group(QStringLiteral("Delete")), code, prev, prev.GetNamePoz(), prev.GetEdIzmPoz());
            }
        }
    }
    return root;
}

bool TForm1VypuskDopResurs::CreateDopResursReport(const ResursAddonRun& run)
{
    return ReleaseToReportLibrary(
        m_form, m_library, [this, &run] { return BuildDopResursReport(run); },
        run.kind == u'С' ? kMaterialsTemplate : kMachinesTemplate);
}

int TForm1VypuskDopResurs::VypuskDopResurs(ComparisonDialogPort& dialogs, QChar kind)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    ResursAddonRun run;
    if (!ChoosePreviousEdition(f, dialogs, run) || !AskNames(f, dialogs, run.names))
        return -1;
    run.kind = kind;
    // The kind selects both the question and the switch that takes the answer. Any answer but Yes
    // leaves the switch off, and the command goes on.
    const bool yes = ui::messageBox(kind == u'С' ? kExcludeQuestion : kFromSectionQuestion, state.ProgramTitle,
                                    ui::MsgButtons::YesNo, ui::MsgIcon::Question, 0, true) == ui::MsgResult::Yes;
    (kind == u'С' ? run.excludeMaterials9 : run.fromSectionLevel) = yes;
    return CreateDopResursReport(run) ? 1 : 0;
}
