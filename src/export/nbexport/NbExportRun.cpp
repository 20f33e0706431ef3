#include "export/nbexport/NbExportRun.h"

#include "core/ContinuedName.h"
#include "core/KodOfKey.h"
#include "platform/base/CodePage.h"
#include "platform/base/Exceptions.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"

#include <QFileInfo>

#include <map>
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
};

bool rangeKeeps(const TNbExportRun& run, const QByteArray& key)
{
    const QChar tip = CodePage::fromOem(key.left(1)).at(0);
    switch (run.range) {
    case NbRange::WholeBase:
        return true;
    case NbRange::Collection:
        return key.left(4) == run.currentKey.left(4);
    case NbRange::Position:
        return key == run.currentKey.leftJustified(10, ' ', true);
    case NbRange::RateCategories:
        return IsRateLetter(tip);
    case NbRange::ResourceCategories:
        return IsResourceLetter(tip);
    default:
        throw EBaseLocExcept(QStringLiteral("Диапазон выгрузки не поддерживается."));
    }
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
    case NbKind::ResPrice:
        // The resources the tagged kinds know a type of: labour, materials, machines.
        return inLetters(tip, u"ЗСХ");
    case NbKind::Machine:
        return tip == u'Х';
    }
    return false;
}

NbRunResult RunNbExport(const TNbExportRun& run, TBaseNbExport& exporter, ui::Feedback& feedback)
{
    if (run.range == NbRange::ContentsBranch || run.range == NbRange::Adjustments)
        throw EBaseLocExcept(QStringLiteral("Диапазон выгрузки не поддерживается."));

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
            if (!rangeKeeps(run, key) || !KindKeeps(run.kind, tip))
                continue;
            const QString status = fieldText(t, "STATUS");
            if (status == u"К" && !run.korzinaResurs)
                continue;
            if (status == u"З" && !run.zayavkaResurs)
                continue;
            chosen[key] = Position{key, status};
        }
        t.Close();
    }

    const NameTable books = readNames(run.tablesFolder, QStringLiteral("n_knig.dbf"), false, false);
    const NameTable tables = readNames(run.tablesFolder, QStringLiteral("n_tabl.dbf"), true, false);
    const NameTable names = readNames(run.tablesFolder, QStringLiteral("o_poz.dbf"), true, true);
    const NameTable compositions = QFileInfo::exists(run.tablesFolder + QStringLiteral("/sostav.dbf"))
                                       ? readNames(run.tablesFolder, QStringLiteral("sostav.dbf"), true, false)
                                       : NameTable{};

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
        exporter.m_identity[SbornikKod] = kod.section(u'-', 0, 0);
        exporter.m_identity[SbornikNaim] = nameOf(books, key.left(4));
        const qsizetype dash = kod.lastIndexOf(u'-');
        exporter.m_identity[TablKod] = dash > 0 ? kod.left(dash) : kod;
        exporter.m_identity[TablNaim] = nameOf(tables, key.left(7));
        exporter.m_identity[PozKod] = kod;
        exporter.m_attributes[PozNaim] = nameOf(names, key);
        exporter.m_attributes[SostavRabot] = nameOf(compositions, key.left(7));
        exporter.PozKey = key;
        exporter.WriteNorm();
        exporter.ClearNorm();
        exporter.FlushBuffer();
    }
    exporter.CloseOutput();
    return NbRunResult::Done;
}

} // namespace nbexport
