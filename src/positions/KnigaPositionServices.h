#pragma once
// The position services of the contents tree by identifiers, read through the
// position display's own handles: the window's tables, cursors and
// current-position record stay as they are.

#include "contents/WKnigaID.h"

class TForm1;

// The services work on the window's open base as it is at each call.
WKnigaID::PositionServices MakeKnigaPositionServices(TForm1& form);
