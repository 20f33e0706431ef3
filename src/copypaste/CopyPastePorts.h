#pragma once
// The ports the copy, paste and delete commands cannot work without that the
// composition root hands their install once the providers have installed
// (the copy and paste install before the views and the record editor).

class PositionEditorServices;

struct CopyPastePorts {
    PositionEditorServices& editor; // the resource-line editor of the grid's line commands
};
