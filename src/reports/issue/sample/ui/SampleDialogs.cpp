/*
 * Shows the program's own dialogs behind SampleDialogPort. Each call builds a dialog over the
 * owner window, fills it from the form's state, runs it and passes back the choice.
 */
#include "reports/issue/sample/ui/SampleDialogs.h"

#include "collections/ui/TSelectSbornikiDialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1.h"
#include "reports/pricelists/ui/TVyborkaResursDialog1.h"

std::vector<RegionState::sRayon> SampleDialogs::runSelectRayons(const QString& rayon, bool& confirmed)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, false, rayon, false);
    // The regions are returned whether or not the dialog was confirmed; the caller weighs the flag
    // against their number.
    confirmed = dialog.Execute();
    return dialog.Chosen();
}

bool SampleDialogs::runVyborkaResurs(bool fullForm, bool deviationAllowed, std::vector<stSborniki>& chosen)
{
    TForm1& form = m_form;
    TVyborkaResursDialog1 dialog(m_owner, [&form](QWidget* owner, const QString& folder, std::vector<stSborniki>& c) {
        return TSelectSbornikiDialog1::Choose(form, owner, folder, c, 1);
    });
    const MainWindowState& state = PartOf<MainWindowState>(form);
    dialog.SetParams(state.IniFileName, PartOf<PositionState>(form).Normativ.Kod, state.Install.PathNB, fullForm,
                     deviationAllowed);
    // On a cancel the caller's collections stay as they were.
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    chosen = dialog.GetSborniki();
    return true;
}
