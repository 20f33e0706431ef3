#include "pricechecks/ui/ResCenaC1Dialogs.h"

#include "collections/ui/TCheckResCenaC1Dialog1.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

bool ResCenaC1Dialogs::runResCenaC1Options(CheckResursOptions& options, bool tekSbornikEnabled)
{
    TCheckResCenaC1Dialog1 dialog(m_owner);
    dialog.SetOptions({options.Materials, options.Mech, options.ZatTruda, options.NoUseOtkrRes,
                       options.MaterialsCxxx_9xxx, options.TekSbornik, options.NoUsedKorzina, options.NoUsedZayavka},
                      tekSbornikEnabled);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    const TCheckResCenaC1Dialog1::Options o = dialog.GetOptions();
    options = {o.Materials,    o.MaterialsCxxx_9xxx, o.Mech,          o.ZatTruda,
               o.NoUseOtkrRes, o.TekSbornik,         o.NoUsedKorzina, o.NoUsedZayavka};
    return true;
}

std::vector<RegionState::sRayon> ResCenaC1Dialogs::runSelectRayons()
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, false, QString(), true);
    return dialog.Execute() ? dialog.Chosen() : std::vector<RegionState::sRayon>();
}
