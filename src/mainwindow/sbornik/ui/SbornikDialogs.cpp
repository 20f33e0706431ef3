#include "mainwindow/sbornik/ui/SbornikDialogs.h"

#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"
#include "platform/ui/DialogRunner.h"

int SbornikDialogs::runSelectSbornik()
{
    TSelectSbornikDialog1 own(m_form, m_owner);
    TSelectSbornikDialog1& dialog = SelectSbornikDialog1 ? *SelectSbornikDialog1 : own;
    dialog.FormActivate();
    ui::execDialog(dialog);
    return dialog.ChoiceResult;
}
