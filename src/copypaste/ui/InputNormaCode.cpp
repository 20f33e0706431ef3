/*
 * Builds the callback that asks for a norm's code: it fills the dialog with the proposal, runs it,
 * and copies the fields read back into the caller's key.
 */
#include "copypaste/ui/InputNormaCode.h"

#include "collections/ui/TInputNormaDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

TForm1PasteNorma::AskCode InputNormaCode(TForm1& form, QWidget* owner)
{
    // The callback keeps a reference to the form and the owner pointer, so both must outlive it.
    return [&form, owner](const QString& proposal, QString& kod, TForm1PasteNorma::Key& key) {
        MainWindowState& state = PartOf<MainWindowState>(form);
        TInputNormaDialog1 own(form, owner);
        TInputNormaDialog1& input = InputNormaDialog1 ? *InputNormaDialog1 : own;
        PrepareInputNormaDialog(input, proposal, state.Install.TipNB, false);
        input.FormActivate();
        // On cancel the caller's kod and key stay untouched.
        if (ui::execDialog(input) != QDialog::Accepted)
            return false;
        PositionKey read;
        ReadInputNormaDialog(input, kod, read);
        key.TIP = read.tip;
        key.SBOR = read.sbor;
        key.TABL = read.tabl;
        key.POZ = read.poz;
        return true;
    };
}
