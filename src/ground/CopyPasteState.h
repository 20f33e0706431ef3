#pragma once
// The copy, paste, delete and undo commands' part of the main window's state.

#include "platform/dbf/ChangeJournal.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

class CopyPasteState {
public:
    struct stUndoState {
        QString UndoRoot;  // SM_R/RAB/NULL/UNDO_NB, set by the creation event
        QString UndoCurrent;  // the snapshot last restored: the place of the walk
        bool UndoAvailable = false;
        bool RedoAvailable = false;
        bool UndoWalk = false;
        // The change log of each snapshot folder of this run: reverting it
        // brings the base to the snapshot's state (undo) or, once reverted,
        // back to the next one (redo).
        std::map<QString, std::shared_ptr<dbf::ChangeLog>> Logs;
        // What is written during a walk without a snapshot of its own.
        std::shared_ptr<dbf::ChangeLog> WalkLog;
    };
    stUndoState UndoState;

    // The key of a position (stored forms).
    struct stTSTP_ID {
        QByteArray TIP, SBOR, TABL, POZ;
    };
    // Version/BUR of the open base's nb.ini, read when the base opens.
    bool BurFlag = false;
    bool GetBurFlag() const { return BurFlag; }
    // Set when a command changed the name dictionary (the import of
    // collections): its readers load it again.
    bool DictionaryChanged = false;
};
