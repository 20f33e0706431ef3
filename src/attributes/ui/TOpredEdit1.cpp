/*
 * Edits the determinants of an OPRED table: adds, renames and deletes them and changes their nine
 * components. Each change goes straight into the table through command or deleteCurrent, while a
 * copy made by Open is what CancelBBClick puts back and OKBBClick discards. m_rows mirrors the
 * table in its record order, so a grid row number is also the offset for moving to the record.
 * After each write the rows are read again, which makes earlier pointers into m_rows invalid.
 * Names are typed in NaimEdit, a line laid over the grid cell, and the rest of the window is
 * mostly disabled meanwhile.
 */
#include "attributes/ui/TOpredEdit1.h"

#include "core/OpenBase.h"
#include "core/WOpred.h"
#include "core/WSQL.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/Exceptions.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/FileOps.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "undo/RunCommand.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The components are the table fields O0 to O8, and the rows of StringGrid carry the same numbers.
constexpr int kOprComponents = 9;
const QString kOprWarning = QStringLiteral("ПРЕДУПРЕЖДЕНИЕ");
// The name a new row gets until the user types one. Escape in the name editor recognises an
// abandoned new row by it and deletes that row.
const QString kOprUnnamed = QStringLiteral("--");
const QString kOprNameCommand = QStringLiteral("Название определителя");
const QString kOprValueCommand = QStringLiteral("ИЗМЕНЕНИЕ ЗНАЧЕНИЙ");
const QString kOprDeleteCommand = QStringLiteral("Удаление определителя");

QTableWidget* makeOprGrid(const QString& name, const QStringList& titles)
{
    auto* grid = new QTableWidget(0, int(titles.size()));
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(titles);
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    grid->horizontalHeader()->setFont(bold);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->hide();
    // The cells have no editors of their own: double clicks, and Enter in DBGrid1, start the
    // dialog's own handlers.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

QTableWidgetItem* oprCell(const QString& text, const QColor& background)
{
    auto* item = new QTableWidgetItem(text);
    item->setBackground(background);
    return item;
}

bool askOpr(const QString& text, const QString& caption, ui::MsgButtons buttons, ui::MsgIcon icon)
{
    const ui::MsgResult answer = ui::messageBox(text, caption, buttons, icon, 2);
    // Both button sets in use are covered, so a closed box or any other answer counts as a
    // refusal.
    return answer == ui::MsgResult::Yes || answer == ui::MsgResult::Ok;
}

} // namespace

TOpredEdit1::TOpredEdit1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("OpredEdit1"));
    setWindowTitle(QStringLiteral("Редактор определителей"));

    DBGrid1 = makeOprGrid(QStringLiteral("DBGrid1"), {QStringLiteral("№"), QStringLiteral("НАЗВАНИЕ ОПРЕДЕЛИТЕЛЯ")});
    DBGrid1->setAccessibleName(QStringLiteral("Определители"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid = makeOprGrid(QStringLiteral("StringGrid"), {QStringLiteral("СОСТАВЛЯЮЩИЕ ОПРЕДЕЛИТЕЛЯ")});
    StringGrid->setAccessibleName(QStringLiteral("Составляющие определителя"));
    StringGrid->setRowCount(kOprComponents);
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    DBGrid2 = makeOprGrid(QStringLiteral("DBGrid2"), {QStringLiteral("ДОСТУПНЫЕ ЗНАЧЕНИЯ")});
    DBGrid2->setAccessibleName(QStringLiteral("Доступные значения"));
    DBGrid2->horizontalHeader()->setStretchLastSection(true);

    // A child of the dialog outside any layout, so placeEditor can put it freely over a cell.
    NaimEdit = new QLineEdit(this);
    NaimEdit->setObjectName(QStringLiteral("NaimEdit"));
    NaimEdit->setAccessibleName(QStringLiteral("Название определителя"));
    NaimEdit->setFrame(false);
    NaimEdit->hide();
    // Enter and Escape have to be caught before QDialog sees them, or Escape would close the
    // window instead of ending the edit.
    NaimEdit->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    PlusBB = button("PlusBB", QStringLiteral("Добавить"));
    MinusBB = button("MinusBB", QStringLiteral("Удалить"));
    OKBB = button("OKBB", QStringLiteral("Принять"));
    CancelBB = button("CancelBB", QStringLiteral("Отменить"));
    ExitBB = button("ExitBB", QStringLiteral("Выход"));
    HelpBB = button("HelpBB", QStringLiteral("Помощь"));
    OprPB = new QProgressBar;
    OprPB->hide();
    Status = new QLabel;
    Status->setObjectName(QStringLiteral("Status"));

    connect(PlusBB, &QPushButton::clicked, this, &TOpredEdit1::PlusBBClick);
    connect(MinusBB, &QPushButton::clicked, this, &TOpredEdit1::MinusBBClick);
    connect(OKBB, &QPushButton::clicked, this, &TOpredEdit1::OKBBClick);
    connect(CancelBB, &QPushButton::clicked, this, &TOpredEdit1::CancelBBClick);
    // Exit goes through reject to done, where unsaved changes and an open name editor are dealt
    // with.
    connect(ExitBB, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this] { OprTableAfterScroll(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { rename(); });
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int row) { FilterValues(row); });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this] { DBGrid2DblClick(); });

    auto* legendLocked = new QLabel(QStringLiteral("– Запись недоступна для редактирования"));
    auto* legendOpen = new QLabel(QStringLiteral("– Запись доступна для редактирования"));
    const auto swatch = [](QPalette::ColorRole role) {
        auto* s = new QLabel;
        s->setFixedSize(16, 16);
        s->setAutoFillBackground(true);
        QPalette p = s->palette();
        // The colours must match those showRows gives the rows: the tooltip colour for locked ones
        // and plain white, not the palette's base, for the others.
        p.setColor(QPalette::Window, role == QPalette::Base ? QColor(Qt::white) : p.color(role));
        s->setPalette(p);
        return s;
    };
    auto* legend = new QHBoxLayout;
    legend->addWidget(swatch(QPalette::ToolTipBase));
    legend->addWidget(legendLocked);
    legend->addWidget(swatch(QPalette::Base));
    legend->addWidget(legendOpen);
    legend->addStretch();

    auto* right = new QVBoxLayout;
    right->addWidget(StringGrid, 1);
    right->addWidget(DBGrid2, 1);
    auto* grids = new QHBoxLayout;
    grids->addWidget(DBGrid1, 1);
    grids->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {PlusBB, MinusBB, OKBB, CancelBB, ExitBB, HelpBB})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(grids, 1);
    column->addLayout(legend);
    column->addLayout(buttons);
    column->addWidget(OprPB);
    column->addWidget(Status);
    resize(760, 480);
}

TOpredEdit1::~TOpredEdit1()
{
    closeTables();
}

// Starts a new editing round: copies the table aside, opens it, and marks the state as unchanged.
// OKBBClick and CancelBBClick call it again to make the table as it then stands the new starting
// point.
void TOpredEdit1::Open(const QString& folder)
{
    m_protected = 0;
    m_folder = folder;
    m_oprPath = StoredPath::resolveUnder(folder, QStringLiteral("OPRED.dbf"));
    m_restorePath = StoredPath::resolveUnder(folder, QStringLiteral("OPRED.~db"));
    if (QFileInfo::exists(m_oprPath)) {
        // QFile::copy does not overwrite, so a copy left from before has to go first.
        QFile::remove(m_restorePath);
        QFile::copy(m_oprPath, m_restorePath);
    }
    closeTables();
    // The missing ED field is added and set to "*" in the existing rows, which locks them; rows
    // added later have no mark and stay editable. The copy was made before this step, so a table
    // restored from it lacks ED and passes through here again.
    if (openTables() && !m_hasEd) {
        // An older table: its determinants came with the installation.
        command(windowTitle(), [](dbf::Table& t) {
            if (!WSQL().AddField(t, QStringLiteral("ED"), QStringLiteral("1"), 1))
                throw EAbort(QString());
            for (t.First(); !t.Eof(); t.Next()) {
                t.Edit();
                t.FieldByName("ED").SetAsString("*");
                t.Post();
            }
        });
    }
    showRows(0);
    setChanged(false);
}

bool TOpredEdit1::openTables()
{
    WDbfFile dbf;
    // A failure leaves m_opr null, and the checks for it in the other methods then turn their
    // commands into no-ops.
    if (!QFileInfo::exists(m_oprPath) || !dbf.Open(m_opr, m_oprPath, 1)) {
        ui::messageBox(QStringLiteral("Не могу открыть таблицу OPRED"), ui::applicationTitle());
        m_opr.reset();
    }
    // SOS_OPR is looked for one level up: for a folder "base/sub" absolutePath gives the path of
    // "base". If it can't be loaded the user is told, but the determinants still open.
    if (!m_sos.Load(QFileInfo(m_folder).absolutePath()))
        ui::messageBox(QStringLiteral("Не могу открыть таблицу SOS_OPR"), ui::applicationTitle());
    // Also run when opening failed, so that m_rows is emptied and does not show the previous
    // table.
    readRows();
    return m_opr != nullptr;
}

void TOpredEdit1::closeTables()
{
    if (m_opr)
        WDbfFile().Close(m_opr);
    m_sos.Clear();
}

void TOpredEdit1::readRows()
{
    m_rows.clear();
    m_protected = 0;
    m_last.clear();
    m_hasEd = false;
    if (!m_opr)
        return;
    dbf::Table& t = *m_opr;
    // The field is looked up once and read for each record. Without it no row counts as locked.
    dbf::Field* ed = t.FindField("ED");
    m_hasEd = ed != nullptr;
    for (t.First(); !t.Eof(); t.Next()) {
        Row r;
        r.opr = t.FieldByName("OPR").AsString().left(1);
        r.naim = t.FieldByName("NAIM").AsText().trimmed();
        for (int k = 0; k < kOprComponents; ++k) {
            const QByteArray part = t.FieldByName(QStringLiteral("O%1").arg(k)).AsString();
            // A blank stands in for an empty field, so parts always has nine bytes and byte k
            // belongs to component k.
            r.parts.append(part.isEmpty() ? ' ' : part.at(0));
        }
        r.locked = ed && ed->AsString().trimmed() == "*";
        m_protected += r.locked ? 1 : 0;
        // After the loop this is the letter of the last record in table order, from which
        // PlusBBClick counts on.
        m_last = r.opr;
        m_rows.push_back(r);
    }
}

void TOpredEdit1::showRows(int current)
{
    {
        // Filling the grid would send a cell change for rows that are half built, so signals are
        // held back and OprTableAfterScroll is called once at the end.
        const QSignalBlocker quiet(DBGrid1);
        DBGrid1->setRowCount(0);
        DBGrid1->setRowCount(int(m_rows.size()));
        const QColor info = palette().color(QPalette::ToolTipBase);
        for (int i = 0; i < int(m_rows.size()); ++i) {
            const Row& r = m_rows[size_t(i)];
            const QColor background = r.locked ? info : QColor(Qt::white);
            DBGrid1->setItem(i, 0, oprCell(QString::number(WOpred::Number(r.opr)), background));
            DBGrid1->setItem(i, 1, oprCell(r.naim, background));
        }
        // The wanted row is pulled into range: after the last of five rows is deleted, 4 becomes
        // 3, and -1 becomes 0.
        if (!m_rows.empty())
            DBGrid1->setCurrentCell(qBound(0, current, int(m_rows.size()) - 1), 0);
    }
    // Some component has to be current for the list of values to be filled; the first one is taken
    // when there is none.
    if (StringGrid->currentRow() < 0) {
        const QSignalBlocker quiet(StringGrid);
        StringGrid->setCurrentCell(0, 0);
    }
    OprTableAfterScroll();
}

int TOpredEdit1::current() const
{
    return DBGrid1->currentRow();
}

const TOpredEdit1::Row* TOpredEdit1::currentRow() const
{
    const int i = current();
    // Gives null when the grid has no current row. The pointer holds until the next readRows,
    // which every command triggers.
    return i >= 0 && i < int(m_rows.size()) ? &m_rows[size_t(i)] : nullptr;
}

QString TOpredEdit1::GetOprNumber() const
{
    const Row* r = currentRow();
    return r ? QString::number(WOpred::Number(r->opr)) : QString();
}

void TOpredEdit1::OprTableAfterScroll()
{
    FillComponents();
    FilterValues(StringGrid->currentRow());
    const Row* r = currentRow();
    // Deleting is offered for an unlocked row, and not while its name is being typed.
    MinusBB->setEnabled(r && !r->locked && !NaimEdit->isVisible());
    showState();
}

void TOpredEdit1::showState()
{
    const Row* r = currentRow();
    QFont font = Status->font();
    // BeginNameEdit makes the status line bold, so the normal weight is set again here.
    font.setBold(false);
    Status->setFont(font);
    Status->setText(r ? QStringLiteral(" ОПРЕДЕЛИТЕЛЬ №") + GetOprNumber() + QStringLiteral(": ") + r->naim
                      : QString());
}

void TOpredEdit1::FillComponents()
{
    const Row* r = currentRow();
    for (int k = 0; k < kOprComponents; ++k) {
        QString name;
        // The component number and its one-letter code together select the name. Without a current
        // row the cells are blank.
        if (r)
            m_sos.FindName(QString::number(k), r->parts.mid(k, 1), name);
        StringGrid->setItem(k, 0, new QTableWidgetItem(name));
    }
}

void TOpredEdit1::FilterValues(int component)
{
    // Emptied first, so a negative component leaves no values of the previous one behind.
    DBGrid2->setRowCount(0);
    if (component < 0)
        return;
    m_sos.GetRanges(QString::number(component));
    DBGrid2->setRowCount(int(m_sos.Ranges().size()));
    int i = 0;
    // Rows are added in the order of Ranges, because DBGrid2DblClick uses the row number as an
    // index into it.
    for (const WSostavOpr::ListRangeOpr1& value : m_sos.Ranges())
        DBGrid2->setItem(i++, 0, new QTableWidgetItem(value.NAIM));
}

// Writes the double-clicked value into the current component of the current determinant, after
// asking, and then brings both right-hand grids back to the same cells.
void TOpredEdit1::DBGrid2DblClick()
{
    const Row* r = currentRow();
    const int k = StringGrid->currentRow();
    const int v = DBGrid2->currentRow();
    if (!r || k < 0 || v < 0 || v >= int(m_sos.Ranges().size()))
        return;
    // Taken as a copy, because the refresh after the command calls GetRanges and refills the list.
    const WSostavOpr::ListRangeOpr1 value = m_sos.Ranges()[size_t(v)];
    const QString shown = StringGrid->item(k, 0) ? StringGrid->item(k, 0)->text() : QString();
    if (!askOpr(QStringLiteral("Вы действительно хотите поменять значение ") + shown +
                    QStringLiteral("\nна значение ") + value.NAIM + QStringLiteral("\nдля определителя №") +
                    GetOprNumber() + u' ' + r->naim,
                kOprValueCommand, ui::MsgButtons::OkCancel, ui::MsgIcon::Question))
        return;
    const int row = current();
    command(kOprValueCommand, [&](dbf::Table& t) {
        t.First();
        // The grid row is the record's distance from the first one, as readRows walked the table
        // from there.
        t.MoveBy(row);
        t.Edit();
        // The component number names the field: row 3 of StringGrid writes O3, and just one letter
        // of the code is kept.
        t.FieldByName(QStringLiteral("O%1").arg(k)).SetAsString(value.O_I.left(1));
        t.Post();
    });
    // showRows has rebuilt the lists, so the component and the value are selected again; the
    // blocker keeps this from filling the list twice.
    const QSignalBlocker quiet(StringGrid);
    StringGrid->setCurrentCell(k, 0);
    FilterValues(k);
    DBGrid2->setCurrentCell(v, 0);
}

bool TOpredEdit1::command(const QString& caption, const std::function<void(dbf::Table&)>& writes, const QString& note)
{
    if (!m_opr)
        return false;
    // The row is remembered before the rebuild, which empties the grid and loses the current cell.
    const int at = current();
    // Runs the writes as one named step and refreshes the window whether they succeed or not. The
    // callback must find its record itself, since the table may stand anywhere when it starts.
    const bool ok = RunCommand(
        m_form, caption, [&] { writes(*m_opr); }, CommandOptions{}.WithNote(note));
    if (ok) {
        readRows();
    } else {
        // The handle may stand where the failed write left it.
        closeTables();
        openTables();
    }
    showRows(at);
    return ok;
}

bool TOpredEdit1::deleteCurrent(const QString& caption)
{
    const int at = current();
    if (!m_opr || at < 0)
        return false;
    const bool ok = RunCommand(m_form, caption, [&] {
        // Delete only marks a DBF record; packing removes it. The pack works on the file by its
        // path, so the table is closed before it.
        m_opr->First();
        m_opr->MoveBy(at);
        m_opr->Delete();
        WDbfFile().Close(m_opr);
        dbf::packTable(m_oprPath);
    });
    // Reopened after success and failure alike, since the command may already have closed the
    // table.
    closeTables();
    openTables();
    // The rows below move up, so the same number now selects the row after the deleted one, or the
    // new last row.
    showRows(at);
    return ok;
}

void TOpredEdit1::PlusBBClick()
{
    if (!m_opr)
        return;
    // An empty table starts with number 0. Otherwise the new number is one above that of the last
    // record, so gaps left by deleted rows are not filled.
    int next = 0;
    if (!m_last.isEmpty()) {
        next = WOpred::Number(m_last) + 1;
        if (next > WOpred::kLastNumber + 1 || next <= 0) // after "п", or a letter outside the numbering
            next = WOpred::kLastNumber + 1;
    }
    // Both a full numbering and a last letter without a usable number end here, since the code
    // above brings them to kLastNumber + 1.
    if (next > WOpred::kLastNumber) {
        ui::messageBox(QStringLiteral("Запись добавить нельзя. Исчерпаны свободные ячейки!"), kOprWarning,
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    const QByteArray letter = WOpred::Letter(next);
    if (!command(QStringLiteral("Добавление определителя"), [&](dbf::Table& t) {
            t.Append();
            t.FieldByName("OPR").SetAsString(letter);
            t.FieldByName("NAIM").SetAsText(kOprUnnamed);
            t.Post();
        }))
        return;
    // command returned to the row that was current before, so the new last row is chosen before
    // its name is edited.
    showRows(int(m_rows.size()) - 1);
    BeginNameEdit();
}

void TOpredEdit1::rename()
{
    const Row* r = currentRow();
    if (!r || r->locked || NaimEdit->isVisible())
        return;
    BeginNameEdit();
    // Set after BeginNameEdit, which clears the editor: a new row starts with an empty line and a
    // rename with the old name.
    NaimEdit->setText(r->naim);
}

void TOpredEdit1::BeginNameEdit()
{
    placeEditor();
    NaimEdit->clear();
    NaimEdit->show();
    // The focus moves to the editor before the grid that had it is disabled.
    NaimEdit->setFocus();
    setEditing(true);
    QFont font = Status->font();
    font.setBold(true);
    Status->setFont(font);
    Status->setText(QStringLiteral(" Режим редактирования записи. Выход - ESC"));
}

void TOpredEdit1::placeEditor()
{
    const QTableWidgetItem* item = DBGrid1->item(current(), 1);
    if (!item)
        return;
    const QRect r = DBGrid1->visualItemRect(item);
    // The cell's rectangle is in viewport coordinates, but the editor belongs to the dialog, so
    // the corner is mapped across.
    const QPoint at = DBGrid1->viewport()->mapTo(this, r.topLeft());
    NaimEdit->setGeometry(at.x() + 3, at.y() + 3, qAbs(r.width() - 2), qAbs(r.height() - 2));
    // The grid is a sibling widget and could otherwise cover the editor.
    NaimEdit->raise();
}

// Switching back on enables OKBB and CancelBB as well, whatever the state of the table. Callers
// therefore run setChanged afterwards to set those two right.
void TOpredEdit1::setEditing(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{DBGrid1, DBGrid2, StringGrid, PlusBB, MinusBB, OKBB, CancelBB})
        w->setEnabled(!on);
}

void TOpredEdit1::NaimEditKeyDown(int key)
{
    const Row* r = currentRow();
    if (!r)
        return;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const QString text = NaimEdit->text();
        // Enter on an empty line is ignored and the edit goes on.
        if (text.isEmpty())
            return;
        const int row = current();
        const bool ok = command(kOprNameCommand, [&](dbf::Table& t) {
            t.First();
            t.MoveBy(row);
            t.Edit();
            t.FieldByName("NAIM").SetAsText(text);
            t.Post();
        });
        NaimEdit->hide();
        setEditing(false);
        // The refresh inside command ran while the editor was still visible and left MinusBB
        // disabled; this call, after hiding, sets it properly.
        OprTableAfterScroll();
        DBGrid1->setFocus();
        // Success marks the table as changed; a failed write keeps the earlier state and just
        // corrects the two buttons that setEditing enabled.
        if (ok)
            setChanged(true);
        else
            setChanged(m_changed);
        return;
    }
    if (key != Qt::Key_Escape)
        return;
    NaimEdit->hide();
    setEditing(false);
    // Read before the deletion, because deleteCurrent rebuilds m_rows and r no longer points to a
    // valid row.
    const bool unnamed = r->naim == kOprUnnamed;
    if (unnamed) {
        deleteCurrent(kOprDeleteCommand);
        showRows(int(m_rows.size()) - 1);
        // With 60 locked rows and one abandoned new one, 60 rows remain and equal m_protected: no
        // unlocked row is left, so there is nothing to accept or cancel.
        if (int(m_rows.size()) == m_protected)
            setChanged(false);
    }
    setChanged(m_changed);
    OprTableAfterScroll();
    DBGrid1->setFocus();
}

void TOpredEdit1::setChanged(bool on)
{
    m_changed = on;
    OKBB->setEnabled(on);
    CancelBB->setEnabled(on);
}

void TOpredEdit1::MinusBBClick()
{
    // The button is disabled for such rows, but the row itself is checked again before the
    // question.
    const Row* r = currentRow();
    if (!r || r->locked)
        return;
    if (!askOpr(QStringLiteral("Вы действительно хотите удалить запись ") + r->naim + u'?', kOprWarning,
                ui::MsgButtons::YesNo, ui::MsgIcon::Warning))
        return;
    deleteCurrent(kOprDeleteCommand);
    setChanged(int(m_rows.size()) != m_protected);
}

void TOpredEdit1::OKBBClick()
{
    if (!askOpr(QStringLiteral("Все последние изменения в названиях определителей будут сохранены!\n") +
                    QString(37, u' ') + QStringLiteral("Продолжить?"),
                kOprWarning, ui::MsgButtons::YesNo, ui::MsgIcon::Warning))
        return;
    Status->setText(QStringLiteral("СОХРАНЕНИЕ"));
    // The changes are already in the table, so accepting means dropping the old copy; Open then
    // makes a new one from the present state.
    QFile::remove(m_restorePath);
    const int at = current();
    Open(m_folder);
    // Open goes to the first row, so the earlier one is chosen again.
    showRows(at);
    Status->clear();
}

void TOpredEdit1::CancelBBClick()
{
    if (!askOpr(QStringLiteral("Все последние изменения в названиях определителей будут утеряны! Продолжить?"),
                kOprWarning, ui::MsgButtons::YesNo, ui::MsgIcon::Warning))
        return;
    // The table's file is about to be replaced, so it must not be held open.
    closeTables();
    const QString beside = m_oprPath + QStringLiteral(".back");
    const bool ok = RunCommand(
        m_form, QStringLiteral("Отмена изменений в названиях определителей"),
        [&] {
            QFile copy(m_restorePath);
            if (!copy.open(QIODevice::ReadOnly))
                throw ELocException(QStringLiteral("Файл не найден: ") + m_restorePath);
            // The copy is first written in full to a file beside the table and then put in its
            // place, so a failure while reading or writing it leaves the table as it was.
            dbf::writeNewTable(beside, copy.readAll(), false);
            dbf::replaceTable(beside, m_oprPath, false);
        },
        CommandOptions{}.WithNote(QStringLiteral("Не удалось восстановить таблицу OPRED!")));
    if (!ok) {
        // The half-made file is removed and the table opened again. m_changed keeps its value, so
        // cancelling can be tried again and done does not close the dialog.
        QFile::remove(beside);
        openTables();
        showRows(0);
        setChanged(m_changed);
        return;
    }
    QFile::remove(m_restorePath);
    Open(m_folder);
    DBGrid1->setFocus();
}

void TOpredEdit1::done(int result)
{
    // Exit stays enabled during a name edit, so closing is refused here and the focus goes back to
    // the editor.
    if (NaimEdit->isVisible()) {
        ui::messageBox(QString(20, u' ') +
                           QStringLiteral("Вы находитесь в режиме редактирования!\nЗавершите редактирование "
                                          "ячейки, а затем выходите из программы!"),
                       kOprWarning, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        NaimEdit->setFocus();
        return;
    }
    if (m_changed) {
        if (ui::messageBox(QStringLiteral("Таблица была изменена! Сохранить изменения?"), kOprWarning,
                           ui::MsgButtons::YesNo, ui::MsgIcon::Warning, 2) == ui::MsgResult::Yes)
            OKBBClick();
        else
            CancelBBClick();
        // OKBBClick and CancelBBClick ask once more themselves. If that question is refused or the
        // restore fails, m_changed is still set and the dialog stays open.
        if (m_changed)
            return;
    }
    closeTables();
    // Past this point the changes are settled, so the copy is no longer needed.
    QFile::remove(m_restorePath);
    QDialog::done(result);
}

bool TOpredEdit1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == NaimEdit && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)) {
        NaimEditKeyDown(key);
        // Returning true keeps the key from QDialog, so Escape ends just the name edit and Enter
        // presses no button.
        return true;
    }
    if (watched == DBGrid1 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        rename();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TOpredEdit1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int d = DBGrid1->viewport()->width();
    // The number column takes a tenth of the width and the stretched last section the rest: 370
    // pixels give 37.
    DBGrid1->setColumnWidth(0, d / 10);
    // The cell moves and grows with the window, so an open editor is placed over it again.
    if (NaimEdit->isVisible())
        placeEditor();
}

// Does nothing when the base has no folders. Otherwise the editor works in the folder that holds
// the Opred table and returns when the dialog closes.
void OpenOpredEdit1(TForm1& form, QWidget* owner)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    if (!state.Base.HasFolders())
        return;
    TOpredEdit1 editor(form, owner);
    editor.Open(QFileInfo(state.Base.File(schema::TableId::Opred).str()).absolutePath());
    ui::execDialog(editor);
}
