/*
 * Runs two jobs on the resources of the open base, a search for duplicates and a transfer of
 * resource IDs from another base, and shows the protocol each leaves. The search reads the
 * resource part by its file path while the base stays open. The transfer first has the user pick a
 * source base, then closes the open base, works on the two folders and opens the base again.
 * state.Install is shared with the selection dialog, so it is saved before and put back after each
 * choice.
 */
#include "edits/TForm1ResourceJobs.h"

#include "collections/Protocols.h"
#include "core/TaskModalBox.h"
#include "core/WDbfFile.h"
#include "edits/ResourceJobs.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "openbase/OpenBaseDialogPort.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TForm1ResourceJobs::CheckDoubleResItem1Click()
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.R_POZ_C_Table || !state.R_POZ_C_Table->Active())
        return false;
    const QString protocol = state.ProtocolFile();
    // Removing the old protocol first means that the existence test at the end finds one from this
    // run, not an earlier one.
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString caption = QStringLiteral("Поиск дублирующихся ресурсов");
    bool done = false;
    {
        ui::BusyCursor busy;
        QString failure;
        // Both kinds of failure become text for one box; other exceptions pass through to the
        // caller.
        try {
            m_jobs.CheckDoubleRes(state.Install.TipNB, state.R_POZ_C_Table->FilePath(), protocol);
            done = true;
        } catch (const ELocException& e) {
            failure = e.Message();
        } catch (const dbf::DbfError& e) {
            failure = WDbfFile::FailureText(e);
        }
        if (!done) {
            ui::cursor().reset();
            showTaskModalBox(failure, caption, ui::MsgIcon::Warning);
        }
        // Done after a failure as well, so what hangs on the current position is brought up to
        // date either way.
        if (state.O_POZ_Table && state.O_POZ_Table->Active())
            state.O_POZ_Table->RunAfterScroll();
    }
    if (QFileInfo::exists(protocol))
        m_protocols.ViewProtocolFile(protocol);
    return done;
}

const QString TForm1ResourceJobs::kChangeResIdCaption = QStringLiteral("Замена ID ресурсов значениями из другой НБ");

TForm1ResourceJobs::Outcome TForm1ResourceJobs::ChangeResIdItem1Click(OpenBaseDialogPort& bases, TForm1View& view,
                                                                      TForm1Controls& controls,
                                                                      const OpeningPorts& opening)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    if (!state.R_POZ_C_Table || !state.R_POZ_C_Table->Active())
        return Outcome::NotRun;
    const QString caption = kChangeResIdCaption;
    const auto warn = [&caption](const QString& text) { showTaskModalBox(text, caption, ui::MsgIcon::Warning); };
    const auto folderOf = [](const MainWindowState::stInstall& in) {
        return StoredPath::withoutSlash(StoredPath::resolve(in.PathNB));
    };

    // The dialog leaves its choice in state.Install. This copy restores the open base's settings
    // after every choice, and also when the dialog throws; otherwise the program would go on with
    // the source's settings.
    const MainWindowState::stInstall open = state.Install;
    MainWindowState::stInstall source;
    for (;;) {
        int chosen = -1;
        try {
            chosen = bases.runSelectNormBase();
        } catch (...) {
            state.Install = open;
            throw;
        }
        source = state.Install;
        state.Install = open;
        if (chosen != 1)
            return Outcome::NotRun;
        if (open.TipNB != QLatin1String("G") || source.TipNB != QLatin1String("G")) {
            warn(QStringLiteral("Формат НБ не соответствует данной процедуре. Замена ID ресурсов не возможна."));
            return Outcome::Refused;
        }
        // Canonical paths make two spellings of one folder equal. The path is empty for a folder
        // that does not exist, so an empty one is not taken as a match.
        const QString a = QFileInfo(folderOf(open)).canonicalFilePath();
        const QString b = QFileInfo(folderOf(source)).canonicalFilePath();
        if (a.isEmpty() || a != b)
            break;
        // OK goes round the loop to another choice; any other answer ends the command before
        // anything was closed or written.
        if (ui::messageBox(QStringLiteral("Нормативная база, из которой необходимо импортировать ID ресурсов не "
                                          "должна совпадать с текущей.\n\nВыбрать другую НБ?"),
                           caption, ui::MsgButtons::OkCancel, ui::MsgIcon::Warning, 1, true) != ui::MsgResult::Ok)
            return Outcome::Refused;
    }
    if (!state.R_POZ_C_Table->FindField("ID_RES")) {
        warn(QStringLiteral(
            "Формат текущей нормативной базы не соответствует данной процедуре. Замена ID ресурсов не возможна."));
        return Outcome::Refused;
    }

    const QString protocol = state.ProtocolFile();
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    const QString storedFolder = StoredPath::withoutSlash(open.PathNB);
    int changed = 0;
    bool done = false;
    bool closed = false;
    {
        ui::BusyCursor busy;
        dbf::NoticeScope notice(QStringLiteral("Замена ID ресурсов значениями из другой НБ..."));
        done = RunCommand(
            f, QStringLiteral("Замена ID ресурсов значениями из другой НБ..."),
            [&] {
                // Set before closing starts, so that a failure halfway through closing still leads
                // to the reopening below. If it is still false, the command body did not run, the
                // base is still open and there is nothing to reopen.
                closed = true;
                // The base is closed before the transfer, which gets folders instead of open
                // tables.
                TForm1CloseBase(f, view, controls).CloseNormBase();
                changed = m_jobs.TransferIds(folderOf(open), open.TipNB, folderOf(source), source.TipNB, protocol);
            },
            CommandOptions().WithBoxCaption(caption));
        if (!closed)
            return Outcome::Failed;
        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        // Reopened whether or not the transfer succeeded, since the base was closed in both cases.
        TForm1OpenBase(f, view, controls, opening).OpenNormBase(1);
        // Success is judged by the positions table being active; the cursor is reset so the box
        // does not appear under a busy pointer.
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            ui::cursor().reset();
            warn(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                     .arg(QDir::toNativeSeparators(storedFolder)));
            return Outcome::Failed;
        }
        // A count of 0 means nothing was replaced, so neither the change count nor the notice
        // follows; a negative one reports a source of unsuitable format and is handled below.
        if (done && changed > 0) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    if (done && changed < 0)
        warn(QStringLiteral("Формат нормативной базы, из которой производится импорт ID ресурсов, не соответствует "
                            "данной процедуре. Замена ID ресурсов не возможна."));
    // Shown after a failed transfer too, if a protocol was written before it stopped.
    if (QFileInfo::exists(protocol))
        m_protocols.ViewProtocolFile(protocol);
    return done ? Outcome::Done : Outcome::Failed;
}
