/*
 * Connects the editing menu items of the main window to their commands. Each click builds a
 * short-lived command object over the window's form and view, so nothing is carried from one click
 * to the next in those objects. Commands that ask the user something share one dialog port, which
 * reaches some dialogs through the form's hooks.
 */
#include "mainwindow/editing/ui/InstallEditing.h"

#include "ground/ui/TForm1Window.h"
#include "mainwindow/editing/TForm1Attributes.h"
#include "mainwindow/editing/TForm1ChangeZamena.h"
#include "mainwindow/editing/TForm1NormResSwitch.h"
#include "mainwindow/editing/TForm1ResursCommands.h"
#include "mainwindow/editing/TForm1SourceKod.h"
#include "mainwindow/editing/ui/EditingDialogs.h"

void InstallEditing(TForm1Window& w)
{
    TForm1& form = w.form();
    // The handlers run long after this function has returned and hold a reference to the port, so
    // the window has to keep it alive.
    auto& dialogs = w.keep(std::make_unique<EditingDialogs>(
        &w,
        [&form](const QString& caption, const QString& prompt, QString& value) {
            // The hook is looked up at each call, so it may be set later; while it is empty the
            // result is false, the same as a cancelled box.
            return form.Hooks.InputBox && form.Hooks.InputBox(caption, prompt, value);
        },
        [&form](EditResursValues& values) { return form.Hooks.EditResursDialog && form.Hooks.EditResursDialog(values); }));
    w.connectItem(QStringLiteral("InputDopParamForSbornikItem1"), [&w, &dialogs] {
        TForm1Attributes(w.form(), w.view()).InputDopParamForSbornikItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("InputOpredItem1"), [&w, &dialogs] {
        TForm1Attributes(w.form(), w.view()).InputOpredItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("CheckSourceKodItem1"), [&w] {
        // The mode is read from the menu item at the moment of the click, so a switch made earlier
        // in the session takes effect without reconnecting.
        const bool mode = w.view().isChecked(QStringLiteral("ObyazatelAttributModeItem1"));
        TForm1SourceKod(w.form(), mode).CheckSourceKodItem1Click();
    });

    // The resource part of the current norm and its replacement history.
    for (const char* item : {"AddResurs1", "AddResurs2"})
        w.connectItem(QString::fromLatin1(item), [&w, &dialogs] {
            TForm1ResursCommands(w.form(), w.view()).AddResurs1Click(dialogs);
        });
    // Two menu items lead to the same deletion, which takes no dialog port.
    for (const char* item : {"DeleteResurs1", "DeleteResurs2"})
        w.connectItem(QString::fromLatin1(item),
                      [&w] { TForm1ResursCommands(w.form(), w.view()).DeleteResurs1Click(); });
    w.connectItem(QStringLiteral("ChangeFirstResursItem1"), [&w, &dialogs] {
        TForm1ChangeZamena(w.form(), w.view()).ChangeFirstResursItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("ChangeLastResursItem1"), [&w, &dialogs] {
        TForm1ChangeZamena(w.form(), w.view()).ChangeLastResursItem1Click(dialogs);
    });
    // The item name comes from the command class itself, which keeps the two in step.
    w.connectItem(QString::fromLatin1(TForm1NormResSwitch::kItem),
                  [&w] { TForm1NormResSwitch(w.form(), w.view()).ShowInfoResursForEdNormaItem1Click(); });
}
