#pragma once
// Plugs the position editor's long-lived dialogs into the main window: the
// resource-line editor, whose parser turns the codes typed anywhere into keys.

class TEditResursDialog1;
class TForm1;
class TForm1Window;

void InstallEditor(TForm1Window& window);
// The half that needs no window: the resource-line editor becomes the
// parser of typed codes and the editor of resource lines.
void InstallResursLineEditor(TForm1& form, TEditResursDialog1& dialog);
