#include "contentsjobs/ContentsStructure.h"

#include "contentsjobs/TDmBase.h"
#include "domain/ContentsRoots.h"
#include "platform/dbf/Table.h"

#include <QSet>

#include <map>
#include <tuple>

namespace contents_structure {
namespace {

const QByteArray kStructureBaseRow("\x80");

QByteArray trimmedId(const QByteArray& v)
{
    qsizetype n = v.size();
    while (n > 0 && v.at(n - 1) == ' ')
        --n;
    return v.first(n);
}

QByteArray text(dbf::Table& t, const char* field)
{
    dbf::Field* f = t.FindField(QString::fromLatin1(field));
    return f ? trimmedId(f->AsString()) : QByteArray();
}

bool underKnownRoot(const QByteArray& id)
{
    for (const int i : contents_roots::SubRoots())
        if (id.startsWith(QByteArray(contents_roots::All()[size_t(i)].Code, 4)))
            return true;
    return false;
}

} // namespace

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

    const bool splitTested = !(mask & TableNamesUnsplit);
    const QByteArray suffix(contents_roots::kRootSuffix);
    const QByteArray discardedU("\x93\x46\x46\x46", 4), discardedO("\xAE\x46\x46\x46", 4);
    uint8_t found = 0;
    for (nt.First(); !nt.Eof(); nt.Next()) {
        const QByteArray id = text(nt, "ID");
        const QByteArray ded = text(nt, "DED");
        if (id.startsWith(discardedU) || id.startsWith(discardedO))
            found |= DiscardedRoots;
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
        const QByteArray id = tip + nk.FieldByName("SBOR").AsString().leftJustified(3, ' ');
        missing = !collections.contains(trimmedId(id));
    }
    nk.Close();
    return missing;
}

void FillCollectionPrefixes(TDmBase& job, const QString& folder, const QString& prefixField)
{
    dbf::Table t;
    job.OpenTable(t, folder, QStringLiteral("n_tabl.dbf"));
    try {
        dbf::Field& vid = t.FieldByName("VID");
        dbf::Field& rost = t.FieldByName("ROST");
        dbf::Field& tip = t.FieldByName("TIP");
        dbf::Field& sbor = t.FieldByName("SBOR");
        dbf::Field& tabl = t.FieldByName("TABL");
        dbf::Field& id = t.FieldByName("ID");
        dbf::Field& prefix = t.FieldByName(prefixField);
        const QByteArray baseRow("\x80", 1);
        // By collection key: the code of its first table so far and that table's prefix.
        std::map<QByteArray, std::pair<QByteArray, QByteArray>> first;
        for (t.First(); !t.Eof(); t.Next()) {
            if (vid.AsString() != "T" || rost.AsString() != baseRow || tip.AsString().isEmpty() ||
                sbor.AsString().isEmpty() || tabl.AsString().isEmpty())
                continue;
            const QByteArray key = tip.AsString() + sbor.AsString();
            const auto found = first.find(key);
            if (found == first.end() || tabl.AsString() < found->second.first)
                first[key] = {tabl.AsString(), prefix.AsString()};
        }
        job.RebuildIndex(t, QStringLiteral("IR_IND"), QStringLiteral("ID+ROST"));
        const QByteArray* current = nullptr;
        for (t.First(); !t.Eof(); t.Next()) {
            if (vid.AsString() != "S")
                continue;
            if (rost.AsString() == baseRow) {
                const auto found = first.find(id.AsString());
                current = found == first.end() ? nullptr : &found->second.second;
            }
            if (current && prefix.AsString() != *current) {
                t.Edit();
                prefix.SetAsString(*current);
                t.Post();
            }
        }
        TDmBase::DropIndex(t, QStringLiteral("IR_IND"));
    } catch (...) {
        t.Close();
        throw;
    }
    t.Close();
}

} // namespace contents_structure
