#pragma once
// The ports the main window's views are handed by the composition root: the
// viewer's word search and the report library, installed before them, and
// the collection chooser, which with the views makes the book tabs' ports.

class PositionDialogPort;
class ReportLibrary;
class SbornikChooser;
class WordSearchServices;

struct ViewPorts {
    PositionDialogPort& findWords; // the search dialog of the window's key-up (F3, Alt+F3)
    WordSearchServices& search;    // the "Поиск" page: its drawing, found text and saving
    ReportLibrary& library;        // the print of the pairs list
    SbornikChooser& chooser;       // the collection of variant 1 the book tabs make current
};
