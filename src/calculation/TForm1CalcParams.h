#pragma once
// The four calculation settings of the main window: read from section
// CalcParam of the settings file on the first activation, shown and edited in
// TCalcParamDialog1, stored again by the menu command "Параметры расчета...".

class CalculationDialogPort;
class TForm1;

class TForm1CalcParams {
public:
    TForm1CalcParams(TForm1& form, CalculationDialogPort& dialogs) : m_form(form), m_dialogs(dialogs) {}

    // The stored settings; a missing key keeps the value in memory.
    void ReadCalcParams();
    // The dialog; true when accepted. The precision is read from the settings
    // first and taken from the dialog only with its row shown; save stores
    // the four settings. Accepted or not, the current position is shown again.
    bool EditCalcParams(bool showPrecision, bool save);
    void CalcParamItem1Click() { EditCalcParams(false, true); }

private:
    TForm1& m_form;
    CalculationDialogPort& m_dialogs;
};
