/*
 * Collects what the technical part viewer needs from the main window's state and the current
 * position, then hands it to the dialog port. MakeParams can be called by itself and does not look
 * at the positions table; the button handler makes that check first.
 */
#include "calculation/TForm1TechT.h"

#include "collections/TForm1Sbornik.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"

CalculationDialogPort::TechTParams TForm1TechT::MakeParams() const
{
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    const PositionState& position = PartOf<PositionState>(m_form);
    CalculationDialogPort::TechTParams p;
    // PathNB is joined straight to the file name, so it has to end with its separator. The flag
    // read here selects the form of the rate code below.
    WIniFile().ReadBool(state.Install.PathNB + QStringLiteral("nb.ini"), QStringLiteral("Version"),
                        QStringLiteral("KodAlter"), p.bKodAlter);
    p.sTipNB = state.Install.TipNB;
    p.sPathNB = state.Install.PathNB;
    const auto& n = position.Normativ;
    if (n.TIP.trimmed().isEmpty())
        return p;
    p.sKodSbornik = TForm1Sbornik(m_form).MakeKodSbornikaByType(n.TIP, n.SBOR, n.TABL, state.Install.TipNB);
    p.sKodNorma =
        p.bKodAlter ? TForm1PositionLookups(m_form).GetAltNorm({n.TIP, n.SBOR, n.TABL, n.POZ}) : n.Kod.trimmed();
    return p;
}

void TForm1TechT::TechTButton1Click(CalculationDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const dbf::Table* positions = state.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return;
    dialogs.runTechTDialog(MakeParams());
}
