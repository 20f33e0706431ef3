/*
 * Shows one of two stored lists of resource and norm pairs as a grid and returns the code the user
 * picks. SetKind chooses the list and must be called before each run; the first show event after
 * it fills the grid from ChecksState. The filtered pairs are kept in m_pairs, whose index equals
 * the grid row, and jumping, copying, saving and printing all read from there rather than from the
 * cells. Closing empties m_pairs, so the picked code and resource are copied out beforehand.
 */
#include "protocols/ui/TViewProtocolInStringGridDialog1.h"

#include "contents/TForm1KnigaServices.h"
#include "core/TaskModalBox.h"
#include "core/WMessage.h"
#include "ground/ChecksState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "protocols/PairsPrint.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TViewProtocolInStringGridDialog1* ViewProtocolInStringGridDialog1 = nullptr;

// Title used until a list brings its own caption, and again whenever that caption is empty.
const QString TViewProtocolInStringGridDialog1::kSearchCaption = QStringLiteral("Результаты поиска");

TViewProtocolInStringGridDialog1::TViewProtocolInStringGridDialog1(TForm1& form, ReportLibrary* library, QWidget* owner)
    : QDialog(owner), m_form(form), m_library(library)
{
    setObjectName(QStringLiteral("ViewProtocolInStringGridDialog1"));
    setWindowTitle(kSearchCaption);
    StringGrid1 = new QTableWidget(0, 4, this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setAccessibleName(QStringLiteral("Результаты поиска"));
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Код ресурса"), QStringLiteral("Код нормы"), QStringLiteral("Причина")});
    StringGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(192,220,192); color: black; }"));
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 48);
    StringGrid1->setColumnWidth(1, 155);
    StringGrid1->setColumnWidth(2, 146);
    StringGrid1->horizontalHeader()->setStretchLastSection(true);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds the action to the dialog as well as to the menu, since its shortcut would not work from
    // the popup menu alone. Empty keys leave the action without a shortcut.
    const auto item = [this](const char* name, const QString& caption, const QString& keys = {}) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            a->setShortcut(QKeySequence(keys));
        addAction(a);
        return a;
    };
    GotoPositionItem1 = item("GotoPositionItem1", QStringLiteral("Пере&ход на позицию в соответствующий сборник..."));
    PopupMenu1->addSeparator();
    CopyKodItem1 = item("CopyKodItem1", QStringLiteral("Копировать шифр"), QStringLiteral("Ctrl+C"));
    CopyAllItem1 = item("CopyAllItem1", QStringLiteral("Копировать все"), QStringLiteral("Ctrl+A"));
    SaveInFileItem1 = item("SaveInFileItem1", QStringLiteral("Сохранить в файл..."), QStringLiteral("Ctrl+S"));
    PrintItem1 = item("PrintItem1", QStringLiteral("Печать..."));
    PopupMenu1->addSeparator();
    // Provisional caption: setFilterItem replaces it, and sets the shortcut, as soon as the filter
    // state of the list is known.
    FilterUnicalKodResursItem1 = item("FilterUnicalKodResursItem1", ProtocolList::FilterCaption(false));
    connect(GotoPositionItem1, &QAction::triggered, this, &TViewProtocolInStringGridDialog1::StringGrid1DblClick);
    connect(CopyKodItem1, &QAction::triggered, this, &TViewProtocolInStringGridDialog1::CopyKodItem1Click);
    connect(CopyAllItem1, &QAction::triggered, this, &TViewProtocolInStringGridDialog1::CopyAllItem1Click);
    connect(SaveInFileItem1, &QAction::triggered, this, &TViewProtocolInStringGridDialog1::SaveInFileItem1Click);
    connect(PrintItem1, &QAction::triggered, this, &TViewProtocolInStringGridDialog1::PrintItem1Click);
    connect(FilterUnicalKodResursItem1, &QAction::triggered, this,
            &TViewProtocolInStringGridDialog1::FilterUnicalKodResursItem1Click);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(p)); });
    // The double click has made its cell current by then, so the handler reads the current cell
    // and the menu item can share it.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            &TViewProtocolInStringGridDialog1::StringGrid1DblClick);

    auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("CancelButton1"));
    auto* help = new QPushButton(QStringLiteral("Справка"), this);
    help->setObjectName(QStringLiteral("HelpButton1"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Enter belongs to the grid (a jump on its release), not to a default button.
    close->setAutoDefault(false);
    help->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1, 1);
    layout->addLayout(buttons);
    resize(420, 460);
}

// Prepares the next run: forgets the last choice and makes the next activation fill the grid
// again. Any kind other than 0 becomes 1, for example 5 gives 1, which keeps the index into
// FindLists at 0 or 1.
void TViewProtocolInStringGridDialog1::SetKind(int kind)
{
    m_kind = kind == 0 ? 0 : 1;
    m_filled = false;
    m_selected.clear();
    m_selectedResurs.clear();
}

void TViewProtocolInStringGridDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TViewProtocolInStringGridDialog1::PrintItem1Click()
{
    // Prints the pairs as filtered now, the same rows the grid shows.
    ProtocolList::PrintPairs(m_form, m_library, m_pairs);
}

void TViewProtocolInStringGridDialog1::FormActivate()
{
    // A window can get further show events during one run, for example when restored after being
    // minimised. Filling again would lose the current cell.
    if (m_filled)
        return;
    m_filled = true;
    const ChecksState::stFindList& list = PartOf<ChecksState>(m_form).FindLists[size_t(m_kind)];
    // The filter state is kept with each list, so the two kinds remember theirs separately.
    m_unique = list.Flag;
    setWindowTitle(list.Caption.isEmpty() ? kSearchCaption : list.Caption);
    setFilterItem();
    fill();
}

void TViewProtocolInStringGridDialog1::setFilterItem()
{
    FilterUnicalKodResursItem1->setText(ProtocolList::FilterCaption(m_unique));
    // The shortcut depends on the filter state too, so caption and shortcut are changed together.
    FilterUnicalKodResursItem1->setShortcut(QKeySequence(ProtocolList::FilterShortcut(m_unique)));
}

void TViewProtocolInStringGridDialog1::fill()
{
    ui::BusyCursor busy;
    // Filtered anew from the full stored list, so switching the filter off brings the hidden rows
    // back.
    m_pairs = ProtocolList::Fill(PartOf<ChecksState>(m_form).FindLists[size_t(m_kind)].Items, m_unique);
    // Going through zero rows deletes the old cells, selection included, before the new ones are
    // made.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(int(m_pairs.size()));
    bool reasons = false;
    for (int i = 0; i < int(m_pairs.size()); ++i) {
        // A running number within the filtered rows, from 1; it changes with the filter and does
        // not identify a pair.
        StringGrid1->setItem(i, 0, new QTableWidgetItem(QString::number(i + 1)));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(m_pairs[size_t(i)].resurs));
        StringGrid1->setItem(i, 2, new QTableWidgetItem(m_pairs[size_t(i)].norma));
        auto* reason = new QTableWidgetItem(m_pairs[size_t(i)].reason);
        // The column may be too narrow for a long reason; the tooltip shows it whole.
        reason->setToolTip(m_pairs[size_t(i)].reason);
        StringGrid1->setItem(i, 3, reason);
        // One row with a reason is enough to show the column for all rows.
        reasons = reasons || !m_pairs[size_t(i)].reason.isEmpty();
    }
    // A search gives no reasons: its grid keeps the three columns.
    StringGrid1->setColumnHidden(3, !reasons);
    // Makes room for the reasons but leaves a window that is already wider alone, and does not
    // shrink it again for a list without reasons.
    if (reasons && width() < 760)
        resize(760, height());
}

void TViewProtocolInStringGridDialog1::FilterUnicalKodResursItem1Click()
{
    m_unique = !m_unique;
    // Written back to the stored list, from which FormActivate takes it the next time this kind is
    // shown.
    PartOf<ChecksState>(m_form).FindLists[size_t(m_kind)].Flag = m_unique;
    setFilterItem();
    fill();
}

// Returns a null string when the current cell holds no code: no current row, or the number or
// reason column. Callers test isNull() for this. The column is written only when a code cell is
// current.
QString TViewProtocolInStringGridDialog1::cellCode(int* column) const
{
    const int row = StringGrid1->currentRow(), col = StringGrid1->currentColumn();
    // Checked against m_pairs, not the grid, because the grid still has its rows after done() has
    // emptied the pairs.
    if (row < 0 || row >= int(m_pairs.size()) || (col != 1 && col != 2))
        return {};
    if (column)
        *column = col;
    const ProtocolList::Pair& p = m_pairs[size_t(row)];
    return col == 1 ? p.resurs : p.norma;
}

void TViewProtocolInStringGridDialog1::StringGrid1DblClick()
{
    const QString code = cellCode();
    if (code.isNull())
        return;
    m_selected = code;
    // Taken from the row whichever column was chosen: picking the norm in column 2 still returns
    // the resource beside it, which the caller can then select. Both values must be copied before
    // accept(), as that leads to done() and clears the pairs.
    m_selectedResurs = m_pairs[size_t(StringGrid1->currentRow())].resurs;
    accept();
}

void TViewProtocolInStringGridDialog1::CopyKodItem1Click()
{
    const QString code = cellCode();
    if (!code.isNull())
        TForm1KnigaServices::CopyTextToClipboard(code, true);
}

void TViewProtocolInStringGridDialog1::CopyAllItem1Click()
{
    ui::BusyCursor busy;
    // Takes the filtered pairs in grid order, whatever cell is current.
    WMessage::CopyToClipboard(ProtocolList::CopyAllText(m_pairs));
}

bool TViewProtocolInStringGridDialog1::SaveInFile(const QString& path)
{
    QString error;
    if (ProtocolList::Save(path, m_pairs, &error))
        return true;
    // Save fills in the error text, which is shown as it is under the window's title.
    showTaskModalBox(error, windowTitle(), ui::MsgIcon::Information);
    return false;
}

void TViewProtocolInStringGridDialog1::SaveInFileItem1Click()
{
    QFileDialog dialog(this, QStringLiteral("Сохранение результатов поиска в файл"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (ui::execDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SaveInFile(dialog.selectedFiles().front());
}

// Frees the pairs on both OK and cancel. m_filled stays set, so showing the window again without
// SetKind would not fill them.
void TViewProtocolInStringGridDialog1::done(int result)
{
    QDialog::done(result);
    m_pairs.clear();
}

void TViewProtocolInStringGridDialog1::keyReleaseEvent(QKeyEvent* event)
{
    // Handles Enter for the grid like a double click; on a cell without a code nothing happens and
    // the window stays open.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        StringGrid1DblClick();
    else if (event->key() == Qt::Key_Insert && (event->modifiers() & Qt::ControlModifier))
        CopyKodItem1Click();
    QDialog::keyReleaseEvent(event);
}
