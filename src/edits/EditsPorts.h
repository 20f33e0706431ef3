#pragma once
// The ports the position editing commands' install is handed by the
// composition root: EditsPorts at the install, EditsLatePorts once their
// providers have installed (the record editor and the calculation install
// after the editing commands).

#include "edits/EditingBooks.h"

class BookViews;
class Navigator;
class NormaPricing;
class PositionEditorServices;
class ProchieResursChooser;
class Protocols;
class ResourceJobs;
class SbornikChooser;

struct EditsPorts {
    EditingBooks books;            // the reference books of the dialogs
    ResourceJobs& jobs;            // the duplicate check and the identifier transfer
    Protocols& protocols;          // their protocols and those of the code checks
    Navigator& navigator;          // back to the position after the usage index is built
    BookViews& views;              // the collection's view after it
    ProchieResursChooser& prochie; // the other resources of an enlarged norm
    SbornikChooser& sborniki;      // the base opened again after the identifier transfer
};

struct EditsLatePorts {
    PositionEditorServices& editor; // the resource-line editor of the new and replaced lines
    NormaPricing& pricing;          // the percentage of "Н11" when resources become other or come back
};
