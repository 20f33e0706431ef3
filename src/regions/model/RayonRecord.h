#pragma once
// Reading the rows of rayon.dbf and zona.dbf into the main window's records.
//
// 1. A row whose trimmed RAYON is blank is a continuation row: its name goes on
//    the name of the nearest region row above it.
// 2. Codes are trimmed; NAIM_W (1251) is read instead of NAIM (866) when the
//    table has it; optional fields that are missing read as empty texts.
// 3. Nothing here writes a table or shows a box.

#include "ground/RegionState.h"

#include <QString>

namespace dbf {
class Table;
}

namespace prices {

// Which of the texts kept "as stored" a reader fills.
struct RayonReadOptions {
    bool srcRayon = true;
    bool periodW = true;
};

// The region record of the current row; Row is left as it is.
void ReadRayonRecord(dbf::Table& table, RegionState::sRayon& out, RayonReadOptions options = {});
// The trimmed RAYON of the current row (empty on a continuation row).
QString RayonCode(dbf::Table& table);
// The name of the current row for display: NAIM_W as stored, else NAIM from OEM.
QString RowName(dbf::Table& table);
// The name trimmed, as the region record holds it.
QString RowNameTrimmed(dbf::Table& table);
// A field's text (OEM or 1251), empty when the table lacks the field.
QString FieldText(dbf::Table& table, const char* field, bool ansi = false);
// True when the region is a current-price region (its RAYON_BASE is set).
bool IsCurrentPriceRow(dbf::Table& table);

// The path of rayon.dbf and zona.dbf of a base folder (with or without a
// trailing separator, stored or local form).
QString RayonFilePath(const QString& baseFolder);
QString ZonaFilePath(const QString& baseFolder);
// The price file of a zone: <base>ZON\<rayon>-<zona>.dbf, codes trimmed.
QString ZonaPriceFilePath(const QString& baseFolder, const QString& rayon, const QString& zona);

} // namespace prices
