#pragma once
// The write guard of a command is the change journal's scope (ChangeJournal.h).

#include "platform/dbf/ChangeJournal.h"

namespace dbf {

using WriteGuard = ChangeScope;

} // namespace dbf
