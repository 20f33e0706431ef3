#include "editor/ui/TAddResursDialog1.h"
#include "editor/ui/TAddResursMashinePage.h"
#include "editor/ui/TAddResursMaterialPage.h"

#include "core/WResurs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

bool materialPage(const QString& letter)
{
    return WResurs::IsMaterial(letter) || WResurs::IsKodP(letter);
}

} // namespace

void TAddResursDialog1::BuildCostPages()
{
    MashinePage = new TAddResursMashinePage(*this, m_form);
    MaterialPage = new TAddResursMaterialPage(*this, m_form);
}

void TAddResursDialog1::LoadCostPages()
{
    const QString letter = Kod_Edit1->text().trimmed().left(1);
    if (WResurs::IsMashina(letter))
        MashinePage->LoadMashinePage();
    else if (materialPage(letter))
        MaterialPage->LoadMaterialPage();
}

void TAddResursDialog1::CostPageValues(TAddResursSave::Values& v) const
{
    const QString letter = Kod_Edit1->text().trimmed().left(1);
    v.transportCalc = Pages.NumberTransportCalcPanel1->text();
    v.zsrProcent = Pages.SkladRashProcentComboBox1->currentText();
    v.klassGruza = Pages.KlassGruzaComboBox1->currentText();
    v.massaBruttoEdIzm = Pages.MassaBruttoEdIzmComboBox1->currentText();
    if (WResurs::IsMashina(letter)) {
        bool changed = false;
        const TForm1::stNormativ::stMashine m = MashinePage->Values(changed);
        long double trud4 = 0;
        if (MashinePage->TrudChanged(trud4))
            v.trud4 = trud4;
        if (changed || v.trud4)
            v.mashine = m;
    } else if (materialPage(letter)) {
        bool changed = false;
        const TForm1::stNormativ::stMaterial m = MaterialPage->Values(changed);
        if (changed)
            v.material = m;
    }
}
