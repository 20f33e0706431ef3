#pragma once
// The stored unit code of any position of a base, the open one or another.

#include "core/OpenBase.h"
#include "domain/PositionKey.h"

#include <QByteArray>

// KEI of the main row of `key` (TIP upper-cased) sought on the positions
// cursor `slot` of `base` under TSTPR_IND, its tag put back; empty when the
// cursor is not open or the position is not there. The cursor stays on the
// row found: give it a cursor no walk or current position relies on.
QByteArray GetKeiPoz(const OpenBase& base, OpenBase::Slot slot, const PositionKey& key);
