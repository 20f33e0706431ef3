#pragma once
// The ports the replacement history's commands use, handed to their install
// by the composition root.

#include "edits/EditingBooks.h"
#include "edits/LineEditingPorts.h"

class Navigator;
class Protocols;
class ResursChooser;

struct SecondBasePorts {
    Protocols& protocols;   // the protocols of the removal and the replacement
    Navigator& navigator;   // the go-to from the replacement grid
    ResursChooser& chooser; // "Замена ресурса из книги"
    EditingBooks books;     // the resource-line commands' reference books
    LineEditingPorts lines; // their resource-line editor
};
