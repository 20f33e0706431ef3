/*
 * Gives a resource code its colour, written as 0xBBGGRR (0x0080FF is red FF, green 80); the kinds
 * are tested in order and the first match decides.
 */
#include "contents/ResursKodColor.h"

#include "core/WResurs.h"

unsigned GetResursKodColor(const QString& code)
{
    if (code.isEmpty())
        return clWindow;
    if (WResurs::IsTrud(code))
        return 0xF0CAA6; // clSkyBlue
    if (WResurs::IsMaterial(code))
        return 0xC0DCC0; // clMoneyGreen
    if (WResurs::IsKod1600(code))
        return 0x0080FF; // orange
    if (WResurs::IsMashina(code))
        return 0xDADADA;
    if (WResurs::IsKodO(code))
        return 0x0080FF;
    if (WResurs::IsKodA(code))
        return 0xC0DCC0;
    return 0xA8A8D5;
}
