#pragma once
// Opening documents with the desktop's registered program (Qt Gui).

// Installs the opener WDirFile::OpenFile uses; the application calls it once
// at start-up.
void installDesktopOpener();
