#pragma once
// WOpred: the determinants of a base (Dop\Opred.dbf): code OPR, name NAIM and
// the components O0, O1, ... (up to the first missing field), all decoded from
// OEM; an empty component is one blank.

#include "core/WDbfFile.h"

class OpenBase;

#include <QList>
#include <QString>
#include <QStringList>

class WOpred {
public:
    WOpred();
    ~WOpred();
    WOpred(const WOpred&) = delete;
    WOpred& operator=(const WOpred&) = delete;

    WDbfFile::TablePtr Table;
    QString Description;
    QStringList Kod;
    QStringList Naim;
    QList<QStringList> Components; // one list per determinant, same order as Kod

    // Opens <base folder>Dop\Opred.dbf (a missing file is reported) and reads
    // it; the table stays open.
    bool Load(const QString& baseFolder);
    bool Load(const OpenBase& base);
    bool ReadTable();
    void Close();
    void Clear();
};
