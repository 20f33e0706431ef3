#pragma once
// The ports the collection chooser of the window cannot work without, handed
// to its install by the composition root once the views have installed (the
// collections install before them).

class Navigator;
class Protocols;

struct SbornikPorts {
    Navigator& navigator; // the window's collection listed when chosen, and again after collections were deleted
    Protocols& protocols; // the contents chooser's check of the names
};
