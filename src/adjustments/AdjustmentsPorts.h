#pragma once
// The ports the adjustments editor uses, handed to its install by the
// composition root.

class PositionEditorServices;
class ReportLibrary;
class ResursChooser;

struct BasAdjustPorts {
    ResursChooser& chooser;         // "Вставить ресурс из списка"
    PositionEditorServices& editor; // the resource-line editor of "Вставить ресурс"
    ReportLibrary& library;         // the report of the list
};
