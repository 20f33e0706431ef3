/*
 * Runs a job while the normative base is closed and opens the base again afterwards. The paths are
 * taken first, the closing and the job go inside RunCommand, then come afterJob, the reopening
 * and, last, the report of the change. Two flags steer the end: closed tells whether the base has
 * to be reopened at all, done whether the run counts as successful.
 */
#include "contentsjobs/ClosedBaseRun.h"

#include "collections/Protocols.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>

ClosedBaseOutcome RunClosedBaseJob(const ClosedBaseHost& host, const ClosedBaseRunTexts& texts,
                                   const std::function<int(const ClosedBaseJob&)>& job,
                                   const std::function<bool()>& afterJob)
{
    TForm1& f = host.form;
    TForm1View& view = host.view;
    TForm1Controls& controls = host.controls;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const ClosedBaseJob where{StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB)), state.Install.TipNB,
                              state.ProtocolFile()};
    // ShowClosedBaseProtocol tests only that the file exists, so a protocol left from an earlier
    // run would pass for this job's.
    QFile::remove(where.protocol);
    QDir().mkpath(QFileInfo(where.protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);

    bool closed = false;
    int changed = 0;
    ui::BusyCursor busy;
    dbf::NoticeScope notice(texts.caption);
    bool done = RunCommand(
        f, texts.caption,
        [&] {
            // Set before the closing itself, so that a closing that fails halfway still leads to
            // the reopening below.
            closed = true;
            TForm1CloseBase(f, view, controls).CloseNormBase();
            view.refresh();
            changed = job(where);
        },
        CommandOptions().WithBoxCaption(texts.boxCaption));
    if (!closed)
        return ClosedBaseOutcome::Failed;
    // Asked even when RunCommand answered false; it can lower done but not raise it.
    if (afterJob && !afterJob())
        done = false;

    PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
    TForm1OpenBase(f, view, controls, host.opening).OpenNormBase(1);
    // Success is judged by the state of the positions table, as OpenNormBase gives no result here.
    if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
        // The busy cursor is dropped first, because the box waits for the user.
        ui::cursor().reset();
        showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                             .arg(QDir::toNativeSeparators(storedFolder)),
                         texts.boxCaption, ui::MsgIcon::Warning);
        return ClosedBaseOutcome::NotReopened;
    }
    // changed alone is not enough: the job may have answered 5 and the command still have failed,
    // and then neither the count nor the notice may move.
    if (done && changed > 0) {
        ++state.ChangeCount;
        notice.publish();
    }
    return done ? ClosedBaseOutcome::Done : ClosedBaseOutcome::Failed;
}

void ShowClosedBaseProtocol(Protocols& protocols, const QString& protocol)
{
    if (QFileInfo::exists(protocol))
        protocols.ViewProtocolFile(protocol);
}
