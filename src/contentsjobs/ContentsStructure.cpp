/*
 * Controls the contents table n_tabl against the collections of n_knig and fills in what its nodes
 * lack. A node may take several rows, told apart by the growth letter in ROST; the code decides on
 * the base row and carries the result to the further rows, so the writing passes walk the table by
 * ID+ROST. CheckStructure and HasCollectionsWithoutNodes report, MissingCollectionNodes returns
 * nodes for the caller to add, ConvertTableNames and FillCollectionPrefixes edit rows in place. No
 * state is kept between calls. FillCollectionPrefixes copies prefixes from the table nodes, so
 * empty ones have to be filled by ConvertTableNames before it.
 */
#include "contentsjobs/ContentsStructure.h"

#include "contentsjobs/TDmBase.h"
#include "contentsjobs/TUpgradeContents.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "domain/ContentsRoots.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <QSet>

#include <cctype>
#include <map>
#include <tuple>

namespace contents_structure {
namespace {

// "А" in code page 866, the first growth letter. It is compared with raw field bytes, so it must
// stay in the OEM code page.
const QByteArray kStructureBaseRow("\x80");
constexpr uint32_t kCollectionNodeNames = 22;

// Cuts blanks off the end only: one inside a padded key stays, and a value of nothing but blanks
// comes back empty.
QByteArray trimmedId(const QByteArray& v)
{
    qsizetype n = v.size();
    while (n > 0 && v.at(n - 1) == ' ')
        --n;
    return v.first(n);
}

// An absent field reads the same as an empty one, which lets the control go over tables that lack
// ID, DED or VID.
QByteArray text(dbf::Table& t, const char* field)
{
    dbf::Field* f = t.FindField(QString::fromLatin1(field));
    return f ? trimmedId(f->AsString()) : QByteArray();
}

// The key fields of a contents row.
struct NodeKeyFields {
    // References to the table's own fields: they show the current row as the table moves and must
    // not be used after it is gone. Callers unpack them by position in structured bindings, so a
    // change of order here has to be made there too.
    dbf::Field &vid, &rost, &tip, &sbor, &tabl, &id;
};

NodeKeyFields nodeKeyFields(dbf::Table& t)
{
    return {t.FieldByName("VID"),  t.FieldByName("ROST"), t.FieldByName("TIP"),
            t.FieldByName("SBOR"), t.FieldByName("TABL"), t.FieldByName("ID")};
}

// Matches the first four bytes of the ID, so a shorter ID is under no root.
bool underKnownRoot(const QByteArray& id)
{
    for (const int i : contents_roots::SubRoots())
        if (id.startsWith(QByteArray(contents_roots::All()[size_t(i)].Code, 4)))
            return true;
    return false;
}

} // namespace

// Missing fields go into mask at once, the defects of rows into found, and the two are joined
// after a single pass over n_tabl that serves all the row tests.
uint8_t CheckStructure(TDmBase& job, const QString& workFolder)
{
    job.Stage(QStringLiteral("Контроль структуры НБ"));
    job.Progress(7, 0);
    dbf::Table nt;
    job.OpenTable(nt, workFolder, QStringLiteral("n_tabl.dbf"));
    const bool windows = nt.FindField(QStringLiteral("NAIM_W")) != nullptr;
    const char* prefixField = windows ? "TABLPREF_W" : "TABL_PREF";
    const char* codeField = windows ? "TABL_KOD_W" : "TABL_KOD";
    uint8_t mask = 0;
    if (!nt.FindField(QString::fromLatin1(prefixField)))
        mask |= NoPrefixField | TableNamesUnsplit;
    job.Step();
    if (!nt.FindField(QString::fromLatin1(codeField)))
        mask |= NoCodeField | TableNamesUnsplit;
    job.Step();

    // False when either field is absent. The row loop then stops after the ID tests, so an absent
    // kind letter is not reported in that case either.
    const bool splitTested = !(mask & TableNamesUnsplit);
    const QByteArray suffix(contents_roots::kRootSuffix);
    // F is written as \x46 because a plain F after \x93 would be read as one more hex digit of the
    // escape.
    const QByteArray discardedU("\x93\x46\x46\x46", 4), discardedO("\xAE\x46\x46\x46", 4);
    uint8_t found = 0;
    for (nt.First(); !nt.Eof(); nt.Next()) {
        const QByteArray id = text(nt, "ID");
        const QByteArray ded = text(nt, "DED");
        if (id.startsWith(discardedU) || id.startsWith(discardedO))
            found |= DiscardedRoots;
        // Old means that neither ID nor DED holds the root suffix and the ID is under no known
        // root; an empty ID is not counted. The test does not depend on the one above, so one row
        // can set both bits.
        if (!id.isEmpty() && !id.contains(suffix) && !ded.contains(suffix) && !underKnownRoot(id))
            found |= OldIds;
        if (!splitTested || text(nt, "ROST") != kStructureBaseRow || text(nt, "TIP").isEmpty() ||
            text(nt, "SBOR").isEmpty() || text(nt, "TABL").isEmpty())
            continue;
        const QByteArray vid = text(nt, "VID");
        if (vid == "T" && (text(nt, prefixField).isEmpty() || text(nt, codeField).isEmpty()))
            found |= TableNamesUnsplit;
        if (vid.isEmpty())
            found |= NoKindLetter;
    }
    // Closed here because HasCollectionsWithoutNodes opens the same file again below.
    nt.Close();
    mask |= found;
    job.Step();
    job.Step();
    if (splitTested)
        job.Step();
    job.Step();
    if (HasCollectionsWithoutNodes(job, workFolder))
        mask |= CollectionsWithoutNodes;
    job.Step();
    return mask;
}

// Gathers the IDs of the collection nodes into a set, then walks n_knig up to the first collection
// without one, as a single case settles the answer.
bool HasCollectionsWithoutNodes(TDmBase& job, const QString& workFolder)
{
    dbf::Table nk, nt;
    job.OpenTable(nt, workFolder, QStringLiteral("n_tabl.dbf"));
    QSet<QByteArray> collections;
    for (nt.First(); !nt.Eof(); nt.Next())
        if (text(nt, "VID") == "S")
            collections.insert(text(nt, "ID"));
    nt.Close();
    job.OpenTable(nk, workFolder, QStringLiteral("n_knig.dbf"));
    bool missing = false;
    for (nk.First(); !nk.Eof() && !missing; nk.Next()) {
        const QByteArray tip = text(nk, "TIP");
        if (tip.isEmpty() || !TDmBase::CheckTypeLetter(tip) || text(nk, "ROST") != kStructureBaseRow)
            continue;
        // Padded and then trimmed, so that both sides have the same form: TIP "E" and SBOR "12"
        // give "E12 ", then "E12", as the set holds it.
        const QByteArray id = tip + nk.FieldByName("SBOR").AsString().leftJustified(3, ' ');
        missing = !collections.contains(trimmedId(id));
    }
    nk.Close();
    return missing;
}

// Works in two passes: the first finds the prefix of the table with the lowest TABL in each
// collection, in whatever order the rows come; the second hands it to the rows of kind "S".
void FillCollectionPrefixes(TDmBase& job, const QString& folder, const QString& prefixField)
{
    dbf::Table t;
    TableCloser close{t, QString()};
    job.OpenTable(t, folder, QStringLiteral("n_tabl.dbf"));
    auto [vid, rost, tip, sbor, tabl, id] = nodeKeyFields(t);
    dbf::Field& prefix = t.FieldByName(prefixField);
    const QByteArray baseRow("\x80", 1);
    // By collection key: the code of its first table so far and that table's prefix.
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> first;
    for (t.First(); !t.Eof(); t.Next()) {
        if (vid.AsString() != "T" || rost.AsString() != baseRow || tip.AsString().isEmpty() ||
            sbor.AsString().isEmpty() || tabl.AsString().isEmpty())
            continue;
        // Looked up by the ID of a collection node in the second pass, so it must keep the form of
        // that ID: TIP and SBOR joined with no padding added.
        const QByteArray key = tip.AsString() + sbor.AsString();
        const auto found = first.find(key);
        // Strictly less, so of two rows with the same TABL the first one met keeps its prefix.
        if (found == first.end() || tabl.AsString() < found->second.first)
            first[key] = {tabl.AsString(), prefix.AsString()};
    }
    job.RebuildIndex(t, QStringLiteral("IR_IND"), QStringLiteral("ID+ROST"));
    // Points into the map, which the second pass does not change, so it stays valid while rows are
    // edited. Null leaves the collection's rows as they are.
    const QByteArray* current = nullptr;
    for (t.First(); !t.Eof(); t.Next()) {
        if (vid.AsString() != "S")
            continue;
        // In ID+ROST order the base row precedes the further rows of its node, so the prefix is
        // known by the time they come.
        if (rost.AsString() == baseRow) {
            const auto found = first.find(id.AsString());
            current = found == first.end() ? nullptr : &found->second.second;
        }
        // Rows that already have the prefix are not written. The prefix is no part of the ID+ROST
        // key, so an edit does not shift the row within the walk.
        if (current && prefix.AsString() != *current) {
            t.Edit();
            prefix.SetAsString(*current);
            t.Post();
        }
    }
    TDmBase::DropIndex(t, QStringLiteral("IR_IND"));
}

// Takes the leading digits, with a minus allowed in first place: "4500 x" gives 4500 and "-12"
// gives -12. A lone "-" or a number too large for int gives 0, which is what toInt returns on
// failure.
int EditionOf(const TCommonDLL& dll, const dbf::Field& red)
{
    const QByteArray digits = dll.Upacks_r(red.AsString(), red.Size() * 2).trimmed();
    qsizetype n = 0;
    while (n < digits.size() &&
           (std::isdigit(static_cast<unsigned char>(digits.at(n))) || (n == 0 && digits.at(0) == '-')))
        ++n;
    return digits.left(n).toInt();
}

// Changes neither table: the nodes come back in the order of the collections rows, and adding them
// is left to the caller.
std::vector<MissingCollectionNode> MissingCollectionNodes(const TDmBase& job, dbf::Table& collections,
                                                          dbf::Table& contents, const QString& nameField, bool windows,
                                                          const CollectionTypeOf& types)
{
    std::vector<MissingCollectionNode> added;
    dbf::Field& vid = contents.FieldByName("VID");
    dbf::Field& idField = contents.FieldByName("ID");
    for (collections.First(); !collections.Eof(); collections.Next()) {
        const QByteArray tip = collections.FieldByName("TIP").AsString();
        if (tip.isEmpty() || !TDmBase::CheckTypeLetter(tip) ||
            collections.FieldByName("ROST").AsString() != kStructureBaseRow)
            continue;
        const QByteArray sbor = collections.FieldByName("SBOR").AsString().leftJustified(3, ' ');
        const QByteArray id = tip + sbor;
        // Both values are padded to the width of their fields to match a key of the index on
        // VID+ID.
        if (contents.FindKey({QByteArray("S").leftJustified(vid.Size(), ' '), id.leftJustified(idField.Size(), ' ')}))
            continue;
        const int type = types ? types(tip, sbor) : 0;
        QString code = job.StoredKeyToCode(tip, sbor, QByteArray());
        // This shortened code is for the name; the node's own code below keeps the letter. With
        // type 8, a letter and "112" end as "12", while "12" and "212" stay whole. A code that
        // begins with a digit is not shortened at all.
        if (!code.isEmpty() && !code.at(0).isDigit()) {
            code.remove(0, 1);
            if ((type == 8 || type == 15) && code.size() == 3 && code.startsWith(u'1'))
                code.remove(0, 1);
        }
        // The node takes 1251 text whichever code page the collections table uses, so the stored
        // bytes go through QString first.
        const QByteArray stored = collections.FieldByName(nameField).AsString();
        const QString name = windows ? CodePage::fromAnsi(stored) : CodePage::fromOem(stored);
        TNormContentsNode node('S', CodePage::toAnsi(job.StoredKeyToCode(tip, sbor, QByteArray())), QByteArray(),
                               kCollectionNodeNames);
        node.SetName(CodePage::toAnsi(QStringLiteral("Сборник")), false);
        node.SetName(CodePage::toAnsi(code + u'.'), false);
        node.SetName(CodePage::toAnsi(name.trimmed()), false);
        added.push_back({id, TDmBase::GetRootNodeId(type), node});
    }
    return added;
}

QString GetTablePrefix(int type, int edition)
{
    const QString prefix = TUpgradeContents::GetCollectionPrefix(type, edition);
    return prefix.isEmpty() ? QStringLiteral("Таблица") : QStringLiteral("Таблица ") + prefix;
}

namespace {

// A value longer than the width is returned uncut.
QByteArray padded(const QByteArray& v, int width)
{
    return v.size() >= width ? v : v + QByteArray(width - v.size(), ' ');
}

QString trimmedRight(QString s)
{
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

// The edition of the first position of every table (TIP, SBOR and TABL
// padded to 3): the row a seek of TIP+SBOR+TABL+POZ+ROST at POZ 0x11 0x11
// blank, ROST "А" lands on.
std::map<QByteArray, int> firstEditions(TDmBase& job, const TCommonDLL& dll, const QString& folder)
{
    // By table key: the lowest POZ+ROST met so far and the edition read from that row.
    std::map<QByteArray, std::pair<QByteArray, int>> first;
    dbf::Table o;
    {
        TableCloser close{o, QString()};
        job.OpenTable(o, folder, QStringLiteral("o_poz.dbf"));
        dbf::Field& tip = o.FieldByName("TIP");
        dbf::Field& sbor = o.FieldByName("SBOR");
        dbf::Field& tabl = o.FieldByName("TABL");
        dbf::Field& poz = o.FieldByName("POZ");
        dbf::Field& rost = o.FieldByName("ROST");
        dbf::Field* red = o.FindField(QStringLiteral("RED"));
        const int rostWidth = std::max(1, rost.Size());
        // With fixed widths, comparing the bytes of POZ+ROST gives the order of the index. The
        // lowest value not below this bound is thus the row a seek would find, and no index has to
        // be built.
        const QByteArray from = QByteArray("\x11\x11 ", 3) + padded(kStructureBaseRow, rostWidth);
        for (o.First(); !o.Eof(); o.Next()) {
            const QByteArray tail = padded(poz.AsString(), 3) + padded(rost.AsString(), rostWidth);
            if (tail < from)
                continue;
            const QByteArray key = padded(tip.AsString(), 1) + padded(sbor.AsString(), 3) + padded(tabl.AsString(), 3);
            const auto found = first.find(key);
            // The edition is unpacked just for a row that becomes the new lowest; without a RED
            // field it is 0.
            if (found == first.end() || tail < found->second.first)
                first[key] = {tail, red ? EditionOf(dll, *red) : 0};
        }
    }
    std::map<QByteArray, int> editions;
    for (const auto& [key, value] : first)
        editions[key] = value.second;
    return editions;
}

} // namespace

// Each node is dealt with in one turn of the outer loop, from its base row to its last, in the
// order of a temporary tag. The name, prefix and code are no part of the tag's key, so writing
// them does not move a row.
void ConvertTableNames(TDmBase& job, const TCommonDLL& dll, const QString& folder, const TableNameFields& fields,
                       const CollectionTypeOf& types)
{
    const std::map<QByteArray, int> editions = firstEditions(job, dll, folder);
    dbf::Table t;
    job.OpenTable(t, folder, QStringLiteral("n_tabl.dbf"));
    bool tagged = false;
    try {
        TDmBase::RebuildIndex(t, QStringLiteral("IDR_IND"), QStringLiteral("ID+ROST"));
        // Set after the tag is built, so the handler below does not drop a tag that does not
        // exist.
        tagged = true;
        const dbf::TextCodec codec = fields.windows ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem;
        auto [vid, rost, tip, sbor, tabl, id] = nodeKeyFields(t);
        dbf::Field& name = t.FieldByName(fields.name);
        dbf::Field& prefix = t.FieldByName(fields.prefix);
        dbf::Field& code = t.FieldByName(fields.code);
        const int wn = name.Size(), wp = prefix.Size(), wc = code.Size();
        // With withName false the name field is not touched and nodeName is ignored; prefix and
        // code are written either way, even when empty.
        const auto write = [&](const QString& nodeName, const QString& nodePrefix, const QString& nodeCode,
                               bool withName) {
            t.Edit();
            if (withName)
                name.SetAsText(nodeName, codec);
            prefix.SetAsText(nodePrefix, codec);
            code.SetAsText(nodeCode, codec);
            t.Post();
        };
        // The header has no step: each branch moves the table itself, and the node branches leave
        // it on the first row of the next ID or at the end.
        for (t.First(); !t.Eof();) {
            // Further rows are passed over here too, so a node is taken up at its base row. One
            // with both fields filled is left alone, so a second run skips the nodes the first
            // completed.
            if (vid.AsString() != "T" || rost.AsString() != kStructureBaseRow || tip.IsNull() || sbor.IsNull() ||
                tabl.IsNull() || id.IsNull() || !(prefix.IsNull() || code.IsNull())) {
                t.Next();
                continue;
            }
            const QByteArray nodeId = id.AsString();
            const QString first = trimmedRight(name.AsText(codec));
            QString nodePrefix, nodeCode, rest;
            bool rename = false;
            if (first.toLower().startsWith(QStringLiteral("таблица"))) {
                const TDmBase::NodeName parts = TDmBase::SplitNodeName(first);
                // A lead or code that does not fit is not cut: both stay empty, rename stays false
                // and the name remains as stored.
                if (parts.leading.size() <= wp && parts.code.size() <= wc) {
                    nodePrefix = parts.leading;
                    nodeCode = parts.code;
                    // A rest as long as the whole name means the split took nothing off, so the
                    // name needs no rewriting.
                    if (parts.rest.size() != first.size()) {
                        rename = true;
                        rest = parts.rest;
                        // Gives back the blank the trim removed. If the field holds 60 characters,
                        // a slice of 59 gets one blank before the next slice is joined to it; a
                        // full slice of 60 lost none.
                        if (first.size() < wn)
                            rest += u' ';
                    }
                }
            } else {
                const QByteArray key = padded(tip.AsString(), 1);
                const QByteArray collection = padded(sbor.AsString(), 3);
                const QByteArray table = padded(tabl.AsString(), 3);
                const int type = types ? types(key, collection) : 0;
                nodeCode = job.MakeTableCode(key, collection, table).mid(type == 8 || type == 15 ? 2 : 1);
                // The key must be padded as firstEditions builds it, to 1, 3 and 3 characters, or
                // the look-up misses and the edition falls to 0.
                const auto found = editions.find(key + collection + table);
                nodePrefix = GetTablePrefix(type, found == editions.end() ? 0 : found->second);
            }
            if (!rename) {
                for (; !t.Eof() && id.AsString() == nodeId; t.Next())
                    write(QString(), nodePrefix, nodeCode, false);
                continue;
            }
            // The further rows' names follow the rest; a stored slice shorter
            // than the field ended with a blank.
            const dbf::Bookmark start = t.GetBookmark();
            for (t.Next(); !t.Eof() && id.AsString() == nodeId; t.Next()) {
                const QString slice = trimmedRight(name.AsText(codec));
                rest += slice;
                if (slice.size() < wn)
                    rest += u' ';
            }
            t.GotoBookmark(start);
            // firstRow gets the base row written even when nothing is left of the name, so the
            // node keeps a row with its prefix and code.
            bool firstRow = true, deleting = false;
            int lastDeleted = -1;
            while (!t.Eof() && id.AsString() == nodeId) {
                // With a field of 60 and 130 characters left, three rows take 60, 60 and 10. The
                // third empties rest and sets deleting, so a fourth and a fifth row with
                // consecutive letters are deleted.
                if (firstRow || !rest.isEmpty()) {
                    write(rest.left(wn), nodePrefix, nodeCode, true);
                    rest.remove(0, wn);
                    deleting = rest.isEmpty();
                    firstRow = false;
                    t.Next();
                } else if (deleting && (lastDeleted < 0 || growth::IndexOf(rost.Bytes()) == lastDeleted + 1)) {
                    // The first surplus row goes whatever its letter, a later one if its letter
                    // directly follows the last deleted. There is no Next: the loop counts on
                    // Delete to make the following row current.
                    lastDeleted = growth::IndexOf(rost.Bytes());
                    t.Delete();
                } else {
                    // A row after a gap in the letters.
                    deleting = false;
                    // From the gap on, surplus rows stay with an empty name. deleting is set again
                    // only where a slice is written, and rest is empty by now, so no later row of
                    // the node is deleted.
                    write(QString(), nodePrefix, nodeCode, true);
                    t.Next();
                }
            }
        }
        TDmBase::DropIndex(t, QStringLiteral("IDR_IND"));
    } catch (...) {
        // The table may already be closed, and an error while dropping the tag is swallowed so
        // that the original exception is the one rethrown.
        if (tagged && t.Active()) {
            try {
                TDmBase::DropIndex(t, QStringLiteral("IDR_IND"));
            } catch (...) {
            }
        }
        t.Close();
        throw;
    }
    t.Close();
}

} // namespace contents_structure
