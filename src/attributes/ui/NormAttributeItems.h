#pragma once
// The main window's items over the norm attribute dialogs: "&Состав работ"
// (SostavRabotItem1), "О&пределители..." (OpredItem1) and
// "Продолжительность работы норматива..." (JobTimeItem1).

#include "domain/PositionKey.h"

#include <QString>

class NormLabour;
class TForm1;
class QWidget;
class TForm1Window;

// The norm the work-duration dialog is for: the current row of the
// positions table, or on the page of the book by identifiers its selected
// node; nothing when there is none.
struct JobTimeTarget {
    QString kod;
    PositionKey key;
};
JobTimeTarget JobTimeNorma(TForm1& form, bool knigaIDPage);
// Whether the item is enabled: the type letter of the current collection (of
// the selected node when it is a norm, on the book by identifiers) is one of
// the group е, ц, у, р, э, *, к, б, т.
bool JobTimeItemEnabled(TForm1& form, bool knigaIDPage);
// The work-duration dialog on that norm, its crew folder the base folder +
// "Zveno", its labour from the calculation front end (labour) priced in the
// card's cost variant.
void JobTimeItem1Click(TForm1& form, bool knigaIDPage, int costVariant, QWidget* owner, NormLabour& labour);

// The work composition of the current position.
void SostavRabotItem1Click(TForm1& form, QWidget* owner);
// The determinant editor on the dictionaries.
void OpredItem1Click(TForm1& form, QWidget* owner);
// Connects the item and registers the long-lived components dialog.
void ConnectNormAttributeItems(TForm1Window& window, NormLabour& labour);
// The card's tab "Состав работ", filled on every position the card shows and
// whenever the tab is shown.
void InstallSostavRabotTab(TForm1Window& window);
