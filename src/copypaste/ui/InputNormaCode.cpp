#include "copypaste/ui/InputNormaCode.h"

#include "collections/ui/TInputNormaDialog1.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"

TForm1PasteNorma::AskCode InputNormaCode(TForm1& form, QWidget* owner)
{
    return [&form, owner](const QString& proposal, QString& kod, TForm1PasteNorma::Key& key) {
        TInputNormaDialog1 own(form, owner);
        TInputNormaDialog1& input = InputNormaDialog1 ? *InputNormaDialog1 : own;
        PrepareInputNormaDialog(input, proposal, form.Install.TipNB, false);
        input.FormActivate();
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
