#pragma once
// Plugs the norm attribute dialogs into the main window: provides the
// position editor's NormAttributes (the limited other expenses of an
// enlarged norm, a machine's operators) and the editing commands'
// product-code directory, shown over the window.

class TForm1Window;

void InstallAttributesWindow(TForm1Window& window);
