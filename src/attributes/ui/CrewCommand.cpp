#include "attributes/ui/CrewCommand.h"

#include "core/TWriteGuard.h"
#include "ground/TForm1.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "undo/RunCommand.h"

bool CrewCommand(TForm1& form, const QString& caption, const std::function<bool()>& writes, dbf::Table* table)
{
    const dbf::StepGroupPause own;
    const bool ok = RunCommand(form, caption, [&] {
        if (writes())
            TWriteGuard::CountChange(form.ChangeCount);
    });
    if (!ok && table && table->Active())
        table->Cancel();
    return ok;
}
