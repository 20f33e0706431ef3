/*
 * Connects the collection dialogs to the main window through the form's hooks and the long-lived
 * dialog registry.
 */
#include "mainwindow/sbornik/ui/InstallSbornik.h"

#include "ground/ui/TForm1Window.h"
#include "mainwindow/sbornik/TForm1Sbornik.h"
#include "mainwindow/sbornik/ui/SbornikDialogs.h"
#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"

void InstallSbornik(TForm1Window& w)
{
    TForm1& form = w.form();
    // The hook below captures this object by reference, so the window has to keep it as long as
    // the hook can be called.
    auto& dialogs = w.keep(std::make_unique<SbornikDialogs>(form, &w));
    w.registerLongLivedDialog("TSelectSbornikDialog1", [&form](QWidget* owner) -> QWidget* {
        SelectSbornikDialog1 = new TSelectSbornikDialog1(form, owner);
        return SelectSbornikDialog1;
    });
    form.Hooks.SelectSbornikDialog = [&dialogs] { return dialogs.runSelectSbornik(); };
    form.Hooks.LoadSborniki = [&form] { TForm1Sbornik(form).LoadSborniki(); };
}
