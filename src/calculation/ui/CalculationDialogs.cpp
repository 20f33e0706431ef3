/*
 * Runs the dialogs of the calculation for callers that know only the port, so no Qt dialog type
 * reaches them. A call builds its dialog, hands it the caller's values, runs it and copies the
 * answer into the reference parameters. Apart from the region list, those parameters are written
 * only after an acceptance, so a false result leaves the caller's data as it was. No answer is
 * kept here between calls.
 */
#include "calculation/ui/CalculationDialogs.h"

#include "calculation/TForm1CalcParams.h"
#include "calculation/ui/TCalcParamDialog1.h"
#include "calculation/ui/TCalcSredCenaDialog1.h"
#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"
#include "calculation/ui/TSelectRayonForCalcCena1Dialog1.h"
#include "calculation/ui/TTechTDialog1.h"
#include "copypaste/ui/ResursDialogs.h"
#include "editor/ui/TSelectRayonsDialog1.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/PricesDialogPort.h"

// The only call here without a result. The dialog lives on the stack, so it is gone when the call
// returns.
void CalculationDialogs::runTechTDialog(const TechTParams& params)
{
    TTechTDialog1 dialog(m_form, m_owner);
    dialog.sKodSbornik = params.sKodSbornik;
    dialog.sKodNorma = params.sKodNorma;
    dialog.bActivate = true;
    dialog.SetParams(params.sTipNB, params.sPathNB, params.bKodAlter);
    dialog.Execute();
}

// The region name is trimmed before the dialog gets it, so padding around it does not matter.
bool CalculationDialogs::runSelectRayonForCalcCena1Dialog(const QString& pathNB, const QString& tekRayonName,
                                                          RegionState::sRayon& etal)
{
    TSelectRayonForCalcCena1Dialog1 dialog(m_owner);
    dialog.SetParams(pathNB, tekRayonName.trimmed());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    etal = dialog.GetEtalRayon();
    return true;
}

bool CalculationDialogs::runCalcSredCenaDialog(const QString& iniFile, const RegionState::sRayon& rayonBase,
                                               const QStringList& lines, TCalcSredCena::Answer& answer)
{
    // Declared before the dialog, which keeps a reference to it, and therefore destroyed after it.
    OpenBaseDialogs bases(m_form, m_owner);
    TCalcSredCenaDialog1 dialog(m_form, bases, m_regions, m_owner);
    // A list shorter than four gives empty strings instead of an index out of range: with two
    // lines, line(2) and line(3) are empty.
    const auto line = [&lines](int i) { return i < lines.size() ? lines[i] : QString(); };
    dialog.SetParams(iniFile, rayonBase, line(0), line(1), line(2), line(3));
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    answer = dialog.GetParams();
    return true;
}

// The values go both ways: they fill the dialog and take its answers. showPrecision and moneyUnit
// only go in.
bool CalculationDialogs::runCalcParamDialog(CalcParamValues& values)
{
    TCalcParamDialog1 dialog(m_owner);
    dialog.SetParams(values.variant, values.showPrecision, values.precision, values.calcOborud, values.moneyUnit,
                     values.hiPrecision);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    dialog.GetParams(values.variant, values.precision, values.calcOborud, values.hiPrecision);
    return true;
}

// The dialog starts from a fresh Params, so what the caller had in params is not shown; it is
// replaced as a whole on acceptance.
bool CalculationDialogs::runOpenCloseNormaDialog(OpenCloseNormaParams& params)
{
    TOpenCloseNormaDialog1::Params p;
    if (!ResursDialogs(m_form, m_owner).runOpenCloseNormaDialog(p))
        return false;
    params = {p.Which, p.Kod, p.Mode, p.Range, p.MakeProtocol};
    return true;
}

// The first five fields are input only; the last four are written on acceptance.
bool CalculationDialogs::runParametersOpenCloseSbornikDialog(OpenCloseSbornikParams& params)
{
    TParametersOpenCloseSbornikDialog1 dialog(m_owner);
    dialog.SetParams(params.kodPosition, params.kodSbornik, params.iniFile, params.close, params.rayonBase);
    // The calculation settings change for this run only.
    dialog.onCalcParams = [this] { TForm1CalcParams(m_form, *this).EditCalcParams(false, false); };
    if (dialog.Execute() != QDialog::Accepted)
        return false;
    dialog.GetParams(params.NumberSbornik, params.UchetResurs, params.PrinuditOtkrSbor, params.InvertOtkrResurs);
    return true;
}

bool CalculationDialogs::runSelectRayonsDialog(const QString& baseFolder, std::vector<RegionState::sRayon>& chosen)
{
    TSelectRayonsDialog1 dialog(m_owner);
    dialog.SetParams(baseFolder, true, QString(), true);
    const bool accepted = dialog.Execute();
    // Taken before the result is looked at, so chosen is replaced after a refusal too. Callers go
    // by the returned flag, not by whether the list is empty.
    chosen = dialog.Chosen();
    return accepted;
}
