#pragma once
// The dialog of the printing of enlarged-rate collections over the window:
// "Параметры для печати сборников" with the book tree of the open base as
// its contents chooser, run through the modal runner.

#include "reports/enlarged/commands/EnlargedDialogPort.h"

class QWidget;
class TForm1;

class EnlargedDialogs final : public EnlargedDialogPort {
public:
    EnlargedDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}
    bool runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst) override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
