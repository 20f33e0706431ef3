#pragma once
// WOpred: the determinants of a base (Dop\Opred.dbf): code OPR, name NAIM and
// the components O0, O1, ... (up to the first missing field), all decoded from
// OEM; an empty component is one blank.

#include "core/WDbfFile.h"

class OpenBase;

#include <QByteArray>
#include <QByteArrayView>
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
    // A determinant's letter: the OEM byte 0x81 + number ("Б" is 0, "п" 46,
    // the last one given out).
    static QByteArray Letter(int number);
    static constexpr int kLastNumber = 46;
    // The number of a letter (OEM): its Windows code + 63, modulo 256, so a
    // letter before "Б" or after "п" falls outside 0 ... 46 ("А" gives 255).
    static int Number(QByteArrayView letter);

    bool Load(const QString& baseFolder);
    bool Load(const OpenBase& base);
    bool ReadTable();
    void Close();
    void Clear();
};
