/*
 * Edits brands in one grid, narrowed by the group selected in a second grid, with m_books holding
 * the tables and doing the changes. FormActivate opens m_books and builds both models; done()
 * saves a pending name and closes m_books. A command that changes data ends in showView(), which
 * rebuilds the brand grid around the current record and goes on to markaChanged() for the memo,
 * the status line and the enabled buttons. groupChanged() and markaChanged() carry the grid's
 * position to the tables, and m_following silences them while the code itself moves a row.
 */
#include "references/brands/ui/TSpecificForm1.h"

#include "platform/base/CodePage.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "references/brands/BrandBookDialogs.h"
#include "references/brands/ui/EditableTableModel.h"
#include "references/brands/ui/TEdIzmDialog1.h"
#include "references/brands/ui/TKodOKPDialog2.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The field behind each column; empty for a computed one.
const char* const kBound[19] = {"KOD_POS",  nullptr, "MARKA", nullptr, nullptr, nullptr, "K_MARKA",
                                "MASSA",    "T_KG",  nullptr, "K_OKP", nullptr, nullptr, nullptr,
                                "K_RABOTA", "H2",    "H3",    "H37",   "H38"};

QString fieldText(dbf::Table& t, const char* field)
{
    return t.FieldByName(field).AsText().trimmed();
}

} // namespace

// The position in this list is the column number used throughout: by kBound, by the cases of
// cellText, by ClearCellItem1Click and by the double-click handler. The list and kBound have the
// same 19 entries in the same order, so a column has to be added or moved in all of these places
// together.
const QStringList TSpecificForm1::kColumns = {QStringLiteral("Шифр позиции"),
                                              QStringLiteral("Шифр по смете"),
                                              QStringLiteral("Марка"),
                                              QStringLiteral("Наименование, характеристика"),
                                              QStringLiteral("Ед. измерения"),
                                              QStringLiteral("Цена"),
                                              QStringLiteral("k марка"),
                                              QStringLiteral("Масса: Значение"),
                                              QStringLiteral("Масса: т/кг"),
                                              QStringLiteral("Код ОКП"),
                                              QStringLiteral("k ОКП"),
                                              QStringLiteral("Наименование кода ОКП"),
                                              QStringLiteral("ГОСТ"),
                                              QStringLiteral("Шифр работы"),
                                              QStringLiteral("k работ"),
                                              QStringLiteral("Н2"),
                                              QStringLiteral("Н3"),
                                              QStringLiteral("Н37"),
                                              QStringLiteral("Н38")};

TSpecificForm1::TSpecificForm1(TForm1& form, const FragmentParams& params, BrandBookDialogs& dialogs,
                               FragmentClipboard& clipboard, QWidget* owner)
    : QDialog(owner), m_form(form), m_params(params), m_dialogs(dialogs), m_clipboard(clipboard),
      m_books(std::make_unique<FragmentBooks>(form, params))
{
    setObjectName(QStringLiteral("SpecificForm1"));
    setWindowTitle(FragmentBooks::kCaption);
    GroupGrid1 = new QTableView(this);
    GroupGrid1->setAccessibleName(QStringLiteral("Группы"));
    GroupMemo1 = new QPlainTextEdit(this);
    GroupMemo1->setReadOnly(true);
    GroupMemo1->setAccessibleName(QStringLiteral("Наименование группы"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setAccessibleName(QStringLiteral("Марки"));
    MarkaMemo1 = new QPlainTextEdit(this);
    MarkaMemo1->setAccessibleName(QStringLiteral("Наименование марки"));
    ShowGroupButton1 = new QToolButton(this);
    ShowGroupButton1->setText(QStringLiteral("Показывать группы"));
    ShowGroupButton1->setCheckable(true);
    ShowGroupButton1->setChecked(true);
    ExitButton1 = new QPushButton(QStringLiteral("Выход"), this);
    // Clicking one of these leaves the keyboard focus where it was, and with auto-default off
    // Enter does not click them.
    const auto button = [this](const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    InsertButton1 = button("Ins - Добавить");
    DeleteButton1 = button("Ctrl+Del - Удалить");
    KnigaButton1 = button("(Ctrl) F4 - Шифр по смете");
    RabotaKnigaButton1 = button("(Ctrl) F2 - Шифр работы");
    CenaZavodButton1 = button("F3 - Цена-завод");
    EdIzmButton1 = button("F5 - Ед. изм.");
    OKPButton1 = button("F6 - ОКП");
    GOSTButton1 = button("F7 - ГОСТ");
    GroupButton1 = button("F9 - Группа");
    ChangeGroupButton1 = button("Изменить группу");
    StatusPanel0 = new QLabel(this);
    StatusPanel1 = new QLabel(this);

    // The actions belong to DBGrid1, and their keys answer only while the focus is in it or its
    // children. In MarkaMemo1 Ctrl+X, Ctrl+C and Ctrl+V therefore remain ordinary text editing.
    const auto action = [this](const char* text, QKeySequence key) {
        auto* a = new QAction(QString::fromUtf8(text), DBGrid1);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        }
        DBGrid1->addAction(a);
        return a;
    };
    InsertItem1 = action("Добавить", QKeySequence(Qt::Key_Insert));
    DeleteItem1 = action("Удалить", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ClearCellItem1 = action("Очистить ячейку", {});
    action("", {})->setSeparator(true);
    KnigaItem1 = action("Шифр по смете", QKeySequence(Qt::Key_F4));
    RabotaKnigaItem1 = action("Шифр работы", QKeySequence(Qt::Key_F2));
    CenaZavodItem1 = action("Цена-завод", QKeySequence(Qt::Key_F3));
    EdIzmItem1 = action("Ед. измерения", QKeySequence(Qt::Key_F5));
    OKPItem1 = action("ОКП", QKeySequence(Qt::Key_F6));
    GOSTItem1 = action("ГОСТ", QKeySequence(Qt::Key_F7));
    GroupItem1 = action("Группа", QKeySequence(Qt::Key_F9));
    action("", {})->setSeparator(true);
    CutItem1 = action("Вырезать", QKeySequence(Qt::CTRL | Qt::Key_X));
    CopyItem1 = action("Копировать", QKeySequence(Qt::CTRL | Qt::Key_C));
    PasteItem1 = action("Вставить", QKeySequence(Qt::CTRL | Qt::Key_V));
    action("", {})->setSeparator(true);
    SortMarkaItem1 = action("По марке", {});
    SortKodPosItem1 = action("По шифру позиции", {});
    SortMarkaItem1->setCheckable(true);
    SortKodPosItem1->setCheckable(true);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* top = new QHBoxLayout;
    top->addWidget(ExitButton1);
    top->addWidget(ShowGroupButton1);
    top->addStretch();
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(GroupGrid1, 1);
    leftLayout->addWidget(GroupMemo1);
    leftLayout->addWidget(ChangeGroupButton1);
    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(DBGrid1, 1);
    rightLayout->addWidget(MarkaMemo1);
    auto* commands = new QHBoxLayout;
    for (QPushButton* b : {InsertButton1, DeleteButton1, KnigaButton1, RabotaKnigaButton1, CenaZavodButton1,
                           EdIzmButton1, OKPButton1, GOSTButton1, GroupButton1})
        commands->addWidget(b);
    rightLayout->addLayout(commands);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 3);
    auto* status = new QHBoxLayout;
    status->addWidget(StatusPanel0);
    status->addWidget(StatusPanel1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(status);

    connect(ExitButton1, &QPushButton::clicked, this, &QDialog::accept);
    // SetShowGroup comes before showView() because showView() takes the group to show from
    // m_books.
    connect(ShowGroupButton1, &QToolButton::clicked, this, [this, left](bool on) {
        left->setVisible(on);
        m_books->SetShowGroup(on);
        showView();
        (on ? static_cast<QWidget*>(GroupGrid1) : DBGrid1)->setFocus();
    });
    connect(InsertButton1, &QPushButton::clicked, this, &TSpecificForm1::InsertButton1Click);
    connect(InsertItem1, &QAction::triggered, this, &TSpecificForm1::InsertButton1Click);
    connect(DeleteButton1, &QPushButton::clicked, this, &TSpecificForm1::DeleteButton1Click);
    connect(DeleteItem1, &QAction::triggered, this, &TSpecificForm1::DeleteButton1Click);
    connect(ClearCellItem1, &QAction::triggered, this, &TSpecificForm1::ClearCellItem1Click);
    // A button clicked with Ctrl held: from another base.
    const auto ctrl = [] { return bool(QGuiApplication::keyboardModifiers() & Qt::ControlModifier); };
    connect(KnigaButton1, &QPushButton::clicked, this, [this, ctrl] { KnigaButton1Click(false, ctrl()); });
    // The menu item and its plain key pass false; the Ctrl form of the key goes through
    // eventFilter.
    connect(KnigaItem1, &QAction::triggered, this, [this] { KnigaButton1Click(false, false); });
    connect(RabotaKnigaButton1, &QPushButton::clicked, this, [this, ctrl] { KnigaButton1Click(true, ctrl()); });
    connect(RabotaKnigaItem1, &QAction::triggered, this, [this] { KnigaButton1Click(true, false); });
    // Ctrl+F4 and Ctrl+F2 act when released, wherever the focus is in the window.
    // The name memo is watched through the same filter.
    qApp->installEventFilter(this);
    connect(CenaZavodButton1, &QPushButton::clicked, this, &TSpecificForm1::CenaZavodButton1Click);
    connect(CenaZavodItem1, &QAction::triggered, this, &TSpecificForm1::CenaZavodButton1Click);
    connect(EdIzmButton1, &QPushButton::clicked, this, &TSpecificForm1::EdIzmButton1Click);
    connect(EdIzmItem1, &QAction::triggered, this, &TSpecificForm1::EdIzmButton1Click);
    connect(OKPButton1, &QPushButton::clicked, this, &TSpecificForm1::OKPButton1Click);
    connect(OKPItem1, &QAction::triggered, this, &TSpecificForm1::OKPButton1Click);
    connect(GOSTButton1, &QPushButton::clicked, this, &TSpecificForm1::GOSTButton1Click);
    connect(GOSTItem1, &QAction::triggered, this, &TSpecificForm1::GOSTButton1Click);
    connect(GroupButton1, &QPushButton::clicked, this, &TSpecificForm1::GroupButton1Click);
    connect(GroupItem1, &QAction::triggered, this, &TSpecificForm1::GroupButton1Click);
    connect(ChangeGroupButton1, &QPushButton::clicked, this, &TSpecificForm1::ChangeGroupButton1Click);
    connect(CutItem1, &QAction::triggered, this, &TSpecificForm1::CutItem1Click);
    connect(CopyItem1, &QAction::triggered, this, &TSpecificForm1::CopyItem1Click);
    connect(PasteItem1, &QAction::triggered, this, &TSpecificForm1::PasteItem1Click);
    connect(SortMarkaItem1, &QAction::triggered, this, [this] {
        m_books->SetSortMarka(true);
        showView();
    });
    connect(SortKodPosItem1, &QAction::triggered, this, [this] {
        m_books->SetSortMarka(false);
        showView();
    });
    connect(GroupGrid1, &QTableView::doubleClicked, this, [this] { GroupButton1Click(); });
    // The columns named here have no field in kBound and so are not editable, which keeps these
    // commands from competing with the editor that a double-click opens in other cells.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const QString title = kColumns.value(i.column());
        if (title == kColumns[4])
            EdIzmButton1Click();
        else if (title == kColumns[9] || title == kColumns[11])
            OKPButton1Click();
        else if (title == kColumns[12])
            GOSTButton1Click();
        else if (title == kColumns[5])
            CenaZavodButton1Click();
    });
    resize(1100, 700);
}

// Ends the application-wide watch begun in the constructor before the members that eventFilter
// reads are destroyed.
TSpecificForm1::~TSpecificForm1()
{
    qApp->removeEventFilter(this);
}

bool TSpecificForm1::FormActivate()
{
    // A second call while open changes nothing, so the models and connections are not made twice.
    if (m_opened)
        return true;
    if (!m_books->Open())
        return false;
    m_books->SetClipboard(m_clipboard);
    // Set before the rows are selected below, because groupChanged(), markaChanged() and
    // showView() return at once while it is false.
    m_opened = true;
    m_groupModel = new grid::TableModel(this);
    m_groupModel->SetColumns({grid::Column::Computed(QStringLiteral("Код"),
                                                     [](dbf::Table& t) {
                                                         return FragmentBooks::UnpackCode(
                                                                    t.FieldByName("KOD_GRP").AsString(),
                                                                    t.FieldByName("KOD_GRP").Size())
                                                             .trimmed();
                                                     }),
                              grid::Column::Field(QStringLiteral("NAIM"), QStringLiteral("Наименование группы"))});
    m_groupModel->Open(*m_books->Groups());
    m_groupModel->SetIndex(QStringLiteral("KODGRP_IND"));
    grid::SetUpView(*GroupGrid1, *m_groupModel);
    QList<grid::Column> columns;
    for (int c = 0; c < kColumns.size(); ++c)
        columns << grid::Column::Computed(kColumns[c], [this, c](dbf::Table& t) { return cellText(t, c); });
    columns[5].background = [this](dbf::Table& t) -> QVariant {
        QString price;
        return m_books->CountPrices(t.FieldByName("METKA").AsString(), price) == 0 ? QVariant(QColor(Qt::yellow))
                                                                                   : QVariant();
    };
    m_markaModel = new EditableTableModel(this);
    m_markaModel->SetColumns(columns);
    // A cell can be typed into only if a field stands behind its column, for example 2 (MARKA) but
    // not 5, the price worked out in cellText.
    for (int c = 0; c < 19; ++c)
        if (kBound[c])
            m_markaModel->editable.insert(c);
    m_markaModel->store = [this](int row, int column, const QString& text) { return store(row, column, text); };
    m_markaModel->Open(*m_books->Marki());
    grid::SetUpView(*DBGrid1, *m_markaModel);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    // Cells rather than rows are selected, and several at once; selectedMetki() turns them into
    // brands.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Both connections follow SetUpView, since a Qt view gets a new selection model when its model
    // is set, and precede the first selection.
    connect(GroupGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { groupChanged(); });
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { markaChanged(); });
    ShowGroupButton1->setChecked(m_books->ShowGroup());
    // The layout made the left panel the grid's parent, so this hides or shows the whole panel, as
    // ShowGroupButton1 does.
    GroupGrid1->parentWidget()->setVisible(m_books->ShowGroup());
    SortMarkaItem1->setChecked(m_books->SortMarka());
    SortKodPosItem1->setChecked(!m_books->SortMarka());
    // This can already run groupChanged(); showView() is still called for the case that the
    // current row does not change, as with no groups at all.
    grid::SetCurrentRow(*GroupGrid1, 0);
    showView();
    (m_books->ShowGroup() ? static_cast<QWidget*>(GroupGrid1) : DBGrid1)->setFocus();
    return true;
}

// Gives the text of one brand cell from the record in t. Columns that need no conversion fall to
// the default case and show the trimmed field named in kBound.
QString TSpecificForm1::cellText(dbf::Table& t, int column) const
{
    if (m_books->MarkaCount() == 0)
        return {};
    FragmentBooks& b = *m_books;
    // Columns 1 and 13 hold the same kind of code in two sets of five fields; the second set has
    // the _R suffix.
    const auto norm = [&](const char* tip, const char* sbor, const char* tabl, const char* poz, const char* dop) {
        return b.FormatNormCode(PositionKey(t.FieldByName(tip).AsString(), t.FieldByName(sbor).AsString(),
                                            t.FieldByName(tabl).AsString(), t.FieldByName(poz).AsString()),
                                fieldText(t, dop));
    };
    switch (column) {
    case 1:
        return norm("TIP", "SBOR", "TABL", "POZ", "DOP");
    case 3:
        return b.LoadMarkaName(t.FieldByName("METKA").AsString());
    case 4:
        return b.GetUnitName(t.FieldByName("KEI").AsString());
    case 5: {
        QString price;
        // No price gives an empty cell, one gives the price itself, and two or more give an
        // asterisk in place of a single value.
        const int n = b.CountPrices(t.FieldByName("METKA").AsString(), price);
        return n == 0 ? QString() : n == 1 ? price : QStringLiteral("*");
    }
    case 8:
        // A star in T_KG shows as т; anything else, an empty field included, shows as кг.
        return fieldText(t, "T_KG") == QStringLiteral("*") ? QStringLiteral("т") : QStringLiteral("кг");
    case 9:
        return FragmentBooks::UnpackCode(t.FieldByName("KOD_OKP").AsString(), t.FieldByName("KOD_OKP").Size());
    case 11:
        return b.GetOKPName(t.FieldByName("KOD_OKP").AsString());
    case 12:
        return b.GetGOSTName(t.FieldByName("KOD_GOST").AsString());
    case 13:
        return norm("TIP_R", "SBOR_R", "TABL_R", "POZ_R", "DOP_R");
    default:
        return kBound[column] ? fieldText(t, kBound[column]) : QString();
    }
}

// Called by the model to store an edited cell. It needs a column with a field and a table that
// could be moved to the row; otherwise nothing is written and false goes back.
bool TSpecificForm1::store(int row, int column, const QString& text)
{
    if (!kBound[column] || !m_markaModel->GotoRow(*m_books->Marki(), row))
        return false;
    const bool done = m_books->SetFieldText(kBound[column], text);
    // Queued so that the model is not rebuilt while the grid is still committing the cell. The
    // edit may move the brand to another row, and showView() finds it again by record number.
    QMetaObject::invokeMethod(
        this, [this] { showView(); }, Qt::QueuedConnection);
    return done;
}

void TSpecificForm1::showView()
{
    if (!m_opened)
        return;
    // Setting the row below would otherwise run markaChanged() in the middle of the rebuild; it is
    // called once at the end instead.
    m_following = true;
    // The record number survives a change of index or range while the row may not. If record 25
    // moves from row 7 to row 3, RowOf(25) gives 3; if it has no row in the new range, the
    // negative result selects row 0.
    const quint32 recNo = m_books->MarkaCount() > 0 ? m_books->Marki()->RecNo() : 0;
    m_markaModel->SetIndex(m_books->Marki()->IndexName());
    const QByteArray group = m_books->ViewGroup();
    if (!group.isEmpty())
        m_markaModel->SetRange({group}, {group});
    m_groupModel->Invalidate();
    const int row = recNo ? m_markaModel->RowOf(recNo) : -1;
    grid::SetCurrentRow(*DBGrid1, row >= 0 ? row : 0);
    m_following = false;
    markaChanged();
}

void TSpecificForm1::groupChanged()
{
    if (!m_opened || m_following)
        return;
    const int row = grid::CurrentRow(*GroupGrid1);
    // The group table is moved first, as GetGroupName and SetMarkaRange take no argument and so
    // rely on the position already set.
    if (row >= 0)
        m_groupModel->GotoRow(*m_books->Groups(), row);
    GroupMemo1->setPlainText(m_books->GetGroupName());
    m_books->SetMarkaRange();
    showView();
}

void TSpecificForm1::markaChanged()
{
    if (!m_opened || m_following)
        return;
    // A negative row, as in an empty grid, leaves the table where it is and shows as 0 in the
    // status line. Row 4 of 120 brands shows as 5:120.
    const int row = grid::CurrentRow(*DBGrid1);
    if (row >= 0)
        m_markaModel->GotoRow(*m_books->Marki(), row);
    const qint64 count = m_books->MarkaCount();
    MarkaMemo1->setPlainText(
        count > 0 ? m_books->LoadMarkaName(m_books->Marki()->FieldByName("METKA").AsString()).trimmed() : QString());
    // The text just loaded counts as unmodified, so leaving the memo does not write it back.
    MarkaMemo1->document()->setModified(false);
    StatusPanel0->setText(QStringLiteral(" %1:%2").arg(row + 1).arg(count));
    StatusPanel1->setText(m_books->GroupStatusText());
    UpdateControls();
}

// Insert is not touched here, so a first brand can be added to an empty list; paste depends on the
// clipboard instead of the brand count.
void TSpecificForm1::UpdateControls()
{
    const bool any = m_books->MarkaCount() > 0;
    for (QPushButton* b : {DeleteButton1, KnigaButton1, RabotaKnigaButton1, CenaZavodButton1, EdIzmButton1, OKPButton1,
                           GOSTButton1, GroupButton1})
        b->setEnabled(any);
    for (QAction* a : {DeleteItem1, KnigaItem1, RabotaKnigaItem1, CenaZavodItem1, EdIzmItem1, OKPItem1, GOSTItem1,
                       GroupItem1, CutItem1, CopyItem1})
        a->setEnabled(any);
    MarkaMemo1->setEnabled(any);
    PasteItem1->setEnabled(m_books->Clipboard().filled);
}

// An empty result tells the command to act on the current brand, as happens with cells from one
// row or none. Cells in rows 5, 2 and 5 give rows 2 and 5, and so two keys in grid order.
QList<QByteArray> TSpecificForm1::selectedMetki() const
{
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedIndexes())
        if (!rows.contains(i.row()))
            rows << i.row();
    QList<QByteArray> out;
    if (rows.size() <= 1)
        return out; // the current brand
    std::sort(rows.begin(), rows.end());
    // Keys are returned rather than row numbers, because row numbers shift as brands are deleted.
    for (int row : rows)
        m_markaModel->ReadRecord(row, [&](dbf::Table& t) { out << t.FieldByName("METKA").AsString(); });
    return out;
}

// The last confirmed text is offered again; a cancelled input changes neither it nor the table.
void TSpecificForm1::InsertButton1Click()
{
    QString text = m_lastMarka;
    if (!ui::inputBox(QStringLiteral("Марка"), QStringLiteral("Введите марку:"), text))
        return;
    m_lastMarka = text;
    m_books->InsertMarka(text);
    showView();
}

void TSpecificForm1::DeleteButton1Click()
{
    m_books->DeleteMarki(selectedMetki());
    showView();
}

void TSpecificForm1::ClearCellItem1Click()
{
    if (m_books->MarkaCount() == 0)
        return;
    // The column is -1 when no cell is current; the check before kBound keeps that from indexing
    // outside the array. Columns such as 3 and 5, with no field and no branch of their own, are
    // left as they are.
    const int column = DBGrid1->currentIndex().column();
    if (column == 1 || column == 13) {
        // Column 13 clears the work code and column 1 the other; both go through SetNormKey as a
        // whole key, not field by field.
        const bool work = column == 13;
        const QByteArray none(3, '\x11');
        m_books->SetNormKey(work, PositionKey(" ", none, none, none), QString());
    } else if (column == 9) {
        m_books->ClearCodeField("KOD_OKP");
    } else if (column == 12) {
        m_books->ClearCodeField("KOD_GOST");
    } else if (column >= 0 && kBound[column]) {
        m_books->SetFieldText(kBound[column], QString());
    }
    showView();
}

void TSpecificForm1::CopyItem1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_books->CopyMarki(selectedMetki());
    QApplication::restoreOverrideCursor();
    // Copying needs no rebuilt view, so only the controls are updated, which enables paste once
    // the clipboard is filled.
    UpdateControls();
}

void TSpecificForm1::CutItem1Click()
{
    m_books->CutMarki(selectedMetki());
    showView();
}

void TSpecificForm1::PasteItem1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_books->PasteMarki();
    QApplication::restoreOverrideCursor();
    showView();
    DBGrid1->setFocus();
}

void TSpecificForm1::EdIzmButton1Click()
{
    if (m_books->MarkaCount() == 0)
        return;
    TEdIzmDialog1 dialog(this);
    // The dialog is given the unit the brand has now, and KEI is written only if the dialog opened
    // and was accepted.
    dialog.SetParams(m_params.baseType, m_params.baseFolder, m_params.dictionaries,
                     m_books->Marki()->FieldByName("KEI").AsString());
    if (dialog.FormActivate() && ui::execDialog(dialog) == QDialog::Accepted)
        m_books->SetFieldBytes("KEI", dialog.GetKei());
    showView();
}

void TSpecificForm1::OKPButton1Click()
{
    if (m_books->MarkaCount() == 0)
        return;
    TKodOKPDialog2 dialog([this](const QByteArray& kei) { return m_books->GetUnitName(kei); }, this);
    dialog.SetParams(m_params.setFolder, m_books->Marki()->FieldByName("KOD_OKP").AsString());
    if (dialog.FormActivate() && ui::execDialog(dialog) == QDialog::Accepted)
        m_books->SetFieldBytes("KOD_OKP", dialog.GetKodOKP());
    showView();
}

void TSpecificForm1::GOSTButton1Click()
{
    m_books->ChooseGost(m_dialogs);
    showView();
}

void TSpecificForm1::GroupButton1Click()
{
    m_books->ChooseGroup(m_dialogs, true);
    showView();
}

// The group grid is read again and set to the group table's current record. m_following keeps that
// from starting groupChanged(), and showView() then does the rebuild once.
void TSpecificForm1::ChangeGroupButton1Click()
{
    m_books->ChooseGroup(m_dialogs, false);
    m_groupModel->Invalidate();
    const int row = m_groupModel->RowOf(m_books->Groups()->RecNo());
    m_following = true;
    grid::SetCurrentRow(*GroupGrid1, row >= 0 ? row : 0);
    m_following = false;
    showView();
}

void TSpecificForm1::CenaZavodButton1Click()
{
    if (m_books->MarkaCount() == 0)
        return;
    m_dialogs.runCenaZavod(m_params.setFolder, m_books->Marki()->FieldByName("METKA").AsString());
    showView();
}

// work selects the code of column 13 instead of that of column 1; otherBase is true for a click or
// key with Ctrl held.
void TSpecificForm1::KnigaButton1Click(bool work, bool otherBase)
{
    m_books->ChooseNormCode(m_dialogs, work, otherBase);
    showView();
}

// Called when the memo loses the focus, on Enter in it and from done(). The flag is cleared before
// showView(), which loads the memo afresh.
void TSpecificForm1::SaveMarkaName()
{
    if (m_books->MarkaCount() > 0 && MarkaMemo1->document()->isModified())
        m_books->SaveMarkaName(MarkaMemo1->toPlainText());
    MarkaMemo1->document()->setModified(false);
    showView();
}

bool TSpecificForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+F4 and Ctrl+F2: Ctrl held when the key goes down, the command when
    // it comes up (Ctrl may be let go first).
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || key->key() == Qt::Key_F2) {
            if (event->type() == QEvent::KeyPress && (key->modifiers() & Qt::ControlModifier)) {
                // Pressing Ctrl+F4 stores Key_F4 and consumes the press; the release of F4 then
                // matches it and runs KnigaButton1Click(false, true). With F2 the first argument
                // is true.
                m_ctrlKey = key->key();
                return true;
            }
            // A held key can send repeated releases, which are skipped until the real one.
            if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() && m_ctrlKey == key->key()) {
                // Cleared before the command, so the key is already spent if the command opens a
                // dialog with its own event loop.
                m_ctrlKey = 0;
                if (m_opened && DBGrid1->isEnabled())
                    KnigaButton1Click(key->key() == Qt::Key_F2, true);
                return true;
            }
        }
    }
    if (watched == MarkaMemo1) {
        if (event->type() == QEvent::FocusOut && MarkaMemo1->document()->isModified())
            SaveMarkaName();
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Marks the text as changed so that Enter saves it even when nothing was typed.
                // SaveMarkaName() clears the mark again, so the focus change that follows does not
                // save a second time.
                MarkaMemo1->document()->setModified(true);
                SaveMarkaName();
                DBGrid1->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The name is saved and the clipboard taken back while m_books is still open. After a failed
// FormActivate m_opened is false, and the closing steps are skipped.
void TSpecificForm1::done(int result)
{
    if (MarkaMemo1->document()->isModified())
        SaveMarkaName();
    if (m_opened) {
        m_clipboard = m_books->Clipboard();
        m_books->Close();
    }
    // From here showView(), groupChanged() and markaChanged() do nothing, whatever signals closing
    // the window still sends.
    m_opened = false;
    QDialog::done(result);
}
