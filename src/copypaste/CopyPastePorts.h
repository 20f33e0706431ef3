#pragma once
// The ports the copy, paste and delete commands cannot work without that the
// composition root hands their install once the providers have installed
// (the copy and paste install before the views, the calculation and the
// record editor).

#include "copypaste/PastePorts.h"

class PositionEditorServices;

struct CopyPastePorts {
    PositionEditorServices& editor; // the resource-line editor of the grid's line commands
    PastePorts paste;               // the paste's, whose navigator also lists the collection after a deletion
};
