#pragma once
// The cost pages fixture of editor/ui/CostPageFixtureOnParts.h with the
// definition of the whole main-window state, for the tests that still reach its
// members through TForm1.

#include "editor/ui/CostPageFixtureOnParts.h"
#include "ground/TForm1.h"
