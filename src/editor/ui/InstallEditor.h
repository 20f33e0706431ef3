#pragma once
// Plugs the position editor's long-lived dialogs into the main window: the
// resource-line editor, whose parser turns the codes typed anywhere into keys.

class TForm1Window;

void InstallEditor(TForm1Window& window);
