#pragma once
// The copy, paste, delete and undo commands' part of the main window's state.

#include <QByteArray>
#include <QString>

class CopyPasteState {
public:
    struct stUndoState {
        bool Flag1 = false;
        bool Flag2 = false;
        QString Folder; // set by the creation event
        QString Snapshot;
        bool Flag3 = false;
    };
    stUndoState UndoState;

    // The key of a position (stored forms).
    struct stTSTP_ID {
        QByteArray TIP, SBOR, TABL, POZ;
    };
    // Version/BUR of the open base's nb.ini, read when the base opens.
    bool BurFlag = false;
    bool GetBurFlag() const { return BurFlag; }
};
