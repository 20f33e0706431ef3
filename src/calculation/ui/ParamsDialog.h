#pragma once
// What the calculation's parameter dialogs share: "Принять" (default),
// "Отменить" and "Справка" right-aligned in the last row, and F1 taken by
// the help button, which shows nothing.

#include "platform/ui/ButtonRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

class ParamsDialog : public ui::AcceptCancelHelpDialog {
public:
    using AcceptCancelHelpDialog::AcceptCancelHelpDialog;

protected:
    // The three buttons, made where they stand in the focus chain.
    void MakeButtons()
    {
        OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
        CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
        HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
        OkButton1->setDefault(true);
        for (QPushButton* b : {CancelButton1, HelpButton1})
            b->setAutoDefault(false);
    }

    QHBoxLayout* ButtonRow() const { return ui::RightAlignedRow({OkButton1, CancelButton1, HelpButton1}, 1); }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_F1)
            return;
        QDialog::keyReleaseEvent(event);
    }
};
