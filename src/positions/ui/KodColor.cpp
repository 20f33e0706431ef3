/*
 * Converts a colour number to a QColor, taking clWindow from the palette's Base colour.
 */
#include "positions/ui/KodColor.h"

#include "contents/ResursKodColor.h"
#include "platform/ui/ColorRef.h"

QColor WindowsColor(unsigned value, const QPalette& palette)
{
    if (value == clWindow)
        return palette.color(QPalette::Base);
    return ui::fromColorRef(value);
}
