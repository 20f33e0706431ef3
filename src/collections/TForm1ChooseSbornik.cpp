#include "collections/TForm1ChooseSbornik.h"

#include "collections/SbornikDialogPort.h"
#include "collections/TSelectSbornikIDOps.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/WIniFile.h"
#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

namespace {
const QString kExtendedItem = QStringLiteral("ExtendedModeForSbornikItem1");
}

int TForm1ChooseSbornik::ChooseSbornik()
{
    return TForm1OpenBase(m_form, m_view, m_controls).SelectSbornik();
}

void TForm1ChooseSbornik::OpenSbornik1Click()
{
    ChooseSbornik();
    if (m_form.O_POZ_Table)
        m_form.O_POZ_Table->RunAfterScroll();
    m_controls.ArrangePanels(1);
}

bool TForm1ChooseSbornik::ExtendedMode() const
{
    return m_view.isChecked(kExtendedItem) && m_form.Install.TipNB.startsWith(u'G');
}

int TForm1ChooseSbornik::RunSbornikChooser(SbornikDialogPort& dialogs)
{
    if (!ExtendedMode())
        return dialogs.runSelectSbornik();
    const SbornikState::tSbornik saved = m_form.CurSbornik;
    bool changed = false;
    const int result = dialogs.runSelectSbornikID(changed);
    if (changed)
        m_form.PositionsChanged = true;
    // Only a chosen collection or table replaces the current one.
    if (result != 1)
        m_form.CurSbornik = saved;
    return result;
}

void TForm1ChooseSbornik::ExtendedModeForSbornikItem1Click()
{
    const bool on = m_view.isChecked(kExtendedItem);
    WIniFile().WriteBool(m_form.IniFileName, QStringLiteral("SelectTable"),
                         QStringLiteral("ExtendedModeForSbornikItem"), on);
}

void TForm1ChooseSbornik::RefreshPoryadokItem1Click()
{
    WKnigaID* kniga = m_form.KnigaID.get();
    if (!kniga || !kniga->Selected())
        return;
    std::vector<QByteArray> ids;
    for (const WKnigaID::Node* node : kniga->SelectedNodes())
        ids.push_back(kniga->GetNodeID(node));
    if (ids.empty())
        ids.push_back(kniga->GetSelectedID());
    const QString question = ids.size() > 1
                                 ? QStringLiteral("Обновить порядковые номера выделенных позиций оглавления?")
                                 : QStringLiteral("Обновить порядковые номера текущей ветки оглавления?");
    if (ui::messageBox(question, m_form.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return;
    ui::BusyCursor busy;
    bool renumbered = false;
    RunCommand(m_form, QStringLiteral("Обновить в оглавлении номера в группе"),
               [&] { renumbered = TSelectSbornikIDOps(m_form).RefreshPoryadokIDs(ids, true); });
    if (renumbered) {
        m_form.PositionsChanged = true;
        for (const QByteArray& id : ids)
            kniga->RefreshNodeByID(id);
    }
}

void TForm1ChooseSbornik::OpenSbornik1Click(SbornikDialogPort& dialogs)
{
    WKnigaID* kniga = m_form.KnigaID.get();
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0 || !kniga || !kniga->IsActive()) {
        OpenSbornik1Click();
        return;
    }
    const SbornikState::tSbornik saved = m_form.CurSbornik;
    QByteArray id = kniga->GetSelectedID();
    if (kniga->IsSelectedNorma() && m_form.O_POZ_Table && m_form.O_POZ_Table->FindField("DED"))
        id = m_form.O_POZ_Table->FieldByName("DED").AsString();
    m_form.CurSbornik.ID = CodePage::fromOem(kniga::chopBlanks(id));
    QByteArray chosen;
    const bool accepted = dialogs.runSelectOglavlNode(chosen);
    m_view.refresh();
    if (accepted && !kniga::chopBlanks(chosen).isEmpty()) {
        ui::BusyCursor busy;
        kniga->GotoNodeID(kniga::chopBlanks(chosen));
    }
    m_form.CurSbornik = saved;
    if (m_form.O_POZ_Table)
        m_form.O_POZ_Table->RunAfterScroll();
    m_controls.ArrangePanels(1);
}
