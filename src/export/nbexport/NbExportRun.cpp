#include "export/nbexport/NbExportRun.h"

#include "contentsjobs/TViewIDPositionList.h"
#include "core/ContinuedName.h"
#include "core/KodOfKey.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace nbexport {

namespace {

bool inLetters(QChar tip, QStringView letters)
{
    return !tip.isNull() && letters.contains(tip);
}

// The slices of a name by row letter; joined as ReadContinuedName joins them.
struct Slices {
    std::map<int, QString> byLetter;
    int width = 0;

    QString Text() const
    {
        QString text;
        int expected = 0;
        for (const auto& [letter, slice] : byLetter) {
            if (letter != expected++)
                break;
            text += slice;
            if (slice.size() < width)
                text += u' ';
        }
        return text.trimmed();
    }
};

struct NameTable {
    std::map<QByteArray, Slices> names;
};

QString fieldText(dbf::Table& t, const char* name, QStringView fallback = {})
{
    dbf::Field* f = t.FindField(QLatin1StringView(name));
    if (!f)
        return fallback.toString();
    return f->AsText(dbf::TextCodec::Oem).trimmed();
}

// The name of the current row: NAIM_W (Windows text) when the table has it
// and the row fills it, else NAIM (OEM).
QString rowName(dbf::Table& t, int& width)
{
    if (dbf::Field* w = t.FindField(u"NAIM_W")) {
        const QString text = w->AsText(dbf::TextCodec::Ansi);
        if (!text.trimmed().isEmpty()) {
            width = w->Size();
            QString s = text;
            while (s.endsWith(u' '))
                s.chop(1);
            return s;
        }
    }
    dbf::Field& n = t.FieldByName(u"NAIM");
    width = n.Size();
    QString s = n.AsText(dbf::TextCodec::Oem);
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QByteArray keyField(dbf::Table& t, const char* name, int width)
{
    dbf::Field* f = t.FindField(QLatin1StringView(name));
    return (f ? f->AsString() : QByteArray()).leftJustified(width, ' ', true);
}

void openTable(dbf::Table& t, const QString& folder, const QString& file)
{
    const QString path = folder + u'/' + file;
    if (!QFileInfo::exists(path))
        throw EBaseLocExcept(QStringLiteral("Не найдена таблица ") + path);
    t.SetTableName(path);
    t.Open();
}

// The names of a table by TIP and SBOR, with TABL and POZ when asked.
NameTable readNames(const QString& folder, const QString& file, bool withTabl, bool withPoz)
{
    NameTable result;
    dbf::Table t;
    openTable(t, folder, file);
    for (t.First(); !t.Eof(); t.Next()) {
        QByteArray key = keyField(t, "TIP", 1) + keyField(t, "SBOR", 3);
        if (withTabl)
            key += keyField(t, "TABL", 3);
        if (withPoz)
            key += keyField(t, "POZ", 3);
        const int letter = growth::IndexOf(t.FieldByName(u"ROST").AsString());
        if (letter < 0)
            continue;
        Slices& s = result.names[key];
        int width = 0;
        s.byLetter[letter] = rowName(t, width);
        s.width = width;
    }
    t.Close();
    return result;
}

QString nameOf(const NameTable& table, const QByteArray& key)
{
    const auto it = table.names.find(key);
    return it == table.names.end() ? QString() : it->second.Text();
}

struct Position {
    QByteArray key; // TIP SBOR TABL POZ as stored
    QString status;
    QByteArray kei; // the unit code of the main row
};

QByteArray trimmedRight(QByteArray v)
{
    while (v.endsWith(' '))
        v.chop(1);
    return v;
}

// A file of the folder in any letter case; empty when there is none.
QString findFile(const QString& folder, const QString& name)
{
    const QStringList found = QDir(folder).entryList({name}, QDir::Files);
    return found.isEmpty() ? QString() : folder + u'/' + found.front();
}

// What the range keeps besides the key: the nodes of the contents branch,
// the code ranges of the adjustments.
struct RangeData {
    std::set<QByteArray> nodes;
    std::vector<std::pair<QByteArray, QByteArray>> bounds; // lower, upper
};

// The nodes of the branch: the current node and every node below it.
std::set<QByteArray> branchNodes(const TNbExportRun& run)
{
    // No current node, no branch (an empty id would take the tops of every tree).
    if (trimmedRight(run.currentNode).isEmpty())
        return {};
    dbf::Table t;
    openTable(t, run.tablesFolder, QStringLiteral("n_tabl.dbf"));
    std::vector<QByteArray> subtree = TViewIDPositionList::Subtree(t, trimmedRight(run.currentNode));
    t.Close();
    return {subtree.begin(), subtree.end()};
}

// The code ranges of the base's adjustments (a range whose ID has no
// adjustment left out): the type letter as stored, the collection, table and
// position each blank-padded to 3. A base without its adjustment tables has none.
std::vector<std::pair<QByteArray, QByteArray>> adjustmentBounds(const TNbExportRun& run)
{
    std::vector<std::pair<QByteArray, QByteArray>> bounds;
    QDir base(run.tablesFolder);
    base.cdUp();
    const QStringList folders = base.entryList({QStringLiteral("Popravki")}, QDir::Dirs);
    if (folders.isEmpty())
        return bounds;
    const QString folder = base.filePath(folders.front());
    const QString dbp = findFile(folder, QStringLiteral("Dbp.dbf")), obp = findFile(folder, QStringLiteral("Obp.dbf"));
    if (dbp.isEmpty() || obp.isEmpty())
        return bounds;
    std::set<QByteArray> adjustments;
    {
        dbf::Table t;
        t.SetTableName(obp);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            adjustments.insert(t.FieldByName(u"ID").AsString());
        t.Close();
    }
    dbf::Table t;
    t.SetTableName(dbp);
    t.Open();
    const auto bound = [&t](const char* const(&names)[4]) {
        QByteArray b = t.FieldByName(QLatin1StringView(names[0])).AsString();
        for (int i = 1; i < 4; ++i) {
            const QByteArray field = t.FieldByName(QLatin1StringView(names[i])).AsString();
            b += field.size() < 3 ? field + QByteArray(3 - field.size(), ' ') : field;
        }
        return b;
    };
    static const char* const lower[4] = {"TIP_OT", "SBOR_OT", "TABL_OT", "POS_OT"};
    static const char* const upper[4] = {"TIP_DO", "SBOR_DO", "TABL_DO", "POS_DO"};
    for (t.First(); !t.Eof(); t.Next())
        if (adjustments.count(t.FieldByName(u"ID").AsString()))
            bounds.emplace_back(bound(lower), bound(upper));
    t.Close();
    return bounds;
}

// The unit names of the units table by their code: ED_IZ_W (1251) where the
// table has it, else ED_IZ (866); the first row of a code. No table, none.
std::map<QByteArray, QString> unitNames(const TNbExportRun& run)
{
    std::map<QByteArray, QString> names;
    QString path = run.unitsFile;
    if (path.isEmpty()) {
        QDir base(run.tablesFolder);
        base.cdUp();
        path = findFile(base.path(), QStringLiteral("Ei1.dbf"));
    }
    if (path.isEmpty() || !QFileInfo::exists(path))
        return names;
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    dbf::Field& code = t.FieldByName(u"KEI");
    dbf::Field* windows = t.FindField(u"ED_IZ_W");
    dbf::Field* oem = windows ? nullptr : &t.FieldByName(u"ED_IZ");
    for (t.First(); !t.Eof(); t.Next())
        names.emplace(code.AsString(),
                      (windows ? windows->AsText(dbf::TextCodec::Ansi) : oem->AsText(dbf::TextCodec::Oem)).trimmed());
    t.Close();
    return names;
}

// a < b by unsigned bytes; a proper prefix is the smaller.
bool lessBytes(const QByteArray& a, const QByteArray& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool rangeKeeps(const TNbExportRun& run, const RangeData& data, const QByteArray& key, const QByteArray& node)
{
    const QChar tip = CodePage::fromOem(key.left(1)).at(0);
    switch (run.range) {
    case NbRange::WholeBase:
        return true;
    case NbRange::Collection:
        return key.left(4) == run.currentKey.left(4);
    case NbRange::ContentsBranch:
        return run.contentsShowsCollections ? key.left(4) == run.currentKey.left(4) : data.nodes.count(node) > 0;
    case NbRange::Adjustments:
        return std::any_of(data.bounds.begin(), data.bounds.end(),
                           [&key](const auto& b) { return !lessBytes(key, b.first) && !lessBytes(b.second, key); });
    case NbRange::Position:
        return key == run.currentKey.leftJustified(10, ' ', true);
    case NbRange::RateCategories:
        return IsRateLetter(tip);
    case NbRange::ResourceCategories:
        return IsResourceLetter(tip);
    }
    return false;
}

} // namespace

bool IsResourceLetter(QChar tip)
{
    return inLetters(tip, u"СХПЖЗ");
}
bool IsRateLetter(QChar tip)
{
    return inLetters(tip, u"ЕЦРКУЭБТ");
}

bool KindKeeps(NbKind kind, QChar tip)
{
    switch (kind) {
    case NbKind::SingleNorm:
    case NbKind::Gesn:
        return IsRateLetter(tip);
    case NbKind::Res:
        return IsResourceLetter(tip);
    case NbKind::ResPrice:
        // The resources the price record knows a price of: labour, materials, machines.
        return inLetters(tip, u"ЗСХ");
    case NbKind::Machine:
        return tip == u'Х';
    }
    return false;
}

void SetPrintedCode(TBaseNbExport& exporter, const QString& kod)
{
    exporter.m_identity[SbornikKod] = kod.section(u'-', 0, 0);
    const qsizetype dash = kod.lastIndexOf(u'-');
    exporter.m_identity[TablKod] = dash > 0 ? kod.left(dash) : kod;
    exporter.m_identity[PozKod] = kod;
}

NbRunResult RunNbExport(const TNbExportRun& run, TBaseNbExport& exporter, ui::Feedback& feedback)
{
    RangeData data;
    if (run.range == NbRange::ContentsBranch && !run.contentsShowsCollections)
        data.nodes = branchNodes(run);
    if (run.range == NbRange::Adjustments)
        data.bounds = adjustmentBounds(run);

    // The positions chosen, in TSTPR_IND order (the stored key's bytes).
    std::map<QByteArray, Position> chosen;
    {
        dbf::Table t;
        openTable(t, run.tablesFolder, QStringLiteral("o_poz.dbf"));
        for (t.First(); !t.Eof(); t.Next()) {
            if (growth::IndexOf(t.FieldByName(u"ROST").AsString()) != 0)
                continue;
            const QByteArray key =
                keyField(t, "TIP", 1) + keyField(t, "SBOR", 3) + keyField(t, "TABL", 3) + keyField(t, "POZ", 3);
            const QChar tip = CodePage::fromOem(key.left(1)).at(0);
            const dbf::Field* ded = t.FindField(u"DED");
            if (!rangeKeeps(run, data, key, ded ? ded->AsString() : QByteArray()) || !KindKeeps(run.kind, tip))
                continue;
            const QString status = fieldText(t, "STATUS");
            if (status == u"К" && !run.korzinaResurs)
                continue;
            if (status == u"З" && !run.zayavkaResurs)
                continue;
            const dbf::Field* kei = t.FindField(u"KEI");
            chosen[key] = Position{key, status, kei ? kei->AsString() : QByteArray()};
        }
        t.Close();
    }

    const NameTable books = readNames(run.tablesFolder, QStringLiteral("n_knig.dbf"), false, false);
    const NameTable tables = readNames(run.tablesFolder, QStringLiteral("n_tabl.dbf"), true, false);
    const NameTable names = readNames(run.tablesFolder, QStringLiteral("o_poz.dbf"), true, true);
    const NameTable compositions = QFileInfo::exists(run.tablesFolder + QStringLiteral("/sostav.dbf"))
                                       ? readNames(run.tablesFolder, QStringLiteral("sostav.dbf"), true, false)
                                       : NameTable{};

    const std::map<QByteArray, QString> units = unitNames(run);

    feedback.setRange(qint64(chosen.size()));
    exporter.OnFlushBuffer = [&feedback](TBaseNbExport&) { feedback.step(); };
    exporter.SetBaseType(run.baseType);
    exporter.BeginExport();
    exporter.OpenOutput(run.target, run.singleFile);
    for (const auto& [key, position] : chosen) {
        if (feedback.isCanceled())
            return NbRunResult::Canceled;
        // The printed code "Е01-01-001-01": the collection before the first
        // "-", the table before the last.
        QString kod;
        if (const std::optional<KodOfKey> made = KodOfKeyBytes(key, run.baseType, false, false))
            kod = CodePage::fromOem(made->Kod());
        SetPrintedCode(exporter, kod);
        exporter.m_identity[SbornikNaim] = nameOf(books, key.left(4));
        exporter.m_identity[TablNaim] = nameOf(tables, key.left(7));
        exporter.m_attributes[PozNaim] = nameOf(names, key);
        exporter.m_attributes[SostavRabot] = nameOf(compositions, key.left(7));
        if (const auto unit = units.find(position.kei); unit != units.end() && position.kei != "!")
            exporter.m_attributes[Izmeritel] = unit->second;
        exporter.PozKey = key;
        if (run.fillRecord)
            run.fillRecord(key, exporter);
        exporter.WriteNorm();
        exporter.ClearNorm();
        exporter.FlushBuffer();
    }
    exporter.CloseOutput();
    return NbRunResult::Done;
}

} // namespace nbexport
