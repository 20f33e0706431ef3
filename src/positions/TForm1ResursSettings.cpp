/*
 * Runs the settings dialog on a copy of the current order, so a refusal leaves the window as it
 * was. Once accepted, the order goes into the shared state first, so that the file, the font, the
 * panels and last the positions table's scroll handler all follow the new values.
 */
#include "positions/TForm1ResursSettings.h"

#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "platform/dbf/Table.h"
#include "positions/PositionDialogPort.h"

bool TForm1ResursSettings::SortResursSettings1Click(PositionDialogPort& dialogs, const std::function<void()>& applyFont)
{
    TForm1& f = m_form;
    PositionState& position = PartOf<PositionState>(f);
    MainWindowState& state = PartOf<MainWindowState>(f);
    PositionRecords::stResursOrder order = position.ResursOrder;
    if (!dialogs.runSortResursDialog(order, state.Install.TipNB))
        return false;
    position.ResursOrder = order;
    TForm1Settings(state.IniFileName).WriteSortResurs(order);
    if (applyFont)
        applyFont();
    TForm1Controls(f, m_view).ArrangePanels(1);
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
    return true;
}
