#pragma once
// What the contents chooser TSelectSbornikDialogID is handed by whoever makes
// it: the protocols, and the window when it is made over the window's view.

#include <optional>

class Navigator;
class Protocols;
class TForm1View;

// The window a chooser shows the collections of: its view and its navigator,
// for the pack and the list shown again after a deletion.
struct ChooserWindow {
    TForm1View& view;
    Navigator& navigator;
};

struct ContentsChooserPorts {
    Protocols& protocols;                // the protocol of the check of the names
    std::optional<ChooserWindow> window; // unset: ZEN\o_poz.dbf packed on its own after a deletion
};
