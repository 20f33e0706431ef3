#include "transport/ui/TransportDialogs.h"

#include "editor/ui/TSelectRayonsDialog1.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/PricesDialogPort.h"
#include "transport/SecondBase.h"
#include "transport/ui/TParameterForCheckTransportCalcDialog1.h"
#include "transport/ui/TSelectRuvudoduvDialog1.h"
#include "transport/ui/TTransportCalcDialog1.h"

namespace {

// Answers Cancel where no region chooser is installed.
class NoRegions final : public PricesDialogPort {
public:
    int runSelectRayonDialog() override { return -1; }
    int runSelectZonaDialog() override { return -1; }
};

} // namespace

PricesDialogPort& RegionChooser(TForm1& form)
{
    static NoRegions none;
    PricesDialogPort* found = form.Ports.Find<PricesDialogPort>();
    return found ? *found : none;
}

bool TransportDialogs::runTransportCalcBook(QString& number, bool apply)
{
    TTransportCalcDialog1 dialog(m_form, m_owner);
    dialog.SetParams(number, apply);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    number = dialog.GetKtr();
    return true;
}

std::vector<TForm1::sRayon> TransportDialogs::runSelectRayonsDialog(const QString& baseFolder)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, false, QString(), true);
    return dialog.Execute() ? dialog.Chosen() : std::vector<TForm1::sRayon>();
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
    OpenBaseDialogs bases(m_form, m_owner);
    TSelectRuvudoduvDialog1 dialog(m_form, bases, RegionChooser(m_form), m_owner);
    dialog.SetParamsSecondNB(m_form.Install, m_form.CurRayon, second.base, second.rayon);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParamsSecondNB(second.base, second.rayon);
    return true;
}
