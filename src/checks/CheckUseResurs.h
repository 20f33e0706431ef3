#pragma once
// "Проверка использования ресурса в расценках...": the positions of the
// collection shown (CurSbornik's TIP and SBOR, first rows) that no rate's
// resource part names, open or closed, into Kalmora/protocol.txt. Only the
// resource parts of rates count: a material that only a machine's part names
// is unused. The resource parts are read once, over handles of the check's
// own, unless the window's where-used index describes them as they stand
// (then its lists of the rates' resources stand for them: the same
// protocol); the window's tables and record stay as they are.

#include "checks/CheckEngine.h"

class Protocols;
class TForm1;

// Cancelled: stopped in the progress window, nothing shown; Failed: a table
// or the protocol could not be opened, or the collection shown holds no
// resources (said in a box naming it); else Success or Text.
CheckEngine::Outcome CheckUseResurs(TForm1& form, Protocols* protocols);
