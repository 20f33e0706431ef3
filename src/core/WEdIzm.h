#pragma once
// WEdIzm: the units table of a base — Ei2.dbf for bases of kind "M", else
// Ei1.dbf — in the base folder, or the template in DOP\ of the dictionaries
// folder. A unit is stored by its code KEI (one or two bytes 17..255, never
// blank); "!" is the code of no unit. Names: ED_IZ (OEM) and, in newer
// tables, ED_IZ_W (Windows text); tags KEI_IND on KEI and ED_IZ_IND on the name.
//
// GetEdIzmName and GetEdIzmKod are the main window's lookups on its open units
// table.

#include "core/WDbfFile.h"

#include <QByteArray>
#include <QString>

class WEdIzm {
public:
    WEdIzm(const QString& baseType, const QString& baseFolder, const QString& dictionariesFolder);

    QString Description;
    QString BaseType;
    QString BaseFolder;
    QString DictionariesFolder;

    // The base's table when it exists, else the template path (existing or not).
    QString GetFileName() const;
    // Copies the template into a base that lacks its table and deletes the
    // copy's stale .mdx; an error box and false when the copy fails.
    bool CopyFromDop() const;

    // The name of a unit code: empty for "!", a closed table or a code not found.
    static QString GetEdIzmName(dbf::Table* units, const QByteArray& code);
    // The code of a unit name, "!" when not found; the active index is kept.
    static QByteArray GetEdIzmKod(dbf::Table* units, const QString& name);

private:
    QString tableName() const;
};
