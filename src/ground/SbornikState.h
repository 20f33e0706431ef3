#pragma once
// The collection choice's part of the main window's state.

#include "core/OpenBase.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class SbornikState {
public:
    // The current collection or table.
    struct tSbornik {
        QByteArray TIP;  // empty: no collection chosen
        QByteArray SBOR; // padded to 3
        QByteArray TABL; // padded to 3
        QString Naim;
        QString KodSbornika; // display code
        QString KodPrefix;   // display code + "-"
        QString KodCopy;     // display code again; emptied when a new base is chosen
        QString ID;          // contents node, or DED of the current position
        QString ParentID;
        QString Vid; // node kind letter
        bool Flag = false;
        int32_t Number1 = -1;
        int32_t Number2 = 0;
    };

    explicit SbornikState(OpenBase& base) : SbornikTable(base, schema::TableId::NKnig) {}

    tSbornik CurSbornik;
    // The table the collection chooser keeps open (ZEN\n_knig.dbf).
    TableSlot SbornikTable;
};
