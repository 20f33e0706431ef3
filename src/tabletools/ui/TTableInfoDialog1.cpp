/*
 * Lists the field names and sizes of a table lent by the caller, in a two-column grid with the
 * field count below it. SetTable has to come before the first show, because showEvent calls
 * FormActivate and that fills the grid once. The grid's own headers are hidden and row 0 takes
 * their place, so field i stands in row i + 1.
 */
#include "tabletools/ui/TTableInfoDialog1.h"

#include "platform/dbf/Table.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QTableWidgetItem* cell(const QString& text)
{
    // A bare new is enough: the grid takes ownership of the item in setItem.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidgetItem* headerCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // Enabled but not selectable, so the heading cells stay out of a row selection. As ordinary
    // cells they scroll away with the fields.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(0x00, 0x80, 0x80));
    item->setForeground(Qt::white);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

TTableInfoDialog1::TTableInfoDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TTableInfoDialog1"));
    setWindowTitle(QStringLiteral("Информация о таблице"));
    StringGrid1 = new QTableWidget(2, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Поля таблицы"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 147);
    StringGrid1->setColumnWidth(1, 64);
    StringGrid1->verticalHeader()->setDefaultSectionSize(21);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ColumnsStatusPanel1 = new QLabel(this);
    ColumnsStatusPanel1->setObjectName(QStringLiteral("ColumnsStatusPanel1"));
    CancelButton1 = new QPushButton(QStringLiteral("Закрыть"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ColumnsStatusPanel1, 1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    resize(280, 420);
}

void TTableInfoDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TTableInfoDialog1::FormActivate()
{
    if (m_filled)
        return;
    // Set before the table is looked at, so a first call without an open table also uses up the
    // one fill and leaves the headings above an empty row.
    m_filled = true;
    StringGrid1->setRowCount(2);
    StringGrid1->setItem(0, 0, headerCell(QStringLiteral("Имя поля")));
    StringGrid1->setItem(0, 1, headerCell(QStringLiteral("Размер")));
    if (!m_table || !m_table->Active())
        return;
    const int fields = m_table->FieldCount();
    StringGrid1->setRowCount(fields + 1);
    for (int i = 0; i < fields; ++i) {
        const dbf::Field* f = m_table->Fields(i);
        StringGrid1->setItem(i + 1, 0, cell(f->FieldName()));
        StringGrid1->setItem(i + 1, 1, cell(QString::number(f->Size())));
    }
    // The heading row is taken off again: 12 fields make 13 rows, and the label shows 12.
    ColumnsStatusPanel1->setText(QStringLiteral(" Количество полей: ") + QString::number(StringGrid1->rowCount() - 1));
}
