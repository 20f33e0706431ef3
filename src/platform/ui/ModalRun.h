#pragma once
// A modal run of a dialog or a box as the application does it.

class QDialog;

namespace ui {

// QDialog::exec(), then the activation handed back to the window the dialog
// belongs to when no window is active.
int execModal(QDialog& dialog);

} // namespace ui
