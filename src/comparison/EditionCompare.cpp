/*
 * Compares the positions of the current base with those of its previous edition under one contents
 * category, and gathers lost tables, deleted positions and the visited nodes with their positions
 * classified. Run loads the base rows and contents of both into maps, walks the previous contents
 * for deletions, then the current ones for additions and changes. Each position goes through
 * classify, which leaves the resource part to the last. FindPoz sets the position that the getters
 * of a base read afterwards, so a lookup must directly precede the reading that relies on it.
 */
#include "comparison/EditionCompare.h"

#include "contents/ContentsKeys.h"
#include "contents/WKnigaIDCodes.h"
#include "contents/WKnigaIDNavigation.h"
#include "core/WResurs.h"
#include "correspondence/UnitMatch.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "secondbase/WNormBase.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Largest difference at which two figures still count as equal: 1.00000005 equals 1, while
// 1.000001 does not.
constexpr long double kEps = 1e-7L;

// A position row kept in memory, so that the walk by nodes needs no further pass over the table.
// The stored texts serve the lookups of table name and collection code, the padded key serves
// FindPoz.
struct BaseRow {
    QByteArray poryadok;
    quint32 recNo = 0;
    QByteArray tip, sbor, tabl; // as stored
    PositionKey key;            // SBOR TABL POZ padded to 3
    bool basket = false;
};
using NodeRows = std::map<QByteArray, std::vector<BaseRow>>;

// The base rows of every node, each node's in PORYADOK order (ties in record
// order), as DED+ROST+PORYADOK gives them.
NodeRows readNodeRows(dbf::Table& positions)
{
    NodeRows rows;
    const QByteArray baseRow = CodePage::toOem(u"А");
    const QByteArray basket = CodePage::toOem(u"К");
    for (positions.First(); !positions.Eof(); positions.Next()) {
        if (positions.FieldByName("ROST").AsString() != baseRow)
            continue;
        BaseRow r;
        r.poryadok = positions.FieldByName("PORYADOK").AsString();
        r.recNo = positions.RecNo();
        r.tip = positions.FieldByName("TIP").AsString();
        r.sbor = positions.FieldByName("SBOR").AsString();
        r.tabl = positions.FieldByName("TABL").AsString();
        // Padding makes a stored "1" into "1" with two blanks; a text already longer than three is
        // not cut.
        r.key = PositionKey(r.tip, r.sbor.leftJustified(3, ' '), r.tabl.leftJustified(3, ' '),
                            positions.FieldByName("POZ").AsString().leftJustified(3, ' '));
        // A table without a STATUS field is accepted, and then no row of it counts as basket.
        if (const dbf::Field* s = positions.FindField(QLatin1String("STATUS")))
            r.basket = s->AsString().trimmed() == basket;
        // The node identifier loses its blanks here just as ID does in readContents; otherwise the
        // two maps would not meet on the same key.
        rows[kniga::chopBlanks(positions.FieldByName("DED").AsString())].push_back(r);
    }
    for (auto& [ded, list] : rows)
        std::stable_sort(list.begin(), list.end(), [](const BaseRow& a, const BaseRow& b) {
            // PORYADOK is compared as bytes, not as a number, so "10" comes before "9". Rows 5, 7
            // and 9 with "002", "001" and "001" come out as 7, 9, 5.
            return a.poryadok != b.poryadok ? a.poryadok < b.poryadok : a.recNo < b.recNo;
        });
    return rows;
}

// The main rows of the contents by identifier.
std::map<QByteArray, EditionNode> readContents(dbf::Table& contents)
{
    std::map<QByteArray, EditionNode> out;
    const QByteArray baseRow = CodePage::toOem(u"А");
    const auto text = [&contents](const char* name) {
        // A field the table lacks reads as empty, so a contents table without VID, for example,
        // still yields its nodes.
        const dbf::Field* f = contents.FindField(QLatin1String(name));
        return f ? f->AsString() : QByteArray();
    };
    for (contents.First(); !contents.Eof(); contents.Next()) {
        if (text("ROST") != baseRow)
            continue;
        EditionNode n;
        n.ID = kniga::chopBlanks(text("ID"));
        n.DED = kniga::chopBlanks(text("DED"));
        n.TIP = text("TIP");
        n.SBOR = text("SBOR");
        n.TABL = text("TABL");
        n.VID = CodePage::fromOem(text("VID"));
        // With a repeated identifier the first row stays, since emplace does not overwrite.
        out.emplace(n.ID, n);
    }
    return out;
}

EditionNode entryOf(const std::map<QByteArray, EditionNode>& contents, const QByteArray& id)
{
    const auto found = contents.find(id);
    if (found != contents.end())
        return found->second;
    // An identifier without a main row still gets a node, which carries its ID and nothing else
    // from the contents.
    EditionNode n;
    n.ID = id;
    return n;
}

// A resource row as compared, over texts held by its reader or its caller;
// a row read in brief has its texts' numbers too (0: not numbered).
struct Compared {
    const QString* kod;
    const QString* edIzm;
    const QString* naim;
    QByteArrayView id;
    long double rash;
    bool blankId;
    uint32_t kodNumber = 0, naimNumber = 0, unitNumber = 0; // of kod trimmed, naim, edIzm
};

// Addresses of the three texts are kept, not copies, so pass strings that outlive the returned
// row.
Compared comparedOf(const QString& kod, const QString& edIzm, const QString& naim, QByteArrayView id, long double rash)
{
    return {&kod, &edIzm, &naim, id, rash, IsBlankIdRes(id)};
}

// The resource part of the current position of a reader with names, read in
// brief where the reader can (nothing copied); unit rates keep the open
// resources only. The rows hold while the reader reads nothing else.
class ComparedPart {
public:
    // Rows read whole (all open resources) by the caller.
    void Take(const std::vector<WNormBase::stRV>& open)
    {
        rows.clear();
        numbered = false;
        rows.reserve(open.size());
        for (const WNormBase::stRV& r : open)
            rows.push_back(comparedOf(r.Kod, r.EdIzm, r.Naim, r.ID_RES, r.Rash));
    }
    // The open resources read whole, without prices.
    void ReadOpen(WNormBase& base)
    {
        m_full.clear();
        base.ReadResursParty(base.CurrentKey(), m_full, false, true, true);
        Take(m_full);
    }
    // Tries the brief reading first and falls back to whole rows when the base refuses it. With
    // variant 0 both ways keep the open resources: the brief one by the row's own flag, the other
    // by a lower-case Russian first letter of the code. The rows point into this object's buffers,
    // hence the two bases need a ComparedPart each.
    void Read(WNormBase& base, int variant)
    {
        rows.clear();
        if (base.ReadResursBrief(base.CurrentKey(), m_brief, true)) {
            numbered = true;
            rows.reserve(m_brief.size());
            for (const WNormBase::BriefRow& r : m_brief)
                if (variant != 0 || r.open) {
                    Compared& c = rows.emplace_back(
                        comparedOf(base.BriefKod(r), base.BriefUnit(r), base.BriefNaim(r), r.Id(), r.rash));
                    c.kodNumber = r.kodTrimmed;
                    c.naimNumber = r.naim;
                    c.unitNumber = r.unit;
                }
            return;
        }
        numbered = false;
        base.GetResursyPoz(m_full, false, true);
        rows.reserve(m_full.size());
        for (const WNormBase::stRV& r : m_full)
            if (variant != 0 || WResurs::StartsWithLowerRus(r.Kod))
                rows.push_back(comparedOf(r.Kod, r.EdIzm, r.Naim, r.ID_RES, r.Rash));
    }
    std::vector<Compared> rows;
    bool numbered = false; // every row has its numbers

private:
    std::vector<WNormBase::BriefRow> m_brief;
    std::vector<WNormBase::stRV> m_full;
};

// The codes of rows as matched: trimmed, by their numbers where both parts
// have them, else by their texts.
class Codes {
public:
    // Numbers already stand for trimmed codes, so the trimmed views are built just for the
    // unnumbered case. These views are found by row index: Key and Same must be given the same
    // rows, in the same order, as the constructor.
    Codes(const std::vector<Compared>& rows, bool numbered) : m_numbered(numbered)
    {
        if (numbered)
            return;
        m_trimmed.reserve(rows.size());
        for (const Compared& r : rows)
            m_trimmed.push_back(QStringView(*r.kod).trimmed());
    }
    size_t Key(const std::vector<Compared>& rows, size_t i) const
    {
        // Two different codes may share a hash, so an equal key merely nominates a row and Same
        // confirms it.
        return m_numbered ? rows[i].kodNumber : qHash(m_trimmed[i]);
    }
    bool Same(const std::vector<Compared>& rows, size_t i, const Codes& other, const std::vector<Compared>& theirs,
              size_t j) const
    {
        return m_numbered ? rows[i].kodNumber == theirs[j].kodNumber : m_trimmed[i] == other.m_trimmed[j];
    }

private:
    bool m_numbered;
    std::vector<QStringView> m_trimmed;
};

// Every resource of `from` has its first match in `to`, the same in all
// three. Equal numbers are equal texts, which compare the same.
bool allMatch(const std::vector<Compared>& from, const Codes& fromCodes, const std::vector<Compared>& to,
              const Codes& toCodes, const NameCompareOptions& names, const soot::EIexTable& units)
{
    // The rows of `to` by code, in row order within each: a row's first
    // match is the first of its code that matches.
    std::vector<std::pair<size_t, size_t>> index;
    index.reserve(to.size());
    for (size_t i = 0; i < to.size(); ++i)
        index.emplace_back(toCodes.Key(to, i), i);
    // Pairs sort by key and then by row number. Keys 7, 3, 7 become (3,1), (7,0), (7,2), and a
    // search from (7,0) meets row 0 before row 2.
    std::sort(index.begin(), index.end());
    for (size_t k = 0; k < from.size(); ++k) {
        const Compared& a = from[k];
        const Compared* match = nullptr;
        const size_t code = fromCodes.Key(from, k);
        for (auto it = std::lower_bound(index.begin(), index.end(), std::pair<size_t, size_t>(code, 0));
             it != index.end() && it->first == code; ++it) {
            const Compared& b = to[it->second];
            // A blank resource identifier on either side matches any identifier; two filled ones
            // must be equal.
            if (fromCodes.Same(from, k, toCodes, to, it->second) && (a.blankId || b.blankId || a.id == b.id)) {
                match = &b;
                break;
            }
        }
        // The first match is final: when its quantity differs the parts differ, and later rows of
        // the same code are not tried.
        if (!match || std::fabs(a.rash - match->rash) > kEps)
            return false;
        // Number 0 means not numbered and proves nothing. Different numbers don't prove a
        // difference either, because two texts may become equal after cleaning, so the names are
        // then compared in full.
        if (!(a.naimNumber != 0 && a.naimNumber == match->naimNumber) && !IsSameNaim(*a.naim, *match->naim, names))
            return false;
        if (!(a.unitNumber != 0 && a.unitNumber == match->unitNumber) && !units.Same(*a.edIzm, *match->edIzm))
            return false;
    }
    return true;
}

// numbered: both parts' rows carry numbers of one numbering.
bool sameResursParty(const std::vector<Compared>& a, const std::vector<Compared>& b, bool numbered,
                     const NameCompareOptions& names, const soot::EIexTable& units)
{
    const Codes codesA(a, numbered), codesB(b, numbered);
    // Both directions are needed: with X in one part and X, Y in the other, the first pass
    // succeeds and the second fails on Y.
    return allMatch(a, codesA, b, codesB, names, units) && allMatch(b, codesB, a, codesA, names, units);
}

} // namespace

bool IsBlankIdRes(QByteArrayView id)
{
    // Byte by byte: every row of both parts asks.
    switch (id.size()) {
    case 0:
        return true;
    case 1:
        return id[0] == ' ';
    case 2:
        return (id[0] == ' ' && id[1] == ' ') || (id[0] == '\x11' && id[1] == '\x11');
    default:
        return false;
    }
}

// The same comparison for rows the caller has already read. They carry no numbers, so codes are
// matched by text. The filtered lists point into the caller's rows and live until the comparison
// returns.
bool IsSameResursParty(const std::vector<EditionResurs>& mine, const std::vector<EditionResurs>& previous,
                       const NameCompareOptions& names, int variant, const soot::EIexTable& units)
{
    const auto filtered = [variant](const std::vector<EditionResurs>& rows) {
        std::vector<Compared> out;
        out.reserve(rows.size());
        for (const EditionResurs& r : rows)
            if (variant != 0 || WResurs::StartsWithLowerRus(r.Kod))
                out.push_back(comparedOf(r.Kod, r.EdIzm, r.Naim, r.ID_RES, r.Rash));
        return out;
    };
    return sameResursParty(filtered(mine), filtered(previous), false, names, units);
}

int EditionCompare::addNode(const EditionNode& node)
{
    const int at = int(Nodes.size());
    // Each call appends, even for an identifier already present, but the index keeps its first
    // place. Adding A, B, A returns 0, 1, 2, and a later search for A gives 0.
    if (!m_first.contains(node.ID))
        m_first.insert(node.ID, at);
    Nodes.push_back(node);
    return at;
}

// Classifies the position on which the current base stands, so the caller must have found the key
// there first. The previous base is moved to the key here. Along the way the position's texts are
// put into read for the caller.
stNormaData EditionCompare::classify(WNormBase& mine, WNormBase& previous, const PositionKey& key,
                                     const NameCompareOptions& names, int variant, const soot::EIexTable& units,
                                     bool reported, PositionRead& read)
{
    reporttree::NormElementData& n = read.data;
    n.ded = CodePage::fromAnsi(kniga::chopBlanks(mine.GetDedPoz()));
    n.kod = mine.GetKodPoz();
    n.altNorm = mine.GetAltNorma();
    n.srcNorm = mine.GetSrcNorma();
    n.naim = mine.GetNamePoz();
    n.edIzm = mine.GetEdIzmPoz();
    n.sostav = mine.GetSostavPoz();
    stNormaData d;
    d.Tip = key.tip;
    d.Sbor = key.sbor;
    d.Tabl = key.tabl;
    d.Poz = key.poz;
    d.Kod = n.kod;
    d.AltNorm = n.altNorm;
    d.SrcNorm = n.srcNorm;
    d.Naim = n.naim;
    d.EdIzm = n.edIzm;
    WNormBase::CenaArray a{};
    const auto prices = [](WNormBase& base, WNormBase::CenaArray& c) {
        long double nr = 0, sp = 0;
        QString t1, t2, t3, t4;
        base.GetCenaPoz(c, nr, sp, t1, t2, t3, t4);
    };
    // Prices are taken before the lookup in the previous edition, so an added position has them as
    // well. Elements 1 to 4 become C2 to C5, and the whole array is used again in the price
    // comparison below.
    if (variant == 0) {
        prices(mine, a);
        d.C2 = a[1], d.C3 = a[2], d.C4 = a[3], d.C5 = a[4];
    }
    // Tested before the reported flag, so a new position is marked as added even in a table
    // already reported.
    if (!previous.FindPoz(key)) {
        d.Kind = stNormaData::Added;
        return d;
    }
    // Such a position returns with the kind it was created with, and nothing more is compared.
    if (reported || previous.GetStatusPoz().trimmed() == u"К")
        return d;
    bool changed = !units.Same(d.EdIzm, previous.GetEdIzmPoz()) || !IsSameNaim(d.Naim, previous.GetNamePoz(), names);
    // The work composition counts for variant 1 alone, and each test from here on is skipped once
    // a change is found.
    if (!changed && variant == 1)
        changed = !IsSameNaim(n.sostav, previous.GetSostavPoz(), names);
    if (!changed && variant == 0) {
        WNormBase::CenaArray b{};
        prices(previous, b);
        // Just these five elements decide; a difference in another element of the price array does
        // not make the position changed.
        for (size_t i : {size_t(1), size_t(2), size_t(3), size_t(4), WNormBase::kTrud2})
            changed |= std::fabs(a[i] - b[i]) > kEps;
    }
    if (!changed && variant == 0 && CodePage::fromOem(key.tip) == u"Ц") {
        const auto mas = [](WNormBase& base) {
            return base.GetNormativ().EdRaszenka.MAS.trimmed().replace(u',', u'.').toDouble();
        };
        changed = std::fabs(mas(mine) - mas(previous)) > 1e-7;
    }
    // The resource part comes last because it takes reading the rows of both bases. A change found
    // earlier leaves it unread.
    if (!changed) {
        ComparedPart a, b;
        if (variant == 0) {
            // Unit rates compare the open resources, the rows the norm
            // element takes: read once with prices for it.
            mine.ReadResursParty(mine.CurrentKey(), n.rows, true, true, true);
            // Tells the receiver that the rows of the norm element were filled here; positions
            // decided earlier don't get this mark.
            read.openRows = true;
            // The compared rows point into n.rows, which must not be altered until the comparison
            // below is done.
            a.Take(n.rows);
            b.ReadOpen(previous);
        } else {
            a.Read(mine, variant);
            b.Read(previous, variant);
        }
        // Numbers are comparable when both parts were read in brief and the two bases share one
        // numbering; if either fails, the texts are compared.
        changed =
            !sameResursParty(a.rows, b.rows, a.numbered && b.numbered && mine.SharesBriefTexts(previous), names, units);
    }
    if (changed)
        d.Kind = stNormaData::Changed;
    return d;
}

// Gives the first place of the identifier in Nodes, or -1, in which case ded is left as it was.
int EditionCompare::FindNodeInList(const QByteArray& id, QByteArray& ded) const
{
    const auto found = m_first.constFind(id);
    if (found == m_first.constEnd())
        return -1;
    ded = Nodes[size_t(*found)].DED;
    return *found;
}

void EditionCompare::Run(WNormBase& mine, WNormBase& previous, const QByteArray& categoryKey,
                         const NameCompareOptions& names, int variant, const soot::EIexTable& units,
                         const KodSbornika& kodSbornika, Sink* sink)
{
    Nodes.clear();
    Lost.clear();
    DeletedPoz.clear();
    Collections.clear();
    m_first.clear();
    dbf::Table* myContents = mine.Table(schema::TableId::NTabl);
    dbf::Table* prevContents = previous.Table(schema::TableId::NTabl);
    dbf::Table* myPositions = mine.Table(schema::TableId::OPoz);
    dbf::Table* prevPositions = previous.Table(schema::TableId::OPoz);
    // The results were cleared above, so when one of the four tables is missing the run ends with
    // empty lists and the sink is not called.
    if (!myContents || !prevContents || !myPositions || !prevPositions)
        return;
    const NodeRows myRows = readNodeRows(*myPositions);
    const NodeRows prevRows = readNodeRows(*prevPositions);
    const std::map<QByteArray, EditionNode> myNodes = readContents(*myContents);
    const std::map<QByteArray, EditionNode> prevNodes = readContents(*prevContents);
    // Static, because rowsOf returns a reference to it for a node without positions.
    static const std::vector<BaseRow> kNone;
    const auto rowsOf = [](const NodeRows& rows, const QByteArray& id) -> const std::vector<BaseRow>& {
        const auto found = rows.find(id);
        return found == rows.end() ? kNone : found->second;
    };

    // Deletions.
    std::vector<QByteArray> collections;
    WKnigaIDNavigation::GetChildIDs(categoryKey, collections, *prevContents, false);
    for (const QByteArray& sbornik : collections) {
        if (sbornik.isEmpty())
            continue;
        std::vector<QByteArray> under;
        WKnigaIDNavigation::GetChildIDs(sbornik, under, *prevContents, true);
        for (const QByteArray& node : under) {
            const std::vector<BaseRow>& rows = rowsOf(prevRows, node);
            std::vector<stNormaData> gone;
            for (const BaseRow& r : rows) {
                // The order counts: the lookup in the previous edition comes last and has to
                // succeed, since the getters below read the position it found. A position the
                // current base still has is passed over, whichever node it is under there.
                if (r.basket || mine.FindPoz(r.key) || !previous.FindPoz(r.key))
                    continue;
                stNormaData d;
                d.Kind = stNormaData::Deleted;
                d.Tip = r.key.tip;
                d.Sbor = r.key.sbor;
                d.Tabl = r.key.tabl;
                d.Poz = r.key.poz;
                d.IdNode = node;
                d.Kod = previous.GetKodPoz();
                d.AltNorm = previous.GetAltNorma();
                d.SrcNorm = previous.GetSrcNorma();
                d.Naim = previous.GetNamePoz();
                d.EdIzm = previous.GetEdIzmPoz();
                if (variant == 0) {
                    WNormBase::CenaArray c{};
                    long double nr = 0, sp = 0;
                    QString t1, t2, t3, t4;
                    previous.GetCenaPoz(c, nr, sp, t1, t2, t3, t4);
                    d.C2 = c[1], d.C3 = c[2], d.C4 = c[3], d.C5 = c[4];
                }
                gone.push_back(d);
            }
            if (gone.empty())
                continue;
            EditionNode entry = entryOf(prevNodes, node);
            entry.Name = WKnigaIDCodes::GetFullNaimByID(*prevContents, node);
            // 3 when all rows of the node are gone, 1 when some are left: 2 gone of 3 gives 1. A
            // basket row is among the rows but never among the gone, so one such row keeps the
            // node at 1.
            entry.change = gone.size() == rows.size() ? 3 : 1;
            if (entry.IsTable())
                Lost.push_back(entry);
            // Positions are listed singly just for nodes that lost a part of their rows; a table
            // lost whole is represented by its entry in Lost.
            if (entry.change == 1)
                DeletedPoz.insert(DeletedPoz.end(), gone.begin(), gone.end());
        }
    }

    // Additions and changes.
    collections.clear();
    WKnigaIDNavigation::GetChildIDs(categoryKey, collections, *myContents, false);
    for (const QByteArray& sbornik : collections) {
        if (sbornik.isEmpty())
            continue;
        std::vector<QByteArray> under;
        WKnigaIDNavigation::GetChildIDs(sbornik, under, *myContents, true);
        EditionNode own = entryOf(myNodes, sbornik);
        if (own.IsSbornik())
            for (const QByteArray& node : under)
                if (const std::vector<BaseRow>& rows = rowsOf(myRows, node); !rows.empty()) {
                    // The first node with positions supplies type and collection number; if no
                    // node has any, the code is not set here.
                    own.Kod = kodSbornika(rows.front().tip, rows.front().sbor);
                    break;
                }
        Collection c;
        // Added before the nodes under it, so a collection stands ahead of them in Nodes.
        c.node = addNode(own);
        for (const QByteArray& node : under) {
            Visit v;
            v.node = addNode(entryOf(myNodes, node));
            const std::vector<BaseRow>& rows = rowsOf(myRows, node);
            if (!rows.empty()) {
                // The previous name is looked up by the stored texts of the first row. A node
                // without rows has nothing to look it up by and skips the test.
                const BaseRow& first = rows.front();
                v.nameChanged = !IsSameNaim(WKnigaIDCodes::GetFullNaimByID(*myContents, node),
                                            previous.GetNameTabl(first.tip, first.sbor, first.tabl), names);
            }
            // Without a sink this stays false, and each position is compared in full.
            bool reported = sink && sink->Reported(c, v);
            for (const BaseRow& r : rows) {
                if (r.basket || !mine.FindPoz(r.key))
                    continue;
                // The read is appended before its position, so both lists keep the same index, and
                // classify fills it in place.
                v.reads.emplace_back();
                v.positions.push_back(classify(mine, previous, r.key, names, variant, units, reported, v.reads.back()));
                // With a sink the first finding ends the full comparing in this node: if the
                // second of three positions is changed, the third is checked just for being an
                // addition.
                reported |= sink && v.positions.back().Kind != stNormaData::Unchanged;
            }
            // A sink gets the visit now and the visit is then dropped, which leaves the
            // collection's visits empty; without a sink they are kept there for later use.
            if (sink)
                sink->Visited(c, v);
            else
                c.visits.push_back(std::move(v));
        }
        if (sink)
            sink->Done(c);
        // Moved after Done, because the sink is still given the collection there.
        Collections.push_back(std::move(c));
    }
}
