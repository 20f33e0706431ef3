#pragma once
// The windowing side of WMessage (Qt Widgets and Gui).

// Installs WMessage's hooks: closing the active window and Qt's clipboard.
// The application calls it once at start-up.
void installWMessageServices();
