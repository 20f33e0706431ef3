/*
 * Edits one adjustment in a window of four pages: general data, resources, charges and ranges.
 * load() copies a part of the host's adjustment into the controls, and filler() gives the host a
 * function that copies the controls back. What the user changes in the meantime is marked part by
 * part with MarkChanged; m_loading mutes the marking while load() fills the controls. Saving and
 * the decision to close lie with TDockFormHost, which reports a save through the callback made in
 * the constructor. Update() has to run before the pages show an adjustment, since the constructor
 * only builds them.
 */
#include "adjustments/ui/TDockForm.h"

#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TFNachRows.h"
#include "adjustments/TFPrcValues.h"
#include "adjustments/TFRangeRows.h"
#include "adjustments/TFResursRows.h"
#include "adjustments/TMainAdjust.h"
#include "core/ui/NumberBox.h"
#include "edits/PositionEditorServices.h"
#include "edits/ResursChooser.h"
#include "platform/base/Exceptions.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace BasAdjust;

namespace {

// The numbers of an adjustment: of any sign, an empty one none.
TypedNumber numberRule()
{
    TypedNumber rule;
    rule.negative = true;
    rule.empty = true;
    return rule;
}

// The grid starts with one row that has no items, so texts are read through cell(), which takes a
// missing item as empty. It has no parent yet; the layout or page it is put into takes it over.
QTableWidget* grid(const QStringList& headers, const QString& name)
{
    auto* g = new QTableWidget(1, int(headers.size()));
    g->setHorizontalHeaderLabels(headers);
    g->horizontalHeader()->setStretchLastSection(true);
    g->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: teal; color: white; font-weight: bold; "
                       "border: none; border-right: 1px solid white; }"));
    g->verticalHeader()->hide();
    g->setAccessibleName(name);
    return g;
}

QString cell(QTableWidget* g, int row, int column)
{
    const QTableWidgetItem* item = g->item(row, column);
    return item ? item->text() : QString();
}

// Blanks count as empty, so a row holding only spaces is reused by addRow, goes without a mark in
// deleteRow and is removed by the Up key.
bool rowEmpty(QTableWidget* g, int row)
{
    for (int c = 0; c < g->columnCount(); ++c)
        if (!cell(g, row, c).trimmed().isEmpty())
            return false;
    return true;
}

// The codes of the resources grid: the one to replace olive, the replacing
// one maroon, bold and centred.
class CodeColumns final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option from the model, so it comes first and the settings below
        // stay. The highlight is white as well, so a selected code keeps its olive or maroon on
        // white.
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() > 1)
            return;
        const QColor color = index.column() == 0 ? QColor(128, 128, 0) : QColor(128, 0, 0);
        option->palette.setColor(QPalette::Text, color);
        option->palette.setColor(QPalette::HighlightedText, color);
        option->palette.setColor(QPalette::Highlight, Qt::white);
        option->backgroundBrush = Qt::white;
        option->font.setBold(true);
        option->displayAlignment = Qt::AlignCenter;
    }
};

// A stored text's line breaks (CR LF) as the memo shows them, and back.
QString memoText(QString stored)
{
    return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// toPlainText gives bare line feeds, so each becomes one CR LF. A text that still held CR LF would
// get a second CR, so only a shown text may be passed in.
QString storedText(QString shown)
{
    return shown.replace(u'\n', QStringLiteral("\r\n"));
}

QComboBox* combo(const QStringList& items)
{
    auto* c = new QComboBox;
    c->addItems(items);
    return c;
}

} // namespace

// The controls are built and filled first and connected last, so the lists taking their first
// entry here mark nothing as changed. Controls made without a parent get one from the layout or
// tab widget they are added to.
TDockForm::TDockForm(TMainAdjust& editor, const TCommonDLL& dll, ResourcePickers pickers, QWidget* parent)
    : QWidget(parent, Qt::Window), m_editor(editor), m_dll(dll), m_pickers(pickers)
{
    setObjectName(QStringLiteral("TDockForm"));
    resize(660, 470);
    m_host = std::make_unique<TDockFormHost>(editor.Driver(), editor.Current, [this] {
        m_editor.PartSaved();
        if (Saved)
            Saved();
    });
    PC = new QTabWidget(this);
    PC->setTabPosition(QTabWidget::South);
    PC->setStyleSheet(QStringLiteral("QTabBar { font-weight: bold; color: purple; }"));

    const TAdjustGlobalParametrs& params = GetAdjustGlobalParametrs();
    // The blank first entry means none, so entry n is element n - 1 of the parameter list. load()
    // and filler() both count on that shift.
    QStringList units{QString()}, opred{QString()};
    for (const TEI& u : params.GetEI())
        units << u.mName;
    for (const TOpred& o : params.GetOpred())
        opred << o.mName;
    // The stored type is the entry's index less 1: blank is -1, the first base 0. The profit list
    // has one base more, at index 4, type 3, which load() can lend to the overhead list.
    const QStringList nrBases = {QString(), QStringLiteral("от ФОТ"), QStringLiteral("от прямых затрат"),
                                 QStringLiteral("от основной з/п")};
    const QStringList spBases = nrBases + QStringList{QStringLiteral("от з/п мех-ов")};
    auto* general = new QWidget;
    auto* lists = new QFormLayout;
    lists->addRow(QStringLiteral("Единица измерения"), CBEdIzm = combo(units));
    lists->addRow(QStringLiteral("Определитель"), CBOpred = combo(opred));
    CBEdIzm->setMaxVisibleItems(12);
    CBOpred->setMaxVisibleItems(12);
    // The texts for the norm's name and note, the mode of the tab shown.
    SBAdd = new QToolButton;
    SBAdd->setText(QStringLiteral("Добавить"));
    SBAdd->setToolTip(QStringLiteral("Добавить текст"));
    SBEgui = new QToolButton;
    SBEgui->setText(QStringLiteral("Заменить"));
    SBEgui->setToolTip(QStringLiteral("Заменить текст"));
    auto* modes = new QButtonGroup(general);
    for (QToolButton* b : {SBAdd, SBEgui}) {
        b->setCheckable(true);
        b->setAutoRaise(true);
        modes->addButton(b);
    }
    SBEgui->setChecked(true);
    PageControl1 = new QTabWidget;
    PageControl1->addTab(MName = new QPlainTextEdit, QStringLiteral("Наименование"));
    PageControl1->addTab(MNote = new QPlainTextEdit, QStringLiteral("Примечание к шифру"));
    MName->setAccessibleName(QStringLiteral("Наименование"));
    MNote->setAccessibleName(QStringLiteral("Примечание к шифру"));
    auto* textModes = new QVBoxLayout;
    textModes->addWidget(SBAdd);
    textModes->addWidget(SBEgui);
    textModes->addStretch();
    auto* texts = new QHBoxLayout;
    texts->addLayout(textModes);
    texts->addWidget(PageControl1, 1);

    // The price frame of the base's kind.
    const char kind = params.GetTypeNB();
    // Both price grids get the columns of the base's kind, so column c of one stands under column
    // c of the other. The filler reads the two in one loop on that ground.
    QStringList priceHeads;
    for (const TFPrcValues::Column& c : TFPrcValues::Columns(kind))
        priceHeads << c.caption;
    SGPrc = grid(priceHeads, QStringLiteral("Цены"));
    SGPprv = grid(priceHeads, QStringLiteral("Поправки цен"));
    for (QTableWidget* g : {SGPrc, SGPprv}) {
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setFixedHeight(g->horizontalHeader()->sizeHint().height() + g->verticalHeader()->defaultSectionSize() + 4);
    }
    SGPprv->horizontalHeader()->hide();
    SGPprv->setFixedHeight(SGPprv->verticalHeader()->defaultSectionSize() + 4);
    auto* pprvLabel = new QLabel(QStringLiteral("Поправки:"));
    pprvLabel->setBuddy(SGPprv);
    // Returns the label too, so a field that the base's kind does not have can be hidden together
    // with its caption.
    const auto field = [](const QString& caption, QWidget* w) {
        auto* box = new QVBoxLayout;
        auto* label = new QLabel(caption);
        label->setBuddy(w);
        box->addWidget(label);
        box->addWidget(w);
        return std::pair{box, label};
    };
    auto* rates = new QHBoxLayout;
    QVBoxLayout* nakl = field(QStringLiteral("Накладные:"), LENakl = new QLineEdit).first;
    QVBoxLayout* smet = field(QStringLiteral("Прибыль:"), LESmet = new QLineEdit).first;
    // ГЭСН: the bases of overhead and profit under their fields.
    nakl->addWidget(CBVRNR = combo(nrBases));
    smet->addWidget(CBVRSP = combo(spBases));
    rates->addLayout(nakl);
    rates->addLayout(smet);
    // МТСН: the winter rises and the return on the same line.
    QList<QWidget*> winter;
    for (auto [caption, edit] :
         {std::pair{QStringLiteral("Зимние труд"), &LEZimTrud}, std::pair{QStringLiteral("Зимние матер"), &LEZimMat},
          std::pair{QStringLiteral("Возврат"), &LEVozvrat}}) {
        auto [box, label] = field(caption, *edit = new QLineEdit);
        rates->addLayout(box);
        winter << *edit << label;
    }
    rates->addStretch();
    // Fields the kind does not have are hidden, not left out: load() fills them and the signals
    // are connected for every kind, so the pointers have to be valid.
    for (QWidget* w : {static_cast<QWidget*>(CBVRNR), static_cast<QWidget*>(CBVRSP)})
        w->setVisible(TFPrcValues::HasBases(kind));
    for (QWidget* w : winter)
        w->setVisible(TFPrcValues::HasWinterRises(kind));
    // Numbers of any sign; an empty box is none.
    for (QLineEdit* e : {LENakl, LESmet, LEZimTrud, LEZimMat, LEVozvrat})
        numberbox::Declare(e, numberRule());
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addLayout(lists);
    generalLayout->addLayout(texts, 1);
    generalLayout->addWidget(SGPrc);
    generalLayout->addWidget(pprvLabel);
    generalLayout->addWidget(SGPprv);
    generalLayout->addLayout(rates);
    generalLayout->addStretch();

    SGResurs = grid({QStringLiteral("Код"), QStringLiteral("Код для замены"), QStringLiteral("Ед.изм"),
                     QStringLiteral("Расход"), QStringLiteral("С1"), QStringLiteral("С2")},
                    QStringLiteral("Ресурсы"));
    SGNach = grid({QStringLiteral("Начисление"), QStringLiteral("Наименование"), QStringLiteral("Базовые"),
                   QStringLiteral("По позиции")},
                  QStringLiteral("Начисления"));
    SGRange =
        grid({QStringLiteral("Начало диапазона"), QStringLiteral("Конец диапазона")}, QStringLiteral("Диапазоны"));
    SGRange->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SGResurs->setItemDelegate(new CodeColumns(SGResurs));
    // The widths of all six columns come from eventFilter when the viewport is resized; a
    // stretched last section would override them.
    SGResurs->horizontalHeader()->setStretchLastSection(false);
    // A double click on a code takes a resource from the list; elsewhere it edits.
    SGResurs->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
    connect(SGResurs, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column <= 1) {
            if (m_pickers.list && m_pickers.line)
                insertResource(true);
        } else if (QTableWidgetItem* item = SGResurs->item(row, column)) {
            SGResurs->editItem(item);
        }
    });
    // Keys arrive at the grid itself, context menu and resize events at its viewport, so the
    // filter goes on both.
    for (QTableWidget* g : {SGResurs, SGRange}) {
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
    }

    PC->addTab(frame(Part::General, general), QStringLiteral("Основные (Alt + 1)"));
    PC->addTab(frame(Part::Resources, SGResurs), QStringLiteral("Ресурсы (Alt + 2)"));
    PC->addTab(frame(Part::Nach, SGNach), QStringLiteral("Начисления (Alt + 3)"));
    PC->addTab(frame(Part::Ranges, SGRange), QStringLiteral("Диапазоны (Alt + 4)"));
    // Key_1 + i follows the order of addTab above: i = 2 is Alt + 3 and opens the charges. A page
    // moved there needs its caption changed as well.
    for (int i = 0; i < 4; ++i) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, [this, i] { PC->setCurrentIndex(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PC);

    // Makes a handler that marks the given part. The test of m_loading is needed because
    // textChanged, currentIndexChanged and cellChanged also come when load() sets the controls;
    // textEdited comes only from the user's editing.
    const auto changed = [this](Part part) {
        return [this, part] {
            if (!m_loading)
                m_host->MarkChanged(part);
        };
    };
    for (QLineEdit* e : {LENakl, LESmet, LEZimTrud, LEZimMat, LEVozvrat})
        connect(e, &QLineEdit::textEdited, this, changed(Part::General));
    for (QPlainTextEdit* m : {MName, MNote})
        connect(m, &QPlainTextEdit::textChanged, this, changed(Part::General));
    for (QComboBox* c : {CBEdIzm, CBOpred, CBVRNR, CBVRSP})
        connect(c, &QComboBox::currentIndexChanged, this, changed(Part::General));
    for (QTableWidget* g : {SGPrc, SGPprv})
        connect(g, &QTableWidget::cellChanged, this, changed(Part::General));
    for (auto [button, mode] : {std::pair{SBAdd, 0}, std::pair{SBEgui, 1}})
        connect(button, &QToolButton::clicked, this, [this, mode] {
            // The two buttons serve both texts, so the page shown decides which mode a click
            // changes. Mode 0 adds and 1 replaces; a click on the button already down marks
            // nothing.
            int& of = PageControl1->currentIndex() == 0 ? m_nameMode : m_noteMode;
            if (of != mode) {
                of = mode;
                m_host->MarkChanged(Part::General);
            }
            showTextMode();
        });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { showTextMode(); });
    // Escape in the lists and the texts goes to the prices.
    for (QWidget* w : {static_cast<QWidget*>(CBEdIzm), static_cast<QWidget*>(CBOpred), static_cast<QWidget*>(MName),
                       static_cast<QWidget*>(MNote)})
        w->installEventFilter(this);
    connect(SGResurs, &QTableWidget::cellChanged, this, changed(Part::Resources));
    connect(SGNach, &QTableWidget::cellChanged, this, changed(Part::Nach));
    connect(SGRange, &QTableWidget::cellChanged, this, changed(Part::Ranges));
    // Codes as typed in the ranges: Latin letters that look Cyrillic taken as
    // Cyrillic, upper case; a start entered with no end is also the end.
    connect(SGRange, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (m_loading)
            return;
        QString text = cell(SGRange, row, column);
        for (QChar& c : text)
            c = TFRangeRows::TypedChar(c);
        // The comparison ends the recursion: setText raises cellChanged again, and a text that the
        // conversion leaves as it is does not get written a second time.
        if (text != cell(SGRange, row, column))
            SGRange->item(row, column)->setText(text);
        // The end is filled only while it is blank, so an end typed earlier stays when the start
        // is corrected later.
        if (column == 0 && !text.trimmed().isEmpty() && cell(SGRange, row, 1).trimmed().isEmpty())
            SGRange->setItem(row, 1, new QTableWidgetItem(text));
    });
}

// Puts the row of buttons over a page's body. The part is bound into the buttons' handlers, so
// each page saves and reloads only its own part. Charges get no buttons for adding and removing,
// as their rows come from the parameters' list.
QWidget* TDockForm::frame(Part part, QWidget* body)
{
    auto* page = new QWidget;
    auto* buttons = new QHBoxLayout;
    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    auto* save = new QPushButton(QStringLiteral("Сохранить"));
    auto* undo = new QPushButton(QStringLiteral("Отменить"));
    buttons->addWidget(close);
    buttons->addWidget(save);
    buttons->addWidget(undo);
    if (auto* g = qobject_cast<QTableWidget*>(body); g && part != Part::Nach) {
        auto* add = new QPushButton(QStringLiteral("Добавить"));
        auto* remove = new QPushButton(QStringLiteral("Удалить"));
        buttons->addWidget(add);
        buttons->addWidget(remove);
        connect(add, &QPushButton::clicked, this, [this, g] { addRow(g); });
        connect(remove, &QPushButton::clicked, this, [this, g, part] { deleteRow(g, g->currentRow(), part); });
    }
    if (part == Part::Resources) {
        auto* insert = new QPushButton(QStringLiteral("Вставить ресурс"));
        insert->setToolTip(QStringLiteral("Вставить ресурс"));
        insert->setEnabled(m_pickers.line != nullptr);
        auto* fromList = new QPushButton(QStringLiteral("Вставить ресурс из списка"));
        fromList->setToolTip(QStringLiteral("Вставить ресурс из списка"));
        fromList->setEnabled(m_pickers.list && m_pickers.line);
        buttons->addWidget(insert);
        buttons->addWidget(fromList);
        connect(insert, &QPushButton::clicked, this, [this] { insertResource(false); });
        connect(fromList, &QPushButton::clicked, this, [this] { insertResource(true); });
    }
    buttons->addStretch();
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(save, &QPushButton::clicked, this, [this, part] {
        // After a save the page is filled again from the host's adjustment, so it shows what the
        // host now holds and not what was typed.
        if (m_host->Save(part, filler(part)))
            load(part);
    });
    connect(undo, &QPushButton::clicked, this, [this, part] { load(part); });
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(buttons);
    layout->addWidget(body, 1);
    return page;
}

void TDockForm::addRow(QTableWidget* g)
{
    // An empty last row is the row to fill; the ranges start in their first
    // cell, the resources in the current column.
    const int column = g == SGRange ? 0 : std::max(0, g->currentColumn());
    // Each cell of the new row gets an item at once: the range handler calls setText on the item,
    // and a double click edits only a cell that has one.
    if (g->rowCount() == 0 || !rowEmpty(g, g->rowCount() - 1)) {
        g->insertRow(g->rowCount());
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(g->rowCount() - 1, c, new QTableWidgetItem);
    }
    g->setCurrentCell(g->rowCount() - 1, column);
    g->setFocus();
}

void TDockForm::deleteRow(QTableWidget* g, int row, Part part)
{
    if (row < 0)
        return;
    // Looked up before the removal, as the row's texts are gone afterwards. The only row is
    // blanked and not removed, so the grid keeps a row to type into. Removing a row raises no
    // cellChanged, hence the explicit mark below.
    const bool empty = rowEmpty(g, row);
    if (g->rowCount() == 1)
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(0, c, new QTableWidgetItem);
    else
        g->removeRow(row);
    if (!empty)
        m_host->MarkChanged(part);
}

// Puts a resource into the current row: the code to be replaced in column 0, the replacing one in
// column 1; any other current column counts as 0. With fromList the code is first chosen in the
// list, then both ways go through the line editor. A cancel in either dialog leaves the row's
// texts as they were.
void TDockForm::insertResource(bool fromList)
{
    if (!m_pickers.line || (fromList && !m_pickers.list))
        return;
    const TAdjustGlobalParametrs& params = GetAdjustGlobalParametrs();
    if (SGResurs->rowCount() == 0)
        SGResurs->setRowCount(1);
    const int row = std::max(0, SGResurs->currentRow());
    const int column = SGResurs->currentColumn() == 1 ? 1 : 0;
    EditResursValues v;
    v.Caption = column == 1 ? QStringLiteral("Добавление ресурса для замены") : QStringLiteral("Добавление ресурса");
    v.OkCaption = QStringLiteral("Добавить");
    v.KodEnabled = true;
    v.Mode = 0;
    v.Kod = cell(SGResurs, row, column);
    if (fromList) {
        ResursDialogParams p;
        p.BaseFolder = params.GetPathToNB();
        p.TipNB = QString(QChar::fromLatin1(params.GetTypeNB()));
        p.Search = v.Kod;
        QString chosen;
        if (!m_pickers.list->ResursDialog(p, chosen))
            return;
        v.Kod = chosen.trimmed();
    } else {
        v.Rash = cell(SGResurs, row, 3);
    }
    if (!m_pickers.line->EditResursDialog(v))
        return;
    // A copy of the row, so cells that SetResourceRow does not touch keep their texts and an
    // exception leaves the grid unchanged.
    TFResursRows::Row r{cell(SGResurs, row, 0), cell(SGResurs, row, 1), cell(SGResurs, row, 2), {},
                        cell(SGResurs, row, 3), cell(SGResurs, row, 4), cell(SGResurs, row, 5)};
    try {
        TFResursRows(m_dll, params.GetTypeNB(), TFResursRows::ReadBaseResource(m_editor.Form()))
            .SetResourceRow(r, v.Kod, v.Rash, column);
    } catch (const ELocException& e) {
        QMessageBox::warning(this, v.Caption, e.Message());
        return;
    }
    // Only differing texts are written. Writing raises cellChanged, which marks the resources
    // part, so a row that came out the same is not marked.
    const QStringList texts = {r.codeOld, r.codeNew, r.unitText, r.formula, r.c1, r.c2};
    for (int c = 0; c < texts.size(); ++c)
        if (texts[c] != cell(SGResurs, row, c))
            SGResurs->setItem(row, c, new QTableWidgetItem(texts[c]));
}

// The actions work on the current cell at the time they are triggered, while the column given here
// only sets the captions and whether the insert items show. For -1, a point beside the columns,
// only the row items are left.
std::unique_ptr<QMenu> TDockForm::ResursPopupMenu(int column)
{
    auto menu = std::make_unique<QMenu>(); // owned by the caller alone
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(QStringLiteral("Добавить строку"), this, [this] { addRow(SGResurs); });
    menu->addAction(QStringLiteral("Удалить строку"), this,
                    [this] { deleteRow(SGResurs, SGResurs->currentRow(), Part::Resources); });
    menu->addSeparator();
    const bool replacing = column == 1;
    QAction* insert =
        menu->addAction(replacing ? QStringLiteral("Вставить ресурс для замены") : QStringLiteral("Вставить ресурс"),
                        this, [this] { insertResource(false); });
    QAction* fromList = menu->addAction(replacing ? QStringLiteral("Вставить ресурс для замены из списка")
                                                  : QStringLiteral("Вставить ресурс из списка"),
                                        this, [this] { insertResource(true); });
    insert->setEnabled(m_pickers.line != nullptr);
    fromList->setEnabled(m_pickers.list && m_pickers.line);
    insert->setVisible(column == 0 || column == 1);
    fromList->setVisible(column == 0 || column == 1);
    return menu;
}

bool TDockForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SGResurs->viewport() && event->type() == QEvent::ContextMenu) {
        // The column under the mouse, its cell current; from the keyboard the current column.
        auto* e = static_cast<QContextMenuEvent*>(event);
        int column = SGResurs->currentColumn();
        if (e->reason() == QContextMenuEvent::Mouse) {
            const QModelIndex at = SGResurs->indexAt(e->pos());
            // columnAt needs no row: below the last row the index is invalid and the current cell
            // stays, yet the column still selects the menu's captions.
            column = SGResurs->columnAt(e->pos().x());
            if (at.isValid())
                SGResurs->setCurrentCell(at.row(), at.column());
        }
        ResursPopupMenu(column)->exec(e->globalPos());
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        (watched == CBEdIzm || watched == CBOpred || watched == MName || watched == MNote)) {
        SGPrc->setFocus();
        return true;
    }
    for (QTableWidget* g : {SGResurs, SGRange}) {
        if (watched == g->viewport() && event->type() == QEvent::Resize) {
            // With w = 600 the two codes get 105 each, column 3 gets 95 and the others 94, 587 in
            // all, so the columns fit without a horizontal scroll bar. The ranges stretch by
            // themselves.
            const int w = g->viewport()->width();
            if (g == SGResurs)
                for (int c = 0; c < 6; ++c)
                    g->setColumnWidth(c, c <= 1 ? w / 6 + 5 : c == 3 ? w / 6 - 5 : w / 6 - 6);
            continue;
        }
        if (watched != g || event->type() != QEvent::KeyPress) // an open editor has the keys itself
            continue;
        const Part part = g == SGRange ? Part::Ranges : Part::Resources;
        const int row = g->currentRow();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Down:
            // Down on a filled last row opens a new one; on a blank last row the key goes on to
            // the grid, so blank rows do not pile up.
            if (row >= 0 && row == g->rowCount() - 1 && !rowEmpty(g, row)) {
                addRow(g);
                return true;
            }
            break;
        case Qt::Key_Up:
            // Up drops a blank row: blank row 2 is removed and row 1 becomes current. From row 0
            // the current row stays 0, where the next row has moved up. The column is taken before
            // the removal, which can move the current cell.
            if (row >= 0 && rowEmpty(g, row) && g->rowCount() > 1) {
                const int column = g->currentColumn();
                deleteRow(g, row, part);
                g->setCurrentCell(std::max(0, row - 1), std::max(0, column));
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// setChecked does not raise clicked, so showing the mode of the other text marks nothing as
// changed.
void TDockForm::showTextMode()
{
    const int mode = PageControl1->currentIndex() == 0 ? m_nameMode : m_noteMode;
    (mode == 1 ? SBEgui : SBAdd)->setChecked(true);
}

// The host updates first, since the caption and the pages are taken from it. The cast needs the
// values of Part to run from 0 to kParts - 1.
void TDockForm::Update()
{
    m_host->Update();
    setWindowTitle(m_host->Caption());
    for (int part = 0; part < TDockFormHost::kParts; ++part)
        load(Part(part));
}

// Short rows are filled up with empty items, so every cell has one; the charges page relies on
// that when it locks its cells. An empty list leaves the grid without rows, which addRow and
// insertResource allow for.
void TDockForm::fillRows(QTableWidget* g, const std::vector<QStringList>& rows)
{
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(r, c, new QTableWidgetItem(c < rows[size_t(r)].size() ? rows[size_t(r)][c] : QString()));
}

// Returns every row, blank ones too, each with as many texts as the grid has columns; the fillers
// index r[0] to r[5] on that ground.
std::vector<QStringList> TDockForm::rowsOf(QTableWidget* g) const
{
    std::vector<QStringList> rows;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g->columnCount(); ++c)
            row << cell(g, r, c);
        rows.push_back(row);
    }
    return rows;
}

void TDockForm::load(Part part)
{
    m_loading = true;
    const TAdjustment& a = m_host->Adjustment();
    const TAdjustGlobalParametrs& params = GetAdjustGlobalParametrs();
    switch (part) {
    case Part::General: {
        const TGeneral& g = a.mBody.mGeneral;
        int unit = 0;
        for (size_t i = 0; i < params.GetEI().size(); ++i)
            if (params.GetEI()[i] == g.mEI)
                unit = int(i) + 1;
        CBEdIzm->setCurrentIndex(g.mEI.mCode.isEmpty() ? 0 : unit);
        int opred = 0;
        // Matched by the letter alone; a zero letter is no match, so it shows the blank entry.
        for (size_t i = 0; i < params.GetOpred().size(); ++i)
            if (params.GetOpred()[i].mLetter == g.mOpred.mLetter && g.mOpred.mLetter)
                opred = int(i) + 1;
        CBOpred->setCurrentIndex(opred);
        MName->setPlainText(memoText(g.mAdjName));
        MNote->setPlainText(memoText(g.mAdjNote));
        m_nameMode = g.mAdjNameMode == 1 ? 1 : 0;
        m_noteMode = g.mAdjNoteMode == 1 ? 1 : 0;
        showTextMode();
        LENakl->setText(TFPrcValues::RateText(g.mNR));
        LESmet->setText(TFPrcValues::RateText(g.mSP));
        LEZimTrud->setText(TFPrcValues::RateText(g.mZimTrud));
        LEZimMat->setText(TFPrcValues::RateText(g.mZimMat));
        // An overhead base the list lacks (4, from the spreadsheet import) is
        // offered under the profit's name for it, so that it is kept.
        if (g.mNRType + 1 >= CBVRNR->count() && g.mNRType + 1 < CBVRSP->count())
            CBVRNR->addItem(CBVRSP->itemText(g.mNRType + 1));
        // Type 3 needs index 4: the overhead list has 4 entries until the lines above add a fifth,
        // and then the clamp lets 4 through. At the next load the count is 5 and nothing is added
        // twice. Type -1 selects the blank entry.
        CBVRNR->setCurrentIndex(std::clamp(g.mNRType + 1, 0, CBVRNR->count() - 1));
        CBVRSP->setCurrentIndex(std::clamp(g.mSPType + 1, 0, CBVRSP->count() - 1));
        // A price number missing from the map gives an empty cell, not a zero.
        const auto text = [](const std::map<int, Str::CStr>& cells, int number) {
            const auto at = cells.find(number);
            return at != cells.end() ? QString(at->second) : QString();
        };
        const std::vector<TFPrcValues::Column> columns = TFPrcValues::Columns(params.GetTypeNB());
        for (int c = 0; c < int(columns.size()); ++c) {
            SGPrc->setItem(0, c, new QTableWidgetItem(text(g.mPrice, columns[size_t(c)].number)));
            SGPprv->setItem(0, c, new QTableWidgetItem(text(g.mPoprav, columns[size_t(c)].number)));
        }
        // The return is kept among the prices under number 6, and not in a field of its own like
        // the two winter rises.
        LEVozvrat->setText(TFPrcValues::HasWinterRises(params.GetTypeNB()) ? text(g.mPrice, 6) : QString());
        break;
    }
    case Part::Resources: {
        std::vector<QStringList> rows;
        for (const TFResursRows::Row& r :
             TFResursRows(m_dll, params.GetTypeNB(), TFResursRows::ReadBaseResource(m_editor.Form()))
                 .Load(a.mBody.mResources))
            rows.push_back({r.codeOld, r.codeNew, r.unitText, r.formula, r.c1, r.c2});
        fillRows(SGResurs, rows);
        break;
    }
    case Part::Nach: {
        std::vector<QStringList> rows;
        for (const TFNachRows::Row& r : TFNachRows::Load(params.GetNach(), a.mBody.mNach))
            rows.push_back({r.code, r.name, r.base, r.own});
        fillRows(SGNach, rows);
        // New items are editable by default and fillRows has just made them, so the lock is set
        // anew at each load. Only the position's own value, column 3, stays open.
        for (int r = 0; r < SGNach->rowCount(); ++r)
            for (int c = 0; c < 3; ++c)
                SGNach->item(r, c)->setFlags(SGNach->item(r, c)->flags() & ~Qt::ItemIsEditable);
        break;
    }
    case Part::Ranges: {
        std::vector<QStringList> rows;
        for (const auto& [first, last] : TFRangeRows(m_dll, params.GetTypeNB()).Load(a.mDescript.mRange))
            rows.push_back({first, last});
        fillRows(SGRange, rows);
        break;
    }
    }
    m_loading = false;
}

// Only makes the function; the controls are read when the host runs it, so it takes the texts of
// that moment. An entry refused by the rate check leaves it by an exception.
TDockFormHost::Filler TDockForm::filler(Part part)
{
    const TAdjustGlobalParametrs& params = GetAdjustGlobalParametrs();
    switch (part) {
    case Part::General:
        return [this, &params](TAdjustment& a) {
            TGeneral& g = a.mBody.mGeneral;
            const int unit = CBEdIzm->currentIndex();
            g.mEI = unit <= 0 ? TEI() : params.GetEI().at(size_t(unit - 1));
            const int opred = CBOpred->currentIndex();
            g.mOpred = opred <= 0 ? TOpred() : params.GetOpred().at(size_t(opred - 1));
            g.mAdjName = storedText(MName->toPlainText());
            g.mAdjNameMode = m_nameMode;
            g.mAdjNote = storedText(MNote->toPlainText());
            g.mAdjNoteMode = m_noteMode;
            // A box that is not a number refused in the position editor's words.
            const auto rate = [](QLineEdit* e, const QString& what) {
                // Each box passed here needs the rule that the constructor declares for it. The
                // result of Check is not used, as the value comes from RateOf; a text that gives
                // none is refused with a beep and an exception.
                numberbox::Rule(e)->Check(e->text());
                const std::optional<double> v = TFPrcValues::RateOf(e->text());
                if (!v) {
                    QApplication::beep();
                    throw ELocException(QStringLiteral("Неверное значение %1: %2").arg(what, e->text()));
                }
                return *v;
            };
            g.mNR = rate(LENakl, QStringLiteral("НР"));
            g.mSP = rate(LESmet, QStringLiteral("СП"));
            // For other kinds the boxes are hidden, so the stored rises are left as they are. The
            // bases of overhead and profit below follow the same rule.
            if (TFPrcValues::HasWinterRises(params.GetTypeNB())) {
                g.mZimTrud = rate(LEZimTrud, QStringLiteral("зимнего удорожания"));
                g.mZimMat = rate(LEZimMat, QStringLiteral("зимнего удорожания"));
            }
            if (TFPrcValues::HasBases(params.GetTypeNB())) {
                g.mNRType = CBVRNR->currentIndex() - 1;
                g.mSPType = CBVRSP->currentIndex() - 1;
            }
            std::vector<QString> prices, poprav;
            for (int c = 0; c < SGPrc->columnCount(); ++c) {
                const TypedNumber rule = numberbox::ColumnRule(SGPrc, c, numberRule());
                prices.push_back(rule.Check(cell(SGPrc, 0, c)));
                poprav.push_back(numberbox::ColumnRule(SGPprv, c, numberRule()).Check(cell(SGPprv, 0, c)));
            }
            const QString vozvrat = TFPrcValues::HasWinterRises(params.GetTypeNB())
                                        ? numberbox::Rule(LEVozvrat)->Check(LEVozvrat->text())
                                        : LEVozvrat->text();
            TFPrcValues::StoreCells(params.GetTypeNB(), prices, poprav, vozvrat, g);
        };
    case Part::Resources:
        return [this, &params](TAdjustment& a) {
            std::vector<TFResursRows::Row> rows;
            for (const QStringList& r : rowsOf(SGResurs)) {
                // The check comes before anything is stored: the rows are gathered aside and moved
                // into the adjustment at the end, so a refused number leaves its resources
                // untouched.
                for (int c : {4, 5}) // С1, С2
                    numberbox::ColumnRule(SGResurs, c, numberRule()).Check(r[c]);
                TFResursRows::Row row{r[0], r[1], r[2], {}, r[3], r[4], r[5]};
                // The grid holds only the unit's name, so its code is looked up by the trimmed
                // name; a name not in the list leaves the code empty.
                for (const TEI& u : params.GetEI())
                    if (u.mName == r[2].trimmed())
                        row.unitCode = u.mCode;
                rows.push_back(row);
            }
            std::vector<TResource> resources =
                TFResursRows(m_dll, params.GetTypeNB(), TFResursRows::ReadBaseResource(m_editor.Form())).Save(rows);
            // The carried texts of the resources kept in their rows.
            for (size_t i = 0; i < resources.size() && i < a.mBody.mResources.size(); ++i) {
                resources[i].mExtra1 = a.mBody.mResources[i].mExtra1;
                resources[i].mExtra2 = a.mBody.mResources[i].mExtra2;
            }
            a.mBody.mResources = std::move(resources);
        };
    case Part::Nach:
        return [this, &params](TAdjustment& a) {
            // Loaded in the same way as for the page, so grid row r belongs to rows[r]. Only the
            // own value is taken from the grid; EditedValue gets the base value with it.
            std::vector<TFNachRows::Row> rows = TFNachRows::Load(params.GetNach(), a.mBody.mNach);
            const TypedNumber own = numberbox::ColumnRule(SGNach, 3, numberRule());
            for (int r = 0; r < int(rows.size()) && r < SGNach->rowCount(); ++r)
                rows[size_t(r)].own = TFNachRows::EditedValue(own.Check(cell(SGNach, r, 3)), rows[size_t(r)].base);
            a.mBody.mNach = TFNachRows::Save(rows);
        };
    case Part::Ranges:
        return [this, &params](TAdjustment& a) {
            std::vector<TFRangeRows::Row> rows;
            for (const QStringList& r : rowsOf(SGRange))
                rows.emplace_back(r[0], r[1]);
            a.mDescript.mRange = TFRangeRows(m_dll, params.GetTypeNB()).Save(rows);
        };
    }
    return {};
}

void TDockForm::closeEvent(QCloseEvent* event)
{
    // Losing the focus commits an open cell editor, so a text still being typed is in the grid
    // when the fillers read it. Without this the last entry would be missed.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // Close gets a filler for each part, in page order. An answer of false keeps the window open
    // with its texts.
    const bool closes =
        m_host->Close({filler(Part::General), filler(Part::Resources), filler(Part::Nach), filler(Part::Ranges)});
    if (!closes) {
        event->ignore();
        return;
    }
    event->accept();
    if (QWidget* list = parentWidget()) // the editor's list takes the keys again
        list->activateWindow();
}
