/*
 * Runs the two resource dialogs modally and gives each a check for norm codes typed by the user.
 * Both follow the same order: set the parameters, activate the form, execute, then read the values
 * back.
 */
#include "mainwindow/copypaste/ui/ResursDialogs.h"

#include "ground/TForm1.h"
#include "mainwindow/position/TForm1KodNormativa.h"
#include "platform/ui/DialogRunner.h"

bool ResursDialogs::ValidKod(const QString& code) const
{
    const QString tip = m_form.Install.TipNB;
    ClGetKod::Parts parts;
    // An empty base type is passed as a space. Only the success of parsing matters, so the parts
    // are dropped.
    return TForm1KodNormativa(m_form).ParseKod(code, tip.isEmpty() ? ' ' : tip.at(0).toLatin1(), true, parts);
}

bool ResursDialogs::runChangeResursDialog(TChangeResursDialog1::Params& params)
{
    TChangeResursDialog1 dialog([this](const QString& code) { return ValidKod(code); }, m_owner);
    dialog.SetParams(m_form.GetIniFileName(), m_form.Install.TipNB);
    dialog.FormActivate();
    // On anything but acceptance the caller's params stay untouched.
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}

bool ResursDialogs::runOpenCloseNormaDialog(TOpenCloseNormaDialog1::Params& params)
{
    TOpenCloseNormaDialog1 dialog([this](const QString& code) { return ValidKod(code); }, m_owner);
    dialog.SetParams(m_form.GetIniFileName(), m_form.Install.TipNB);
    dialog.FormActivate();
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}
