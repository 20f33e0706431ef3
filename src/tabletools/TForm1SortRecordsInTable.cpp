#include "tabletools/TForm1SortRecordsInTable.h"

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
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TDbfSort.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TForm1SortRecordsInTable::kCaption = QStringLiteral("Сортировка записей в таблицах НБ");

TForm1SortRecordsInTable::Outcome TForm1SortRecordsInTable::SortRecordsInTableItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll)
        return Outcome::NotRun;

    const QString protocol = state.ProtocolFile();
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);
    const QString baseFolder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;

    bool closed = false;
    int replaced = 0;
    QString interrupted;
    bool done = false;
    {
        ui::BusyCursor busy;
        dbf::NoticeScope notice(kCaption);
        done = RunCommand(
            f, kCaption,
            [&] {
                closed = true;
                TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
                m_view.refresh();
                const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kCaption, true);
                TDbfSort job(*dll, *progress);
                job.Open(baseFolder, baseType);
                job.SetLogFile(true, protocol);
                try {
                    job.Run();
                } catch (const EAbortLocExcept& e) {
                    interrupted = e.Message();
                    throw EAbort();
                }
                replaced = job.ReplacedTables();
            },
            CommandOptions().WithBoxCaption(kCaption));
        if (!closed)
            return Outcome::Failed;

        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        TForm1OpenBase(f, m_view, m_controls).OpenNormBase(1);
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            ui::cursor().reset();
            showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                                 .arg(QDir::toNativeSeparators(storedFolder)),
                             kCaption, ui::MsgIcon::Warning);
            return Outcome::NotReopened;
        }
        if (done && replaced > 0) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (!interrupted.isEmpty()) {
        showTaskModalBox(interrupted, kCaption, ui::MsgIcon::Information);
        return Outcome::Cancelled;
    }
    if (QFileInfo::exists(protocol))
        if (Protocols* protocols = PartOf<PortTable>(f).Find<Protocols>())
            protocols->ViewProtocolFile(protocol);
    return done ? Outcome::Done : Outcome::Failed;
}
