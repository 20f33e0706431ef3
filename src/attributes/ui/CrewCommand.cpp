/*
 * Runs a crew dialog's writes through RunCommand and returns that command's outcome; writes()
 * returning false only leaves the change counter alone.
 */
#include "attributes/ui/CrewCommand.h"

#include "core/TWriteGuard.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "undo/RunCommand.h"

bool CrewCommand(TForm1& form, const QString& caption, const std::function<bool()>& writes, dbf::Table* table)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Has to stay in scope while RunCommand works.
    const dbf::StepGroupPause own;
    const bool ok = RunCommand(form, caption, [&] {
        if (writes())
            TWriteGuard::CountChange(state.ChangeCount);
    });
    if (!ok && table && table->Active())
        table->Cancel();
    return ok;
}
