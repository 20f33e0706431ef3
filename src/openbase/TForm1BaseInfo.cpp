/*
 * Gathers what the main window knows about the open base and hands it to two dialogs. Kind, name
 * and folder come from the install state, region and zone from the region state, and the selected
 * edition from the current row of the positions table.
 */
#include "openbase/TForm1BaseInfo.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "ground/TForm1View.h"
#include "openbase/NormBaseList.h"
#include "openbase/OpenBaseDialogPort.h"
#include "platform/dbf/DbfError.h"

void TForm1BaseInfo::NBInfo1Click(OpenBaseDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    const MainWindowState::stInstall& base = state.Install;
    const QString tipText = u' ' + NormBaseList::InfoKindName(base.TipNB) + QStringLiteral(": \"") + base.NameNB + u'"';
    dialogs.runNBInformationDialog(tipText, base.PathNB, regions.CurRayon.Naim, regions.ZonaState.Naim);
}

void TForm1BaseInfo::RedaktInfo1Click(OpenBaseDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    RegionState& regions = PartOf<RegionState>(m_form);
    // An empty edition is passed on when the positions table is missing, closed or past its last
    // row, or has no RED field.
    QByteArray red;
    dbf::Table* positions = state.O_POZ_Table.get();
    if (positions && positions->Active() && !positions->Eof()) {
        try {
            if (dbf::Field* field = positions->FindField("RED"))
                red = field->AsString();
        } catch (const dbf::DbfError&) {
            red.clear();
        }
    }
    // Choosing an edition counts as a change: closing the base stamps its date.
    if (dialogs.runRedaktInfoDialog(state.Install.PathNB, red, false, regions.CurRayon.RAYON))
        ++state.ChangeCount;
}
