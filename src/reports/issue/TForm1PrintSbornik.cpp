/*
 * Fills a print model of a collection from the base: headings, tables, norms with their names and
 * codes, and the prices of each chosen region. FillPrintSbornik drives the work. It first marks
 * the entries by edition when the filter is on, sets the collection type and the regions, then
 * walks the entries in list order and hands each printed norm to priceNorm. Region positions in
 * the model follow the order of the regions vector, and the prices are stored under the same
 * index. Many reads share table cursors, so fields are taken right after the lookup that positions
 * the record.
 */
#include "reports/issue/TForm1PrintSbornik.h"

#include "basefiles/TForm1Lookups.h"
#include "calculation/TForm1Pricing.h"
#include "contents/WKnigaIDCodes.h"
#include "core/CcExc.h"
#include "core/OpenBase.h"
#include "core/WDbfFile.h"
#include "core/WEdIzm.h"
#include "core/WNormBaseInfo.h"
#include "core/WResurs.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/DbfError.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1TableNames.h"
#include "reports/collections/CcStringSeparator.h"
#include "reports/collections/PrintSborModel.h"
#include "reports/issue/IssueTables.h"
#include "schema/Schema.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

using namespace PrintSbor;

namespace {

// Sets negative values and anything under 1e-7 to zero, so that a missing value kept as -1 does
// not reduce a sum: -1 gives 0, 12.5 stays 12.5.
long double positive(long double v)
{
    return v < 1e-7L ? 0 : v;
}

// A copy of what the fill needs from one position record. The rows are sorted and regrouped after
// the read, when the table cursor no longer stands on them.
struct PositionRow {
    PositionKey key;
    QByteArray kei;
    QString edition;
};

} // namespace

// The tests run in a fixed order and the first that accepts the code decides; a code none accepts
// gets 0.
unsigned char TForm1PrintSbornik::ResourceKind(const QString& code)
{
    if (WResurs::IsTrud(code))
        return 3;
    if (WResurs::IsMashina(code))
        return 1;
    if (WResurs::IsMaterial(code))
        return 2;
    return 0;
}

// A substring search that ignores case, so edition "2020" is found in the list "2019 2020". The
// empty edition has to be ruled out first, because Qt finds an empty string in every string and a
// norm without an edition would pass any filter.
bool TForm1PrintSbornik::ContainsEdition(const QString& versions, const QString& edition)
{
    return !edition.isEmpty() && versions.contains(edition, Qt::CaseInsensitive);
}

// Reads the record the table stands on, so the caller must have just found the element's node. A
// number of zero or less is not set, which leaves the element's own numbering alone.
void TForm1PrintSbornik::SetPrintMarks(dbf::Table& contents, CSbornikElement& element)
{
    element.SetFlag(oemText(contents, "PRINT").trimmed() == u"1" ? 1 : 0);
    const int n = leadingNumber(oemText(contents, "PRINT_TT"));
    if (n > 0)
        element.SetNumber(n);
}

// Without entries the letter of the current collection decides: "Ц" or "Б" gives 1, any other
// letter 0. With entries, the top node of the first one decides for the whole model, first by key
// and then by name. The kind stays 0 when no top node is found, the table does not open or the
// name is neither of the two. The dispatcher's "SbornikWRazdWithoutB8" row picks its form by type
// 1.
void TForm1PrintSbornik::SetTypePrintSbornik(CBaseSbornik& model, const std::vector<RV>& entries)
{
    if (entries.empty()) {
        const QString letter = CodePage::fromOem(m_form.CurSbornik.TIP).trimmed();
        model.SetTypeSbornik(letter == u"Ц" || letter == u"Б" ? 1 : 0);
        return;
    }
    unsigned char kind = 0;
    const QByteArray top = m_top ? m_top(entries.front().ID) : QByteArray();
    // The contents' top node is the category's own key; a top node of the
    // tables named as the category counts the same.
    if (top == WKnigaIDCodes::GetKeyMontagOborud()) {
        kind = 1;
    } else if (top == WKnigaIDCodes::GetKeyPuskonaladRaboty()) {
        kind = 2;
    } else if (!top.isEmpty()) {
        const OpenBase& base = PartOf<MainWindowState>(m_form).Base;
        if (WDbfFile::TablePtr tables = openBaseTable(base, schema::TableId::NTabl, QStringLiteral("IDR_IND"), true)) {
            const QString name = TForm1TableNames::ReadLongNaimById(*tables, top).trimmed();
            if (name == u"Монтаж оборудования")
                kind = 1;
            else if (name == u"Пусконаладочные работы")
                kind = 2;
        }
    }
    model.SetTypeSbornik(kind);
}

// Sets Flag on the entries reachable from the first one: 1 when a bound position has a listed
// edition or a child entry is marked. A heading without positions of its own is thus kept for the
// sake of its tables: if table A matches and table B does not, A gets 1, B gets 0 and their parent
// gets 1. Entries outside that tree keep the flag they came with, and so do all when the positions
// table does not open.
void TForm1PrintSbornik::MarkNodesByVersions(std::vector<RV>& entries, const QString& versions)
{
    if (entries.empty())
        return;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    WDbfFile::TablePtr positions = openBaseTable(state.Base, schema::TableId::OPoz, QStringLiteral("DEDR_IND"), true);
    if (!positions)
        return;
    TForm1KodNormativa kody(m_form);
    const auto hasEdition = [&](const QByteArray& id) {
        // Covers the row letters from RowLetterFirst to RowLetterLast, whereas FillPrintSbornik
        // reads the rows of the first letter alone.
        positions->SetRange({id, state.RowLetterFirst}, {id, state.RowLetterLast});
        for (positions->First(); !positions->Eof(); positions->Next())
            if (ContainsEdition(versions, CodePage::fromOem(kody.GetRedNormativa(*positions)).trimmed()))
                return true;
        return false;
    };
    // The children of an entry are the later-listed entries naming it as parent.
    std::vector<std::vector<size_t>> children(entries.size());
    // Indexing the entries by parent once spares a scan of the whole list for every node.
    QHash<QByteArray, std::vector<size_t>> byParent;
    for (size_t j = 0; j < entries.size(); ++j)
        byParent[entries[j].ParentID].push_back(j);
    // A std::function, because the lambda calls itself by name. The depth limit ends the descent
    // when parent links form a ring, since a real chain cannot be longer than the list.
    const std::function<bool(size_t, int)> mark = [&](size_t i, int depth) -> bool {
        int marked = 0;
        if (depth < int(entries.size()))
            for (size_t j : byParent.value(entries[i].ID))
                if (entries[j].ID != entries[i].ID && mark(j, depth + 1))
                    ++marked;
        // The children are all visited before this line, so each gets its own flag. The position
        // rows are read just when no child is marked, which saves a table scan for most headings
        // of a matching branch.
        const bool on = marked > 0 || hasEdition(entries[i].ID);
        entries[i].Flag = on ? 1 : 0;
        return on;
    };
    try {
        mark(0, 0);
    } catch (const dbf::DbfError&) {
        // The marks stay as they are where the table cannot be read.
    }
}

// Answers false when the contents tables do not open or the user cancels, and after a cancel the
// model holds what was added so far, so the caller should not print it. Entries that cannot be
// found are passed over without failing the fill. The entries are taken by non-const reference
// because the version filter writes their flags.
bool TForm1PrintSbornik::FillPrintSbornik(std::vector<RV>& entries, const std::vector<RegionState::sRayon>& regions,
                                          const Options& options, CSbornik& model)
{
    TForm1& f = m_form;
    const MainWindowState& state = PartOf<MainWindowState>(f);
    const OpenBase& base = state.Base;
    std::optional<ContentsTables> opened = openContentsTables(base);
    if (!opened)
        return false;
    // These names refer into "opened", which therefore has to live as long as the loop below.
    auto& [tables, books, positions] = *opened;
    WDbfFile::TablePtr ei1 = openBaseTable(base, schema::TableId::Ei_1, QStringLiteral("KEI_IND"), true);
    WDbfFile::TablePtr ei2 = openBaseTable(base, schema::TableId::Ei_2, QStringLiteral("KEI_IND"), true);

    // Must come before the loop, which skips entries by the flags set here.
    if (options.versionFilter)
        MarkNodesByVersions(entries, options.versions);
    // The window's record, values and resource rows as they were, whatever
    // ends the fill (the region is never switched: the reads name theirs).
    const TForm1Pricing::KeepReads keep(f);
    SetTypePrintSbornik(model, entries);
    // The index used here is the one priceNorm passes to SetRegionPrices; reordering one side
    // alone would print prices under the wrong region.
    for (size_t i = 0; i < regions.size(); ++i)
        model.GetRayons()[int(i)] = {regions[i].Naim.trimmed(), regions[i].KOD_RAYON.trimmed()};

    TForm1TableNames names(f);
    TForm1KodNormativa kody(f);
    TForm1Lookups lookups(f);
    PricingLookups pricingLookups;
    // The resource lines' prices in the chosen regions, read once for the
    // whole fill (nothing is written meanwhile).
    LinePriceCache linePrices(f, regions, QSet<QByteArray>());
    // Each resource's row made once for the fill, as a plain read gives it.
    std::optional<RunResursRows> runRows;
    // The shared rows need the read cache. Without it runRows stays empty and priceNorm gets a
    // null pointer in its place. It is declared after pricingLookups, which it points to, and so
    // is destroyed first.
    if (ResursPartyCache* reads = pricingLookups.Reads()) {
        runRows.emplace(f, *reads, &pricingLookups);
        runRows->UseNoMarks();
        runRows->UseNames(true);
    }
    const QByteArray rost = state.RowLetterFirst;
    const bool base4 = WNormBaseInfo::IsBase4(state.Install.TipNB);
    CcStringSeparator separator;
    separator.LoadSettingsIfPresent(state.ProgramFolder + QStringLiteral("Kalmora/qtran.cfg"));

    if (options.feedback)
        options.feedback->setRange(qint64(entries.size()));
    for (size_t e = 0; e < entries.size(); ++e) {
        if (options.feedback)
            options.feedback->setValue(qint64(e));
        const RV& entry = entries[e];
        if (options.versionFilter && !entry.Flag)
            continue;
        QString kind, name;
        // An entry is tried as a contents node first, then as a collection key.
        const bool node = tables->FindKey({entry.ID, rost});
        if (node) {
            kind = oemText(*tables, "VID").trimmed();
            name = TForm1TableNames::ReadLongNaimById(*tables, entry.ID).trimmed();
        } else {
            // A collection key is split by position: the first byte is TIP, the next three are
            // SBOR. An entry that is neither a node nor a known collection is left out; a
            // collection is treated as a heading of kind "S".
            if (entry.ID.isEmpty() || !books->FindKey({entry.ID.left(1), entry.ID.mid(1, 3)}))
                continue;
            kind = QStringLiteral("S");
            name = bookName(*books);
        }
        // The first entry left out is its heading: a table is printed all
        // the same, as the contents list for the issue program keeps it.
        if (kind.isEmpty() || (e == 0 && options.skipFirst && kind[0] != u'T'))
            continue;
        // Everything that is not a table becomes a heading, with the kind letter choosing its
        // level. AddOglav may answer null, and such an entry is skipped.
        if (kind[0] != u'T') {
            auto* heading = static_cast<COglav*>(model.AddOglav(kind[0].toLatin1()));
            if (!heading)
                continue;
            heading->SetName(name);
            // The node is looked up again because the name read in between was given the same
            // table, and SetPrintMarks depends on the current record.
            if (node && tables->FindKey({entry.ID, rost}))
                SetPrintMarks(*tables, *heading);
            continue;
        }

        // The base rows bound to the table node, in key order.
        std::vector<PositionRow> rows;
        // Both ends of the range are the same key, so just the rows bound to this very node under
        // the first row letter are read.
        positions->SetRange({entry.ID, rost}, {entry.ID, rost});
        for (positions->First(); !positions->Eof(); positions->Next()) {
            PositionRow r;
            r.key = PositionKey(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                                positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes());
            // FindField is used so that a table without a KEI column is accepted; the unit code
            // then stays empty.
            if (dbf::Field* kei = positions->FindField("KEI"))
                r.kei = kei->Bytes().toByteArray();
            // The edition is read while the cursor stands on the record, as the filter is applied
            // later from the copied rows.
            if (options.versionFilter)
                r.edition = CodePage::fromOem(kody.GetRedNormativa(*positions)).trimmed();
            rows.push_back(std::move(r));
        }
        // Rows are ordered by stored key, not by the order of the index. A stable sort keeps rows
        // of equal key in the order they were read.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const PositionRow& a, const PositionRow& b) { return a.key.Stored() < b.key.Stored(); });
        // A table without position rows appears just when emptyTables asks for it. Its code comes
        // from the node's own record, since there is no position to take it from. A table whose
        // rows all fail the version filter does not come this way and is not added.
        if (rows.empty()) {
            if (options.emptyTables) {
                CTable* table = model.AddTable();
                table->SetIzmeritel(names.GetEdIzmTablicy(ei1.get(), ei2.get(), *tables, entry.ID).trimmed());
                table->SetName(name);
                if (tables->FindKey({entry.ID, rost})) {
                    table->SetKod(names.MakeKodTablicy(tables->FieldByName("TIP").Bytes().toByteArray(),
                                                       tables->FieldByName("SBOR").Bytes().toByteArray(),
                                                       tables->FieldByName("TABL").Bytes().toByteArray()));
                    SetPrintMarks(*tables, *table);
                }
            }
            continue;
        }
        // One text goes in for each row, in the same order, because the separator's Index is later
        // used to find the row again. Skipping a row here would attach names to the wrong norms.
        std::vector<Str::CStr> texts;
        texts.reserve(rows.size());
        for (const PositionRow& r : rows) {
            QByteArray kei;
            bool found = false;
            TForm1Lookups::NaimParts parts;
            QString full = lookups.GetPositionNaim(r.key, kei, found, &parts);
            const QString head = parts.Common;
            while (full.endsWith(u' '))
                full.chop(1);
            // Puts a colon between the common and the own part unless the common part is blank or
            // already ends in one: "Кладка стен" and "из кирпича" become "Кладка стен: из
            // кирпича".
            if (options.colon && !head.trimmed().isEmpty() && !head.trimmed().endsWith(u':'))
                full = head.trimmed() + QStringLiteral(": ") + parts.Own;
            texts.push_back(full);
        }
        CcStringSeparator::Result blocks;
        // Splits the names into blocks with a common head and separate tails. The head becomes a
        // general part name and each tail the name of one norm.
        separator.Separate(texts, blocks);

        // The table is added with the first norm that passes the filter, so a table with none
        // leaves no empty title. If just the third of three rows passes, the table is made at that
        // row and takes its code from it.
        CTable* table = nullptr;
        for (const CcStringSeparator::Block& block : blocks) {
            CGeneralPartName* general = nullptr;
            for (const CcStringSeparator::CsSortString& tail : block.Names) {
                // Cancelling is checked for every norm, because one table can hold many and
                // pricing each over the regions is the slow part.
                if (options.feedback && options.feedback->isCanceled())
                    return false;
                const PositionRow& r = rows[size_t(tail.Index)];
                if (options.versionFilter && !ContainsEdition(options.versions, r.edition))
                    continue;
                const QString code = kody.MakeKodNormativa(r.key);
                if (!table) {
                    table = model.AddTable();
                    table->SetIzmeritel(names.GetEdIzmTablicy(ei1.get(), ei2.get(), *tables, entry.ID).trimmed());
                    table->SetName(name);
                    table->SetKod(names.MakeKodTablicy(r.key.tip, r.key.sbor, r.key.tabl));
                    if (tables->FindKey({entry.ID, rost}))
                        SetPrintMarks(*tables, *table);
                }
                // Made at the block's first printed norm for the same reason as the table: a block
                // filtered out entirely leaves no lone head.
                if (!general) {
                    general = table->AddGeneralPartName();
                    general->SetName(block.Head);
                }
                CNorma* norm = table->AddNorma();
                QString normName = tail.Text;
                // For this kind of base the unit follows the name of each norm, for example "Name,
                // (м3)".
                if (base4)
                    normName +=
                        QStringLiteral(", (") + WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), r.kei).trimmed() + u')';
                norm->SetName(normName);
                norm->SetKod(code);
                priceNorm(*norm, r.key, code, regions, pricingLookups, linePrices, runRows ? &*runRows : nullptr);
            }
        }
    }
    return true;
}

// Prepares the reads of one position for the chosen regions over the caches shared by the fill.
// Names are requested because SetLine copies them into the resource lines.
TForm1PricingRayons TForm1PrintSbornik::regionInputs(const PositionKey& key, const QString& code,
                                                     const std::vector<RegionState::sRayon>& regions,
                                                     PricingLookups& lookups, LinePriceCache& linePrices,
                                                     RunResursRows* runRows) const
{
    TForm1Pricing::Request request;
    request.key = key;
    request.kod = code;
    request.names = true;
    return TForm1PricingRayons(m_form, &lookups, request, regions, &linePrices, runRows);
}

// The consumption is copied as the text the row carries, not formatted again from the number.
void TForm1PrintSbornik::SetLine(CBaseResource& line, const PricingRow& row, unsigned char kind)
{
    line.SetResKind(kind);
    line.SetKod(row.rv.Kod);
    line.SetName(row.rv.Naim);
    line.SetRashod(row.rv.RashodText);
    line.SetEdIzm(row.rv.EdIzm);
}

// Stores one price set per region in the norm, and the norm's resource lines once. A region that
// cannot be read does not stop the others. Without regions the norm keeps its name and code but
// gets neither prices nor resource lines.
void TForm1PrintSbornik::priceNorm(CNorma& norm, const PositionKey& key, const QString& code,
                                   const std::vector<RegionState::sRayon>& regions, PricingLookups& lookups,
                                   LinePriceCache& linePrices, RunResursRows* runRows)
{
    if (regions.empty())
        return;
    TForm1PricingRayons inputs = regionInputs(key, code, regions, lookups, linePrices, runRows);
    std::unique_ptr<PricingRate> rate;
    const bool directIsC1 = WResurs::IsKodU(code);
    for (size_t i = 0; i < regions.size(); ++i) {
        // The price set and the labour values are new for every region, so a failed read cannot
        // show figures of the region before it.
        CPrice p;
        long double labour = 0, machinists = 0;
        std::optional<long double> z1000;
        try {
            const PricingInput& in = inputs.For(i);
            // The position's values in the region as its read leaves them;
            // a value the region lacks (-1) prints as 0.
            const auto c = [&in](int k) {
                // Maps the one-based numbers used below to the zero-based array: c(2) reads
                // element 1. Zero and the -1 of a missing value both give 0.
                return in.current.c[size_t(k - 1)] > 0 ? in.current.c[size_t(k - 1)] : 0.0L;
            };
            const auto& ed = in.current.ed;
            // For a "у" rate the first value is the total itself. Otherwise it is summed: with
            // c(2) = 100, c(3) = 50, c(5) = 25, NR_R = -1, SP_R = 10 and PR_R = 0 the result is
            // 185.
            p[EPriceType::PrPZ] =
                directIsC1 ? c(1) : c(2) + c(3) + c(5) + positive(ed.NR_R) + positive(ed.SP_R) + positive(ed.PR_R);
            p[EPriceType::PrZPR] = c(2);
            p[EPriceType::PrEMVsego] = c(3);
            p[EPriceType::PrEMVTCHZPM] = c(4);
            p[EPriceType::PrNeuchtMat] = c(5);
            // The mass belongs to the norm and not to a region, so it is no longer overwritten
            // once the norm has one.
            if (!norm.HasMassa()) {
                QString mas = ed.MAS;
                while (mas.endsWith(u' '))
                    mas.chop(1);
                norm.SetMassa(mas);
            }
            // The set the position card shows: the closed prices' set of a
            // rate with a resource part (not of a "у" rate), else the first.
            const bool closedLines = !directIsC1 && !in.rows.empty();
            // The rate is built at the first region that reads and then moved on with SetRegion,
            // so the later regions reuse it.
            if (rate)
                rate->SetRegion(in);
            else
                rate = std::make_unique<PricingRate>(in, closedLines ? PricingRate::Sets::All
                                                                     : PricingRate::Sets::FirstOnly);
            const PricingResult r = rate->Price(in, !closedLines);
            // The index must agree with the choice of sets above: 1 is the closed prices' set, 0
            // the first one.
            const auto& set = r.prices[closedLines ? 1 : 0];
            labour = set.GetValue(8);
            machinists = set.GetValue(10);
            // Looks for the first row with this code, its letter in either case, and keeps its
            // consumption to stand in for the computed machinists' value.
            for (const PricingRow& row : in.rows)
                if (row.rv.Kod == u"З1000-0001" || row.rv.Kod == u"з1000-0001") {
                    z1000 = row.rv.Rashod;
                    break;
                }
            // Resource lines carry no region, so they are taken from the first region alone;
            // adding them for every region would repeat the list. Rows whose code does not start
            // with a small Russian letter are not listed.
            if (i == 0)
                for (const PricingRow& row : in.rows) {
                    if (!WResurs::StartsWithLowerRus(row.rv.Kod))
                        continue;
                    SetLine(*norm.AddResource(), row, ResourceKind(row.rv.Kod));
                }
        } catch (const CcExc&) {
            rate.reset(); // built afresh for the next region; this one prints no prices
        }
        p[EPriceType::PrZtr] = labour;
        // The optional tells a row with zero consumption from no row at all: a found row with 0
        // prints 0 even when the computed value is 1.2.
        p[EPriceType::PrZtm] = z1000 ? *z1000 : machinists;
        // Stands outside the try block, so a region whose read failed still gets its entry and the
        // later regions keep their index.
        norm.SetRegionPrices(int(i), p);
    }
}
