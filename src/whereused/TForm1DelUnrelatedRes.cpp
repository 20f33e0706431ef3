#include "whereused/TForm1DelUnrelatedRes.h"

#include "collections/Protocols.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"
#include "whereused/TDelUnrelatedRes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TForm1DelUnrelatedRes::kCaption = QStringLiteral("Удалить ресурсы неиспользуемые в ресурсной части...");
const QString TForm1DelUnrelatedRes::kBoxCaption = QStringLiteral("Удаление записей неиспользуемых в ресурсной части");

TForm1DelUnrelatedRes::Outcome TForm1DelUnrelatedRes::DeleteResursNotUseInResursParty1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll)
        return Outcome::NotRun;
    if (ui::messageBox(TDelUnrelatedRes::Question(), TDelUnrelatedRes::kCaption, ui::MsgButtons::OkCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Ok)
        return Outcome::NotRun;

    const QString protocol = state.ProtocolFile();
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);
    const QString baseFolder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;

    bool closed = false;
    bool done = false;
    int deleted = 0;
    QString warning;
    {
        ui::BusyCursor busy;
        // The views hear of the deletions once the base is open again.
        dbf::NoticeScope notice(kCaption);
        ui::SilentFeedback feedback;
        done = RunCommand(
            f, kCaption,
            [&] {
                closed = true;
                TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
                m_view.refresh();
                TDelUnrelatedRes job(*dll, feedback);
                job.Open(baseFolder, baseType);
                job.SetLogFile(true, protocol);
                if (!job.Run())
                    warning = job.LayoutWarning();
                deleted = job.DeletedRows();
            },
            CommandOptions().WithBoxCaption(kBoxCaption));
        if (!closed)
            return Outcome::Failed;
        if (!warning.isEmpty()) {
            ui::cursor().reset();
            showTaskModalBox(warning, TDelUnrelatedRes::kCaption, ui::MsgIcon::Warning);
            done = false;
        }

        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        TForm1OpenBase(f, m_view, m_controls).OpenNormBase(1);
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            ui::cursor().reset();
            showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                                 .arg(QDir::toNativeSeparators(storedFolder)),
                             kBoxCaption, ui::MsgIcon::Warning);
            return Outcome::NotReopened;
        }
        if (done && deleted > 0) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (QFileInfo::exists(protocol))
        if (Protocols* protocols = PartOf<PortTable>(f).Find<Protocols>())
            protocols->ViewProtocolFile(protocol);
    return done ? Outcome::Done : Outcome::Failed;
}
