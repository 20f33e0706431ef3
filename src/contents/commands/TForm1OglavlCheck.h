#pragma once
// The contents records of the open base with the collection types of its
// kind: what the opening checks and the commands that allocate identifiers
// use.

#include "contents/TForm1Oglavl.h"

class TForm1;

// TForm1Oglavl over the code ranges of the open base's kind.
TForm1Oglavl MakeOglavl(TForm1& form);

// The contents check of the opening: the structure (fields, and the binding
// when an older base gets DED), then the contents format.
void CheckOglavlAtOpening(TForm1& form);
