/*
 * Runs the modal dialogs behind TransportDialogPort. A method with a dialog of its own builds it
 * on the stack, hands it the caller's values and copies the result back only on acceptance, so a
 * cancel leaves those values untouched. The rayon selection returns a list instead, and the choice
 * of a second base goes straight to its port.
 */
#include "transport/ui/TransportDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"
#include "secondbase/SecondBase.h"
#include "secondbase/SecondBaseChooser.h"
#include "transport/ui/TParameterForCheckTransportCalcDialog1.h"
#include "transport/ui/TTransportCalcDialog1.h"
#include "transport/ui/TTransportCalcSettingDialog1.h"

bool TransportDialogs::runTransportCalcBook(QString& number, bool apply)
{
    TTransportCalcDialog1 dialog(m_form, m_ports.protocols, m_ports.regions, m_ports.resources, m_owner);
    dialog.SetDialogs(*this);
    dialog.SetParams(number, apply);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    number = dialog.GetKtr();
    return true;
}

std::vector<RegionState::sRayon> TransportDialogs::runSelectRayonsDialog(const QString& baseFolder)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, false, QString(), true);
    // A cancel gives an empty list, so the caller can't tell it from an accepted dialog with
    // nothing chosen.
    return dialog.Execute() ? dialog.Chosen() : std::vector<RegionState::sRayon>();
}

bool TransportDialogs::runParameterForCheckTransportDialog(ParameterForCheckTransport& values)
{
    TParameterForCheckTransportCalcDialog1 dialog(m_owner);
    dialog.SetValues(values);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    values = dialog.Values();
    return true;
}

bool TransportDialogs::runSelectSecondBase(SecondBase& second)
{
    return m_ports.secondBase.chooseSecondBase(second);
}
bool TransportDialogs::runTransportCalcSetting(transport::TransportCalcSettings& settings)
{
    // The reference base: the base chooser, then the region chooser over it
    // (its Back brings the base chooser again); the open base stays current.
    auto chooseEtal = [this](TTransportCalcSettingDialog1::EtalChoice& chosen) {
        // The base chooser is a local of the lambda because the region chooser may call it again
        // through the reference captured below.
        OpenBaseDialogs bases(m_form, m_owner);
        MainWindowState::stInstall base;
        RegionState::sRayon rayon;
        if (!prices::SelectOtherBaseRayon(
                m_form, [&bases] { return bases.runSelectNormBase(); }, m_ports.regions, base, rayon))
            return false;
        // Written only after both a base and a region are chosen; a false return leaves the
        // dialog's earlier choice alone.
        chosen = {base.PathNB, base.NameNB, rayon.RAYON, rayon.RAYON_X, rayon.POYAS};
        return true;
    };
    TTransportCalcSettingDialog1 dialog(chooseEtal, m_owner);
    dialog.SetParams(settings);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    settings = dialog.GetParams();
    return true;
}
