/*
 * Loads one rate into the normative base from the main window. The open base is closed and a
 * TBurImport job writes the rate inside RunCommand, which either commits or puts the files back;
 * then the base is opened again and the protocol shown. Two flags set inside the command, one for
 * the base having been closed and one for the rate having been written, decide what happens after
 * it.
 */
#include "whereused/TForm1BurImport.h"

#include "collections/Protocols.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/CodePage.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/ChangeNotice.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

const QString TForm1BurImport::kCaption = QStringLiteral("Загрузка БУР (Дорнель)...");

// Without the library or a rate it returns NotRun before touching any file. Rejected covers both a
// refused rate and a command that did not commit.
TForm1BurImport::Outcome TForm1BurImport::ImportBurItem1Click(const TBurImport::CsNorm* rate,
                                                              TBurImport::AskUnitFn askUnit)
{
    TForm1& f = m_form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll || !rate)
        return Outcome::NotRun;

    const QString protocol = state.ProtocolFile();
    // The old protocol goes first, because the check at the end takes an existing file as the sign
    // that there is something to show.
    QFile::remove(protocol);
    QDir().mkpath(QFileInfo(protocol).path());
    // The unit correspondence tables are kept in the protocol's folder, which the line above has
    // just created if needed.
    const QString settings = QFileInfo(protocol).path();
    // The stored form of the path is for the message to the user; the resolved one below is what
    // the job opens.
    const QString storedFolder = StoredPath::withoutSlash(state.Install.PathNB);
    const QString baseFolder = StoredPath::withoutSlash(StoredPath::resolve(state.Install.PathNB));
    const QString baseType = state.Install.TipNB;

    bool closed = false;
    bool loaded = false;
    QStringList rejectedLog;
    {
        ui::BusyCursor busy;
        dbf::NoticeScope notice(kCaption);
        ui::SilentFeedback feedback;
        TBurImport job(*dll, feedback);
        job.AskUnit = std::move(askUnit);
        job.SetLogFile(true, protocol);
        const bool committed = RunCommand(
            f, kCaption,
            [&] {
                // Set before the closing starts, so the base is reopened even if closing throws
                // halfway.
                closed = true;
                TForm1CloseBase(f, m_view, m_controls).CloseNormBase();
                m_view.refresh();
                // The tables close before the guard commits or puts back; the
                // protocol is written inside it, so a failed write of it fails
                // the command.
                bool written = false;
                try {
                    job.Open(baseFolder, baseType, settings);
                    written = job.LoadNorm(*rate);
                    if (written) {
                        job.SortNodesByCode();
                        job.RenumberPoryadok();
                    }
                } catch (...) {
                    job.Close();
                    throw;
                }
                job.Close();
                if (!written) {
                    // Copied out here because the throw below skips SaveLog and the lines are
                    // needed after the command has ended.
                    rejectedLog = job.LogLines();
                    throw EAbort(); // puts back what opening the contents wrote
                }
                job.SaveLog();
                loaded = true;
            },
            CommandOptions().WithBoxCaption(TBurImport::kCaption));
        // The body can finish and the commit still fail, so both must hold before the rate counts
        // as loaded.
        loaded = loaded && committed;
        if (!rejectedLog.isEmpty()) {
            // The reason of a rejection, written once the guard put the base back.
            QFile out(protocol);
            if (out.open(QIODevice::WriteOnly))
                out.write(CodePage::toAnsi(rejectedLog.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        }
        // The command never reached its body, so the base is still open and needs no reopening.
        if (!closed)
            return Outcome::Rejected;

        PartOf<SbornikState>(f).CurSbornik.KodCopy.clear();
        TForm1OpenBase(f, m_view, m_controls, m_opening).OpenNormBase(1);
        // Success of the reopening is judged by the positions table being active. A failure takes
        // precedence over the load's own result and returns before the change is counted or
        // announced.
        if (!state.O_POZ_Table || !state.O_POZ_Table->Active()) {
            ui::cursor().reset();
            showTaskModalBox(QStringLiteral("Не удалось открыть нормативную базу %1.\nОткройте базу заново.")
                                 .arg(QDir::toNativeSeparators(storedFolder)),
                             TBurImport::kCaption, ui::MsgIcon::Warning);
            return Outcome::NotReopened;
        }
        // Listeners are told only after the base is open again, and only for a committed rate.
        if (loaded) {
            ++state.ChangeCount;
            notice.publish();
        }
    }
    // Placed after the inner block, so the busy cursor is already released when the protocol
    // appears.
    if (QFileInfo::exists(protocol))
        m_protocols.ViewProtocolFile(protocol);
    return loaded ? Outcome::Done : Outcome::Rejected;
}
