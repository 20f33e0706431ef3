#include "regions/ui/PriceFieldsDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "regions/ui/TCheckResursDialog1.h"
#include "regions/ui/TCopyFieldsDialog2_1.h"

bool PriceFieldsDialogs::runCheckResursDialog(Components& checked)
{
    TCheckResursDialog1 dialog(m_owner);
    dialog.SetParams(checked);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    checked = dialog.GetParams();
    return true;
}

std::vector<RegionState::sRayon> PriceFieldsDialogs::runSelectRayonsDialog(bool onlyCurrentPrice)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(PartOf<MainWindowState>(m_form).Install.PathNB, onlyCurrentPrice, QString(), true);
    return dialog.Execute() ? dialog.Chosen() : std::vector<RegionState::sRayon>();
}

bool PriceFieldsDialogs::runCopyFieldsDialog(const CopyFieldsTexts& texts, bool& useFilter, QString& filterFile)
{
    TCopyFieldsDialog2_1 dialog(m_owner);
    dialog.SetParams(texts, useFilter, filterFile);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(useFilter, filterFile);
    return true;
}
