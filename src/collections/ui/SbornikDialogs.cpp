/*
 * Runs the collection choosers modally and turns their outcome into plain results. Each run
 * prepares the mode first, then calls FormActivate, then executes the dialog, and reads the result
 * from the dialog object afterwards.
 */
#include "collections/ui/SbornikDialogs.h"

#include "collections/ui/TSelectSbornikDialog1.h"
#include "collections/ui/TSelectSbornikDialogID.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"

#include <QAction>
#include <QTreeView>

int SbornikDialogs::runSelectSbornik()
{
    TSelectSbornikDialog1 own(m_form, m_owner);
    // The long-lived chooser is used when it exists, unless ChooseOnly asks for a separate one.
    // SetChooseOnly goes to the local dialog alone, so the shared one never takes on that mode.
    TSelectSbornikDialog1& dialog = SelectSbornikDialog1 && !ChooseOnly ? *SelectSbornikDialog1 : own;
    own.SetChooseOnly(ChooseOnly);
    dialog.FormActivate();
    ui::execDialog(dialog);
    return dialog.ChoiceResult;
}

int SbornikDialogs::runSelectSbornikID(bool& contentsChanged)
{
    TSelectSbornikDialogID dialog(m_form, m_chooser, m_owner);
    dialog.SetMode(0, false, false, false);
    dialog.FormActivate();
    ui::execDialog(dialog);
    contentsChanged = dialog.IsContentsChanged();
    return dialog.WizardResult;
}

bool SbornikDialogs::runSelectOglavlNode(QByteArray& id)
{
    SbornikState& sbornik = PartOf<SbornikState>(m_form);
    TSelectSbornikDialogID dialog(m_form, m_chooser, m_owner);
    dialog.SetMode(1, true, false, false);
    // Choosing only: no contents editing here.
    dialog.KnigaTreeView1->setContextMenuPolicy(Qt::NoContextMenu);
    for (QAction* a : dialog.KnigaTreeView1->actions())
        dialog.KnigaTreeView1->removeAction(a);
    dialog.SetAcceptEnabled(true);
    dialog.FormActivate();
    ui::execDialog(dialog);
    // The identifier comes from the shared collection state, not from the dialog, and is passed on
    // only for result 1; otherwise id is emptied.
    id = dialog.WizardResult == 1 ? CodePage::toOem(sbornik.CurSbornik.ID) : QByteArray();
    return dialog.WizardResult == 1;
}
