#include "transport/ui/TransportDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/model/RayonScope.h"
#include "transport/ui/TTransportCalcDialog1.h"
#include "transport/ui/TTransportCalcSettingDialog1.h"

bool TransportDialogs::runTransportCalcBook(QString& number, bool apply)
{
    TTransportCalcDialog1 dialog(m_form, m_owner);
    dialog.SetParams(number, apply);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    number = dialog.GetKtr();
    return true;
}

bool TransportDialogs::runTransportCalcSetting(transport::TransportCalcSettings& settings)
{
    // The reference base: the base chooser, then the region chooser over it
    // (its Back brings the base chooser again); the open base stays current.
    auto chooseEtal = [this](TTransportCalcSettingDialog1::EtalChoice& chosen) {
        PricesDialogPort* regions = m_form.Ports.Find<PricesDialogPort>();
        if (!regions)
            return false;
        OpenBaseDialogs bases(m_form, m_owner);
        TForm1::stInstall base;
        TForm1::sRayon rayon;
        if (!prices::SelectOtherBaseRayon(
                m_form, [&bases] { return bases.runSelectNormBase(); }, *regions, base, rayon))
            return false;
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

std::vector<TForm1::sRayon> TransportDialogs::runSelectRayonsDialog()
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(m_form.Install.PathNB, false, QString(), true);
    return dialog.Execute() ? dialog.Chosen() : std::vector<TForm1::sRayon>();
}
