#include "regions/model/RayonScope.h"

#include "regions/model/PricesDialogPort.h"

namespace prices {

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
