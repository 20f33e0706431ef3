#pragma once
// The background colour of a resource code in the resource grids, as a
// Windows colour value 0x00BBGGRR (blue in the high byte, red in the low one).

#include <QString>

// The window's own background colour; the grids paint nothing over it.
inline constexpr unsigned clWindow = 0xFF000005;

// By the code's kind, tested in this order: an empty code clWindow; labour
// (з) 0xF0CAA6; materials (с) 0xC0DCC0; characters 2 to 5 read as a number
// from 1600 to 1699 0x0080FF; machines (х) 0xDADADA; product codes (о)
// 0x0080FF; ABC codes (а) 0xC0DCC0; any other 0xA8A8D5. Letters in either case.
unsigned GetResursKodColor(const QString& code);
