/*
 * Asks for confirmation, runs one of two rounding jobs on the closed base and turns the result
 * into boxes and an outcome. The lambda passed to RunClosedBaseJob does the work. It leaves the
 * protocol path and the change count in locals of run(), which the steps after the base is
 * reopened read.
 */
#include "tabletools/TForm1RoundResValue.h"

#include "contentsjobs/ClosedBaseRun.h"
#include "core/TCommonDLL.h"
#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TRoundResValue.h"

TForm1RoundResValue::Texts TForm1RoundResValue::TextsOf(Variant variant)
{
    if (variant == Variant::ExcludingZero)
        return {QStringLiteral("Исключение незначимых нулей в дробной части..."),
                QStringLiteral("Исключить незначимые нули в дробной части?"),
                QStringLiteral("Исключение незначимых нулей")};
    return {QStringLiteral("В соответствии с требованиями формата uf..."),
            QStringLiteral("Округлить расходы в соответствии с требованиями формата?"),
            QStringLiteral("Округление расхода ресурсов")};
}

QString TForm1RoundResValue::DoneText(Variant variant, int changed)
{
    // A count of 0 is a successful run that found nothing to do, so it gets its own sentence
    // instead of a number; with 5 the text ends in "расхода: 5.".
    if (variant == Variant::ExcludingZero)
        return changed > 0 ? QStringLiteral("Исключение незначимых нулей закончено. Изменено значений расхода: %1.")
                                 .arg(changed)
                           : QStringLiteral("Исключение незначимых нулей закончено. Незначимых нулей не найдено.");
    return changed > 0
               ? QStringLiteral("Округление расхода ресурсов закончено. Округлено значений расхода: %1.").arg(changed)
               : QStringLiteral("Округление расхода ресурсов закончено. Значений, требующих округления, "
                                "не найдено.");
}

TForm1RoundResValue::Outcome TForm1RoundResValue::run(Variant variant)
{
    TForm1& f = m_host.form;
    MainWindowState& state = PartOf<MainWindowState>(f);
    const Texts texts = TextsOf(variant);
    // The library is checked before the question, so the user is not asked to confirm a job that
    // cannot start.
    const TCommonDLL* dll = state.CommonDll.get();
    if (!dll)
        return Outcome::NotRun;
    if (ui::messageBox(texts.question, state.ProgramTitle, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return Outcome::NotRun;

    QString protocol;
    int changed = 0;
    ui::SilentFeedback feedback;
    const ClosedBaseOutcome outcome =
        RunClosedBaseJob(m_host, {texts.caption, texts.boxCaption}, [&](const ClosedBaseJob& base) {
            protocol = base.protocol;
            TRoundResValue job(*dll, feedback);
            job.Open(base.baseFolder, base.baseType);
            job.SetLogFile(true, base.protocol);
            if (variant == Variant::ExcludingZero)
                job.RunExcludingZero();
            else
                job.RunForUF();
            // The count serves twice: kept here for the closing box, and returned so that the
            // runner knows whether the base changed.
            changed = job.ChangedValues();
            return changed;
        });
    // This case leaves first: with no base open again, neither the closing box nor the protocol is
    // shown.
    if (outcome == ClosedBaseOutcome::NotReopened)
        return Outcome::NotReopened;
    if (outcome == ClosedBaseOutcome::Done)
        ui::messageBox(DoneText(variant, changed), texts.boxCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
    // Reached after a failure too, so what the job logged before it stopped can still be read.
    ShowClosedBaseProtocol(m_host.protocols, protocol);
    return outcome == ClosedBaseOutcome::Done ? Outcome::Done : Outcome::Failed;
}
