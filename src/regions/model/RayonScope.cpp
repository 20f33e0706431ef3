/*
 * Swaps the main window's region and base records for the length of a scope and runs the choosers
 * inside such scopes. The choosers report their choice through those same records, so a result has
 * to be copied out before the destructors restore them.
 */
#include "regions/model/RayonScope.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/model/PricesDialogPort.h"

namespace prices {

// The old record is copied in the initialiser list, before the assignment, so passing the current
// region itself is fine and acts as a plain snapshot.
CurRayonScope::CurRayonScope(TForm1& form, const RegionState::sRayon& region)
    : m_form(form), m_saved(PartOf<RegionState>(form).CurRayon)
{
    PartOf<RegionState>(form).CurRayon = region;
}

CurRayonScope::~CurRayonScope()
{
    PartOf<RegionState>(m_form).CurRayon = m_saved;
}

InstallScope::InstallScope(TForm1& form, const MainWindowState::stInstall& base)
    : m_form(form), m_saved(PartOf<MainWindowState>(form).Install)
{
    PartOf<MainWindowState>(form).Install = base;
}

InstallScope::~InstallScope()
{
    PartOf<MainWindowState>(m_form).Install = m_saved;
}

// `chosen` must not be the window's own CurRayon, since the scope's destructor would overwrite it
// on return.
int SelectRayonOfBase(TForm1& form, PricesDialogPort& dialogs, const MainWindowState::stInstall& base,
                      RegionState::sRayon& chosen)
{
    RegionState& regions = PartOf<RegionState>(form);
    const InstallScope install(form, base);
    const CurRayonScope rayon(form, regions.CurRayon);
    const int result = dialogs.runSelectRayonDialog();
    // Copied while the scope is still alive; after the return CurRayon is the old region again.
    // With other results `chosen` is untouched.
    if (result == 1)
        chosen = regions.CurRayon;
    return result;
}

bool SelectOtherBaseRayon(TForm1& form, const std::function<int()>& chooseBase, PricesDialogPort& dialogs,
                          MainWindowState::stInstall& base, RegionState::sRayon& chosen)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    // Both scopes assign a record to itself: nothing changes now, but whatever chooseBase writes
    // into Install is undone on every exit.
    const InstallScope openBase(form, state.Install);
    const CurRayonScope openRayon(form, PartOf<RegionState>(form).CurRayon);
    for (;;) {
        if (chooseBase() != 1)
            return false;
        const MainWindowState::stInstall candidate = state.Install;
        RegionState::sRayon rayon;
        const int result = SelectRayonOfBase(form, dialogs, candidate, rayon);
        if (result < 0)
            return false;
        // Back (0) goes round the loop with Install still holding the last candidate. The outputs
        // are written only here, so a cancelled choice leaves them as they were.
        if (result == 1) {
            base = candidate;
            chosen = rayon;
            return true;
        }
    }
}

} // namespace prices
