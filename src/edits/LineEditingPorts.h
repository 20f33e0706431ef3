#pragma once
// The ports of the dialogs of the commands that edit a norm's lines
// (ui/EditingDialogs.h, LineEditingDialogs), handed by their makers.

class PositionEditorServices;
class ProchieResursChooser;

struct LineEditingPorts {
    PositionEditorServices& editor; // the resource-line editor (the position editor's)
    ProchieResursChooser& prochie;  // the other resources of an enlarged norm (the norm attribute dialogs')
};
