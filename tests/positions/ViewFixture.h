#pragma once
// The views fixture of positions/ViewFixtureOnParts.h with the definition of
// the whole main-window state, for the tests that still reach its members
// through TForm1.

#include "ground/TForm1.h"
#include "positions/ViewFixtureOnParts.h"
