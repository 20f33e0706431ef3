#pragma once
// The Qt dialogs behind the collections' dialog port.

#include "collections/SbornikDialogPort.h"
#include "collections/ui/ContentsChooserPorts.h"

class QWidget;
class TForm1;

class SbornikDialogs : public SbornikDialogPort {
public:
    // chooser: the ports of the contents choosers it makes.
    SbornikDialogs(TForm1& form, QWidget* owner, const ContentsChooserPorts& chooser)
        : m_form(form), m_owner(owner), m_chooser(chooser)
    {
    }

    int runSelectSbornik() override;
    int runSelectSbornikID(bool& contentsChanged) override;
    bool runSelectOglavlNode(QByteArray& id) override;
    // runSelectSbornik on a chooser of its own that only chooses.
    bool ChooseOnly = false;

private:
    TForm1& m_form;
    QWidget* m_owner;
    ContentsChooserPorts m_chooser;
};
