#pragma once
// Small region and zone tables for the tests of the region commands and
// dialogs, written with the declared layouts.

#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/BaseTable.h"

#include <QDir>
#include <QList>
#include <QString>

namespace region_fixture {

struct RayonRow {
    QString rayon, rayonX, poyas, naim, kod, base, period, src;
};

struct RayonLayout {
    bool naimW = false;
    bool rayonBase = true;
    bool periodW = true;
    bool srcRayon = true;
};

inline QList<dbf::FieldDef> declared(schema::TableId id, const std::function<bool(const QByteArray&)>& keep)
{
    QList<dbf::FieldDef> out;
    for (const schema::Field& f : schema::table(id).fields) {
        if (!keep(f.name))
            continue;
        dbf::FieldDef d;
        d.name = QString::fromLatin1(f.name);
        d.type = f.type;
        d.width = f.width;
        d.decimals = f.decimals;
        out.append(d);
    }
    return out;
}

inline void setIf(dbf::Table& t, const char* field, const QString& text, dbf::TextCodec codec = dbf::TextCodec::Oem)
{
    if (dbf::Field* f = t.FindField(QLatin1StringView(field)))
        f->SetAsText(text, codec);
}

// rayon.dbf in `folder` with the rows given; a row with an empty rayon is a
// continuation row.
inline void writeRayon(const QString& folder, const QList<RayonRow>& rows, RayonLayout layout = {})
{
    QDir().mkpath(folder);
    const QString path = testing_support::baseTable(folder, schema::TableId::Rayon);
    dbf::createTable(path, declared(schema::TableId::Rayon, [&](const QByteArray& n) {
                         if (n == "NAIM_W")
                             return layout.naimW;
                         if (n == "RAYON_BASE")
                             return layout.rayonBase;
                         if (n == "PERIOD_W")
                             return layout.periodW;
                         if (n == "SRC_RAYON")
                             return layout.srcRayon;
                         return true;
                     }));
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const RayonRow& r : rows) {
        t.Append();
        setIf(t, "RAYON", r.rayon);
        setIf(t, "RAYON_X", r.rayonX);
        setIf(t, "POYAS", r.poyas);
        setIf(t, "NAIM", r.naim);
        setIf(t, "NAIM_W", r.naim, dbf::TextCodec::Ansi);
        setIf(t, "KOD_RAYON", r.kod);
        setIf(t, "RAYON_BASE", r.base);
        setIf(t, "PERIOD_W", r.period, dbf::TextCodec::Ansi);
        setIf(t, "SRC_RAYON", r.src);
        t.Post();
    }
    t.Close();
}

struct ZonaRow {
    QString rayon, zona, naim;
};

// zona.dbf in `folder`.
inline void writeZona(const QString& folder, const QList<ZonaRow>& rows, bool naimW = false)
{
    QDir().mkpath(folder);
    const QString path = testing_support::baseTable(folder, schema::TableId::Zona);
    dbf::createTable(path,
                     declared(schema::TableId::Zona, [&](const QByteArray& n) { return n != "NAIM_W" || naimW; }));
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const ZonaRow& r : rows) {
        t.Append();
        setIf(t, "RAYON", r.rayon);
        setIf(t, "ZONA", r.zona);
        setIf(t, "NAIM", r.naim);
        setIf(t, "NAIM_W", r.naim, dbf::TextCodec::Ansi);
        t.Post();
    }
    t.Close();
}

// A zone price file ZON/<name> with rows of (TIP, SBOR, INDEX_1) bytes.
inline void writeZonaPrices(const QString& folder, const QString& name, const QList<QList<QByteArray>>& rows)
{
    QDir().mkpath(folder + QStringLiteral("/ZON"));
    const QString path = folder + QStringLiteral("/ZON/") + name;
    dbf::createTable(path, declared(schema::TableId::ZonaPrices, [](const QByteArray&) { return true; }));
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    for (const QList<QByteArray>& r : rows) {
        t.Append();
        t.FieldByName(u"TIP").SetAsString(r.value(0));
        t.FieldByName(u"SBOR").SetAsString(r.value(1));
        t.FieldByName(u"INDEX_1").SetAsString(r.value(2));
        t.Post();
    }
    t.Close();
}

// The number of live rows of a table and the texts of one field.
inline QStringList column(const QString& path, const char* field, dbf::TextCodec codec = dbf::TextCodec::Oem)
{
    dbf::Table t;
    t.SetTableName(path);
    t.Open();
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << t.FieldByName(QLatin1StringView(field)).AsText(codec);
    t.Close();
    return out;
}

// The usual regions: two base-price regions, a current-price region of the
// first, and a name that goes on in a continuation row.
inline QList<RayonRow> usualRegions()
{
    return {
        {"01", "01", "01", "Москва", "77", "", "", "S01"},
        {"02", "02", "02", "Московская", "50", "", "", "S02"},
        {"", "", "", " область", "", "", "", ""},
        {"51", "51", "51", "Москва (текущие)", "77T", "01", "1 квартал 2024 г.", "S51"},
    };
}

} // namespace region_fixture
