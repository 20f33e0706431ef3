#pragma once
// Plugs the norm attribute dialogs into the main window: provides the
// position editor's NormAttributes (the limited other expenses of an
// enlarged norm, a machine's operators) and the editing commands'
// product-code directory, shown over the window.

class NormLabour;
class TForm1Window;

// The dialog ports alone (they need nothing installed before them), so that
// the composition root can hand them to the subsystems below.
void ProvideAttributeDialogs(TForm1Window& window);
// labour: the work duration's labour of a norm, by the calculation.
void InstallAttributesWindow(TForm1Window& window, NormLabour& labour);
