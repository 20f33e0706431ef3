#pragma once
// The editing fixture of edits/EditingFixtureOnParts.h with the definition of
// the whole main-window state, for the tests that still reach its members
// through TForm1.

#include "edits/EditingFixtureOnParts.h"
#include "ground/TForm1.h"
