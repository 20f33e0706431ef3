#pragma once
// The items of the price-file choice TCheckCenaDialog1 (c, e, g, l, m, o, p,
// x, z, t, u) against the main window's price tables (c, e, g, l, m, o, p,
// t, u, x, z), and their ticks as the settings keep them.

#include "positions/ViewDialogPort.h"

#include <QString>

#include <array>

namespace price_places {

using Ticks = std::array<bool, ViewDialogPort::kPriceFilePlaces>;

// The item of the price table `table` (TForm1::PriceLetter's order).
int PlaceOfTable(int table);
// The ticks kept in the program settings.
Ticks ReadTicks(const QString& iniFile);

} // namespace price_places
