#include "mainwindow/openbase/ui/TSelectNormBase1.h"

#include "core/WIniFile.h"
#include "ground/TForm1.h"
#include "mainwindow/openbase/ui/TNBInformationDialog1.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

TSelectNormBase1* SelectNormBase1 = nullptr;

namespace {

const QString kCaption = QStringLiteral("Выбор нормативной базы");

template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

TSelectNormBase1::TSelectNormBase1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    connect(this, &QObject::destroyed, [this] {
        if (SelectNormBase1 == this)
            SelectNormBase1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectNormBase1"));
    setWindowTitle(kCaption);
    setMinimumSize(550, 400);

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    DBGrid1 = named(new QTableWidget(0, 2, GroupBox1), "DBGrid1");
    DBGrid1->setHorizontalHeaderLabels({NaimCaption, TipCaption});
    DBGrid1->setColumnWidth(0, 446);
    DBGrid1->setColumnWidth(1, 100);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));

    NBPathPanel1 = named(new QLabel(GroupBox1), "NBPathPanel1");
    NBPathPanel1->setStyleSheet(QStringLiteral("background: #C0DCC0;"));
    NBPathPanel1->setCursor(Qt::PointingHandCursor);
    NBInfoButton1 = named(new QToolButton(GroupBox1), "NBInfoButton1");
    NBInfoButton1->setText(QStringLiteral("..."));
    NBInfoButton1->setToolTip(QStringLiteral("Информация о нормативной базе (F3)"));
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(NBPathPanel1, 1);
    pathRow->addWidget(NBInfoButton1);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    groupLayout->addWidget(DBGrid1, 1);
    groupLayout->addLayout(pathRow);

    FindEdit1 = named(new QLineEdit(this), "FindEdit1");
    PrevButton1 = named(new QPushButton(QStringLiteral("Назад"), this), "PrevButton1");
    NextButton1 = named(new QPushButton(QStringLiteral("Далее"), this), "NextButton1");
    NextButton1->setDefault(true);
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    CancelButton1 = named(new QPushButton(QStringLiteral("Отменить"), this), "CancelButton1");
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Поиск (F7):"), this));
    bottom->addWidget(FindEdit1, 1);
    for (QPushButton* b : {PrevButton1, NextButton1, HelpButton1, CancelButton1})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(bottom);

    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    NBInfoItem1 = PopupMenu1->addAction(QStringLiteral("Информация о нормативной базе"));
    NBInfoItem1->setObjectName(QStringLiteral("NBInfoItem1"));
    NBInfoItem1->setShortcut(Qt::Key_F3);
    PopupMenu1->addSeparator();
    SortNameItem1 = PopupMenu1->addAction(QStringLiteral("Сортировка по наименованию"));
    SortNameItem1->setObjectName(QStringLiteral("SortNameItem1"));
    SortNameItem1->setCheckable(true);
    addAction(NBInfoItem1);

    connect(NextButton1, &QPushButton::clicked, this, &TSelectNormBase1::NextButton1Click);
    connect(PrevButton1, &QPushButton::clicked, this, &TSelectNormBase1::PrevButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &TSelectNormBase1::CancelButton1Click);
    connect(NBInfoButton1, &QToolButton::clicked, this, &TSelectNormBase1::NBInfoButton1Click);
    connect(NBInfoItem1, &QAction::triggered, this, &TSelectNormBase1::NBInfoButton1Click);
    connect(SortNameItem1, &QAction::triggered, this, &TSelectNormBase1::SortNameItem1Click);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { NextButton1Click(); });
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { ShowNBPath(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        NBInfoItem1->setEnabled(!m_list.Rows().isEmpty());
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
    connect(FindEdit1, &QLineEdit::textEdited, this, [this] { FindNB(false); });
}

void TSelectNormBase1::FormActivate()
{
    ui::BusyCursor busy;
    ChoiceResult = 0;
    int sort = 0;
    WIniFile().ReadInteger(m_form.IniFileName, QStringLiteral("SelectNormBase"), QStringLiteral("Sort"), sort);
    SortNameItem1->setChecked(sort == 1);
    if (!m_list.Open(m_form.Install.InstalDbf, sort == 1)) {
        fillGrid();
        return;
    }
    fillGrid();
    if (m_form.Install.RowBookmark != 0) {
        const int row = m_list.RowOfRecNo(quint32(m_form.Install.RowBookmark));
        if (row >= 0)
            SetCurrentRow(row);
    }
    DBGrid1->setFocus();
}

void TSelectNormBase1::FormClose()
{
    setWindowTitle(kCaption);
    m_list.Close();
}

void TSelectNormBase1::fillGrid()
{
    const QList<NormBaseList::Row>& rows = m_list.Rows();
    DBGrid1->setRowCount(int(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        DBGrid1->setItem(i, 0, new QTableWidgetItem(rows[i].Naim));
        auto* kind = new QTableWidgetItem(NormBaseList::KindName(rows[i].Dop));
        kind->setTextAlignment(Qt::AlignCenter);
        DBGrid1->setItem(i, 1, kind);
    }
    SetCurrentRow(rows.isEmpty() ? -1 : 0);
    ShowNBPath();
}

int TSelectNormBase1::CurrentRow() const
{
    const int row = DBGrid1->currentRow();
    return row >= 0 && row < m_list.Rows().size() ? row : -1;
}

void TSelectNormBase1::SetCurrentRow(int row)
{
    if (row < 0)
        DBGrid1->setCurrentCell(-1, -1);
    else
        DBGrid1->setCurrentCell(row, 0);
    ShowNBPath();
}

void TSelectNormBase1::SetInstallParams()
{
    m_list.SetInstallParams(CurrentRow(), m_form.Install);
}

void TSelectNormBase1::ShowNBPath()
{
    NBPathPanel1->setText(m_list.PathText(CurrentRow()));
}

void TSelectNormBase1::FindNB(bool fromNext)
{
    const int row = m_list.FindNB(FindEdit1->text(), CurrentRow(), fromNext);
    if (row >= 0)
        SetCurrentRow(row);
}

void TSelectNormBase1::NextButton1Click()
{
    // Without a row there is nothing to accept.
    if (CurrentRow() < 0)
        return;
    ChoiceResult = 1;
    SetInstallParams();
    done(QDialog::Accepted);
}

void TSelectNormBase1::PrevButton1Click()
{
    ChoiceResult = 0;
    done(QDialog::Rejected);
}

void TSelectNormBase1::CancelButton1Click()
{
    ChoiceResult = -1;
    done(QDialog::Rejected);
}

void TSelectNormBase1::SortNameItem1Click()
{
    const bool byName = SortNameItem1->isChecked();
    WIniFile().WriteBool(m_form.IniFileName, QStringLiteral("SelectNormBase"), QStringLiteral("Sort"), byName);
    const int current = CurrentRow();
    const quint32 recNo = current >= 0 ? m_list.Rows()[current].RecNo : 0;
    m_list.SetSort(byName);
    fillGrid();
    if (recNo != 0)
        SetCurrentRow(m_list.RowOfRecNo(recNo));
}

void TSelectNormBase1::NBInfoButton1Click()
{
    const int row = CurrentRow();
    const NormBaseList::Row r = row >= 0 ? m_list.Rows()[row] : NormBaseList::Row{};
    TNBInformationDialog1 info(this);
    info.SetTipNB(u' ' + NormBaseList::InfoKindName(r.Dop) + QStringLiteral(": \"") + r.Naim + u'"');
    info.SetPathNB(r.Dir);
    info.SetRayonZona(QString(), QString());
    ui::execDialog(info);
}

void TSelectNormBase1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        PrevButton1Click();
        return;
    case Qt::Key_F7:
        FindNB(true);
        return;
    case Qt::Key_F3:
        NBInfoButton1Click();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
