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

} // namespace prices
