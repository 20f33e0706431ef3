#pragma once
// The copy, paste, delete and undo commands' part of the main window's state.

#include "platform/dbf/ChangeJournal.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class CopyPasteState {
public:
    struct stUndoState {
        QString UndoRoot;    // SM_R/RAB/NULL/UNDO_NB, set by the creation event
        QString UndoCurrent; // the snapshot last restored: the place of the walk
        bool UndoAvailable = false;
        bool RedoAvailable = false;
        bool UndoWalk = false;
        // The change log of each snapshot folder of this run: reverting it
        // brings the base to the snapshot's state (undo) or, once reverted,
        // back to the next one (redo).
        std::map<QString, std::shared_ptr<dbf::ChangeLog>> Logs;
        // What is written during a walk without a snapshot of its own.
        std::shared_ptr<dbf::ChangeLog> WalkLog;
        // The step of the command under way: listed once it wrote something,
        // gone with its folder when it wrote nothing.
        struct stPendingStep {
            QString Folder;
            QString Caption;
            QString Kod;
            std::shared_ptr<dbf::ChangeLog> Log;
            std::shared_ptr<dbf::ChangeLog> Previous; // recording before it, resumed when it goes
            bool TakenByScope = false;
        };
        stPendingStep PendingStep;
        // The caption SaveUndo gave the next command, also with the mode off
        // (the command's hot journal names it).
        QString NextCaption;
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

    // A copied norm with every row that depends on it, as field names and
    // stored values, so that a paste can write it into a base whose tables
    // have other or fewer fields. Empty for the user while Kod is empty.
    struct stCopyNorma {
        // Row i of Values holds the values of the fields named in row i of Fields.
        struct Rows {
            QList<QList<QByteArray>> Fields;
            QList<QList<QByteArray>> Values;
            int32_t Count = 0;
        };
        Rows OPoz;                                               // o_poz.dbf, rows А, Б, ...
        QString EdIzm;                                           // the unit's name (KEI of row А)
        Rows NPoz;                                               // n_poz.dbf rows of the name code
        Rows RPozC;                                              // r_poz_c.dbf
        Rows ZPoz;                                               // the row of the price file of its kind
        Rows Zamena;                                             // r_zamena.dbf
        Rows Limit, NcsCenaNb, NcsNb, Oborud, Prochie, ResDeltK; // the files under Ukrup
        Rows Resursy;                                            // the extended resource book
        QString Kod;                                             // display code
        QString BaseDir;                                         // folder of the base it was copied from
        QString SostavRabot;
        int32_t RashCount = 6; // resource slots a resource-part row
        int32_t RashWidth = 0; // characters a consumption slot
    };
    // The main window's copy buffer: it survives a change of base.
    stCopyNorma CopyNormaBuffer;
};
