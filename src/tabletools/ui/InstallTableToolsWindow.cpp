/*
 * Connects the table tools to the main window's menu and hands the resource jobs to the
 * installation. Three rounding and sorting items go through connectWritingItem and build a command
 * object at each click; the other five open a modal dialog through a handler. Each handler checks
 * its own precondition first and returns silently when it fails.
 */
#include "tabletools/ui/InstallTableToolsWindow.h"

#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "tabletools/TForm1RoundResValue.h"
#include "tabletools/TForm1SortRecordsInTable.h"
#include "tabletools/TableToolsResourceJobs.h"
#include "tabletools/WriteDbfFile.h"
#include "tabletools/ui/TCompareFieldsDialog1.h"
#include "tabletools/ui/TCopyFieldsTwoFilesDialog1.h"
#include "tabletools/ui/TFillFieldsDialog1.h"
#include "tabletools/ui/TKodConverterDialog1.h"
#include "tabletools/ui/TViewDbfFileDialog1.h"
#include "window/TForm1Window.h"

#include <memory>

void KodConverterItem1Click(TForm1& form, QWidget* owner)
{
    // Unlike the other dialogs, this one depends on the base type of the installation, not on the
    // base folder.
    if (PartOf<MainWindowState>(form).Install.TipNB.isEmpty())
        return;
    TKodConverterDialog1 dialog(form, owner);
    ui::execDialog(dialog);
}

void ViewDbfFileItem1Click(TForm1& form, QWidget* owner)
{
    // The folder serves twice: empty, it means no open base and no dialog; otherwise it is where
    // the dialog starts looking for files.
    const QString folder = PartOf<MainWindowState>(form).Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TViewDbfFileDialog1 dialog(form, owner);
    dialog.SetInitialDir(folder);
    ui::execDialog(dialog);
}

void FillFieldsItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (state.Base.BaseFolder().str().isEmpty())
        return;
    TFillFieldsDialog1 dialog(form, owner);
    // Set before the dialog runs, since the name comes from the main window's state and is not
    // passed to the constructor.
    dialog.SetIniFileName(state.GetIniFileName());
    ui::execDialog(dialog);
}

void CompareFieldsItem1Click(TForm1& form, QWidget* owner, Protocols& protocols)
{
    if (PartOf<MainWindowState>(form).Base.BaseFolder().str().isEmpty())
        return;
    TCompareFieldsDialog1 dialog(form, protocols, owner);
    ui::execDialog(dialog);
}

void CopyFieldsTwoFilesItem1Click(TForm1& form, QWidget* owner)
{
    if (PartOf<MainWindowState>(form).Base.BaseFolder().str().isEmpty())
        return;
    TCopyFieldsTwoFilesDialog1 dialog(form, owner);
    ui::execDialog(dialog);
}

void ProvideResourceJobs(TForm1Window& w)
{
    // The installation takes ownership of the jobs, which keep only a reference to the form; the
    // form must therefore outlive them.
    w.installation().provide<ResourceJobs>(std::make_unique<TableToolsResourceJobs>(w.form()));
}

// The lambdas keep references to the window, the protocols and the opening ports, so all three
// must live as long as the menu items can be clicked.
void InstallTableToolsWindow(TForm1Window& w, Protocols& protocols, const OpeningPorts& opening)
{
    w.connectWritingItem(QStringLiteral("OkruglRashResursIskluchZeroItem1"), [&w, &protocols, &opening] {
        // The view and the controls are asked for at the click, not at installation, so this
        // function does not need them to be ready when it runs.
        Installation& in = w.installation();
        TForm1RoundResValue({w.form(), in.view(), in.controls(), protocols, opening})
            .OkruglRashResursIskluchZeroItem1Click();
    });
    w.connectWritingItem(QStringLiteral("OkruglRashResursForUFItem1"), [&w, &protocols, &opening] {
        Installation& in = w.installation();
        TForm1RoundResValue({w.form(), in.view(), in.controls(), protocols, opening}).OkruglRashResursForUFItem1Click();
    });
    w.connectWritingItem(QStringLiteral("SortRecordsInTableItem1"), [&w, &protocols, &opening] {
        Installation& in = w.installation();
        TForm1SortRecordsInTable({w.form(), in.view(), in.controls(), protocols, opening})
            .SortRecordsInTableItem1Click();
    });
    w.connectItem(QStringLiteral("KodConverterItem1"), [&w] { KodConverterItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("ViewDbfFileItem1"), [&w] { ViewDbfFileItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("FillFieldsItem1"), [&w] { FillFieldsItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("CompareFieldsItem1"),
                  [&w, &protocols] { CompareFieldsItem1Click(w.form(), &w, protocols); });
    w.connectItem(QStringLiteral("CopyFieldsTwoFilesItem1"), [&w] { CopyFieldsTwoFilesItem1Click(w.form(), &w); });
}
