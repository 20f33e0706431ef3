#pragma once
// The ports the undo cannot work without, handed to its install (by the
// composition root once the views have installed: the undo installs before
// them).

class Navigator;

struct UndoPorts {
    Navigator& navigator; // goes to the position of the snapshot restored
};
