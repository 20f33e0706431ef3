#include "mainwindow/position/ui/KodColor.h"

#include "mainwindow/kniga/ResursKodColor.h"

QColor WindowsColor(unsigned value, const QPalette& palette)
{
    if (value == clWindow)
        return palette.color(QPalette::Base);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
