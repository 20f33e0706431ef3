/*
 * Lets the user choose a norm base from the table of installed bases. m_list reads the rows and
 * sets their order, while m_chooser runs the grid, the search and the buttons. fillGrid hands the
 * list's record numbers to the grid model, so the same row index means the same base in both, and
 * the path, the information dialog and the accepted choice rely on this. FormActivate opens both
 * sides at each showing and FormClose ends it. Accepting a row writes its parameters into the
 * Install part of the main window state.
 */
#include "openbase/ui/TSelectNormBase1.h"

#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "openbase/ui/TNBInformationDialog1.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/Named.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

TSelectNormBase1* SelectNormBase1 = nullptr;

namespace {

const QString kCaption = QStringLiteral("Выбор нормативной базы");

using ui::named;

} // namespace

TSelectNormBase1::TSelectNormBase1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form),
      m_chooser(*this, ChoiceResult, {"DBGrid1", "NextButton1", "PrevButton1", "CancelButton1"})
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // The signal is sent from the QObject destructor, when the members of this class are already
    // gone, so the lambda only compares the pointer. The global is cleared only if it still points
    // to this dialog and not to another one.
    connect(this, &QObject::destroyed, [this] {
        if (SelectNormBase1 == this)
            SelectNormBase1 = nullptr;
    });
    setObjectName(QStringLiteral("SelectNormBase1"));
    setWindowTitle(kCaption);
    setMinimumSize(550, 400);

    // Both columns are computed from the record at hand: the kind is translated from DOP, the name
    // is trimmed.
    grid::Column kind = grid::Column::Computed(
        TipCaption, [](dbf::Table& row) { return NormBaseList::KindName(row.FieldByName("DOP").AsText()); });
    kind.alignment = Qt::AlignCenter;
    m_chooser.Model().SetColumns(
        {grid::Column::Computed(NaimCaption,
                                [](dbf::Table& row) { return row.FieldByName("NAIM").AsText().trimmed(); }),
         kind});
    // The chooser gets a pointer into the main window state, so that state has to outlive its use
    // here.
    m_chooser.SetRemembered({&state.Install.RowBookmark, 0, false});
    m_chooser.SetAccept([this](int row) -> std::optional<int> {
        // Without a row there is nothing to accept.
        if (row < 0)
            return std::nullopt;
        // The choice is stored before the row is returned. SetInstallParams takes the row from
        // CurrentRow(), not from the argument.
        SetInstallParams();
        return row;
    });

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    DBGrid1 = m_chooser.Grid();
    DBGrid1->setAccessibleName(QStringLiteral("Нормативные базы"));
    DBGrid1->setColumnWidth(0, 446);
    DBGrid1->setColumnWidth(1, 100);
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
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
    // The start row is passed on lowered by one: 0 becomes -1, 4 becomes 3.
    m_chooser.SetSearch(
        FindEdit1, [this](const QString& text, int from) { return m_list.FindNB(text, from - 1, true); }, Qt::Key_F7);
    PrevButton1 = m_chooser.BackButton();
    NextButton1 = m_chooser.NextButton();
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка"), this), "HelpButton1");
    HelpButton1->setAutoDefault(false);
    CancelButton1 = m_chooser.CancelButton();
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
    // The action is added to the dialog as well, so F3 works while the popup menu is closed.
    addAction(NBInfoItem1);

    connect(NBInfoButton1, &QToolButton::clicked, this, &TSelectNormBase1::NBInfoButton1Click);
    connect(NBInfoItem1, &QAction::triggered, this, &TSelectNormBase1::NBInfoButton1Click);
    connect(SortNameItem1, &QAction::triggered, this, &TSelectNormBase1::SortNameItem1Click);
    // Tied to the selection model the grid has now. Setting another model on the view creates a
    // new one, and the path would stop following the current row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowNBPath(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        NBInfoItem1->setEnabled(!m_list.Rows().isEmpty());
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p));
    });
}

void TSelectNormBase1::FormActivate()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ui::BusyCursor busy;
    m_chooser.Start();
    // Drops a model still open from an earlier showing; otherwise fillGrid could put the new
    // record numbers on the old table if the opening below fails.
    m_chooser.Model().Close();
    // Preset to 0 for an ini file without the key. Only the value 1 means sorted by name; a 2
    // would count as unsorted.
    int sort = 0;
    WIniFile().ReadInteger(state.IniFileName, QStringLiteral("SelectNormBase"), QStringLiteral("Sort"), sort);
    SortNameItem1->setChecked(sort == 1);
    if (m_list.Open(state.Install.InstalDbf, sort == 1)) {
        try {
            m_chooser.Model().Open(state.Install.InstalDbf);
        } catch (const dbf::DbfError&) {
            // The list could be read: its rows show blank.
        }
    }
    fillGrid();
    // Comes after fillGrid, which selects the first row and would override the remembered one.
    m_chooser.GotoRemembered();
    ShowNBPath();
    DBGrid1->setFocus();
}

void TSelectNormBase1::FormClose()
{
    setWindowTitle(kCaption);
    m_chooser.Finish();
    m_list.Close();
}

// The grid shows the listed bases in the list's order.
void TSelectNormBase1::fillGrid()
{
    // With records 7 and 2 listed in this order, grid row 0 shows record 7 and row 1 record 2.
    std::vector<quint32> recNos;
    for (const NormBaseList::Row& r : m_list.Rows())
        recNos.push_back(r.RecNo);
    if (m_chooser.Model().IsOpen()) {
        try {
            m_chooser.Model().SetRecNos(std::move(recNos));
        } catch (const dbf::DbfError&) {
            // A model that did not take the numbers is closed, so that it cannot show rows that
            // differ from the list.
            m_chooser.Model().Close();
        }
    }
    SetCurrentRow(m_list.Rows().isEmpty() ? -1 : 0);
}

int TSelectNormBase1::CurrentRow() const
{
    // A result of 0 or more is a valid index into m_list.Rows(): with 3 bases listed, row 3 of the
    // chooser gives -1.
    const int row = m_chooser.CurrentRow();
    return row >= 0 && row < m_list.Rows().size() ? row : -1;
}

void TSelectNormBase1::SetCurrentRow(int row)
{
    if (row < 0)
        DBGrid1->setCurrentIndex(QModelIndex());
    else
        m_chooser.SetCurrentRow(row);
    // Called directly because the grid sends no signal when the row number stays the same,
    // although after a new sort another base may stand on it.
    ShowNBPath();
}

int TSelectNormBase1::RowCount() const
{
    return m_chooser.RowCount();
}

QString TSelectNormBase1::CellText(int row, int column) const
{
    return m_chooser.CellText(row, column);
}

void TSelectNormBase1::SetInstallParams()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Reached from the accept function, which has already refused a negative row.
    m_list.SetInstallParams(CurrentRow(), state.Install);
}

void TSelectNormBase1::ShowNBPath()
{
    // With no current base, PathText is called with -1.
    NBPathPanel1->setText(m_list.PathText(CurrentRow()));
}

void TSelectNormBase1::FindNB(bool fromNext)
{
    m_chooser.Search(fromNext);
}

void TSelectNormBase1::NextButton1Click()
{
    m_chooser.Next();
}

void TSelectNormBase1::PrevButton1Click()
{
    m_chooser.Back();
}

void TSelectNormBase1::CancelButton1Click()
{
    m_chooser.Cancel();
}

void TSelectNormBase1::SortNameItem1Click()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    // Qt toggles a checkable action before it sends triggered, so this is already the new state.
    const bool byName = SortNameItem1->isChecked();
    WIniFile().WriteBool(state.IniFileName, QStringLiteral("SelectNormBase"), QStringLiteral("Sort"), byName);
    const int current = CurrentRow();
    // Sorting changes the row numbers, so the current base is remembered by its record number. If
    // record 7 moves from row 0 to row 4, RowOfRecNo(7) gives 4 and the selection follows it. 0
    // means there was no current base, and the first row chosen by fillGrid stays.
    const quint32 recNo = current >= 0 ? m_list.Rows()[current].RecNo : 0;
    m_list.SetSort(byName);
    fillGrid();
    if (recNo != 0)
        SetCurrentRow(m_list.RowOfRecNo(recNo));
}

void TSelectNormBase1::NBInfoButton1Click()
{
    const int row = CurrentRow();
    // Without a current row an empty Row is used, so the dialog still opens, with blank data.
    const NormBaseList::Row r = row >= 0 ? m_list.Rows()[row] : NormBaseList::Row{};
    TNBInformationDialog1 info(this);
    // The panel drops the first 12 characters of this text, and the leading space and the kind
    // name count towards them. Changing this prefix shifts what the panel shows.
    info.SetTipNB(u' ' + NormBaseList::InfoKindName(r.Dop) + QStringLiteral(": \"") + r.Naim + u'"');
    // The folder must be set before the dialog runs, since it is read on activation.
    info.SetPathNB(r.Dir);
    info.SetRayonZona(QString(), QString());
    ui::execDialog(info);
}

// Esc (Back) and F7 (search again) are the chooser's.
void TSelectNormBase1::keyPressEvent(QKeyEvent* event)
{
    // Catches an F3 that the shortcut of NBInfoItem1 has not taken, as when that action is
    // disabled.
    if (event->key() == Qt::Key_F3) {
        NBInfoButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
