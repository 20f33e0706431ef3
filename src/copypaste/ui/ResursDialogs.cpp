/*
 * Creates each bulk-command dialog for a single run and drives both through one template. The
 * dialogs get ValidKod as a callback, so their OK handlers can refuse a code while the dialog is
 * still open.
 */
#include "copypaste/ui/ResursDialogs.h"

#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

bool ResursDialogs::ValidKod(const QString& code) const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const QString tip = state.Install.TipNB;
    ClGetKod::Parts parts;
    // A base kind not yet set is passed as a blank, since an empty string has no first character
    // to take.
    return TForm1KodNormativa(m_form).ParseKod(code, tip.isEmpty() ? ' ' : tip.at(0).toLatin1(), true, parts);
}

namespace {

// Settings first, then the modal run; the values on acceptance.
template <typename Dialog> bool run(Dialog& dialog, const TForm1& form, typename Dialog::Params& params)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    // The settings path must be set before FormActivate, which reads from it.
    dialog.SetParams(state.GetIniFileName(), state.Install.TipNB);
    dialog.FormActivate();
    // On cancel the caller's params keep their former values.
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    params = dialog.GetParams();
    return true;
}

} // namespace

bool ResursDialogs::runChangeResursDialog(TChangeResursDialog1::Params& params)
{
    TChangeResursDialog1 dialog([this](const QString& code) { return ValidKod(code); }, m_owner);
    return run(dialog, m_form, params);
}

bool ResursDialogs::runOpenCloseNormaDialog(TOpenCloseNormaDialog1::Params& params)
{
    TOpenCloseNormaDialog1 dialog([this](const QString& code) { return ValidKod(code); }, m_owner);
    return run(dialog, m_form, params);
}
