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
