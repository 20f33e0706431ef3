#include "positions/TForm1ResursSettings.h"

#include "ground/TForm1.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "platform/dbf/Table.h"
#include "positions/PositionDialogPort.h"

bool TForm1ResursSettings::SortResursSettings1Click(PositionDialogPort& dialogs, const std::function<void()>& applyFont)
{
    TForm1& f = m_form;
    PositionState::stResursOrder order = f.ResursOrder;
    if (!dialogs.runSortResursDialog(order, f.Install.TipNB))
        return false;
    f.ResursOrder = order;
    TForm1Settings(f.IniFileName).WriteSortResurs(order);
    if (applyFont)
        applyFont();
    TForm1Controls(f, m_view).ArrangePanels(1);
    if (f.O_POZ_Table.Active())
        f.O_POZ_Table->RunAfterScroll();
    return true;
}
