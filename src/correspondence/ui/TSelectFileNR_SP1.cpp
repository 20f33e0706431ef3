#include "correspondence/ui/TSelectFileNR_SP1.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TSelectFileNR_SP1::TSelectFileNR_SP1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("SelectFileNR_SP1"));
    setWindowTitle(QStringLiteral("Варианты накладных расходов и сметной прибыли"));
    resize(520, 320);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* g = new QVBoxLayout(group);
    DBGrid1 = new QTableWidget(0, 2, group);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Варианты"));
    DBGrid1->setHorizontalHeaderLabels({QStringLiteral("Имя файла"), QStringLiteral("Комментарий")});
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:teal;color:white;font-weight:bold}"));
    DBGrid1->setColumnWidth(0, 107);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    g->addWidget(DBGrid1);
    layout->addWidget(group, 1);
    auto* buttons = new QHBoxLayout;
    OkButton1 = new QPushButton(QStringLiteral("Выбрать"), this);
    OkButton1->setObjectName(QStringLiteral("OkButton1"));
    OkButton1->setEnabled(false);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    CancelButton1->setObjectName(QStringLiteral("CancelButton1"));
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    HelpButton1->hide();
    buttons->addStretch(1);
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    layout->addLayout(buttons);
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        choose();
        accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] {
        choose();
        if (!m_rows.isEmpty())
            accept();
    });
}

void TSelectFileNR_SP1::SetParams(const QString& baseFolder, const QString& name, const QString& programFolder)
{
    m_baseFolder = baseFolder;
    m_name = name;
    m_programFolder = programFolder;
    m_filled = false;
}

QString TSelectFileNR_SP1::GetCommentFile() const
{
    return nrsp::CommentFile(m_baseFolder, m_programFolder, windowTitle());
}

void TSelectFileNR_SP1::FormActivate()
{
    m_filled = true;
    m_rows.clear();
    DBGrid1->setRowCount(0);
    OkButton1->setEnabled(false);
    const QString path = GetCommentFile();
    if (path.isEmpty())
        return;
    m_rows = nrsp::Read(path);
    DBGrid1->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        DBGrid1->setItem(r, 0, new QTableWidgetItem(m_rows[r].name));
        DBGrid1->setItem(r, 1, new QTableWidgetItem(m_rows[r].comment));
    }
    DBGrid1->setFocus();
    OkButton1->setEnabled(!m_rows.isEmpty());
    const int current = nrsp::IndexOf(m_rows, m_name);
    if (current >= 0)
        DBGrid1->setCurrentCell(current, 0);
}

void TSelectFileNR_SP1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_filled)
        FormActivate();
}

bool TSelectFileNR_SP1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            choose();
            if (!m_rows.isEmpty())
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSelectFileNR_SP1::choose()
{
    const int row = DBGrid1->currentRow();
    if (m_rows.isEmpty() || row < 0 || row >= m_rows.size()) {
        m_chosen.clear();
        m_comment.clear();
        return;
    }
    m_chosen = m_rows[row].name.trimmed();
    m_comment = m_rows[row].comment;
}
