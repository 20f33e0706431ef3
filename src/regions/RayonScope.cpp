/*
 * Lets the region dialog run against another base: the form's Install is swapped for the call and
 * put back by a destructor, so an exception from the dialog restores it too.
 */
#include "regions/RayonScope.h"

#include "regions/PricesDialogPort.h"

namespace prices {

namespace {

class InstallScope {
public:
    InstallScope(TForm1& form, const TForm1::stInstall& base) : m_form(form), m_saved(form.Install)
    {
        form.Install = base;
    }
    ~InstallScope() { m_form.Install = m_saved; }
    InstallScope(const InstallScope&) = delete;
    InstallScope& operator=(const InstallScope&) = delete;

private:
    TForm1& m_form;
    TForm1::stInstall m_saved;
};

} // namespace

int SelectRayonOfBase(TForm1& form, PricesDialogPort& dialogs, const TForm1::stInstall& base, TForm1::sRayon& chosen)
{
    const InstallScope install(form, base);
    const CurRayonScope rayon(form, form.CurRayon);
    const int result = dialogs.runSelectRayonDialog();
    // Any result other than 1 leaves the caller's `chosen` untouched.
    if (result == 1)
        chosen = form.CurRayon;
    return result;
}

} // namespace prices
