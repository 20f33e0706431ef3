#include "mainwindow/openbase/ui/TRedaktInfoDialog1.h"

#include "core/base/StoredPath.h"
#include "core/WDbfFile.h"
#include "platform/dbf/DbfError.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

TRedaktInfoDialog1::TRedaktInfoDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("RedaktInfoDialog1"));
    setWindowTitle(QStringLiteral("Информация о редакции (версии) нормативов"));
    StringGrid1 = new QTableWidget(0, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Дата"), QStringLiteral("Примечание"), QStringLiteral("Приказ")});
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    EditPanel1 = new QLabel(this);
    EditPanel1->setObjectName(QStringLiteral("EditPanel1"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addWidget(EditPanel1);
    layout->addWidget(buttons);
    resize(640, 360);
}

void TRedaktInfoDialog1::SetData(const QString& baseFolder, const QByteArray& red, bool readOnly, const QString& rayon)
{
    EditPanel1->setVisible(!readOnly);
    StringGrid1->setRowCount(0);
    WDbfFile::TablePtr table;
    const QString path = StoredPath::withSlash(StoredPath::resolve(baseFolder)) + QStringLiteral("VerRed.dbf");
    if (!WDbfFile().Open(table, path, 0))
        return;
    try {
        dbf::Field* rayonField = table->FindField("RAYON");
        for (table->First(); !table->Eof(); table->Next()) {
            if (rayonField) {
                const QString r = rayonField->AsText().trimmed();
                if (!r.isEmpty() && r != rayon.trimmed())
                    continue;
            }
            const int row = StringGrid1->rowCount();
            StringGrid1->insertRow(row);
            const QString date = table->FieldByName("DATE").AsText().trimmed();
            StringGrid1->setItem(row, 0,
                                 new QTableWidgetItem(date.size() == 8
                                                          ? date.mid(6, 2) + u'.' + date.mid(4, 2) + u'.' + date.left(4)
                                                          : date));
            StringGrid1->setItem(row, 1, new QTableWidgetItem(table->FieldByName("PRIM").AsText().trimmed()));
            dbf::Field* order = table->FindField("SHORT_NAME");
            StringGrid1->setItem(row, 2, new QTableWidgetItem(order ? order->AsText().trimmed() : QString()));
            if (!red.isEmpty() && table->FieldByName("RED").AsString() == red)
                StringGrid1->selectRow(row);
        }
    } catch (const dbf::DbfError&) {
    }
    WDbfFile().Close(table);
    EditPanel1->setText(StringGrid1->rowCount() == 0 ? QStringLiteral("Редакций нет") : QString());
}
