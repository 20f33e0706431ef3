/*
 * Lets the user pick one row from a list of strings. The setters store what to preselect and call
 * select(), which works out the current row afresh, so items and keys may be given in either
 * order. The caller reads the choice with GetItemIndex after the dialog closes.
 */
#include "platform/ui/TListBoxDialog1.h"

#include "platform/ui/Named.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListBoxDialog1::TListBoxDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TListBoxDialog1"));
    auto* v = new QVBoxLayout(this);
    ListBox1 = ui::named(new QListWidget, "ListBox1");
    ListBox1->setAccessibleName(QStringLiteral("Список"));
    v->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    OkButton1->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(CancelButton1);
    buttons->addWidget(OkButton1);
    buttons->addWidget(HelpButton1);
    // The buttons were made without a parent; joining the dialog's layout gives them to the
    // dialog.
    v->addLayout(buttons);
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(ListBox1, &QListWidget::itemActivated, this, &QDialog::accept);
}

void TListBoxDialog1::SetCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TListBoxDialog1::SetItems(const QStringList& items)
{
    ListBox1->clear();
    ListBox1->addItems(items);
    select();
}

void TListBoxDialog1::SetItemsAndCaption(const QStringList& items, const QString& preselected)
{
    // Stored before SetItems, which already selects by it. It also stays in force for later
    // SetItems calls.
    m_preselected = preselected;
    SetItems(items);
}

void TListBoxDialog1::SetKeys(const QStringList& keys, const QString& key)
{
    // Keys run parallel to the items: the key at index i stands for row i.
    m_keys = keys;
    m_defaultKey = key;
    select();
}

int TListBoxDialog1::GetItemIndex() const
{
    // -1 for an empty list. A cancelled dialog still has a current row, so check its result first.
    return ListBox1->currentRow();
}

void TListBoxDialog1::select()
{
    if (ListBox1->count() == 0)
        return;
    // The key beats the text, and the text beats the first row: with items A, B, C, preselected B,
    // keys 10, 20, 30 and key 30, row 1 is found first, then replaced by 2.
    int row = 0;
    if (!m_preselected.isEmpty())
        for (int i = 0; i < ListBox1->count(); ++i)
            if (ListBox1->item(i)->text() == m_preselected) {
                row = i;
                break;
            }
    if (!m_defaultKey.isEmpty()) {
        const qsizetype at = m_keys.indexOf(m_defaultKey);
        // A key that is missing or lies past the last row leaves the earlier choice standing.
        if (at >= 0 && at < ListBox1->count())
            row = int(at);
    }
    ListBox1->setCurrentRow(row);
}

void TListBoxDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing returns to the preselected row, replacing a row chosen before.
    select();
    ListBox1->setFocus();
}
