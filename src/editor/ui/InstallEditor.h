#pragma once
// Plugs the position editor's long-lived dialogs into the main window: the
// resource-line editor of the records and the name dictionary.

class TForm1Window;

void InstallEditorWindow(TForm1Window& window);
