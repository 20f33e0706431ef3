#pragma once
// The ports the main window's views are handed by the composition root: the
// viewer's word search and the report library, installed before them, and
// the collection chooser, which with the views makes the book tabs' ports.

class PositionDialogPort;
class PositionEditorServices;
class ReportLibrary;
class SbornikChooser;
class WordSearchServices;

// The record editor's services, handed to the views later (the record
// editor installs after them): the norms grid's double click opens it.
struct ViewEditorPorts {
    PositionEditorServices& editor;
};

struct ViewPorts {
    PositionDialogPort& findWords; // the search dialog of the window's key-up (F3, Alt+F3)
    WordSearchServices& search;    // the "Поиск" page: its drawing, found text and saving
    ReportLibrary& library;        // the print of the pairs list
    SbornikChooser& chooser;       // the collection of variant 1 the book tabs make current
};
