#pragma once
// The main window's items over the norm attribute dialogs: "&Состав работ"
// (SostavRabotItem1) and "О&пределители..." (OpredItem1).

class TForm1;
class QWidget;
class TForm1Window;

// The work composition of the current position.
void SostavRabotItem1Click(TForm1& form, QWidget* owner);
// The determinant editor on the dictionaries.
void OpredItem1Click(TForm1& form, QWidget* owner);
// Connects the item and registers the long-lived components dialog.
void ConnectNormAttributeItems(TForm1Window& window);
