#pragma once
// The headless half of the contents commands: the contents check of the
// opening (an older base gets the contents fields and the binding that comes
// with them), and the filter and the search reset for an opened base.

class Installation;

void InstallOglavlCommands(Installation& in);
