/*
 * Shows a list of items to tick and runs modally through Execute. AddItem fills the list in order,
 * so an item's row is the number that Checked takes later, and the context menu ticks or clears
 * through setAll. The items remain after the dialog closes, so the caller can read them then.
 */
#include "positions/ui/TCheckListBoxDialog1.h"

#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TCheckListBoxDialog1::TCheckListBoxDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CheckListBoxDialog1"));
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("&Выделить все")), &QAction::triggered, this,
            &TCheckListBoxDialog1::SelectAll1Click);
    connect(PopupMenu1->addAction(QStringLiteral("&Отменить выделенное")), &QAction::triggered, this,
            &TCheckListBoxDialog1::UnselectAll1Click);
    CheckListBox1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(CheckListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(CheckListBox1->mapToGlobal(p)); });
    QHBoxLayout* buttons = ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckListBox1, 1);
    layout->addLayout(buttons);
}

void TCheckListBoxDialog1::AddItem(const QString& text, bool checked, bool enabled)
{
    auto* item = new QListWidgetItem(text, CheckListBox1);
    // The check box is wanted in both cases; without ItemIsEnabled it is drawn but the user cannot
    // change it.
    item->setFlags(enabled ? (item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled)
                           : (item->flags() & ~Qt::ItemIsEnabled) | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

bool TCheckListBoxDialog1::Checked(int item) const
{
    // item() returns null for a row outside the list, which counts as not ticked.
    const QListWidgetItem* i = CheckListBox1->item(item);
    return i && i->checkState() == Qt::Checked;
}

void TCheckListBoxDialog1::setAll(bool on)
{
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        QListWidgetItem* item = CheckListBox1->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

void TCheckListBoxDialog1::SelectAll1Click()
{
    setAll(true);
}

void TCheckListBoxDialog1::UnselectAll1Click()
{
    setAll(false);
}

void TCheckListBoxDialog1::FormActivate()
{
    CheckListBox1->setFocus();
}

int TCheckListBoxDialog1::Execute()
{
    // Qt remembers setFocus on a widget not yet shown and applies it when the window becomes
    // active, so the call can precede the modal run.
    FormActivate();
    return ui::execDialog(*this);
}
