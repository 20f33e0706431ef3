/*
 * Carries the four calculation settings between the settings file, the shared CalcParams record
 * and the dialog. Both methods write straight into that record, so an accepted change is there for
 * its readers at once, whether or not it is also stored.
 */
#include "calculation/TForm1CalcParams.h"

#include "calculation/CalculationDialogPort.h"
#include "core/WIniFile.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"

namespace {

const QString kSection = QStringLiteral("CalcParam");

} // namespace

void TForm1CalcParams::ReadCalcParams()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    auto& p = calc.CalcParams;
    const QString& file = state.IniFileName;
    WIniFile ini;
    // Read into a local and taken over only on success, so the variant in memory survives a failed
    // read.
    int variant = p.VariantCalc_OkruglCenaResurs;
    if (ini.ReadInteger(file, kSection, QStringLiteral("VariantCalc_OkruglCenaResurs"), variant))
        p.VariantCalc_OkruglCenaResurs = variant;
    ini.ReadFloat(file, kSection, QStringLiteral("VariantCalc_OkruglValue"), p.VariantCalc_OkruglValue);
    ini.ReadBool(file, kSection, QStringLiteral("CalcUkrupWithHiPrecisionRound"), p.CalcUkrupWithHiPrecisionRound);
    ini.ReadBool(file, kSection, QStringLiteral("bCalcOborud"), p.bCalcOborud);
}

bool TForm1CalcParams::EditCalcParams(bool showPrecision, bool save)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    CalcState& calc = PartOf<CalcState>(m_form);
    auto& p = calc.CalcParams;
    const QString& file = state.IniFileName;
    WIniFile ini;
    // The value read stays in memory even when the dialog is cancelled. With the precision row
    // hidden and save set, a precision found in the file is thus written back as it was, not
    // replaced by an older one from memory.
    ini.ReadFloat(file, kSection, QStringLiteral("VariantCalc_OkruglValue"), p.VariantCalc_OkruglValue);

    CalculationDialogPort::CalcParamValues v;
    v.variant = p.VariantCalc_OkruglCenaResurs;
    v.showPrecision = showPrecision;
    v.precision = p.VariantCalc_OkruglValue;
    v.calcOborud = p.bCalcOborud;
    v.moneyUnit = state.MoneyUnitText.isEmpty() ? QStringLiteral("руб.") : state.MoneyUnitText;
    v.hiPrecision = p.CalcUkrupWithHiPrecisionRound;
    const bool accepted = m_dialogs.runCalcParamDialog(v);
    if (accepted) {
        // 1 and 2 are kept; any other answer, such as -1 or 3, becomes 0.
        p.VariantCalc_OkruglCenaResurs = v.variant == 1 || v.variant == 2 ? v.variant : 0;
        p.bCalcOborud = v.calcOborud;
        p.CalcUkrupWithHiPrecisionRound = v.hiPrecision;
        if (showPrecision)
            p.VariantCalc_OkruglValue = v.precision;
        if (save) {
            ini.WriteInteger(file, kSection, QStringLiteral("VariantCalc_OkruglCenaResurs"),
                             p.VariantCalc_OkruglCenaResurs);
            ini.WriteBool(file, kSection, QStringLiteral("CalcUkrupWithHiPrecisionRound"),
                          p.CalcUkrupWithHiPrecisionRound);
            ini.WriteFloat(file, kSection, QStringLiteral("VariantCalc_OkruglValue"), p.VariantCalc_OkruglValue);
            ini.WriteBool(file, kSection, QStringLiteral("bCalcOborud"), p.bCalcOborud);
        }
    }
    // Comes after the record is filled, so the scroll handler already meets the accepted settings.
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    return accepted;
}
