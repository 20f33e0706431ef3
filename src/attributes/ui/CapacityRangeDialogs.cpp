/*
 * Runs a fresh capacity-range dialog and hands back the code chosen in it. The caller's kod is
 * written only after acceptance, so it stays untouched on cancel or when CommonDll is not set.
 */
#include "attributes/ui/CapacityRangeDialogs.h"

#include "attributes/ui/TGetEmkostiDialog1.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"

#include <QApplication>

bool CapacityRangeDialogs::GetEmkosti(const QString& startKod, QString& kod)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (!state.CommonDll)
        return false;
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : m_owner;
    TGetEmkostiDialog1 dialog(*state.CommonDll, owner);
    dialog.SetParams(state.Install.PathNB, state.Install.TipNB, startKod, {}, 0, -1, state.GetIniFileName());
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    kod = dialog.GetKod();
    return true;
}
