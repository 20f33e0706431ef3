#include "regions/ui/PricesDialogs.h"

#include "regions/ui/TSelectRayonDialog1.h"
#include "regions/ui/TSelectZonaDialog1.h"

int PricesDialogs::runSelectRayonDialog()
{
    if (!SelectRayonDialog1)
        CreateSelectRayonDialog1(m_owner);
    return SelectRayonDialog1->Execute();
}

int PricesDialogs::runSelectZonaDialog()
{
    if (!SelectZonaDialog1)
        CreateSelectZonaDialog1(m_owner);
    return SelectZonaDialog1->Execute();
}
