#pragma once
// The ports the price imports are handed by the composition root.

class CalculationDialogPort;
class Navigator;
class Protocols;
class SootFileEditor;

struct PriceImportPorts {
    SootFileEditor& sootEditor;         // a correspondence table edited from its chooser
    Protocols& protocols;               // every import's protocol
    Navigator& navigator;               // to the first resource the import of new ones added
    CalculationDialogPort& calcDialogs; // the rounding of the machinists' wages
};
