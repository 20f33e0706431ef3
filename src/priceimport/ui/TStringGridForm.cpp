#include "priceimport/ui/TStringGridForm.h"

#include "platform/ui/DialogRunner.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

TStringGridForm::TStringGridForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TStringGridForm"));
    setWindowTitle(QStringLiteral("StringGridForm"));
    resize(610, 344);
    StringGrid = new QTableWidget(2, 2, this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setAccessibleName(QStringLiteral("Прочитанные ячейки"));
    StringGrid->horizontalHeader()->hide();
    StringGrid->verticalHeader()->hide();
    StringGrid->horizontalHeader()->setDefaultSectionSize(150);
    StringGrid->verticalHeader()->setDefaultSectionSize(18);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(StringGrid);
}

void TStringGridForm::ShowCells(const CsExcelData& data)
{
    StringGrid->clearContents();
    int rows = 1;
    int cols = 1;
    for (const auto& [r, row] : data.Cells) {
        rows = qMax(rows, r);
        if (!row.empty())
            cols = qMax(cols, row.rbegin()->first);
    }
    StringGrid->setRowCount(rows + 1);
    StringGrid->setColumnCount(cols + 1);
    auto put = [this](int col, int row, const QString& text) {
        StringGrid->setItem(row, col, new QTableWidgetItem(text));
    };
    put(0, 0, QStringLiteral("№№"));
    for (const auto& [r, row] : data.Cells) {
        if (r < 1)
            continue;
        put(0, r, QString::number(r));
        for (const auto& [c, text] : row)
            if (c >= 1)
                put(c, r, text);
    }
    for (int c = 1; c <= cols; ++c)
        put(c, 0, QString::number(c));
}

int TStringGridForm::Execute()
{
    return ui::execDialog(*this);
}

QString TStringGridForm::Cell(int col, int row) const
{
    const QTableWidgetItem* item = StringGrid->item(row, col);
    return item ? item->text() : QString();
}
