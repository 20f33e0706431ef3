#pragma once
// The headless half of the contents book: the tree of book variant 2 made
// when a base opens and let go of before anything else when it closes, and
// filled again when the collection chooser closes.

class Installation;

void InstallKniga(Installation& in);
