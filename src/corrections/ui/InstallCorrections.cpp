/*
 * Opens the corrections catalogue editor from its menu item, passing it a callback that runs the
 * dialog's writes through RunCommand as Writes::UserFiles.
 */
#include "corrections/ui/InstallCorrections.h"

#include "corrections/ui/TMDSPopravkiDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "undo/RunCommand.h"
#include "window/TForm1Window.h"

void MDSPopravkiItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (state.Base.BaseFolder().str().isEmpty())
        return;
    TMDSPopravkiDialog1 dialog(
        state.ProgramFolder,
        [&form](const QString& caption, const std::function<void()>& writes) {
            return RunCommand(form, caption, Writes::UserFiles, writes);
        },
        owner);
    dialog.SetParams(state.Base.DictFolder().str(), state.Install.TipNB, state.Base.BaseFolder().str());
    dialog.SetCodeLibrary(state.CommonDll.get());
    // Called after both setters, so activation finds the folders and base type in place.
    dialog.FormActivate();
    ui::execDialog(dialog);
    if (owner)
        owner->update();
}

void InstallCorrections(TForm1Window& w)
{
    TForm1& form = w.form();
    // The handler keeps references, so the form and window must outlive the connection.
    w.connectItem(QStringLiteral("MDSPopravkiItem1"), [&form, &w] { MDSPopravkiItem1Click(form, &w); });
}
