#pragma once
// The dialogs the position editing commands run. The Qt dialogs implement it
// in ui/; tests script it.

#include "ground/TForm1Hooks.h"

#include <QString>

class EditingDialogPort {
public:
    // What TDopParametersDialog1 "Дополнительные параметры расценки" shows
    // and hands back: the mode (0 one position, 1 the whole collection), the
    // type letter of the position (Windows text) and the base folder, then
    // the texts of its boxes and its three check boxes.
    struct DopParameters {
        int Mode = 0;
        QString TipLetter;
        QString BaseFolder;
        QString Number;    // NumberPosEdit1
        QString Extension; // ExtentionPosEdit1
        bool C4 = false;   // UchetX40InC4CheckBox1
        bool TR4 = false;  // UchetX40InTR4CheckBox1
        QString PR_M;      // ProcentMaterialsEdit1
        QString KOD_OKP;   // KodOKPEdit1
        QString KPRIV;     // KPrivEdit1
        bool NR_SP = false; // UchetNR_SPCheckBox1
        QString U_OKPD2;   // KodOKPD2Edit1
    };
    // The longest product code KodOKPEdit1 takes.
    static constexpr int kKodOkpLength = 14;

    virtual ~EditingDialogPort() = default;

    // Shows the dialog filled from `values`; true on OK with the boxes read
    // back as typed; false (values untouched) otherwise.
    virtual bool runDopParametersDialog(DopParameters& values) = 0;
    // The one-line input box TInputBoxDialog1: true on OK with the typed text.
    virtual bool runInputBox(const QString& caption, const QString& prompt, QString& value) = 0;
    // The resource-line editor: true on OK with the values read back.
    virtual bool runEditResursDialog(EditResursValues& values)
    {
        (void)values;
        return false;
    }
};
