#include "references/ui/UnitBooks.h"

#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "tabletools/WriteDbfFile.h"
#include "tabletools/ui/TEditParam1.h"
#include "tabletools/ui/TEditParam_old1.h"
#include "undo/RunCommand.h"

#include <QDir>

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
