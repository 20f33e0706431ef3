#pragma once
// The dialogs the collection commands run. The Qt dialogs implement it in
// ui/; tests script it.

#include <QByteArray>

class SbornikDialogPort {
public:
    virtual ~SbornikDialogPort() = default;

    // The collection chooser TSelectSbornikDialog1: 1 (CurSbornik set),
    // 0 (Back) or -1 (Cancel).
    virtual int runSelectSbornik() = 0;
    // The contents chooser TSelectSbornikDialogID as the wizard's collection
    // step: its WizardResult (CurSbornik set on 1); contentsChanged set when
    // it changed the contents.
    virtual int runSelectSbornikID(bool& contentsChanged) = 0;
    // The contents chooser choosing one node ("Принять", no popup), opened at
    // CurSbornik.ID; true when a node was accepted, its ID in `id`.
    virtual bool runSelectOglavlNode(QByteArray& id) = 0;
};
