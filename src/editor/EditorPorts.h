#pragma once
// The ports the record editor and its save cannot work without, handed by the
// composition root to the position-editing install and by it to each editor
// and save it makes.

class Navigator;
class Pricing;
class Protocols;
class ResursChooser;

struct EditorPorts {
    Pricing& pricing;         // the tariff rate, the enlarged rate's cost and the tariff grid after a save
    Protocols& protocols;     // the protocol of a tariff grid recalculated by a save
    ResursChooser& resources; // the representative material and the machine's fuel chosen from the book
    Navigator& navigator;     // the contents chooser's window, after a collection was deleted there
};
