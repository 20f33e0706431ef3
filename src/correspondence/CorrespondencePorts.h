#pragma once
// The ports the correspondence commands use, handed to their install by the
// composition root.

class Navigator;
class PositionDialogPort;
class PricesDialogPort;
class Protocols;
class ResursChooser;
class WordSearchServices;

struct CorrespondencePorts {
    Protocols& protocols;      // the protocols of the price runs
    Navigator& navigator;      // the go-to from the protocol tool window
    PricesDialogPort& regions; // the other base's region of the price transfer
    ResursChooser& chooser;    // F2 of the correspondence editor
    // The protocol tool window's context search: the viewer's dialog, and
    // its grid's drawing and found text.
    PositionDialogPort& findWords;
    WordSearchServices& search;
};
