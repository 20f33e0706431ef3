/*
 * Shows the rows of m_list in a grid, with the full name of the current row in a memo and its
 * counter in a panel. The list does the finding, the jump to a position and the status change; the
 * dialog passes it the current row and column and then updates the view. List rows count from 1
 * and table rows from 0, so each crossing between them adds or takes off one. SetParams and
 * SetRows both rebuild the grid through fill(), which goes back to the first row.
 */
#include "positions/ui/TZayavkaDialog1.h"

#include "platform/ui/Feedback.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

// Starts as null and is not assigned in this code, so users of the pointer have to allow for null.
TZayavkaDialog1* ZayavkaDialog1 = nullptr;

TZayavkaDialog1::TZayavkaDialog1(TForm1& form, Navigator& navigator, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_form(form), m_navigator(navigator)
{
    setObjectName(QStringLiteral("ZayavkaDialog1"));
    setWindowTitle(TZayavkaList::Caption(m_list.Letter()));
    setModal(false);

    StringGrid1 = new QTableWidget(1, 3, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Список позиций"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Код"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм.")});
    StringGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: #808000; color: white; }"));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->verticalHeader()->setDefaultSectionSize(19);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setColumnWidth(0, 91);
    StringGrid1->setColumnWidth(1, 312);
    StringGrid1->setColumnWidth(2, 75);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    StringGrid1->installEventFilter(this);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFBF0; }")); // clCream

    NNPanel1 = new QLabel(this);
    NNPanel1->setObjectName(QStringLiteral("NNPanel1"));
    NNPanel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    NNPanel1->setMinimumWidth(70);
    auto* findLabel = new QLabel(QStringLiteral("Поиск (Ctrl+F3):"), this);
    FindEdit1 = new QLineEdit(this);
    FindEdit1->setObjectName(QStringLiteral("FindEdit1"));
    findLabel->setBuddy(FindEdit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Мягкий поиск"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NNPanel1);
    bottom->addWidget(findLabel);
    bottom->addWidget(FindEdit1, 1);
    bottom->addWidget(CheckBox1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(StringGrid1);
    splitter->addWidget(Memo1);
    splitter->setStretchFactor(0, 4);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    resize(520, 400);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    GotoPositionItem1 = PopupMenu1->addAction(QStringLiteral("Перейти в книгу на текущую позицию"));
    GotoPositionItem1->setObjectName(QStringLiteral("GotoPositionItem1"));
    PopupMenu1->addSeparator();
    CancelStatusZayavkaItem1 = PopupMenu1->addAction(TZayavkaList::CancelCaption(m_list.Letter()));
    CancelStatusZayavkaItem1->setObjectName(QStringLiteral("CancelStatusZayavkaItem1"));

    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        PopupMenu1Popup();
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p));
    });
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TZayavkaDialog1::PopupMenu1Popup);
    connect(GotoPositionItem1, &QAction::triggered, this, &TZayavkaDialog1::GotoPositionItem1Click);
    connect(CancelStatusZayavkaItem1, &QAction::triggered, this, &TZayavkaDialog1::CancelStatusZayavkaItem1Click);
    // The signal's row and column are dropped; the handler takes the row from CurrentRow().
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, &TZayavkaDialog1::GotoPositionItem1Click);
    // Qt reports the row from 0, and -1 when there is no current cell; adding one gives the list's
    // numbering, with 0 for none.
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int row) { StringGrid1SelectCell(row + 1); });
    connect(FindEdit1, &QLineEdit::returnPressed, this, &TZayavkaDialog1::FindEdit1KeyDown);
    connect(CheckBox1, &QCheckBox::clicked, this, &TZayavkaDialog1::CheckBox1Click);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3), this);
    connect(find, &QShortcut::activated, this, [this] { FindEdit1->setFocus(); });
    // Gives the grid, counter and memo a consistent state before the first SetRows.
    fill();
}

void TZayavkaDialog1::SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                                const QString& letter)
{
    m_list.SetParams(baseFolder, baseType, iniFile, letter);
    setWindowTitle(TZayavkaList::Caption(letter));
    CancelStatusZayavkaItem1->setText(TZayavkaList::CancelCaption(letter));
    // The letter also decides the status colour of the code column, so the cells are built anew.
    fill();
}

void TZayavkaDialog1::SetRows(std::vector<TZayavkaList::Row> rows)
{
    m_list.SetRows(std::move(rows));
    fill();
}

void TZayavkaDialog1::fill()
{
    // Rebuilding the grid would otherwise send currentCellChanged while cells are still missing.
    // As the signal is blocked, the memo and the counter are updated by the direct showRow(1) at
    // the end.
    const QSignalBlocker block(StringGrid1);
    const int rows = m_list.RowCount();
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rows);
    // The code column in the colour of the list's status.
    const QColor status = m_list.Letter() == u"З" ? QColor(0, 128, 64) : QColor(128, 0, 0);
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(m_list.Cell(c, r));
            if (c == 0) {
                item->setBackground(status);
                item->setForeground(Qt::white);
            }
            StringGrid1->setItem(r - 1, c, item);
        }
    // The current column survives the rebuild because Find searches by it; -1, for no current
    // cell, becomes 0.
    StringGrid1->setCurrentCell(0, std::max(StringGrid1->currentColumn(), 0));
    showRow(1);
}

// Returns 0 when the grid has no current cell, as Qt then reports row -1.
int TZayavkaDialog1::CurrentRow() const
{
    return StringGrid1->currentRow() + 1;
}

void TZayavkaDialog1::showRow(int row)
{
    NNPanel1->setText(m_list.CounterText(row));
    Memo1->setPlainText(m_list.Cell(1, row).trimmed());
    // A long name is shown from its beginning.
    Memo1->moveCursor(QTextCursor::Start);
}

// Called on every show, but the work is done only when the list reports its first activation. A
// later show therefore keeps the check box as the user left it.
void TZayavkaDialog1::FormActivate()
{
    if (!m_list.FirstActivation())
        return;
    showRow(CurrentRow());
    // setChecked does not send clicked, so loading the stored setting does not write it back
    // through CheckBox1Click.
    CheckBox1->setChecked(m_list.ReadSoftFind());
}

// The name column takes the width the other two leave, less 25. With a viewport of 500 and the
// initial widths 91 and 75 it gets 309; in a narrow window, where the result would fall below 20
// or turn negative, it stays at 20.
void TZayavkaDialog1::FormResize()
{
    const int width = StringGrid1->viewport()->width() - StringGrid1->columnWidth(0) - StringGrid1->columnWidth(2) - 25;
    StringGrid1->setColumnWidth(1, std::max(width, 20));
}

void TZayavkaDialog1::StringGrid1SelectCell(int row)
{
    showRow(row);
}

// Both actions depend on the current row, so their state is worked out anew each time the menu
// opens.
void TZayavkaDialog1::PopupMenu1Popup()
{
    const bool on = m_list.PopupEnabled(CurrentRow());
    GotoPositionItem1->setEnabled(on);
    CancelStatusZayavkaItem1->setEnabled(on);
}

void TZayavkaDialog1::GotoPositionItem1Click()
{
    m_list.GotoPosition(m_form, CurrentRow(), m_navigator);
}

void TZayavkaDialog1::CancelStatusZayavkaItem1Click()
{
    // Row and column are taken before fill(), which moves the selection to the first row.
    const int row = CurrentRow();
    if (!m_list.CancelStatus(m_form, row))
        return;
    const int column = std::max(StringGrid1->currentColumn(), 0);
    fill();
    // Keeps the selection at the same place in the list. If row 5 of 5 was cancelled and 4 rows
    // remain, next is 4, table row 3; after cancelling row 2 it stays on row 2, where the
    // following position now stands.
    const int next = std::min(row, m_list.RowCount());
    StringGrid1->setCurrentCell(next - 1, column);
    showRow(next);
}

void TZayavkaDialog1::FindEdit1KeyDown()
{
    ui::BusyCursor busy;
    // The search gets the current row and column and the soft-search switch. A result of 0 or less
    // leaves the selection alone; otherwise setCurrentCell updates the memo and counter through
    // currentCellChanged.
    const int row =
        m_list.Find(FindEdit1->text(), std::max(StringGrid1->currentColumn(), 0), CurrentRow(), CheckBox1->isChecked());
    if (row > 0)
        StringGrid1->setCurrentCell(row - 1, std::max(StringGrid1->currentColumn(), 0));
}

void TZayavkaDialog1::CheckBox1Click()
{
    m_list.WriteSoftFind(CheckBox1->isChecked());
}

void TZayavkaDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TZayavkaDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

bool TZayavkaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the grid acts like a double click and is consumed, so neither the table nor the
    // dialog handles it again. Other keys go on to the table.
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GotoPositionItem1Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
