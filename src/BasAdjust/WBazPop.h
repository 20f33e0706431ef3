#pragma once
// WBazPop: the corrections tables of the open base, Popravki\Dbp.dbf and
// Popravki\Obp.dbf (tag ID_IND on ID). A base without them has no corrections.

#include "core/WDbfFile.h"

#include <QString>

class WBazPop {
public:
    WBazPop();
    ~WBazPop();
    WBazPop(const WBazPop&) = delete;
    WBazPop& operator=(const WBazPop&) = delete;

    QString Description;
    WDbfFile::TablePtr DbpTable;
    WDbfFile::TablePtr ObpTable;

    // True when both tables are open; a missing table is no error to report.
    bool Open(const QString& baseFolder);
    void Close();
};
