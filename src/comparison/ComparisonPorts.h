#pragma once
// The ports the comparison's commands use, handed to its install by the
// composition root.

class PricesDialogPort;
class Protocols;
class ReportLibrary;
class SecondBaseChooser;
class SootFileEditor;

struct ComparisonPorts {
    ReportLibrary& library;        // every document it issues
    Protocols& protocols;          // the two-base comparison's protocol
    SecondBaseChooser& secondBase; // the base compared with the open one
    PricesDialogPort& regions;     // the region of the additions' previous edition
    SootFileEditor& sootEditor;    // the correspondence editor of the table chooser
};
