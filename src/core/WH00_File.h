#pragma once
// WH00_File: the general-part template table of a base, read by the accruals
// list: the file named by `H00File` in section `Version` of the base's nb.ini
// (".dbf" added when missing; looked for in the base folder, else in DOP\ of
// the dictionaries folder), or by the base kind: DOP\h00_gesn.dbf ("G"),
// DOP\h00_mtsn.dbf ("M"), DOP\h00_loc.dbf (any other).

#include <QString>

class WH00_File {
public:
    WH00_File();

    QString Description;

    // Never fails; the path may not exist. An H00File value that would lead
    // out of its folder ("..", an absolute path) counts as not set.
    QString GetFileName(const QString& dictionariesFolder, const QString& baseType, const QString& baseFolder) const;
};
