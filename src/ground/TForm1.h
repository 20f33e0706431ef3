#pragma once
// TForm1: the state of the main window, composed of one plain part per
// subsystem, so that every member reads by the system's name
// (Form1->CurRayon) while each subsystem keeps its members in its own part.
// It holds data only: the commands are slice classes over it in the
// subsystems' folders, and the Qt window owns the widgets.
//
// Texts are QString; stored key parts in the OEM code page (TIP, SBOR, TABL,
// POZ, growth letters) stay QByteArray and are compared as bytes. Tables of
// the open base are slots of `Base` (OpenBase), null while not open.
//
// Members whose types belong to subsystems above this one (the contents tree
// WKnigaID, the chat, the calculation engine's tables, the where-used index)
// are added to their parts by those subsystems, held through a pointer to a
// declared class.

#include "ground/CalcState.h"
#include "ground/ChecksState.h"
#include "ground/CopyPasteState.h"
#include "ground/EditingState.h"
#include "ground/EditorState.h"
#include "ground/IndexState.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/TForm1Hooks.h"

class TForm1 : public MainWindowState,
               public KnigaState,
               public SbornikState,
               public PositionState,
               public EditingState,
               public CopyPasteState,
               public EditorState,
               public CalcState,
               public RegionState,
               public IndexState,
               public ChecksState {
public:
    // The state of a fresh main window for a program in programFolder
    // (with or without a trailing separator).
    explicit TForm1(const QString& programFolder);

    TForm1Hooks Hooks;
    // The ports the install functions provide (PortTable.h).
    PortTable Ports;

    // Another region (or zone) became current: the rates list, which keeps
    // the prices of the region it was filled in, is filled again at the next
    // selection in the contents.
    void RegionChanged();
};

// The one main window of the run; set by the program's entry, null in tests
// that make their own TForm1.
extern TForm1* Form1;
