#include "reports/enlarged/commands/ui/EnlargedDialogs.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "platform/ui/DialogRunner.h"
#include "reports/enlarged/ui/TPrintUkrupnenkaDialog1.h"

bool EnlargedDialogs::runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst)
{
    TPrintUkrupnenkaDialog1 dialog(m_owner);
    dialog.SetIniFileName(iniFile);
    dialog.SetOglavlenie({choice.ID, choice.Nodes, choice.Caption, choice.Hint});
    TForm1& form = m_form;
    QWidget* owner = m_owner;
    dialog.ChooseOglavl = [&form, owner](TPrintUkrupnenkaDialog1::Choice& chosen) {
        // The chooser writes its node into the current collection record:
        // the record the user had is put back.
        const SbornikState::tSbornik kept = PartOf<SbornikState>(form).CurSbornik;
        TSelectSbornikDialogID chooser(form, owner);
        chooser.SetMode(1, true, false, true);
        chooser.FormActivate();
        ui::execDialog(chooser);
        PartOf<SbornikState>(form).CurSbornik = kept;
        if (chooser.WizardResult != 1 || chooser.SelectedNodes.empty())
            return false;
        const QString caption = chooser.KnigaID.GetSelectedText();
        chosen = {chooser.SelectedNodes.front().ID, chooser.SelectedNodes, u' ' + caption, caption};
        return true;
    };
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TPrintUkrupnenkaDialog1::Choice& c = dialog.GetOglavlenie();
    choice.Chosen = dialog.IsChosen();
    choice.ID = c.ID;
    choice.Nodes = c.Nodes;
    choice.Caption = c.Caption;
    choice.Hint = c.Hint;
    skipFirst = dialog.GetNoPrintFirstPosition();
    return true;
}
