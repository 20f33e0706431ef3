/*
 * Creates the three buttons as children of the dialog and returns them through the references;
 * help gets no connection here.
 */
#pragma once
// The button row of the small dialogs: "Принять" (default, accepts),
// "Отменить" (rejects) and "Справка", right-aligned.

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

inline QHBoxLayout* AcceptCancelHelpRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help)
{
    ok = new QPushButton(QStringLiteral("Принять"), dialog);
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Отменить"), dialog);
    help = new QPushButton(QStringLiteral("Справка"), dialog);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // Created without a parent, so the caller must add the row to a layout, which then owns it.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {ok, cancel, help})
        buttons->addWidget(b);
    return buttons;
}
