#pragma once
// The ports the viewer windows cannot work without, handed by the
// composition root once their providers have installed (the viewer installs
// first): each window is made with them.

class CalculationDialogPort;
class Navigator;
class PricesDialogPort;
class Protocols;

struct ViewerPorts {
    PricesDialogPort& regions;          // the region chooser of the viewed base
    CalculationDialogPort& calculation; // the technical part of the selected norm
    Navigator& navigator;               // the viewed code in the open base
    Protocols& protocols;               // the contents chooser's check of the names
};
