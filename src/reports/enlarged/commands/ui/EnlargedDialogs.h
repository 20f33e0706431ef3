#pragma once
// The dialog of the printing of enlarged-rate collections over the window:
// "Параметры для печати сборников" with the book tree of the open base as
// its contents chooser, run through the modal runner.

#include "reports/enlarged/commands/EnlargedDialogPort.h"

class Protocols;
class QWidget;
class TForm1;

class EnlargedDialogs final : public EnlargedDialogPort {
public:
    // protocols serve the contents chooser.
    EnlargedDialogs(TForm1& form, QWidget* owner, Protocols& protocols)
        : m_form(form), m_owner(owner), m_protocols(protocols)
    {
    }
    bool runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
    Protocols& m_protocols;
};
