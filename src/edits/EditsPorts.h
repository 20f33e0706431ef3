#pragma once
// The ports the position editing commands' install is handed by the
// composition root.

#include "edits/EditingBooks.h"

class BookViews;
class Navigator;
class Protocols;
class ResourceJobs;

struct EditsPorts {
    EditingBooks books;   // the reference books of the dialogs
    ResourceJobs& jobs;   // the duplicate check and the identifier transfer
    Protocols& protocols; // their protocols and those of the code checks
    Navigator& navigator; // back to the position after the usage index is built
    BookViews& views;     // the collection's view after it
};
