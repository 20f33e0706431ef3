#pragma once
// The main window's command "Тех. часть" (TechTButton1, "Тех. &часть"): the
// technical part that applies to the current position of the open base.

#include "calculation/CalculationDialogPort.h"

class TForm1;

class TForm1TechT {
public:
    explicit TForm1TechT(TForm1& form) : m_form(form) {}

    // The viewer's parameters for the current position: no codes without a
    // type letter; else the collection's display code and, with KodAlter of
    // the base's nb.ini (section Version), the position's ALT_NORM, otherwise
    // its trimmed display code.
    CalculationDialogPort::TechTParams MakeParams() const;
    // Shows the viewer; nothing without an open base.
    void TechTButton1Click(CalculationDialogPort& dialogs);

private:
    TForm1& m_form;
};
