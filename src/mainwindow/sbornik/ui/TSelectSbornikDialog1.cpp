#include "mainwindow/sbornik/ui/TSelectSbornikDialog1.h"

#include "core/base/CodePage.h"
#include "core/base/StoredPath.h"
#include "core/WDbfFile.h"
#include "ground/TForm1.h"
#include "platform/dbf/DbfError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectSbornikDialog1* SelectSbornikDialog1 = nullptr;

TSelectSbornikDialog1::TSelectSbornikDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    connect(this, &QObject::destroyed, [this] {
        if (SelectSbornikDialog1 == this)
            SelectSbornikDialog1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectSbornikDialog1"));
    setWindowTitle(QStringLiteral("Выбор сборника"));
    StringGrid1 = new QTableWidget(0, 2, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setHorizontalHeaderLabels({QStringLiteral("Тип"), QStringLiteral("Наименование сборника")});
    StringGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PrevButton1 = new QPushButton(QStringLiteral("Назад"), this);
    PrevButton1->setObjectName(QStringLiteral("PrevButton1"));
    NextButton1 = new QPushButton(QStringLiteral("Далее"), this);
    NextButton1->setObjectName(QStringLiteral("NextButton1"));
    NextButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {PrevButton1, NextButton1, CancelButton1})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectSbornikDialog1::NextButton1Click);
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TSelectSbornikDialog1::NextButton1Click);
    connect(PrevButton1, &QPushButton::clicked, this, [this] {
        ChoiceResult = 0;
        done(QDialog::Rejected);
    });
    connect(CancelButton1, &QPushButton::clicked, this, [this] {
        ChoiceResult = -1;
        done(QDialog::Rejected);
    });
}

void TSelectSbornikDialog1::FormActivate()
{
    ChoiceResult = 0;
    m_rows.clear();
    WDbfFile::TablePtr table;
    const QString path =
        StoredPath::withSlash(StoredPath::resolve(m_form.Install.PathNB)) + QStringLiteral("ZEN/n_knig.dbf");
    if (WDbfFile().OpenEx(table, path, 1, true, {{"TS_IND", "TIP+SBOR", "TIP"}}, QStringLiteral("TS_IND"))) {
        try {
            // The first name row of each collection.
            QByteArray last;
            for (table->First(); !table->Eof(); table->Next()) {
                const QByteArray key = table->FieldByName("TIP").AsString() + table->FieldByName("SBOR").AsString();
                if (key == last)
                    continue;
                last = key;
                m_rows.append({table->FieldByName("TIP").AsString(), table->FieldByName("SBOR").AsString(),
                               table->FieldByName("NAIM").AsText().trimmed()});
            }
        } catch (const dbf::DbfError&) {
        }
        WDbfFile().Close(table);
    }
    StringGrid1->setRowCount(int(m_rows.size()));
    for (int i = 0; i < m_rows.size(); ++i) {
        StringGrid1->setItem(i, 0, new QTableWidgetItem(CodePage::fromOem(m_rows[i].TIP)));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(m_rows[i].Naim));
    }
    if (!m_rows.isEmpty())
        StringGrid1->setCurrentCell(0, 0);
}

void TSelectSbornikDialog1::NextButton1Click()
{
    const int row = StringGrid1->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    TForm1::tSbornik s;
    s.TIP = m_rows[row].TIP;
    s.SBOR = m_rows[row].SBOR;
    s.TABL = QByteArray(3, ' ');
    s.Naim = m_rows[row].Naim;
    s.KodSbornika = CodePage::fromOem(s.TIP);
    s.KodPrefix = s.KodSbornika + u'-';
    s.KodCopy = s.KodSbornika;
    m_form.CurSbornik = s;
    ChoiceResult = 1;
    done(QDialog::Accepted);
}
