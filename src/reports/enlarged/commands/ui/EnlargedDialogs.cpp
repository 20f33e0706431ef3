/*
 * Runs the parameters dialog modally, seeded with the remembered contents, and copies its results
 * back just when it was accepted, so a cancelled run leaves both `choice` and `skipFirst` as the
 * caller passed them.
 */
#include "reports/enlarged/commands/ui/EnlargedDialogs.h"

#include "platform/ui/DialogRunner.h"
#include "reports/enlarged/ui/TPrintUkrupnenkaDialog1.h"
#include "reports/issue/ui/IssueDialogs.h"

bool EnlargedDialogs::runPrintUkrupnenka(const QString& iniFile, Oglavl& choice, bool& skipFirst)
{
    TPrintUkrupnenkaDialog1 dialog(m_owner);
    dialog.SetIniFileName(iniFile);
    dialog.SetOglavlenie({choice.ID, choice.Nodes, choice.Caption, choice.Hint});
    TForm1& form = m_form;
    QWidget* owner = m_owner;
    Protocols& protocols = m_protocols;
    dialog.ChooseOglavl = [&form, &protocols, owner](TPrintUkrupnenkaDialog1::Choice& chosen) {
        const std::optional<IssueDialogPort::OglavlChoice> choice = ChooseOglavlInBook(form, protocols, owner);
        if (!choice)
            return false;
        // The panel caption gets a leading blank and the hint keeps the bare text. SetOglavlenie
        // trims the caption before testing it, so that blank alone does not count as a choice.
        chosen = {choice->ID, choice->nodes, u' ' + choice->text, choice->text};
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
