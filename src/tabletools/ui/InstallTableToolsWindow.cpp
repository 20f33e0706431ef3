#include "tabletools/ui/InstallTableToolsWindow.h"

#include "core/WEdIzm.h"
#include "ground/Installation.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TForm1RoundResValue.h"
#include "tabletools/TForm1SortRecordsInTable.h"
#include "tabletools/TableToolsResourceJobs.h"
#include "tabletools/WriteDbfFile.h"
#include "tabletools/ui/TCompareFieldsDialog1.h"
#include "tabletools/ui/TCopyFieldsTwoFilesDialog1.h"
#include "tabletools/ui/TEditParam1.h"
#include "tabletools/ui/TEditParam_old1.h"
#include "tabletools/ui/TFillFieldsDialog1.h"
#include "tabletools/ui/TKodConverterDialog1.h"
#include "tabletools/ui/TViewDbfFileDialog1.h"
#include "undo/RunCommand.h"
#include "window/TForm1Window.h"

#include <QDir>
#include <memory>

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
    const QString path = QDir(folder).filePath(QStringLiteral("ei_2.dbf"));
    TEditParam1 dialog(owner);
    // Save writes the base's table as one undo step named by the item.
    dialog.SetRunner([&form, path](const std::function<void()>& writes) {
        return RunCommand(form, QStringLiteral("Расширение..."),
                          IsBaseFile(form, path) ? Writes::Base : Writes::UserFiles, writes);
    });
    if (dialog.OpenTable(path))
        ui::execDialog(dialog);
}

namespace {

// The editor writes the file in place; what it wrote (its posts, the backup
// put back) reaches the base's subscribers as one notice named `caption`.
void runOldEditor(const QString& path, QWidget* owner)
{
    TEditParam_old1 dialog(owner);
    if (dialog.OpenTable(path))
        ui::execDialog(dialog);
}

} // namespace

void EdIzmItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    const QString folder = state.Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    // The window's units table gives the file up while the editor may put its
    // backup back over it, and reads it again afterwards.
    dbf::Table* units = state.ED_IZM_Table.get();
    const bool wasOpen = units && units->Active();
    if (wasOpen)
        units->Close();
    dbf::NoticeScope notice(QStringLiteral("Единицы измерения..."));
    runOldEditor(
        NativePath::fromStored(WEdIzm(state.Install.TipNB, state.Install.PathNB, state.Install.PathDop).GetFileName())
            .str(),
        owner);
    if (wasOpen) {
        try {
            units->Open();
        } catch (const dbf::DbfError& e) {
            ui::messageBox(e.Message(), ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        }
    }
    notice.publish();
}

void IzmeritelItem1Click(TForm1& form, QWidget* owner)
{
    const QString folder = PartOf<MainWindowState>(form).Base.BaseFolder().str();
    if (folder.isEmpty())
        return;
    dbf::NoticeScope notice(QStringLiteral("Измеритель..."));
    runOldEditor(QDir(folder).filePath(QStringLiteral("ei_1.dbf")), owner);
    notice.publish();
}

void FillFieldsItem1Click(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (state.Base.BaseFolder().str().isEmpty())
        return;
    TFillFieldsDialog1 dialog(form, owner);
    dialog.SetIniFileName(state.GetIniFileName());
    ui::execDialog(dialog);
}

void CompareFieldsItem1Click(TForm1& form, QWidget* owner)
{
    if (PartOf<MainWindowState>(form).Base.BaseFolder().str().isEmpty())
        return;
    TCompareFieldsDialog1 dialog(form, owner);
    ui::execDialog(dialog);
}

void CopyFieldsTwoFilesItem1Click(TForm1& form, QWidget* owner)
{
    if (PartOf<MainWindowState>(form).Base.BaseFolder().str().isEmpty())
        return;
    TCopyFieldsTwoFilesDialog1 dialog(form, owner);
    ui::execDialog(dialog);
}

void InstallTableToolsWindow(TForm1Window& w)
{
    w.installation().provide<ResourceJobs>(std::make_unique<TableToolsResourceJobs>(w.form()));
    w.connectItem(QStringLiteral("OkruglRashResursIskluchZeroItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursIskluchZeroItem1Click();
    });
    w.connectItem(QStringLiteral("OkruglRashResursForUFItem1"), [&w] {
        Installation& in = w.installation();
        TForm1RoundResValue(w.form(), in.view(), in.controls()).OkruglRashResursForUFItem1Click();
    });
    w.connectItem(QStringLiteral("SortRecordsInTableItem1"), [&w] {
        Installation& in = w.installation();
        TForm1SortRecordsInTable(w.form(), in.view(), in.controls()).SortRecordsInTableItem1Click();
    });
    w.connectItem(QStringLiteral("KodConverterItem1"), [&w] { KodConverterItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("ViewDbfFileItem1"), [&w] { ViewDbfFileItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("ExtentionItem1"), [&w] { ExtentionItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("FillFieldsItem1"), [&w] { FillFieldsItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("CompareFieldsItem1"), [&w] { CompareFieldsItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("CopyFieldsTwoFilesItem1"), [&w] { CopyFieldsTwoFilesItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("EdIzmItem1"), [&w] { EdIzmItem1Click(w.form(), &w); });
    w.connectItem(QStringLiteral("IzmeritelItem1"), [&w] { IzmeritelItem1Click(w.form(), &w); });
}
