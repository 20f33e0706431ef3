#pragma once
// Windows colour values (0x00BBGGRR) as Qt colours.

#include <QColor>
#include <QPalette>

// clWindow (contents/ResursKodColor.h) is the palette's base colour.
QColor WindowsColor(unsigned value, const QPalette& palette = QPalette());
