#pragma once
// WTipCena: the price types of a base (Dop\Tip_res.dbf), in record order.
// Codes and names are kept as stored: trimmed OEM bytes.

#include "core/WDbfFile.h"

class OpenBase;

#include <QByteArray>
#include <QList>
#include <QString>

class WTipCena {
public:
    struct TipCena1 {
        QByteArray TIP_CENA;
        QByteArray NAIM;
    };

    WTipCena();
    ~WTipCena();
    WTipCena(const WTipCena&) = delete;
    WTipCena& operator=(const WTipCena&) = delete;

    WDbfFile::TablePtr Table;
    QString Description;
    QList<TipCena1> TipCena;

    // Opens <base folder>Dop\Tip_res.dbf (a missing file is reported) and
    // reads it; the table stays open.
    bool Load(const QString& baseFolder);
    bool Load(const OpenBase& base);
    bool ReadTable();
    void Close();
    void Clear();
};
