#pragma once
// The button row of the small dialogs: "Принять" (default), "Отменить" and
// "Справка", named OkButton1, CancelButton1 and HelpButton1.

#include "platform/ui/Named.h"

#include <QBoxLayout>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <initializer_list>
#include <utility>

namespace ui {

// A dialog whose row holds the three buttons.
class AcceptCancelHelpDialog : public QDialog {
public:
    using QDialog::QDialog;

    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
};

// The three buttons, in this order (the order of the focus chain).
inline void MakeAcceptCancelHelp(QWidget* parent, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help)
{
    ok = named(new QPushButton(QStringLiteral("Принять"), parent), "OkButton1");
    ok->setDefault(true);
    cancel = named(new QPushButton(QStringLiteral("Отменить"), parent), "CancelButton1");
    help = named(new QPushButton(QStringLiteral("Справка"), parent), "HelpButton1");
}

// The widgets right-aligned in a row, in this order, after a stretch of the given factor.
inline QHBoxLayout* RightAlignedRow(std::initializer_list<QWidget*> widgets, int stretch = 0)
{
    auto* row = new QHBoxLayout;
    row->addStretch(stretch);
    for (QWidget* w : widgets)
        row->addWidget(w);
    return row;
}

// The three buttons right-aligned in a row; "Принять" runs `accept`, a
// member of the dialog or a function that closes it once the values pass;
// "Отменить" rejects.
template <class Accept>
QHBoxLayout* AcceptCancelHelpRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help,
                                 Accept accept)
{
    MakeAcceptCancelHelp(dialog, ok, cancel, help);
    QObject::connect(ok, &QPushButton::clicked, dialog, std::move(accept));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return RightAlignedRow({ok, cancel, help});
}

// The same where "Принять" is connected to QDialog::accept (a dialog may disconnect it).
inline QHBoxLayout* AcceptCancelHelpRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel, QPushButton*& help)
{
    return AcceptCancelHelpRow(dialog, ok, cancel, help, &QDialog::accept);
}

// The three buttons right-aligned in a row added to the end of layout; the
// caller wires them.
inline void AddAcceptCancelHelp(QWidget* parent, QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel,
                                QPushButton*& help)
{
    MakeAcceptCancelHelp(parent, ok, cancel, help);
    layout->addLayout(RightAlignedRow({ok, cancel, help}));
}

// "Принять" (default) and "Отменить" right-aligned in a row added to the end
// of layout; the caller wires them.
inline void AddAcceptCancel(QBoxLayout* layout, QPushButton*& ok, QPushButton*& cancel)
{
    ok = named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    cancel = named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    ok->setDefault(true);
    layout->addLayout(RightAlignedRow({ok, cancel}));
}

// The keys of a dialog with these buttons: Esc rejects it, F1 does nothing
// (the help topics are not part of this program); true when the key is taken.
inline bool TakeDialogKey(QDialog& dialog, const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Escape) {
        dialog.reject();
        return true;
    }
    return event.key() == Qt::Key_F1;
}

} // namespace ui
