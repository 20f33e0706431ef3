/*
 * Edits the resource rows of norms: the left grid lists the norms of m_table, the right grid the
 * rows of the current norm, and the memo the name of the current row. The grids are views rebuilt
 * from m_table by fillNorms and fillRows, with m_rows turning a grid row into a record number.
 * Cells are edited in two floating widgets whose keys and focus go through eventFilter. Prepare
 * has to run before the dialog is shown, and done holds the window open while changes remain.
 * ResursOKP1Click wraps a whole session, closing the main window's table before it and reopening
 * it afterwards.
 */
#include "references/ui/TfEditRes.h"

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1OpenBase.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "positions/TForm1Card.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

using Column = OkpResursTable::Column;

namespace {

// Must stay in the order of DBGrid2's headings: fillRows and EditCell both use the grid's column
// number as an index here, so column 3 is Rash.
const Column kColumns[] = {Column::Kod, Column::Naim, Column::EdIzm, Column::Rash};

QTableWidget* okpGrid(QWidget* owner, const char* name, const QStringList& titles)
{
    auto* g = ui::named(new QTableWidget(owner), name);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    // The grid's own editing is off, because values are changed through EditPole and EDCB, which
    // store into m_table and not into the grid items.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(0, 128, 128); color: white; font-weight: bold; }"));
    return g;
}

ui::MsgResult askOkp(const QString& text, const QString& caption, ui::MsgIcon icon = ui::MsgIcon::Question,
                     int defaultButton = 1)
{
    return ui::messageBox(text, caption, ui::MsgButtons::YesNo, icon, defaultButton);
}

} // namespace

// CommonDll is dereferenced at once, so the caller must have checked it, as ResursOKP1Click does.
// TipNB gives its first character, or a null QChar when it is empty, since front() needs a
// non-empty string.
TfEditRes::TfEditRes(TForm1& form, const QString& normCode, QWidget* owner)
    : QDialog(owner), m_form(form),
      m_table(*PartOf<MainWindowState>(form).CommonDll, PartOf<MainWindowState>(form).Install.TipNB.isEmpty()
                                                            ? QChar()
                                                            : PartOf<MainWindowState>(form).Install.TipNB.front()),
      m_norm(normCode)
{
    setObjectName(QStringLiteral("fEditRes"));
    setWindowTitle(OkpResursTable::Caption());
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    LE1 = ui::named(new QLineEdit(this), "LE1");
    LE1->setToolTip(QStringLiteral("Введите в поле название нормы"));
    LE1->setAccessibleName(QStringLiteral("Поиск"));
    LE1->installEventFilter(this);
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        // Enter is used in the search field and in the cell editors, so no button may take it as
        // its own click.
        b->setAutoDefault(false);
        return b;
    };
    PlusSB = button("PlusSB", QStringLiteral("Добавить"));
    MinusSB = button("MinusSB", QStringLiteral("Удалить"));
    SaveBB = button("SaveBB", QStringLiteral("Сохранить"));
    CancelBB = button("CancelBB", QStringLiteral("Отменить"));
    ExitSB = button("ExitSB", QStringLiteral("Выход"));
    HelpSB = button("HelpSB", QStringLiteral("Справка"));
    DBGrid1 = okpGrid(this, "DBGrid1", {QStringLiteral("Норма")});
    DBGrid1->setAccessibleName(QStringLiteral("Норма"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid2 = okpGrid(this, "DBGrid2",
                      {QStringLiteral("Код ОКП"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм."),
                       QStringLiteral("Расход")});
    DBGrid2->setAccessibleName(QStringLiteral("Ресурсы"));
    // Overrides the row selection set by okpGrid, since here a single cell is what gets edited.
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid2->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid2->installEventFilter(this);
    for (auto [text, slot] : {std::pair{QStringLiteral("Добавить"), &TfEditRes::PlusSBClick},
                              std::pair{QStringLiteral("Удалить"), &TfEditRes::MinusSBClick}}) {
        auto* a = new QAction(text, DBGrid2);
        connect(a, &QAction::triggered, this, slot);
        DBGrid2->addAction(a);
    }
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    // Both editors are children of the viewport, so the rectangle of a cell can be used as their
    // geometry without conversion, and they are clipped to the grid's visible area.
    EditPole = ui::named(new QLineEdit(DBGrid2->viewport()), "EditPole");
    EditPole->hide();
    EditPole->installEventFilter(this);
    EDCB = ui::named(new QComboBox(DBGrid2->viewport()), "EDCB");
    EDCB->setEditable(true);
    EDCB->hide();
    EDCB->installEventFilter(this);
    // In an editable combo box the typing and the focus go to its inner line edit, so the filter
    // has to watch that as well as the box.
    EDCB->lineEdit()->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(LE1);
    auto* search = new QLabel(QStringLiteral("  Поиск"), this);
    QFont bold = search->font();
    bold.setBold(true);
    search->setFont(bold);
    top->addWidget(search);
    top->addWidget(PlusSB);
    top->addWidget(MinusSB);
    top->addStretch();
    for (QPushButton* b : {SaveBB, CancelBB, ExitSB, HelpSB})
        top->addWidget(b);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(DBGrid2);
    right->addWidget(Memo1);
    right->setHandleWidth(3);
    right->setStretchFactor(0, 1);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(DBGrid1);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    auto* status = ui::named(new QStatusBar(this), "StatusBar1");
    status->setSizeGripEnabled(false);
    // The panels get stretch 4, 1, 2 and 2. Panel 0 shows the current norm, panel 1 the loading
    // notice and panel 3 the saving notice.
    for (int i = 0; i < 4; ++i) {
        StatusPanels[i] = new QLabel(this);
        status->addWidget(StatusPanels[i], i == 0 ? 4 : i == 1 ? 1 : 2);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addWidget(status);
    resize(900, 560);

    // The row is -1 when the grid loses its current cell, and there is no norm to show then.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            fillRows();
    });
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { showName(); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { EditCell(); });
    connect(PlusSB, &QPushButton::clicked, this, &TfEditRes::PlusSBClick);
    connect(MinusSB, &QPushButton::clicked, this, &TfEditRes::MinusSBClick);
    // SaveBBClick and CancelBBClick take a bool, askFirst. Connected directly, they would receive
    // the checked state of clicked(), which is false for these buttons, and the first question
    // would be skipped; the lambdas keep the default.
    connect(SaveBB, &QPushButton::clicked, this, [this] { SaveBBClick(); });
    connect(CancelBB, &QPushButton::clicked, this, [this] { CancelBBClick(); });
    connect(ExitSB, &QPushButton::clicked, this, [this] {
        hideEditors();
        reject();
    });
}

// With a norm code given there are three cases. If it is found, the list is merged into it; if it
// is not found and the list has items, the user is asked before they are added; if it is not found
// and the list is empty, nothing is added. A failed opening is reported, and the grids are still
// filled with what m_table holds.
void TfEditRes::Prepare(const QString& baseFolder, const QString& dopFolder, const QList<OkpResursTable::Item>& list)
{
    ui::BusyCursor busy;
    StatusPanels[1]->setText(QStringLiteral("  Загрузка"));
    if (!m_table.Prepare(baseFolder, dopFolder))
        ui::messageBox(QStringLiteral("Ошибка при открытии базы!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::None);
    EDCB->clear();
    EDCB->addItems(m_table.Units());
    StatusPanels[1]->clear();
    int current = 0;
    if (!m_norm.isEmpty()) {
        LE1->setText(m_norm);
        const bool found = m_table.FindNorm(m_norm, true) >= 0;
        if (!found && !list.isEmpty()) {
            if (askOkp(QStringLiteral("Код норматива ") + m_norm + QStringLiteral(" не найден. добавить записи: ") +
                           QString::number(list.size()) + QStringLiteral(" ?"),
                       QStringLiteral("Добавление"), ui::MsgIcon::Question, 0) == ui::MsgResult::Yes)
                m_table.AddList(m_norm, list, false);
            m_table.MarkChanged(); // whatever the answer, the closing asks
        } else if (found) {
            m_table.AddList(m_norm, list, true);
        }
        // Looked up again because AddList may have changed the list of norms; a code still not
        // found gives -1, which becomes the first norm.
        current = std::max(0, m_table.FindNorm(m_norm, true));
    }
    fillNorms(current);
    SaveBB->setEnabled(m_table.Changed());
    CancelBB->setEnabled(m_table.Changed());
}

void TfEditRes::fillNorms(int current)
{
    const QList<OkpResursTable::Norm>& norms = m_table.Norms();
    // With the signals blocked, resizing the grid and setting the current cell do not start
    // fillRows halfway through; it is called once at the end instead.
    QSignalBlocker quiet(DBGrid1);
    DBGrid1->setRowCount(int(norms.size()));
    for (int i = 0; i < norms.size(); ++i)
        DBGrid1->setItem(i, 0, new QTableWidgetItem(norms[i].Text()));
    // The index is clamped because the list may have become shorter: with 5 norms left, a wanted
    // index of 5 selects 4. An empty list is kept out, as its upper bound of -1 would lie below
    // the lower one.
    if (!norms.isEmpty())
        DBGrid1->setCurrentCell(std::clamp(current, 0, int(norms.size()) - 1), 0);
    fillRows();
}

int TfEditRes::CurrentNorm() const
{
    return DBGrid1->currentRow();
}

void TfEditRes::fillRows(int row)
{
    const int n = CurrentNorm();
    const QList<OkpResursTable::Norm>& norms = m_table.Norms();
    // No current norm, or an index outside the list, gives an empty set of rows, which also
    // empties the grid and the memo.
    m_rows = n >= 0 && n < norms.size() ? m_table.Rows(norms[n].norm) : QList<quint32>();
    QSignalBlocker quiet(DBGrid2);
    DBGrid2->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(m_table.Text(m_rows[r], kColumns[c]).trimmed());
            if (c == 1 && item->text().startsWith(u'#'))
                item->setBackground(Qt::yellow);
            DBGrid2->setItem(r, c, item);
        }
    // Keeps the user's column across a refill, or takes column 0 if there was none, and pulls a
    // row past the end back to the last one.
    if (!m_rows.isEmpty())
        DBGrid2->setCurrentCell(std::clamp(row, 0, int(m_rows.size()) - 1), std::max(0, DBGrid2->currentColumn()));
    StatusPanels[0]->setText(n >= 0 && n < norms.size() ? norms[n].Text().trimmed() : QString());
    // The grid's signals are blocked here, so the memo has to be refreshed by hand.
    showName();
}

// Returns 0 for no record, which the callers test before they touch the table.
quint32 TfEditRes::currentRec() const
{
    const int r = DBGrid2->currentRow();
    return r >= 0 && r < m_rows.size() ? m_rows[r] : 0;
}

void TfEditRes::showName()
{
    const quint32 rec = currentRec();
    Memo1->setPlainText(rec ? m_table.Text(rec, Column::Naim).trimmed() : QString());
}

void TfEditRes::changed()
{
    SaveBB->setEnabled(true);
    CancelBB->setEnabled(true);
}

// Needs a current cell with an item in it, which fillRows provides for each cell of a filled row.
void TfEditRes::placeEditor(QWidget* editor)
{
    const QRect cell = DBGrid2->visualItemRect(DBGrid2->item(DBGrid2->currentRow(), DBGrid2->currentColumn()));
    editor->setGeometry(cell);
    editor->show();
    editor->setFocus();
}

void TfEditRes::EditCell()
{
    // The record and column are remembered when the editor opens, so storing goes to that cell
    // even if the current cell has changed since.
    m_rec = currentRec();
    if (!m_rec || DBGrid2->currentColumn() < 0)
        return;
    m_column = kColumns[DBGrid2->currentColumn()];
    if (m_column == Column::EdIzm) {
        // The selection is cleared first, as that also resets the edit text; the stored unit is
        // then put in as free text and may be one that is not in the list.
        EDCB->setCurrentIndex(-1);
        EDCB->setEditText(m_table.Text(m_rec, Column::EdIzm).trimmed());
        placeEditor(EDCB);
        return;
    }
    EditPole->clear();
    // The limit is set before the text so that it holds for the stored value too. It is renewed
    // each time because one editor serves several columns: 10 characters for a code, otherwise
    // 32767, the usual limit of a line edit.
    EditPole->setMaxLength(m_column == Column::Kod ? 10 : 32767);
    EditPole->setText(m_table.Text(m_rec, m_column).trimmed());
    placeEditor(EditPole);
}

void TfEditRes::hideEditors()
{
    EditPole->hide();
    EDCB->hide();
}

// Reached by Enter and Tab. The grid is refilled from m_table afterwards, so it shows what the
// table holds and not the raw text typed.
void TfEditRes::storePole()
{
    QString text = EditPole->text();
    EditPole->hide();
    m_table.StoreCell(m_rec, m_column, text);
    changed();
    fillRows(DBGrid2->currentRow());
    DBGrid2->setFocus();
}

void TfEditRes::storeUnit()
{
    // Hiding the combo box can cause a focus loss that leads back here through eventFilter; the
    // box is no longer visible then, so the unit is not stored twice.
    if (!EDCB->isVisible())
        return;
    const QString text = EDCB->currentText();
    EDCB->hide();
    m_table.StoreUnit(m_rec, text);
    changed();
    fillRows(DBGrid2->currentRow());
    DBGrid2->setFocus();
}

// Returning true swallows a key. That matters for Enter, Tab and Escape: passed on, Escape in an
// editor would close the whole dialog, and Tab would move the focus away, which hides EditPole
// without storing.
bool TfEditRes::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (watched == DBGrid2 && (k == Qt::Key_Return || k == Qt::Key_Enter)) {
            EditCell();
            return true;
        }
        if (watched == EditPole) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) {
                storePole();
                return true;
            }
            if (k == Qt::Key_Escape) {
                EditPole->hide();
                DBGrid2->setFocus();
                return true;
            }
            // Backspace and keys without printable text, such as the arrows, go to the line edit
            // unfiltered.
            const QString t = key->text();
            if (k == Qt::Key_Backspace || t.isEmpty() || !t[0].isPrint())
                return false;
            QChar c = t[0];
            if (m_column == Column::Kod && !c.isDigit())
                return true;
            // Allows ASCII digits, the dot and П. A comma becomes a dot and п becomes П, so typing
            // 1,5 gives 1.5. A converted character is inserted here and the original key
            // swallowed; an unchanged one goes on to the line edit.
            if (m_column == Column::Rash) {
                if (c == u',')
                    c = u'.';
                else if (c == u'п')
                    c = u'П';
                if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'П')
                    return true;
                if (c != t[0]) {
                    EditPole->insert(QString(c));
                    return true;
                }
            }
            return false;
        }
        if (watched == EDCB || watched == EDCB->lineEdit()) {
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                storeUnit();
                return true;
            }
            if (k == Qt::Key_Escape) {
                EDCB->hide();
                DBGrid2->setFocus();
                return true;
            }
        }
    } else if (event->type() == QEvent::KeyRelease && watched == LE1) {
        LE1KeyUp(static_cast<QKeyEvent*>(event)->key());
    } else if (event->type() == QEvent::FocusOut) {
        // The two editors differ when they lose the focus: EditPole drops its text, while the
        // combo box stores its unit. An open drop-down list, or focus moving to a widget inside
        // the box, does not count as leaving it.
        if (watched == EditPole)
            EditPole->hide();
        else if ((watched == EDCB || watched == EDCB->lineEdit()) && !EDCB->view()->isVisible() &&
                 !EDCB->isAncestorOf(QApplication::focusWidget()))
            storeUnit();
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on key release, when the text already holds the typed character. Each key moves the left
// grid to the norm found for the text; Enter first offers to add a norm that is missing.
void TfEditRes::LE1KeyUp(int key)
{
    const QString text = LE1->text();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab) {
        DBGrid1->setFocus();
        if (m_table.FindNorm(text, false) < 0) {
            if (askOkp(QStringLiteral("Данного кода норматива нет в базе. Добавить?"), QStringLiteral("Поиск")) ==
                ui::MsgResult::Yes) {
                m_table.AddNorm(text);
                changed();
                fillNorms(m_table.FindNorm(text, false));
            } else if (CurrentNorm() >= 0) {
                // After a refusal the field goes back to the current norm, and this is why the
                // search below reads the field again and does not use text.
                LE1->setText(m_table.Norms()[CurrentNorm()].Text().trimmed());
            }
        }
    }
    const int found = m_table.FindNorm(LE1->text(), true);
    if (found >= 0 && found != CurrentNorm())
        DBGrid1->setCurrentCell(found, 0);
}

void TfEditRes::PlusSBClick()
{
    hideEditors();
    const int n = CurrentNorm();
    if (n < 0)
        return;
    // A copy, not a reference, so it stays valid if AddRow changes the list of norms.
    const OkpResursTable::Norm norm = m_table.Norms()[n];
    m_table.AddRow(norm);
    changed();
    fillRows();
    // Goes to the first column of the last row, so that the code can be typed next.
    DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, 0);
    DBGrid2->setFocus();
}

void TfEditRes::MinusSBClick()
{
    hideEditors();
    const quint32 rec = currentRec();
    if (!rec)
        return;
    const QString norm = m_table.Norms()[CurrentNorm()].Text().trimmed();
    const QString name = m_table.Text(rec, Column::Naim).trimmed();
    if (askOkp(QStringLiteral("Удалить в норме: \n") + norm + QStringLiteral(" наименование: \n") + name,
               QStringLiteral("Удаление записи")) == ui::MsgResult::No)
        return;
    // The index is noted before the deletion. Both grids are refilled, because the list of norms
    // may change along with its rows, and fillNorms brings the index back into range.
    const int n = CurrentNorm();
    m_table.DeleteRow(rec);
    changed();
    fillNorms(n);
}

// askFirst is false when done calls this, as the user has already agreed to save there.
void TfEditRes::SaveBBClick(bool askFirst)
{
    hideEditors();
    if (askFirst && askOkp(QStringLiteral("Сохранить все изменения?   "), QStringLiteral("Cохранение"),
                           ui::MsgIcon::Question, 1) == ui::MsgResult::No)
        return;
    ui::BusyCursor busy;
    StatusPanels[3]->setText(QStringLiteral("СОХРАНЕНИЕ"));
    // The norm is remembered by its text and not by its index, since saving may reorder the list.
    // If it is gone afterwards, the first norm is taken.
    const QString norm = CurrentNorm() >= 0 ? m_table.Norms()[CurrentNorm()].Text() : QString();
    const int row = DBGrid2->currentRow();
    const bool saved = m_table.Save(m_form);
    // Stays true after one successful save, whatever later saves do, so the caller learns that
    // something was written during the session.
    m_saved = m_saved || saved;
    if (!m_table.IsOpen())
        ui::messageBox(QStringLiteral("Ошибка при открытии базы!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::None);
    fillNorms(std::max(0, m_table.FindNorm(norm, false)));
    // fillNorms has already filled the rows at the default position; this second call puts back
    // the row the user was on.
    fillRows(row);
    StatusPanels[3]->clear();
    SaveBB->setEnabled(!saved && m_table.Changed());
    CancelBB->setEnabled(!saved && m_table.Changed());
}

// The button asks two questions, while done skips the first. Refusing the second leaves m_table as
// it was, which done relies on to keep the window open.
void TfEditRes::CancelBBClick(bool askFirst)
{
    hideEditors();
    if (askFirst && askOkp(QStringLiteral("Отменить все последние изменения?   "), QStringLiteral("Отмена"),
                           ui::MsgIcon::Question, 1) == ui::MsgResult::No)
        return;
    if (ui::messageBox(QStringLiteral("Все последние изменения будут утеряны!   "), QStringLiteral("Предупреждение"),
                       ui::MsgButtons::OkCancel, ui::MsgIcon::Warning, 1) == ui::MsgResult::Cancel)
        return;
    ui::BusyCursor busy;
    const QString norm = CurrentNorm() >= 0 ? m_table.Norms()[CurrentNorm()].Text() : QString();
    const int row = DBGrid2->currentRow();
    if (!m_table.Cancel())
        ui::messageBox(QStringLiteral("Ошибка при открытии базы!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::None);
    fillNorms(std::max(0, m_table.FindNorm(norm, false)));
    fillRows(row);
    SaveBB->setEnabled(false);
    CancelBB->setEnabled(false);
}

// The Exit button, Escape and the window's close button all end up here through reject(), so one
// check for unsaved changes covers them all.
void TfEditRes::done(int result)
{
    if (m_table.Changed()) {
        const ui::MsgResult answer =
            ui::messageBox(QStringLiteral("В файл были внесены изменения!\n             Сохранить?"),
                           QStringLiteral("Внимание"), ui::MsgButtons::YesNo, ui::MsgIcon::Warning, 1);
        if (answer == ui::MsgResult::Yes)
            SaveBBClick(false);
        else
            CancelBBClick(false);
        if (m_table.Changed())
            return; // the save failed, or the warning was cancelled: the window stays
    }
    QDialog::done(result);
}

void TfEditRes::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The viewport is divided into 16 units. At a width of 800 the unit is 50 and the columns get
    // 100, 502, 94 and 100, which is 796 and so fits without a horizontal scroll bar.
    const int u = std::max(1, DBGrid2->viewport()->width() / 16);
    const int widths[] = {2 * u, 10 * u + 2, 2 * u - 6, 2 * u};
    for (int c = 0; c < 4; ++c)
        DBGrid2->setColumnWidth(c, widths[c]);
    // An open editor has to be placed again, because its cell has just changed size and position.
    if (EditPole->isVisible())
        placeEditor(EditPole);
    if (EDCB->isVisible())
        placeEditor(EDCB);
}

// Collects rows whose code starts with the letter О in either case, and drops that letter: О1234
// gives 1234, followed by the texts of column 3 and then column 2. Row 0 is skipped, and a cell
// without an item counts as empty text.
QList<OkpResursTable::Item> OkpResursOfGrid(const QTableWidget& grid)
{
    QList<OkpResursTable::Item> list;
    auto text = [&](int r, int c) { return grid.item(r, c) ? grid.item(r, c)->text() : QString(); };
    for (int r = 1; r < grid.rowCount(); ++r) {
        const QString code = text(r, 0);
        if (code.startsWith(u'О') || code.startsWith(u'о'))
            list.append({code.mid(1), text(r, 3), text(r, 2)});
    }
    return list;
}

void ResursOKP1Click(TForm1& form, TForm1View& view, TForm1Controls& controls, const QList<OkpResursTable::Item>& list,
                     OkpResursClosing& closing, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (!state.Base.HasFolders() || !state.CommonDll)
        return;
    // Closed before the editor opens its own table; from here on, every way out must go through
    // Reopen.
    state.MtsnTable.Close();
    // The window's dataset is read again however the editor ends.
    struct Reopen {
        TForm1& form;
        TForm1View& view;
        TForm1Controls& controls;
        ~Reopen()
        {
            MainWindowState& state = PartOf<MainWindowState>(form);
            // Exceptions are caught here because one that left a destructor would end the program,
            // so a failed reopening becomes a message.
            try {
                TForm1OpenBase::OpenResursy0Table(form);
                // With a position table open, its scroll handler is run so that the card is
                // brought up to date with the reopened data.
                if (state.O_POZ_Table.Active())
                    TForm1Card(form, view).O_POZ_TableAfterScroll(*state.O_POZ_Table);
            } catch (const dbf::DbfError& e) {
                ui::messageBox(e.Message(), state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
            } catch (const std::exception& e) {
                ui::messageBox(QString::fromUtf8(e.what()), state.ProgramTitle, ui::MsgButtons::Ok,
                               ui::MsgIcon::Warning);
            }
        }
    } reopen{form, view, controls};
    const QString code = PartOf<PositionState>(form).Normativ.Kod.trimmed();
    bool saved = false;
    {
        // The inner block destroys the editor, and its table with it, before reopen's destructor
        // runs at the end of the function. Saved() therefore has to be read inside the block.
        TfEditRes editor(form, code, owner);
        editor.Prepare(state.Base.BaseFolder().str(), NativePath::fromStored(state.Install.PathDop).file(u"Dop").str(),
                       list);
        ui::execDialog(editor);
        saved = editor.Saved();
    }
    // The closing re-sorts only what a Save wrote.
    if (saved)
        closing.SetEdited();
}
