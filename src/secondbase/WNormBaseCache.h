#pragma once
// What one open of a second base has printed and named: the viewer asks for
// the same resources again and again. Dropped when the base closes.

#include "basefiles/SlotKey.h"
#include "secondbase/WNormBase.h"

#include <QHash>

struct WNormBase::ResursCache {
    struct Named {
        QString naim;
        QByteArray kei;
        bool found = false;
    };
    SlotMap<QString> kods;            // printable codes by the slot's bytes
    SlotMap<Named> positions;         // names by the resource's key (letter in upper case)
    SlotMap<Named> abc;               // names by ABC code
    QHash<QByteArray, QString> units; // unit texts by code
};
