#include "regions/model/RayonScope.h"

#include "ground/TForm1.h"
#include "regions/model/PricesDialogPort.h"

namespace prices {

CurRayonScope::CurRayonScope(TForm1& form, const RegionState::sRayon& region) : m_form(form), m_saved(form.CurRayon)
{
    form.CurRayon = region;
}

CurRayonScope::~CurRayonScope()
{
    m_form.CurRayon = m_saved;
}

InstallScope::InstallScope(TForm1& form, const MainWindowState::stInstall& base) : m_form(form), m_saved(form.Install)
{
    form.Install = base;
}

InstallScope::~InstallScope()
{
    m_form.Install = m_saved;
}

int SelectRayonOfBase(TForm1& form, PricesDialogPort& dialogs, const TForm1::stInstall& base, TForm1::sRayon& chosen)
{
    const InstallScope install(form, base);
    const CurRayonScope rayon(form, form.CurRayon);
    const int result = dialogs.runSelectRayonDialog();
    if (result == 1)
        chosen = form.CurRayon;
    return result;
}

bool SelectOtherBaseRayon(TForm1& form, const std::function<int()>& chooseBase, PricesDialogPort& dialogs,
                          TForm1::stInstall& base, TForm1::sRayon& chosen)
{
    const InstallScope openBase(form, form.Install);
    const CurRayonScope openRayon(form, form.CurRayon);
    for (;;) {
        if (chooseBase() != 1)
            return false;
        const TForm1::stInstall candidate = form.Install;
        TForm1::sRayon rayon;
        const int result = SelectRayonOfBase(form, dialogs, candidate, rayon);
        if (result < 0)
            return false;
        if (result == 1) {
            base = candidate;
            chosen = rayon;
            return true;
        }
    }
}

} // namespace prices
