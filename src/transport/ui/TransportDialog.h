#pragma once
// The base of the transport dialogs with "Принять", "Отменить" and "Справка":
// Esc closes the dialog, F1 does nothing (the help topics are not part of
// this program).

#include <QDialog>

class QPushButton;

class TransportDialog : public QDialog {
public:
    using QDialog::QDialog;

    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
