#pragma once
// The position editing commands' part of the main window's state.

#include <QByteArray>

class EditingState {
public:
    // A position in lists of keys: TIP, SBOR, TABL, POZ as stored and two
    // texts whose use depends on the list (the renumbering of a contents
    // group keeps the order number in the first).
    struct stTSTP {
        QByteArray TIP, SBOR, TABL, POZ;
        QByteArray Text1, Text2;
    };
};
