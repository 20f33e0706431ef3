#include "calculation/TForm1TechT.h"

#include "collections/TForm1Sbornik.h"
#include "copypaste/TForm1PositionLookups.h"
#include "core/WIniFile.h"
#include "ground/TForm1.h"
#include "platform/dbf/Table.h"

CalculationDialogPort::TechTParams TForm1TechT::MakeParams() const
{
    const TForm1& f = m_form;
    CalculationDialogPort::TechTParams p;
    WIniFile().ReadBool(f.Install.PathNB + QStringLiteral("nb.ini"), QStringLiteral("Version"),
                        QStringLiteral("KodAlter"), p.bKodAlter);
    p.sTipNB = f.Install.TipNB;
    p.sPathNB = f.Install.PathNB;
    const auto& n = f.Normativ;
    if (n.TIP.trimmed().isEmpty())
        return p;
    p.sKodSbornik = TForm1Sbornik(m_form).MakeKodSbornikaByType(n.TIP, n.SBOR, n.TABL, f.Install.TipNB);
    p.sKodNorma =
        p.bKodAlter ? TForm1PositionLookups(m_form).GetAltNorm({n.TIP, n.SBOR, n.TABL, n.POZ}) : n.Kod.trimmed();
    return p;
}

void TForm1TechT::TechTButton1Click(CalculationDialogPort& dialogs)
{
    const dbf::Table* positions = m_form.O_POZ_Table.get();
    if (!positions || !positions->Active())
        return;
    dialogs.runTechTDialog(MakeParams());
}
