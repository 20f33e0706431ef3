#pragma once
// The base of the transport dialogs with "Принять", "Отменить" and "Справка":
// Esc closes the dialog, F1 does nothing (the help topics are not part of
// this program).

#include "platform/ui/ButtonRow.h"

class TransportDialog : public ui::AcceptCancelHelpDialog {
public:
    using AcceptCancelHelpDialog::AcceptCancelHelpDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
