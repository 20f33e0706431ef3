#pragma once
// The ports the index commands use, handed to their install by the
// composition root.

class CalculationDialogPort;
class NrSpVariantChooser;
class Protocols;
class ReportLibrary;

struct IndicesPorts {
    ReportLibrary& library;             // the printed index files and comparisons
    Protocols& protocols;               // the protocols of the runs
    CalculationDialogPort& calcDialogs; // the average prices' region and parameters
    NrSpVariantChooser& variants;       // the overheads file's variant, chosen in the correspondence's list
};
