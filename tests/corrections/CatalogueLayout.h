#pragma once
// The five tables of a catalogue folder with narrow fields (ID 6, PORYADOK 4,
// ROST 3, NAME 10), so that padding and name slices show.

#include "platform/dbf/FileOps.h"

#include <QDir>

namespace corrections_test {

inline dbf::FieldDef C(const char* name, int width)
{
    dbf::FieldDef f;
    f.name = QString::fromLatin1(name);
    f.type = 'C';
    f.width = width;
    return f;
}

// No tags: opening builds them.
inline void layFolder(const QString& folder)
{
    QDir().mkpath(folder);
    dbf::createTable(folder + "/listpop.dbf", {C("ID", 6), C("ID_PARENT", 6), C("VID", 1), C("CODE", 20), C("TIP", 1),
                                               C("SHORTNAME", 60), C("PORYADOK", 4)});
    dbf::createTable(folder + "/namepop.dbf", {C("ID", 6), C("ROST", 3), C("NAME", 10)});
    dbf::createTable(folder + "/diapason.dbf", {C("ID", 6), C("KOD_OT", 20), C("KOD_DO", 20)});
    dbf::createTable(folder + "/koeff.dbf", {C("ID", 6), C("H", 3), C("VALUE", 12)});
    dbf::createTable(folder + "/tippop.dbf", {C("TIP", 1)});
}

} // namespace corrections_test
