#include "tabletools/ui/InstallTableToolsWindow.h"

#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "tabletools/TForm1RoundResValue.h"
#include "tabletools/ui/TEditParam1.h"
#include "tabletools/ui/TKodConverterDialog1.h"
#include "tabletools/ui/TViewDbfFileDialog1.h"
#include "window/TForm1Window.h"

#include <QDir>

void KodConverterItem1Click(TForm1& form, QWidget* owner)
{
    if (PartOf<MainWindowState>(form).Install.TipNB.isEmpty())
        return;
    TKodConverterDialog1 dialog(form, owner);
    ui::execDialog(dialog);
}

void ViewDbfFileItem1Click(TForm1& form, QWidget* owner)
{
    const QString folder = PartOf<MainWindowState>(form).Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TViewDbfFileDialog1 dialog(form, owner);
    dialog.SetInitialDir(folder);
    ui::execDialog(dialog);
}

void ExtentionItem1Click(TForm1& form, QWidget* owner)
{
    const QString folder = PartOf<MainWindowState>(form).Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    TEditParam1 dialog(owner);
    if (dialog.OpenTable(QDir(folder).filePath(QStringLiteral("ei_2.dbf"))))
        ui::execDialog(dialog);
}

void InstallTableToolsWindow(TForm1Window& w)
{
    w.connectItem(QStringLiteral("OkruglRashResursIskluchZeroItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursIskluchZeroItem1Click();
    });
    w.connectItem(QStringLiteral("OkruglRashResursForUFItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursForUFItem1Click();
    });
    w.connectItem(QStringLiteral("KodConverterItem1"), [&w] { KodConverterItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("ViewDbfFileItem1"), [&w] { ViewDbfFileItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("ExtentionItem1"), [&w] { ExtentionItem1Click(w.form(), &w); });
}
