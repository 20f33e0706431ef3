#pragma once
// The ports a paste of a norm cannot work without, handed to its makers (by
// the composition root once the calculation has installed: the viewer, the
// copy and paste and the correspondence install before it).

class ClosedRates;
class Navigator;

struct PastePorts {
    Navigator& navigator;     // the code a paste asked for is gone to
    ClosedRates& closedRates; // a rate of another base: its resources opened, their regional prices gone
};
