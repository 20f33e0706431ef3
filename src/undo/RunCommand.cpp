#include "undo/RunCommand.h"

#include "core/TWriteGuard.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/ui/MessageService.h"
#include "undo/TForm1UndoSnapshots.h"

namespace {

// The command spans open on this thread: a command run inside one is a part
// of the span's step.
thread_local int t_spans = 0;

void takeStep(TForm1& form, const QString& caption, const QString& kod)
{
    PartOf<KnigaState>(form).PositionsChanged = true;
    // Optional: without an undo journal a command runs the same and leaves no step.
    if (TForm1UndoSnapshots* undo = PartOf<PortTable>(form).Find<TForm1UndoSnapshots>())
        undo->SaveUndo(caption, kod);
}

// The folder the journal of the command's guard lies in: the open base's.
QString baseFolder(TForm1& form)
{
    return PartOf<MainWindowState>(form).Base.BaseFolder().str();
}

} // namespace

CommandSpan::CommandSpan(TForm1& form, const QString& caption)
    : m_home(baseFolder(form)), m_notice(caption), m_step(caption)
{
    if (!dbf::ChangeScope::active() && !m_notice.joined() && t_spans == 0)
        takeStep(form, caption, QString());
    ++t_spans;
}

CommandSpan::~CommandSpan()
{
    --t_spans;
    m_notice.publish();
}

bool RefusedReadOnly(TForm1& form, const QString& caption)
{
    if (!PartOf<MainWindowState>(form).Base.ReadOnly())
        return false;
    ui::messageBox(kReadOnlyRefusal, caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    return true;
}

bool RunCommand(TForm1& form, const QString& caption, const std::function<void()>& writes,
                const CommandOptions& options)
{
    if (options.writes == Writes::Base && RefusedReadOnly(form, caption))
        return false;
    if (options.writes == Writes::Base && !dbf::ChangeScope::active() && t_spans == 0)
        takeStep(form, caption, options.kod);
    const dbf::JournalHomeScope home(options.writes == Writes::Base ? baseFolder(form) : QString());
    return TWriteGuard::Run(options.boxCaption.isEmpty() ? caption : options.boxCaption, caption, writes, options.note);
}
