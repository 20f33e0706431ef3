#include "attributes/ui/CrewCommand.h"

#include "core/TWriteGuard.h"
#include "ground/TForm1.h"
#include "platform/dbf/ChangeJournal.h"
#include "undo/RunCommand.h"

bool CrewCommand(TForm1& form, const QString& caption, const std::function<bool()>& writes)
{
    const dbf::StepGroupPause own;
    return RunCommand(form, caption, [&] {
        if (writes())
            TWriteGuard::CountChange(form.ChangeCount);
    });
}
