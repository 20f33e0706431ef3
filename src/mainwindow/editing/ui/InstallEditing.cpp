#include "mainwindow/editing/ui/InstallEditing.h"

#include "ground/ui/TForm1Window.h"
#include "mainwindow/editing/TForm1Attributes.h"
#include "mainwindow/editing/TForm1SourceKod.h"
#include "mainwindow/editing/ui/EditingDialogs.h"

void InstallEditing(TForm1Window& w)
{
    TForm1& form = w.form();
    auto& dialogs = w.keep(std::make_unique<EditingDialogs>(
        &w, [&form](const QString& caption, const QString& prompt, QString& value) {
            return form.Hooks.InputBox && form.Hooks.InputBox(caption, prompt, value);
        }));
    w.connectItem(QStringLiteral("InputDopParamForSbornikItem1"), [&w, &dialogs] {
        TForm1Attributes(w.form(), w.view()).InputDopParamForSbornikItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("InputOpredItem1"), [&w, &dialogs] {
        TForm1Attributes(w.form(), w.view()).InputOpredItem1Click(dialogs);
    });
    w.connectItem(QStringLiteral("CheckSourceKodItem1"), [&w] {
        const bool mode = w.view().isChecked(QStringLiteral("ObyazatelAttributModeItem1"));
        TForm1SourceKod(w.form(), mode).CheckSourceKodItem1Click();
    });
}
