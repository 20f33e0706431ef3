/*
 * Holds the dialog's part for the machine and material pages and for the machinists' labour
 * button. BuildCostPages must run before LoadCostPages, which uses the page objects without a null
 * test and picks one by the first letter of the code.
 */
#include "editor/ui/TAddResursDialog1.h"
#include "editor/ui/TAddResursMashinePage.h"
#include "editor/ui/TAddResursMaterialPage.h"

#include "core/ClGetKod.h"
#include "core/WResurs.h"
#include "core/WString.h"
#include "editor/Machinists.h"
#include "editor/TAddResursCalc.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/MessageService.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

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

// The machine test comes first; a letter that fits neither test loads no page.
void TAddResursDialog1::LoadCostPages()
{
    const QString letter = Kod_Edit1->text().trimmed().left(1);
    if (WResurs::IsMashina(letter))
        MashinePage->LoadMashinePage();
    else if (materialPage(letter))
        MaterialPage->LoadMaterialPage();
}

void TAddResursDialog1::Trud4SpeedButton1Click()
{
    Machinists* machinists = m_aids.machinists;
    if (!machinists || !m_state.CommonDll)
        return;
    ClGetKod::Parts parts;
    // at(0) must not be called on an empty TipNB, so '\0' is passed then.
    const char baseKind = m_state.Install.TipNB.isEmpty() ? '\0' : m_state.Install.TipNB.at(0).toLatin1();
    if (!ClGetKod(*m_state.CommonDll, m_state.Install.TipNB)
             .SplitKod(TAddResursCalc::PrepareKod(Kod_Edit1->text()), baseKind, false, parts)) {
        ui::messageBox(QStringLiteral("Ошибка в задании шифра ресурса."), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    // Its right edge at the button's left edge, 10 pixels below the button.
    QToolButton* button = Pages.Trud4SpeedButton1;
    const QPoint anchor = button->mapToGlobal(QPoint(0, button->height() + 10));
    long double number = 0, wage = 0;
    // A machine being created has no row of its own yet: its save writes the
    // counts, which a second F8 shows again.
    QStringList counts = EditMode ? QStringList() : MachinistRanks.value_or(QStringList());
    // The number, wage and ranks are used only if the dialog returns true; otherwise the boxes and
    // MachinistRanks keep their values.
    if (!machinists->CalcTrud4Dialog(PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz), anchor, EditMode,
                                     number, wage, counts))
        return;
    // Kept for a machine being created, so that the next opening starts from these counts. In
    // EditMode an empty list is passed and the returned one is dropped.
    if (!EditMode)
        MachinistRanks = counts;
    Trud_Edit1->setText(WString::FloatToStr(number));
    C_Edit[1]->setText(WString::FloatToStr(wage));
}
