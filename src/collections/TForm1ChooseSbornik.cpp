/*
 * Runs the choice of a collection or contents node from the main window and settles the window's
 * state afterwards. RunSbornikChooser picks between the plain chooser and the contents chooser,
 * while ChooseSbornik hands the whole choice to TForm1OpenBase. The dialogs take their start and
 * give their result through CurSbornik in SbornikState, so the methods that lend it to a contents
 * dialog save it first. Changes to the contents are passed on by setting PositionsChanged in
 * KnigaState.
 */
#include "collections/TForm1ChooseSbornik.h"

#include "collections/SbornikDialogPort.h"
#include "collections/TSelectSbornikIDOps.h"
#include "contents/ContentsKeys.h"
#include "contents/WKnigaID.h"
#include "core/WIniFile.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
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

int TForm1ChooseSbornik::ChooseSbornik(const OpeningPorts& opening)
{
    return TForm1OpenBase(m_form, m_view, m_controls, opening).SelectSbornik();
}

void TForm1ChooseSbornik::OpenSbornik1Click(const OpeningPorts& opening)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ChooseSbornik(opening);
    // Runs whatever the choice returned, so the dependent views are brought up to date after a
    // cancelled choice too.
    if (state.O_POZ_Table)
        state.O_POZ_Table->RunAfterScroll();
    m_controls.ArrangePanels(1);
}

bool TForm1ChooseSbornik::ExtendedMode() const
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    return m_view.isChecked(kExtendedItem) && state.Install.TipNB.startsWith(u'G');
}

int TForm1ChooseSbornik::RunSbornikChooser(SbornikDialogPort& dialogs)
{
    KnigaState& kniga = PartOf<KnigaState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    if (!ExtendedMode())
        return dialogs.runSelectSbornik();
    // Must be taken before the dialog runs, because the dialog writes to CurSbornik itself.
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    bool changed = false;
    const int result = dialogs.runSelectSbornikID(changed);
    // Noted before the result is looked at: contents edited in the dialog stay edited even when
    // the user then goes back or cancels.
    if (changed)
        kniga.PositionsChanged = true;
    // Only a chosen collection or table replaces the current one.
    if (result != 1)
        sbornik.CurSbornik = saved;
    return result;
}

void TForm1ChooseSbornik::ExtendedModeForSbornikItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const bool on = m_view.isChecked(kExtendedItem);
    WIniFile().WriteBool(state.IniFileName, QStringLiteral("SelectTable"), QStringLiteral("ExtendedModeForSbornikItem"),
                         on);
}

void TForm1ChooseSbornik::RefreshPoryadokItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    KnigaState& knigaState = PartOf<KnigaState>(m_form);
    WKnigaID* kniga = knigaState.KnigaID.get();
    if (!kniga || !kniga->Selected())
        return;
    std::vector<QByteArray> ids;
    for (const WKnigaID::Node* node : kniga->SelectedNodes())
        ids.push_back(kniga->GetNodeID(node));
    // With no nodes marked, the current one stands in, so the list holds at least one ID from here
    // on. A single ID, marked or current, gets the question about the current branch.
    if (ids.empty())
        ids.push_back(kniga->GetSelectedID());
    const QString question = ids.size() > 1
                                 ? QStringLiteral("Обновить порядковые номера выделенных позиций оглавления?")
                                 : QStringLiteral("Обновить порядковые номера текущей ветки оглавления?");
    if (ui::messageBox(question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1, true) !=
        ui::MsgResult::Yes)
        return;
    ui::BusyCursor busy;
    // Set by the command through the reference capture. While it stays false, the positions are
    // not flagged as changed and no node is redrawn.
    bool renumbered = false;
    RunCommand(m_form, QStringLiteral("Обновить в оглавлении номера в группе"),
               [&] { renumbered = TSelectSbornikIDOps(m_form).RefreshPoryadokIDs(ids, true); });
    if (renumbered) {
        knigaState.PositionsChanged = true;
        for (const QByteArray& id : ids)
            kniga->RefreshNodeByID(id);
    }
}

void TForm1ChooseSbornik::OpenSbornik1Click(SbornikDialogPort& dialogs, const OpeningPorts& opening)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    KnigaState& knigaState = PartOf<KnigaState>(m_form);
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    WKnigaID* kniga = knigaState.KnigaID.get();
    // On page 0, or with the tree absent or inactive, there is no node to open the contents
    // chooser at, so the plain collection choice runs instead.
    if (m_view.activePage(QStringLiteral("KnigaPageControl1")) == 0 || !kniga || !kniga->IsActive()) {
        OpenSbornik1Click(opening);
        return;
    }
    const SbornikState::tSbornik saved = sbornik.CurSbornik;
    QByteArray id = kniga->GetSelectedID();
    // For a selected position the starting node is read from DED in the current row of the
    // positions table; without that table or field the tree's own selected ID is used.
    if (kniga->IsSelectedNorma() && state.O_POZ_Table && state.O_POZ_Table->FindField("DED"))
        id = state.O_POZ_Table->FieldByName("DED").AsString();
    sbornik.CurSbornik.ID = CodePage::fromOem(kniga::chopBlanks(id));
    QByteArray chosen;
    const bool accepted = dialogs.runSelectOglavlNode(chosen);
    m_view.refresh();
    // An accepted but blank ID leaves the tree where it is.
    if (accepted && !kniga::chopBlanks(chosen).isEmpty()) {
        ui::BusyCursor busy;
        kniga->GotoNodeID(kniga::chopBlanks(chosen));
    }
    // Put back after acceptance as well as cancelling, since CurSbornik.ID was only borrowed to
    // tell the dialog where to open.
    sbornik.CurSbornik = saved;
    if (state.O_POZ_Table)
        state.O_POZ_Table->RunAfterScroll();
    m_controls.ArrangePanels(1);
}
