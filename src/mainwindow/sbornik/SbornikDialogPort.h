#pragma once
// The dialogs the collection commands run. The Qt dialogs implement it in
// ui/; tests script it.

class SbornikDialogPort {
public:
    virtual ~SbornikDialogPort() = default;

    // The collection chooser TSelectSbornikDialog1: 1 (CurSbornik set),
    // 0 (Back) or -1 (Cancel).
    virtual int runSelectSbornik() = 0;
};
