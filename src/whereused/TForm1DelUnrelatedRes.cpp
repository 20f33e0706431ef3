/*
 * Asks the user, then has RunClosedBaseJob run the deletion with two callbacks. The first does the
 * work and returns the number of deleted rows; the second tells whether the run counts as good.
 * They share the locals warning and protocol, captured by reference, and the protocol is shown
 * once the run is over.
 */
#include "whereused/TForm1DelUnrelatedRes.h"

#include "contentsjobs/ClosedBaseRun.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "whereused/TDelUnrelatedRes.h"

const QString TForm1DelUnrelatedRes::kCaption = QStringLiteral("Удалить ресурсы неиспользуемые в ресурсной части...");
const QString TForm1DelUnrelatedRes::kBoxCaption = QStringLiteral("Удаление записей неиспользуемых в ресурсной части");

TForm1DelUnrelatedRes::Outcome TForm1DelUnrelatedRes::DeleteResursNotUseInResursParty1Click()
{
    TForm1& f = m_host.form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll)
        return Outcome::NotRun;
    if (ui::messageBox(TDelUnrelatedRes::Question(), TDelUnrelatedRes::kCaption, ui::MsgButtons::OkCancel,
                       ui::MsgIcon::Question, 1, true) != ui::MsgResult::Ok)
        return Outcome::NotRun;

    QString warning;
    QString protocol;
    ui::SilentFeedback feedback;
    const ClosedBaseOutcome outcome = RunClosedBaseJob(
        m_host, {kCaption, kBoxCaption},
        [&](const ClosedBaseJob& base) {
            // Copied out because base is only this callback's parameter, while the protocol is
            // shown after RunClosedBaseJob has returned.
            protocol = base.protocol;
            TDelUnrelatedRes job(*dll, feedback);
            job.Open(base.baseFolder, base.baseType);
            job.SetLogFile(true, base.protocol);
            if (!job.Run())
                warning = job.LayoutWarning();
            return job.DeletedRows();
        },
        [&] {
            // A text left by the first callback makes the run a failure, even though that callback
            // returned normally.
            if (warning.isEmpty())
                return true;
            ui::cursor().reset();
            showTaskModalBox(warning, TDelUnrelatedRes::kCaption, ui::MsgIcon::Warning);
            return false;
        });
    // Leaves before the protocol is shown: with the base still closed only the outcome is
    // reported.
    if (outcome == ClosedBaseOutcome::NotReopened)
        return Outcome::NotReopened;
    ShowClosedBaseProtocol(m_host.protocols, protocol);
    return outcome == ClosedBaseOutcome::Done ? Outcome::Done : Outcome::Failed;
}
