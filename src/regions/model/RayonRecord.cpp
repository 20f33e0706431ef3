/*
 * Turns the current row of a region table into a record and builds the paths of the region and
 * zone files. The readers share FieldText, which makes a missing field an empty text, so tables
 * with fewer fields go through the same code. None of them moves the cursor; the caller positions
 * the table first.
 */
#include "regions/model/RayonRecord.h"

#include "ground/RegionState.h"
#include "platform/dbf/Table.h"

namespace prices {

namespace {

// An empty folder stays empty, so the result is a relative path and not one starting at the root.
QString folderWithSeparator(const QString& folder)
{
    if (folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder;
    return folder + u'\\';
}

} // namespace

QString FieldText(dbf::Table& table, const char* field, bool ansi)
{
    const dbf::Field* f = table.FindField(QLatin1StringView(field));
    return f ? f->AsText(ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem) : QString();
}

QString RayonCode(dbf::Table& table)
{
    return FieldText(table, "RAYON").trimmed();
}

// The choice depends on the field's presence, not its content: a blank NAIM_W gives a blank name
// and NAIM is not consulted.
QString RowName(dbf::Table& table)
{
    if (table.FindField(u"NAIM_W"))
        return FieldText(table, "NAIM_W", true);
    return FieldText(table, "NAIM");
}

QString RowNameTrimmed(dbf::Table& table)
{
    return RowName(table).trimmed();
}

bool IsCurrentPriceRow(dbf::Table& table)
{
    return !FieldText(table, "RAYON_BASE").trimmed().isEmpty();
}

void ReadRayonRecord(dbf::Table& table, RegionState::sRayon& out, RayonReadOptions options)
{
    out.RAYON = RayonCode(table);
    out.RAYON_X = FieldText(table, "RAYON_X").trimmed();
    out.POYAS = FieldText(table, "POYAS").trimmed();
    out.RAYON_BASE = FieldText(table, "RAYON_BASE").trimmed();
    out.Naim = RowNameTrimmed(table);
    out.KOD_RAYON = FieldText(table, "KOD_RAYON").trimmed();
    // A text that is switched off is cleared, not left at its earlier value. Both optional texts
    // stay untrimmed, unlike the codes above.
    out.SRC_RAYON = options.srcRayon ? FieldText(table, "SRC_RAYON") : QString();
    out.PERIOD_W = options.periodW ? FieldText(table, "PERIOD_W", true) : QString();
}

QString RayonFilePath(const QString& baseFolder)
{
    return folderWithSeparator(baseFolder) + QStringLiteral("rayon.dbf");
}

QString ZonaFilePath(const QString& baseFolder)
{
    return folderWithSeparator(baseFolder) + QStringLiteral("zona.dbf");
}

// For base D:\B, rayon "01 " and zona "2" the path is D:\B\ZON\01-2.dbf.
QString ZonaPriceFilePath(const QString& baseFolder, const QString& rayon, const QString& zona)
{
    return folderWithSeparator(baseFolder) + QStringLiteral("ZON\\") + rayon.trimmed() + u'-' + zona.trimmed() +
           QStringLiteral(".dbf");
}

} // namespace prices
