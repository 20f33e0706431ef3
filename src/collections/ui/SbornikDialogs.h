#pragma once
// The Qt dialogs behind the collections' dialog port.

#include "collections/SbornikDialogPort.h"

class QWidget;
class TForm1;
class TForm1View;

class SbornikDialogs : public SbornikDialogPort {
public:
    SbornikDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    int runSelectSbornik() override;
    int runSelectSbornikID(bool& contentsChanged) override;
    bool runSelectOglavlNode(QByteArray& id) override;
    // The window's view, handed to the choosers for the pack after a deletion.
    TForm1View* View = nullptr;
    // runSelectSbornik on a chooser of its own that only chooses.
    bool ChooseOnly = false;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
