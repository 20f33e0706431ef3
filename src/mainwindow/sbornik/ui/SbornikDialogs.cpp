/*
 * Runs the collection dialogs modally and hands back the result each leaves in its own field.
 */
#include "mainwindow/sbornik/ui/SbornikDialogs.h"

#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"
#include "mainwindow/sbornik/ui/TSelectSbornikDialogID.h"
#include "platform/ui/DialogRunner.h"

int SbornikDialogs::runSelectSbornik()
{
    TSelectSbornikDialog1 own(m_form, m_owner);
    // The start-up instance is preferred; the local one serves when there is none.
    TSelectSbornikDialog1& dialog = SelectSbornikDialog1 ? *SelectSbornikDialog1 : own;
    dialog.FormActivate();
    ui::execDialog(dialog);
    return dialog.ChoiceResult;
}

int SbornikDialogs::runSelectSbornikID(bool& contentsChanged)
{
    TSelectSbornikDialogID dialog(m_form, m_owner);
    // Mode and view are set before FormActivate, the result is read after the run.
    dialog.SetMode(0, false, false, false);
    dialog.View = View;
    dialog.FormActivate();
    ui::execDialog(dialog);
    contentsChanged = dialog.IsContentsChanged();
    return dialog.WizardResult;
}
