/*
 * Turns a stored colour value into a QColor, taking the window background from the palette.
 */
#include "mainwindow/position/ui/KodColor.h"

#include "mainwindow/kniga/ResursKodColor.h"
#include "platform/ui/ColorRef.h"

QColor WindowsColor(unsigned value, const QPalette& palette)
{
    if (value == clWindow)
        return palette.color(QPalette::Base);
    return ui::fromColorRef(value);
}
