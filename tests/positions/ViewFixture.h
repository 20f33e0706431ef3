#pragma once
// The views fixture of positions/ViewFixtureOnParts.h together with the definition of the whole
// main-window state, for the tests that still reach its members through TForm1.

#include "positions/ViewFixtureOnParts.h"
#include "ground/TForm1.h"
