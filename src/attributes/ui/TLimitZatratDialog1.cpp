/*
 * Shows the expense rows that belong to one position key in a grid and lets the user edit them,
 * with memos and formula lines for the current row. SetParams has to come before the first
 * showing, because FormActivate then opens the table and reload narrows the grid to that key.
 * Typed cells travel from GridModel to ColumnUpdateData, memo texts through storeMemo, and the
 * bulk menu commands through ReplaceFromCatalogue and InputCurrentValue. They all end in run,
 * which wraps the write in RunCommand. m_memoRec ties the memos to the record they were filled
 * from, so their text is stored before another row is loaded into them.
 */
#include "attributes/ui/TLimitZatratDialog1.h"

#include "collections/TForm1Sbornik.h"
#include "core/NumberText.h"
#include "core/WDirFile.h"
#include "core/WString.h"
#include "core/ui/NumberBox.h"
#include "core/ui/WStringGrid.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "platform/ui/TListBoxDialog1.h"
#include "undo/RunCommand.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kCream(255, 251, 240);
const QColor kMoneyGreen(192, 220, 192);
const QColor kSkyBlue(166, 202, 240);
const QColor kOrange(255, 128, 64);
const QColor kBrown(168, 84, 0);

// A hidden column keeps its number, and an editable one gets an editor only while the dialog is
// not read-only.
struct ColumnLayout {
    const char* field; // null: the mark column
    const char* title;
    int width;
    bool editable;
    bool hidden;
    QColor titleColor;
    bool right;
};
// The position of an entry is the column number used as a bare literal in columnStep,
// fieldsOfColumn, ColumnUpdateData and the background rule: 3 and 7 are the values, 9 and 10 the
// texts. Inserting or moving an entry means changing those numbers too.
const ColumnLayout kColumns[] = {
    {nullptr, "*", 19, false, false, kCream, false},
    {"NAIM_W", "Наименование затрат", 264, false, false, kMoneyGreen, false},
    {"ED_IZ_W", "Базисные|Ед. изм.", 60, false, false, kSkyBlue, false},
    {"LIMITVALUE", "Базисные|Значение ", 74, true, false, kSkyBlue, true},
    {"LIMIT_FORM", "Базисные|Расчет (формула) ", 132, false, false, kSkyBlue, false},
    {"LIMIT_CALC", "Расчетное значение", 80, false, true, kSkyBlue, true},
    {"EDIZ_TEK_W", "Текущие|Ед. изм.", 62, false, false, kOrange, false},
    {"LIMVAL_TEK", "Текущие|Значение ", 76, true, false, kOrange, false},
    {"LIMFRM_TEK", "Текущие|Расчет (формула) ", 130, false, false, kOrange, false},
    {"OBOSNOV_W", "Обоснование стоимости", 148, true, true, kBrown, false},
    {"COMMENT_W", "Примечание", 138, true, false, kBrown, false},
};
// The undo step of a change: what was changed, in the dialog's words.
QString stepName(const QString& what)
{
    return QStringLiteral("Прочие затраты — ") + what;
}

// What a typed cell of a column is, as a step names it.
QString columnStep(int column)
{
    switch (column) {
    case 3:
        return stepName(QStringLiteral("значение"));
    case 7:
        return stepName(QStringLiteral("текущее значение"));
    case 9:
        return stepName(QStringLiteral("обоснование стоимости"));
    default:
        return stepName(QStringLiteral("примечание"));
    }
}

// A menu's scope in a step's name: "для текущей позиции НБ".
QString scopeText(const QAction* item)
{
    // The menu text is cut down to fit inside a step name: a mnemonic "&" and the trailing dots
    // go, and the first letter becomes small. "Для всех позиций НБ..." gives "для всех позиций
    // НБ".
    QString text = item->text().remove(u'&').trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text.isEmpty() ? text : text.left(1).toLower() + text.mid(1);
}

// What a typed cell of a column writes.
QList<QByteArray> fieldsOfColumn(int column)
{
    // The value columns list two fields because the typed number also replaces the formula: typing
    // 12 in column 3 puts "12" into both LIMITVALUE and LIMIT_FORM, so an old formula can't stay
    // beside a value it did not produce. An empty list means the column takes no typed text.
    switch (column) {
    case 3:
        return {"LIMITVALUE", "LIMIT_FORM"};
    case 7:
        return {"LIMVAL_TEK", "LIMFRM_TEK"};
    case 9:
        return {"OBOSNOV_W"};
    case 10:
        return {"COMMENT_W"};
    default:
        return {};
    }
}

QString fieldText(dbf::Table& t, const char* field)
{
    // A table without the field gives an empty text instead of an error, so callers can ask for
    // GRUPPA without checking first.
    const dbf::Field* f = t.FindField(QLatin1String(field));
    if (!f)
        return {};
    // The codec follows the field's name: a name ending in "_W" is read as Ansi, any other as Oem.
    // NAIM_W is Ansi, LIMIT_FORM is Oem.
    return f->AsText(QByteArrayView(field).endsWith("_W") ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem);
}

// Titles drawn as the system's grids draw them: "A|B" on two lines, on the
// column's colour.
class TitleHeader : public QHeaderView {
public:
    explicit TitleHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        // The section number indexes kColumns directly, so a number outside the array must stop
        // here.
        if (logicalIndex < 0 || logicalIndex >= int(std::size(kColumns)))
            return;
        const ColumnLayout& c = kColumns[logicalIndex];
        painter->save();
        painter->setBrush(c.titleColor);
        painter->setPen(Qt::NoPen);
        painter->drawRect(rect);
        painter->setPen(c.titleColor == kBrown ? Qt::white : Qt::black);
        WStringGrid().DrawCellText(*painter, QString::fromUtf8(c.title), rect);
        // The fill above is drawn without a pen, so neighbouring titles of one colour would run
        // together without this grey line at the right edge.
        painter->setPen(QColor(128, 128, 128));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->restore();
    }
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize s = QHeaderView::sectionSizeFromContents(logicalIndex);
        // Room for two text lines plus 6 pixels, also for titles of one line: a font 16 pixels
        // high gives 38.
        s.setHeight(fontMetrics().height() * 2 + 6);
        return s;
    }
};

} // namespace

const QString TLimitZatratDialog1::kReadOnlyText =
    QStringLiteral("Таблица только для чтения: значения не изменяются (в nb.ini базы BaseTL=0)");

// The grid's model: the table's rows under the position's range; the value
// and note columns take typed text through the dialog.
class TLimitZatratDialog1::GridModel : public grid::TableModel {
public:
    explicit GridModel(TLimitZatratDialog1& dialog) : m_dialog(dialog) {}

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = grid::TableModel::flags(index);
        // isValid is checked before the column number is used as an index into kColumns.
        if (index.isValid() && !m_dialog.m_readOnly && kColumns[index.column()].editable)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        // The result is that of ColumnUpdateData, so the view learns of a refused value or a
        // failed write as false.
        return m_dialog.ColumnUpdateData(index.column(), index.row(), value.toString());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The cell editor asks for EditRole; answering with the display text makes it open with
        // what the cell shows.
        if (role == Qt::EditRole)
            role = Qt::DisplayRole;
        return grid::TableModel::data(index, role);
    }

private:
    TLimitZatratDialog1& m_dialog;
};

// m_limits is built from m_state, and m_state from m_form, so their declarations in the class must
// stay in this order. Nothing is read from the table here; that waits for FormActivate.
TLimitZatratDialog1::TLimitZatratDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)), m_limits(m_state.Base, &m_state.ChangeCount)
{
    setObjectName(QStringLiteral("TLimitZatratDialog1"));
    setWindowTitle(TLimitZatrat::kCaption);
    resize(1019, 630);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    auto* v = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Vertical);
    DBGrid1 = ui::named(new QTableView, "DBGrid1");
    DBGrid1->setAccessibleName(QStringLiteral("Прочие затраты"));
    DBGrid1->setHorizontalHeader(new TitleHeader(DBGrid1));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any printed key starts an editor in an editable cell. In a read-only table no editor opens,
    // and eventFilter catches the key instead.
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    splitter->addWidget(DBGrid1);
    DBGrid1->installEventFilter(this);
    ReadOnlyLabel1 = ui::named(new QLabel(kReadOnlyText), "ReadOnlyLabel1");
    ReadOnlyLabel1->setStyleSheet(QStringLiteral("color: #a00000"));
    ReadOnlyLabel1->hide();
    v->addWidget(ReadOnlyLabel1);

    PageControl1 = ui::named(new QTabWidget, "PageControl1");
    auto memo = [](const char* name, const char* accessible) {
        auto* m = ui::named(new QPlainTextEdit, name);
        m->setAccessibleName(QString::fromUtf8(accessible));
        return m;
    };
    NameMemo1 = memo("NameMemo1", "Наименование затрат");
    NameMemo1->setReadOnly(true);
    ObosnovMemo1 = memo("ObosnovMemo1", "Обоснование стоимости");
    CommentMemo1 = memo("CommentMemo1", "Примечание");
    PageControl1->addTab(ObosnovMemo1, QStringLiteral("Обоснование стоимости"));
    PageControl1->addTab(CommentMemo1, QStringLiteral("Примечание"));
    splitter->addWidget(PageControl1);
    v->addWidget(splitter, 1);
    // The filter lets storeMemo run when a memo loses the focus.
    for (QPlainTextEdit* m : {ObosnovMemo1, CommentMemo1})
        m->installEventFilter(this);

    // Builds one labelled line that can be focused and copied from but not typed into. The lambda
    // captures locals by reference, so it is only good inside this constructor.
    auto formula = [&](const char* label, const char* name, const QColor& colour) {
        auto* h = new QHBoxLayout;
        auto* l = new QLabel(QString::fromUtf8(label));
        auto* e = ui::named(new QLineEdit, name);
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
        l->setBuddy(e);
        h->addWidget(l);
        h->addWidget(e, 1);
        v->addLayout(h);
        return e;
    };
    FormulaEdit1 = formula(" F7 - Формула баз.:", "FormulaEdit1", kSkyBlue);
    FormulaTekEdit1 = formula(" F8 - Формула тек.:", "FormulaTekEdit1", kOrange);

    auto* buttons = new QHBoxLayout;
    VklVyklButton1 = ui::named(new QToolButton, "VklVyklButton1");
    VklVyklButton1->setText(QStringLiteral("F5 - Вкл."));
    VklVyklButton1->setToolTip(QStringLiteral("Вкл."));
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Закрыть")), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    // Buttons in a QDialog are auto-default by default; switched off, Enter pressed in the grid
    // does not press one of them.
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        b->setAutoDefault(false);
    buttons->addWidget(VklVyklButton1);
    buttons->addStretch();
    buttons->addWidget(OkButton1);
    buttons->addWidget(CancelButton1);
    buttons->addWidget(HelpButton1);
    v->addLayout(buttons);
    connect(VklVyklButton1, &QToolButton::clicked, this, [this] { VklVyklButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    VklItem1 = PopupMenu1->addAction(QStringLiteral("Включить"));
    VklItem1->setObjectName(QStringLiteral("VklItem1"));
    VklItem1->setShortcut(Qt::Key_F5);
    connect(VklItem1, &QAction::triggered, this, [this] { VklVyklButton1Click(); });
    const char* const scopes[] = {"Для текущей позиции НБ...", "Для текущего сборника НБ...",
                                  "Для выделенных позиций НБ...", "Для всех позиций НБ..."};
    // The menu lists current position, selected positions, collection, all positions, while the
    // item arrays stay indexed by scope. Index 1 is therefore the collection in both arrays,
    // although it is third in the menu.
    const int order[] = {0, 2, 1, 3}; // the menu's order of the scopes
    QMenu* change = PopupMenu1->addMenu(QStringLiteral("Заменить прочие затраты"));
    QMenu* input = PopupMenu1->addMenu(QStringLiteral("Внести новое текущее значение"));
    for (int scope : order) {
        ChangeStringItem[scope] = change->addAction(QString::fromUtf8(scopes[scope]));
        // scope is captured by value, since the loop variable is gone by the time the item is
        // chosen.
        connect(ChangeStringItem[scope], &QAction::triggered, this, [this, scope] { ReplaceFromCatalogue(scope); });
        InputNewTekValueItem[scope] = input->addAction(QString::fromUtf8(scopes[scope]));
        connect(InputNewTekValueItem[scope], &QAction::triggered, this, [this, scope] { InputCurrentValue(scope); });
    }
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Captions and the enabled state are brought up to date before the menu appears. The point
        // comes in viewport coordinates, hence the mapping through the viewport.
        PopupMenu1Popup();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    // The mark column has no editor, so a double click there can serve as the switch command; in
    // other columns it is left to the edit triggers.
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0)
            VklVyklButton1Click();
    });

    m_gridModel = std::make_unique<GridModel>(*this);
    m_model = m_gridModel.get();
    QList<grid::Column> columns;
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        const ColumnLayout& c = kColumns[i];
        // The mark column has no field of its own: it shows DA_NET, and only for a row that
        // belongs to a group.
        grid::Column col =
            c.field ? grid::Column::Field(QLatin1String(c.field), QString::fromUtf8(c.title))
                    : grid::Column::Computed(QString::fromUtf8(c.title), [](dbf::Table& t) {
                          return fieldText(t, "GRUPPA").trimmed().isEmpty() ? QString() : fieldText(t, "DA_NET");
                      });
        if (c.right)
            col.alignment = Qt::AlignRight | Qt::AlignVCenter;
        // Columns 3, 7 and 10 keep the plain background even in a grouped row, so the places to
        // type stand out. With GRUPPA "2" and DA_NET "*", column 1 gets the strong blue while
        // column 3 returns no colour. Ungrouped rows show cream in the columns that can't be
        // edited.
        const bool valueColumn = i == 3 || i == 7 || i == 10;
        const bool readOnlyColumn = !c.editable;
        col.background = [valueColumn, readOnlyColumn](dbf::Table& t) -> QVariant {
            const QString gruppa = fieldText(t, "GRUPPA");
            if (!valueColumn && !gruppa.trimmed().isEmpty())
                return GetGroupColor(gruppa, fieldText(t, "DA_NET"));
            return readOnlyColumn ? QVariant(kCream) : QVariant();
        };
        columns.append(col);
    }
    m_model->SetColumns(columns);
    DBGrid1->setModel(m_model);
    for (int i = 0; i < int(std::size(kColumns)); ++i) {
        DBGrid1->setColumnWidth(i, kColumns[i].width);
        DBGrid1->setColumnHidden(i, kColumns[i].hidden);
    }
    // Connected after setModel, because that call gives the view a new selection model. The signal
    // comes on a change of row, so moving between cells of one row leaves the memos alone.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { LimitTable1AfterScroll(); });
}

TLimitZatratDialog1::~TLimitZatratDialog1()
{
    // m_gridModel is a member and is destroyed before the base class deletes the child widgets, so
    // the view lets go of the model first.
    DBGrid1->setModel(nullptr);
}

// Only remembers the arguments. The memos' read-only state and the grid's range are set from them
// in FormActivate, so a call after the first showing would not bring these up to date.
void TLimitZatratDialog1::SetParams(const PositionKey& key, bool readOnly)
{
    m_key = key;
    m_readOnly = readOnly;
}

QColor TLimitZatratDialog1::GetGroupColor(const QString& gruppa, const QString& daNet)
{
    if (gruppa.trimmed().isEmpty())
        return {};
    // Odd groups are green and even ones blue, with the stronger shade for the row marked "*". "3"
    // with "*" gives 192,220,192 and "4" without it 211,228,248. Text that is not a number counts
    // as 0 and so is blue.
    const int group = int(NumberText::parseInt(gruppa.trimmed()).value_or(0));
    const bool chosen = daNet.trimmed() == u"*";
    if (group % 2 != 0)
        return chosen ? QColor(192, 220, 192) : QColor(223, 238, 223);
    return chosen ? QColor(166, 202, 240) : QColor(211, 228, 248);
}

void TLimitZatratDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TLimitZatratDialog1::FormActivate()
{
    // The show event can come more than once, for example after minimising; the table is opened
    // and the first row chosen just the first time.
    if (m_activated)
        return;
    m_activated = true;
    // Created and given its current fields now, before the grid holds the file.
    dbf::Table* t = m_limits.OpenForWrites();
    if (!t) {
        // The rejection waits for the event loop, because the dialog is still inside its show
        // event here.
        QTimer::singleShot(0, this, [this] { reject(); });
        return;
    }
    reload();
    if (m_readOnly) {
        for (QPlainTextEdit* m : {ObosnovMemo1, CommentMemo1})
            m->setReadOnly(true);
        OkButton1->hide();
    }
    DBGrid1->setFocus();
    // Column 1 is made current, since column 0 only holds the mark.
    if (m_model->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_model->index(0, 1));
    // Called directly because an empty grid sends no row change, and the memos, formula lines and
    // switch button still need their empty state.
    LimitTable1AfterScroll();
}

// Opens the model anew over the position's rows and returns to the record that was current. The
// record number is taken before Close, because the row number may differ afterwards. The callers
// run LimitTable1AfterScroll next, so the memos follow the grid.
void TLimitZatratDialog1::reload()
{
    const quint32 rec = currentRecNo();
    dbf::Table* t = m_limits.Table();
    if (!t)
        return;
    m_model->Close();
    if (!m_model->OpenWatched(*t))
        return;
    m_model->SetIndex(attributes::SideTable::PositionTag(schema::TableId::Limit));
    const QList<QByteArray> parts = attributes::KeyParts(m_key);
    // The same key parts serve as lower and upper bound, which leaves exactly the rows of this
    // position. The index must be set first, as the range is a range of its keys.
    m_model->SetRange(parts, parts);
    const int row = rec ? m_model->RowOf(rec) : -1;
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, 1));
}

quint32 TLimitZatratDialog1::currentRecNo() const
{
    const QModelIndex current = DBGrid1->currentIndex();
    // Record numbers in a DBF start at 1, so 0 can stand for "no current row" or a closed model.
    return current.isValid() && m_model->IsOpen() ? m_model->RecNo(current.row()) : 0;
}

// Returns false with row untouched when nothing is current. LimitTable1AfterScroll relies on this:
// it passes an empty row and so clears the memos.
bool TLimitZatratDialog1::currentRow(stLimitZatrat& row) const
{
    const QModelIndex current = DBGrid1->currentIndex();
    if (!current.isValid())
        return false;
    std::vector<stLimitZatrat> rows;
    return m_model->ReadRecord(current.row(), [&](dbf::Table& t) {
        row.ID_LIMIT = fieldText(t, "ID_LIMIT");
        row.NAIM_W = fieldText(t, "NAIM_W");
        row.ED_IZ_W = fieldText(t, "ED_IZ_W");
        row.LIMITVALUE = fieldText(t, "LIMITVALUE");
        row.LIMIT_FORM = fieldText(t, "LIMIT_FORM");
        row.LIMVAL_TEK = fieldText(t, "LIMVAL_TEK");
        row.LIMFRM_TEK = fieldText(t, "LIMFRM_TEK");
        row.OBOSNOV_W = fieldText(t, "OBOSNOV_W");
        row.COMMENT_W = fieldText(t, "COMMENT_W");
    });
}

bool TLimitZatratDialog1::hasGroups() const
{
    dbf::Table* t = m_limits.Table();
    return t && t->FindField("GRUPPA");
}

void TLimitZatratDialog1::LimitTable1AfterScroll()
{
    // The grid already stands on the new row, but m_memoRec still names the old record, so edited
    // text is stored there. Filling the memos first would lose it.
    storeMemo(ObosnovMemo1);
    storeMemo(CommentMemo1);
    stLimitZatrat row;
    const bool any = currentRow(row);
    m_memoRec = any ? currentRecNo() : 0;
    NameMemo1->setPlainText(row.NAIM_W);
    ObosnovMemo1->setPlainText(row.OBOSNOV_W);
    CommentMemo1->setPlainText(row.COMMENT_W);
    FormulaEdit1->setText(row.LIMIT_FORM);
    FormulaTekEdit1->setText(row.LIMFRM_TEK);
    UpdateSwitchButton();
}

void TLimitZatratDialog1::UpdateSwitchButton()
{
    // Switching makes sense just for a row in a group, so a table without GRUPPA, no current row
    // or a blank group turns both the button and the menu item off.
    bool on = false;
    const QModelIndex current = DBGrid1->currentIndex();
    if (hasGroups() && current.isValid())
        m_model->ReadRecord(current.row(), [&](dbf::Table& t) { on = !fieldText(t, "GRUPPA").trimmed().isEmpty(); });
    VklVyklButton1->setEnabled(on);
    VklItem1->setEnabled(on);
}

// RunCommand reports on the guarded step, ok on the command inside it. Both must be true, so a
// command that ran but returned false counts as failed.
bool TLimitZatratDialog1::run(const QString& caption, const std::function<bool()>& command)
{
    bool ok = false;
    return RunCommand(m_form, caption, [&] { ok = command(); }) && ok;
}

void TLimitZatratDialog1::VklVyklButton1Click()
{
    const quint32 rec = currentRecNo();
    // F5 reaches this method through keyPressEvent without passing the button, so the button's
    // enabled state is checked here as well.
    if (!rec || !VklVyklButton1->isEnabled())
        return;
    run(stepName(QStringLiteral("включение")), [&] { return m_limits.SwitchOn(rec); });
    LimitTable1AfterScroll();
}

void TLimitZatratDialog1::storeMemo(QPlainTextEdit* memo)
{
    // m_memoRec is 0 before the first row is loaded and after done, which makes focus changes at
    // those times harmless.
    if (!m_memoRec || m_readOnly || !m_model->IsOpen())
        return;
    const QByteArray field = memo == ObosnovMemo1 ? "OBOSNOV_W" : "COMMENT_W";
    // The record is looked up by its number, since the current row may already be another one.
    const int row = m_model->RowOf(m_memoRec);
    QString stored;
    m_model->ReadRecord(row, [&](dbf::Table& t) { stored = fieldText(t, field.constData()); });
    // Outer blanks and line ends are dropped before comparing. With "abc" stored, a memo holding
    // "abc" and a new line equals it, and no write or undo step follows.
    const QString text = WString::TrimCrLf(memo->toPlainText().trimmed());
    if (row < 0 || text == stored)
        return;
    run(columnStep(memo == ObosnovMemo1 ? 9 : 10), [&] { return m_limits.SetFields(m_memoRec, {field}, text); });
}

bool TLimitZatratDialog1::eventFilter(QObject* watched, QEvent* event)
{
    // A value typed into the read-only table: said, and no jump to a row
    // that starts with the typed character.
    if (watched == DBGrid1 && m_readOnly && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys carry no text and Enter no printable one, so they pass on to the grid, as do
        // Ctrl and Alt combinations. A plain "5" shows the label and is swallowed.
        const bool typed = !key->text().isEmpty() && key->text().at(0).isPrint() &&
                           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (typed) {
            ReadOnlyLabel1->show();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut && (watched == ObosnovMemo1 || watched == CommentMemo1))
        storeMemo(static_cast<QPlainTextEdit*>(watched));
    return QDialog::eventFilter(watched, event);
}

TypedNumber TLimitZatratDialog1::limitValue(bool base)
{
    // An empty value is stored empty; a negative one is the table's affair.
    TypedNumber rule{base ? QStringLiteral("Базисное значение") : QStringLiteral("Текущее значение")};
    rule.negative = rule.empty = true;
    return rule;
}

bool TLimitZatratDialog1::ColumnUpdateData(int column, int row, const QString& typed)
{
    const QList<QByteArray> fields = fieldsOfColumn(column);
    // The record number is taken before the write, so the command addresses the record and not a
    // grid row.
    const quint32 rec = m_model->RecNo(row);
    if (fields.isEmpty() || !rec || m_readOnly)
        return false;
    QString text = typed;
    if (column == 3 || column == 7) {
        // No value means the text was refused, and false is returned before any command starts. An
        // accepted value may differ from the typed text, so the returned one is stored.
        const std::optional<QString> value =
            numberbox::CellText(DBGrid1, column, limitValue(column == 3), typed, windowTitle());
        if (!value)
            return false;
        text = *value;
    }
    if (!run(columnStep(column), [&] { return m_limits.SetFields(rec, fields, text); }))
        return false;
    // The memo must take the new text as well: storeMemo compares the memo with the table and
    // would otherwise write the old memo text back over the cell.
    if (column == 9 || column == 10)
        (column == 9 ? ObosnovMemo1 : CommentMemo1)->setPlainText(text);
    // The formula field received the same text as the value, so its line is refreshed to match.
    if (column == 3 || column == 7)
        (column == 3 ? FormulaEdit1 : FormulaTekEdit1)->setText(text);
    return true;
}

void TLimitZatratDialog1::PopupMenu1Popup()
{
    // Without a tip in the key no code can be made, and the general caption stays.
    if (!m_key.tip.trimmed().isEmpty()) {
        const QString code =
            TForm1Sbornik(m_form).MakeKodSbornikaByType(m_key.tip, m_key.sbor, QByteArray(), m_state.Install.TipNB);
        const QString caption = QStringLiteral("Для текущего сборника НБ \"%1\"...").arg(code);
        // The code reaches more than the menu: askScope builds its question and scopeText its step
        // name from this caption.
        ChangeStringItem[1]->setText(caption);
        InputNewTekValueItem[1]->setText(caption);
    }
    UpdateSwitchButton();
}

bool TLimitZatratDialog1::askScope(QAction* item, int scope)
{
    // A change of the current position alone is not asked about. For the others the caption
    // becomes the question: "Для всех позиций НБ..." turns into "Для всех позиций НБ?".
    if (scope == TLimitZatrat::ScopeRow)
        return true;
    return ui::messageBox(item->text().remove(QStringLiteral("...")) + u'?', windowTitle(), ui::MsgButtons::YesNo,
                          ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

// Reads the current row, loads the catalogue entries for its ID_LIMIT and unit, lets the user pick
// one and applies it to the chosen scope. Leaving at any step before run changes nothing in the
// table.
void TLimitZatratDialog1::ReplaceFromCatalogue(int scope)
{
    stLimitZatrat row;
    if (!m_limits.Table() || !m_limits.Table()->FindField("ID_LIMIT") || !currentRow(row))
        return;
    std::vector<stAttr> attrs;
    if (!m_limits.LoadCatalogue(row.ID_LIMIT.trimmed(), row.ED_IZ_W, attrs))
        return;
    if (attrs.empty()) {
        ui::messageBox(QStringLiteral("Не найдены соответствующие прочие затраты!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    TListBoxDialog1 list(this);
    list.SetCaption(QStringLiteral("Замена прочих затрат"));
    list.resize(600, 400);
    QStringList names;
    for (const stAttr& a : attrs)
        names.append(a.NAIM_W);
    list.SetItemsAndCaption(names, row.NAIM_W);
    if (ui::execDialog(list) != QDialog::Accepted || list.GetItemIndex() < 0)
        return;
    // The names were added in the order of attrs, so the list index is also the index of the
    // entry.
    const stAttr chosen = attrs[size_t(list.GetItemIndex())];
    QAction* item = ChangeStringItem[scope];
    if (!askScope(item, scope))
        return;
    const quint32 rec = currentRecNo();
    run(stepName(QStringLiteral("замена ") + scopeText(item)), [&] {
        return m_limits.ApplyReplacement(row.ID_LIMIT.trimmed(), TLimitZatrat::Scope(scope), chosen, rec, m_key,
                                         m_selected);
    });
    // The command may have changed several rows, so the position is read again and the memos are
    // filled from the fresh record.
    reload();
    LimitTable1AfterScroll();
}

void TLimitZatratDialog1::InputCurrentValue(int scope)
{
    stLimitZatrat row;
    if (!m_limits.Table() || !m_limits.Table()->FindField("ID_LIMIT") || !currentRow(row))
        return;
    // The input box opens with the present value, which can be kept, replaced or emptied.
    QString value = row.LIMVAL_TEK;
    if (!ui::inputBox(QStringLiteral("Ввод значения"),
                      QStringLiteral("Текущее значение для \"%1\":").arg(row.NAIM_W.trimmed()), value))
        return;
    // The text is checked before the scope question, so a refused number never reaches the
    // confirmation or the write.
    if (RefusedTypedNumber(windowTitle(), [&] { value = limitValue(false).Check(value); }))
        return;
    QAction* item = InputNewTekValueItem[scope];
    if (!askScope(item, scope))
        return;
    const quint32 rec = currentRecNo();
    run(stepName(QStringLiteral("новое текущее значение ") + scopeText(item)), [&] {
        return m_limits.SetCurrentValue(row.ID_LIMIT.trimmed(), value, TLimitZatrat::Scope(scope), rec, m_key,
                                        m_selected);
    });
    reload();
    LimitTable1AfterScroll();
}

void TLimitZatratDialog1::HelpButton1Click()
{
    WDirFile().OpenFile(m_state.ProgramFolder + QStringLiteral("DOC/PTM_NCS_0.chm"));
}

void TLimitZatratDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F1:
        HelpButton1Click();
        return;
    case Qt::Key_F5:
        VklVyklButton1Click();
        return;
    // F7 and F8 only move the focus into the formula lines, which are read-only.
    case Qt::Key_F7:
        FormulaEdit1->setFocus();
        return;
    case Qt::Key_F8:
        FormulaTekEdit1->setFocus();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TLimitZatratDialog1::done(int result)
{
    // Closing by button or Escape comes through here, so memo text still being edited is stored.
    // This must happen while the model is open, because storeMemo reads the table through it.
    storeMemo(ObosnovMemo1);
    storeMemo(CommentMemo1);
    // Hiding the dialog can take the focus from a memo; with 0 here that late event writes
    // nothing.
    m_memoRec = 0;
    m_model->Close();
    QDialog::done(result);
}
