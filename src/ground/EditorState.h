#pragma once
// The position editor's part of the main window's state.

#include <QString>

class EditorState {
public:
    // The control last active in the resource dialog TAddResursDialog1.
    QString AddResursActiveControl;
};
