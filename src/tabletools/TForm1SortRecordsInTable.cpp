/*
 * Sorts the tables of the closed base with TDbfSort and tells a user's cancel from a failure. The
 * job runs in a lambda inside RunClosedBaseJob; a cancel leaves it as a saved message plus an
 * EAbort, and the code after the runner reads that message to choose the outcome.
 */
#include "tabletools/TForm1SortRecordsInTable.h"

#include "contentsjobs/ClosedBaseRun.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TDbfSort.h"

#include <memory>

const QString TForm1SortRecordsInTable::kCaption = QStringLiteral("Сортировка записей в таблицах НБ");

TForm1SortRecordsInTable::Outcome TForm1SortRecordsInTable::SortRecordsInTableItem1Click()
{
    TForm1& f = m_host.form;
    const TCommonDLL* dll = PartOf<MainWindowState>(f).CommonDll.get();
    if (!dll)
        return Outcome::NotRun;

    QString interrupted;
    QString protocol;
    const ClosedBaseOutcome outcome = RunClosedBaseJob(m_host, {kCaption, kCaption}, [&](const ClosedBaseJob& base) {
        protocol = base.protocol;
        // Owned by the lambda, so the progress ends with the job, also when an exception leaves
        // it.
        const std::unique_ptr<ui::Feedback> progress = ui::progress().begin(kCaption, true);
        TDbfSort job(*dll, *progress);
        job.Open(base.baseFolder, base.baseType);
        job.SetLogFile(true, base.protocol);
        try {
            job.Run();
        } catch (const EAbortLocExcept& e) {
            // The text is saved first, because the EAbort that replaces this exception does not
            // carry it.
            interrupted = e.Message();
            throw EAbort();
        }
        return job.ReplacedTables();
    });
    if (outcome == ClosedBaseOutcome::NotReopened)
        return Outcome::NotReopened;
    // The saved text doubles as the mark of a cancel; this return also skips the protocol.
    if (!interrupted.isEmpty()) {
        showTaskModalBox(interrupted, kCaption, ui::MsgIcon::Information);
        return Outcome::Cancelled;
    }
    ShowClosedBaseProtocol(m_host.protocols, protocol);
    return outcome == ClosedBaseOutcome::Done ? Outcome::Done : Outcome::Failed;
}
