#pragma once
// WInstall: the installation table SM_R\instal.dbf in the installation root
// (the parent of the program folder). Rows by VID: "b" an installed base
// (NAIM name, DIR folder, DOP base type code, BAZ_ identifier), "d" the
// dictionaries folder (the first such row counts), "a", "n", "i" further rows
// with a folder. Texts are OEM; DIR is a full path ending with a backslash.
// The table is opened with the tag NAIM_IND active, so rows come in name order.

#include "core/WDbfFile.h"

#include <QString>

class WInstall {
public:
    // Opens the table.
    WInstall();
    ~WInstall();
    WInstall(const WInstall&) = delete;
    WInstall& operator=(const WInstall&) = delete;

    QString Description;
    WDbfFile::TablePtr Table;

    // The installation root of a program folder, with its separator.
    static QString InstallRoot(const QString& programDir);
    // The table path of the running program.
    static QString FileName();

    // Shows "Не найден файл: <path>!" when the table is missing.
    bool Open();
    void Close();
    // DIR of the rows of kinds "a", "d", "n", "i", "b" that begin with a drive
    // letter and ":" moves to the root given ("D:"); other rows stay. The filter
    // of the last kind stays set.
    void ChangeDrive(const QString& root);
};
