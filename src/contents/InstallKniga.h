#pragma once
// The headless half of the contents book: the tree of book variant 2 made
// when a base opens and let go of before anything else when it closes, and
// filled again when the collection chooser closes. Its ports are handed
// later: the views and the collection chooser install after it.

#include "contents/KnigaPorts.h"
#include "ground/HandedLater.h"

class Installation;

void InstallKniga(Installation& in, const HandedLater<KnigaPorts>& ports);
