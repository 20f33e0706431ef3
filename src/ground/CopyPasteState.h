#pragma once
// The copy, paste, delete and undo commands' part of the main window's state.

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
};
