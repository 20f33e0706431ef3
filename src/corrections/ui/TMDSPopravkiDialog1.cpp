/*
 * Builds and drives the window that edits the corrections catalogue: a tree of folders and
 * sections, a grid with the corrections of the current node, and pages with the full name, code
 * ranges, accruals and linked document of the current row. Choosing a node runs LoadNode, which
 * opens the folder's base when needed and refills m_list; choosing a row refills the pages. Writes
 * go through run, which applies the read-only state and the guard. m_loading is raised while code
 * fills widgets, so that their change signals are not taken for user input. Grid row r stands for
 * m_list[r], but an empty node still shows one row, so bounds are checked against m_list. Document
 * commands map a selection in the view to positions in the HTML source, change the source and load
 * it again.
 */
#include "corrections/ui/TMDSPopravkiDialog1.h"

#include "contents/WLatToRus.h"
#include "core/ClGetKod.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "core/ui/NumberBox.h"
#include "corrections/CatalogueDocuments.h"
#include "corrections/FailureHeading.h"
#include "corrections/ui/TFolderPropertiesDialog1.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/TListBoxDialog1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

using P = WPopravkiMDS::stPopravkaMDS;

const QString kCaption = QStringLiteral("Редактор поправок по МДС");
// Tree item data: the node's key as text. A folder holds kRootID, a section holds the ID of its
// record; nodeKey reads it, and new records get it as ID_PARENT.
constexpr int kKeyRole = Qt::UserRole;
// Tree item data: the folder's directory name. It is set on top-level nodes only; for a section
// folderOf climbs to the top node and reads it there.
constexpr int kSubDirRole = Qt::UserRole + 1;
// The accrual numbers behind grid columns 3 to 6, in that order: column c shows number
// kKoeffNumbers[c - 3], so column 6 is "48". The column titles and the take buttons follow the
// same order and must change together with it.
const char* const kKoeffNumbers[] = {"3", "4", "5", "48"};
const QColor kCream(0xF0, 0xFB, 0xFF);
// Shown as the name of an accrual whose number is not found in m_nachisl.List.
const QString kNotInList = QStringLiteral("(нет в справочнике)");
// The kinds of base a folder belongs to, with their base type codes.
const QStringList kKindLines = {QStringLiteral("ГЭСН 2001"), QStringLiteral("МТСН 1998"), QStringLiteral("ЕРЕР 1984"),
                                QStringLiteral("СНИР 1991")};
// Runs parallel to kKindLines: the index chosen in the properties dialog picks the code here, for
// example index 2 gives "4". A line added to one list needs its code at the same place in the
// other.
const QStringList kKindCodes = {QStringLiteral("G"), QStringLiteral("M"), QStringLiteral("4"), QStringLiteral("1")};

// The editor of a range cell: each typed character goes through the key map.
class RangeKeyEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Passes a single typed character through RangeKey and, when the map changes it, hands the
    // base class a new event with the same key and modifiers but the mapped text. Insertion,
    // replacing a selection and undo therefore stay the work of QLineEdit.
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        // Keys such as the arrows carry no text, so they skip the map and reach the base class
        // unchanged.
        if (text.size() == 1) {
            const QChar mapped = TMDSPopravkiDialog1::RangeKey(text[0]);
            if (mapped != text[0]) {
                QKeyEvent typed(event->type(), event->key(), event->modifiers(), QString(mapped));
                QLineEdit::keyPressEvent(&typed);
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }
};

// Gives the ranges grid a RangeKeyEdit as its cell editor. Loading the cell's text and committing
// it are left to QStyledItemDelegate, which works through the editor's text property because the
// editor is still a QLineEdit.
class RangeKeyDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The parent is the view's viewport and owns the editor; the view disposes of it when
        // editing ends.
        auto* edit = new RangeKeyEdit(parent);
        edit->setFrame(false);
        return edit;
    }
};

// Makes the grid used by both the ranges page and the accruals page. It is returned without a
// parent, so the caller must add it to a page, which then takes ownership. It starts with one row
// because both pages show a placeholder when there are no entries.
QTableWidget* makeListGrid(const char* name, const QString& accessible, const QStringList& titles,
                           const QList<int>& widths)
{
    auto* grid = new QTableWidget(1, int(titles.size()));
    grid->setObjectName(QString::fromLatin1(name));
    grid->setAccessibleName(accessible);
    grid->setHorizontalHeaderLabels(titles);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(20);
    for (int c = 0; c < widths.size(); ++c)
        grid->setColumnWidth(c, widths[c]);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                          QAbstractItemView::EditKeyPressed);
    return grid;
}

// The one row of a grid without entries: silver, nothing to edit.
void setPlaceholderRow(QTableWidget* grid)
{
    grid->setRowCount(1);
    for (int c = 0; c < grid->columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        // Without the editable flag no editor opens here, so the user cannot produce an edit for a
        // row that has no entry behind it. setItem itself raises cellChanged, which is why
        // showPage calls this with m_loading raised.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(Qt::lightGray));
        grid->setItem(0, c, item);
    }
}

// Used for the cells a user may change: both ends of a range, and the number and value of an
// accrual. The accrual's name gets an item without the editable flag instead.
QTableWidgetItem* editableItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return item;
}

} // namespace

// Only builds the widgets and connects the signals; the catalogue is first read by FormActivate.
// An empty guard is allowed: run then performs the writes directly.
TMDSPopravkiDialog1::TMDSPopravkiDialog1(const QString& programDir, Guard guard, QWidget* parent)
    : QDialog(parent), m_programDir(programDir), m_guard(std::move(guard))
{
    setObjectName(QStringLiteral("MDSPopravkiDialog1"));
    setWindowTitle(kCaption);
    resize(1030, 723);
    // The catalogue's root. Its parent directory, written as m_root + "/.." further down, is the
    // documents folder that linked files are resolved against.
    m_root = WPopravkiMDS::GetRootDir(programDir);

    auto* outer = new QVBoxLayout(this);
    auto* page = new QTabWidget(this);
    auto* split = new QSplitter(Qt::Horizontal);
    page->addTab(split, QStringLiteral("Поправки по МДС"));
    outer->addWidget(page, 1);

    m_tree = new QTreeWidget;
    m_tree->setObjectName(QStringLiteral("MDSPopravkiTreeView1"));
    m_tree->setAccessibleName(QStringLiteral("Поправки по МДС"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(329);
    split->addWidget(m_tree);

    auto* right = new QSplitter(Qt::Vertical);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    // Column 0 is hidden, 1 is the code, 2 the basis, and 3 to 6 the accruals named in
    // kKoeffNumbers. LoadNode, SetEditText, showMainKoeffs and AddSelectInClick all address cells
    // by these numbers.
    m_grid = new QTableWidget(2, 7);
    m_grid->setObjectName(QStringLiteral("PopMDSStringGrid1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("*"), QStringLiteral("Код"), QStringLiteral("Обоснование"),
                                       QStringLiteral("ЭМ (Н3)"), QStringLiteral("ЗПМ (Н4)"), QStringLiteral("ЗП (Н5)"),
                                       QStringLiteral("МР (Н48)")});
    m_grid->setAccessibleName(QStringLiteral("Поправки"));
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->setColumnHidden(0, true);
    m_grid->setColumnWidth(1, 58);
    for (int c = 3; c <= 6; ++c)
        m_grid->setColumnWidth(c, 67);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    right->addWidget(m_grid);
    m_pages = new QTabWidget;
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("PopFullNameMemo1"));
    m_memo->setAccessibleName(QStringLiteral("Наименование поправки"));
    m_pages->addTab(m_memo, QStringLiteral("Наименование поправки"));
    m_diapGrid = makeListGrid("DiapasonStringGrid1", QStringLiteral("Диапазоны применения"),
                              {QStringLiteral("От"), QStringLiteral("До")}, {141, 138});
    // A view does not take ownership of its delegate, so the grid is also passed as the delegate's
    // parent to have it deleted with the grid.
    m_diapGrid->setItemDelegate(new RangeKeyDelegate(m_diapGrid));
    m_pages->addTab(m_diapGrid, QStringLiteral("Диапазоны применения"));
    m_koeffGrid =
        makeListGrid("NachislStringGrid1", QStringLiteral("Начисления"),
                     {QStringLiteral("Н"), QStringLiteral("Наименование"), QStringLiteral("Значение")}, {35, 523, 85});
    m_koeffGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_pages->addTab(m_koeffGrid, QStringLiteral("Начисления"));
    m_docPage = new QWidget;
    m_docPage->setObjectName(QStringLiteral("DocTabSheet1"));
    auto* docLayout = new QVBoxLayout(m_docPage);
    docLayout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QHBoxLayout;
    // Makes a button, adds it to the tool row and returns it for connecting. The hint serves both
    // as tooltip and as accessible name, because the captions are as short as "<" or "+Р".
    const auto toolButton = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = new QToolButton;
        b->setText(text);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        tools->addWidget(b);
        return b;
    };
    connect(toolButton("MakeRazdelButton1", QStringLiteral("+Р"), QStringLiteral("Создать папку")),
            &QAbstractButton::clicked, this, &TMDSPopravkiDialog1::MakeRazdelButton1Click);
    connect(toolButton("MakePopravkaButton1", QStringLiteral("+П"), QStringLiteral("Создать поправку")),
            &QAbstractButton::clicked, this, &TMDSPopravkiDialog1::MakePopravkaButton1Click);
    tools->addSpacing(8);
    const char* const takeNames[] = {"AddSelectInKodButton1", "AddSelectInObosnovButton1", "AddSelectInH3Button1",
                                     "AddSelectInH4Button1",  "AddSelectInH5Button1",      "AddSelectInH48Button1"};
    const QStringList takeCaptions = {QStringLiteral("Код"), QStringLiteral("Обсн."), QStringLiteral("Н3"),
                                      QStringLiteral("Н4"),  QStringLiteral("Н5"),    QStringLiteral("Н48")};
    const QStringList takeTargets = {QStringLiteral("Код"), QStringLiteral("Обоснование"), QStringLiteral("Н3"),
                                     QStringLiteral("Н4"),  QStringLiteral("Н5"),          QStringLiteral("Н48")};
    // The index i travels to AddSelectInClick as the target: 0 is the code, 1 the basis, 2 to 5
    // the accruals. Button 5, for example, stands for accrual 48 and grid column 6, so these three
    // arrays keep one common order.
    for (int i = 0; i < 6; ++i) {
        QAbstractButton* b = toolButton(takeNames[i], takeCaptions[i],
                                        QStringLiteral("Добавить выделенное в \"") + takeTargets[i] + u'"');
        connect(b, &QAbstractButton::clicked, this, [this, i] { AddSelectInClick(i); });
        m_takeButtons << b;
    }
    tools->addSpacing(8);
    tools->addWidget(new QLabel(QStringLiteral("Поиск:")));
    m_findButtons[0] = toolButton("PrevFindButton1", QStringLiteral("<"), QStringLiteral("Предыдущее выделение"));
    m_findEdit = new QLineEdit;
    m_findEdit->setObjectName(QStringLiteral("FindTextEdit1"));
    m_findEdit->setAccessibleName(QStringLiteral("Поиск:"));
    m_findEdit->setFixedWidth(169);
    tools->addWidget(m_findEdit);
    m_findButtons[1] = toolButton("NextFindButton1", QStringLiteral(">"), QStringLiteral("Следующее выделение"));
    m_findButtons[2] = toolButton("ClearFindButton1", QStringLiteral("x"), QStringLiteral("Снять выделенное"));
    for (QAbstractButton* b : m_findButtons)
        b->setEnabled(false);
    tools->addStretch(1);
    docLayout->addLayout(tools);
    m_doc = new QTextBrowser;
    m_doc->setObjectName(QStringLiteral("CppWebBrowser1"));
    m_doc->setAccessibleName(QStringLiteral("Текст документа"));
    m_doc->setOpenLinks(false); // a link is followed into the tree, never loaded
    m_doc->setOpenExternalLinks(false);
    m_doc->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    docLayout->addWidget(m_doc, 1);
    m_pages->addTab(m_docPage, QStringLiteral("Документ"));
    connect(m_findButtons[0], &QAbstractButton::clicked, this, &TMDSPopravkiDialog1::PrevFindButton1Click);
    connect(m_findButtons[1], &QAbstractButton::clicked, this, &TMDSPopravkiDialog1::NextFindButton1Click);
    connect(m_findButtons[2], &QAbstractButton::clicked, this, &TMDSPopravkiDialog1::ClearFindButton1Click);
    connect(m_findEdit, &QLineEdit::returnPressed, this, &TMDSPopravkiDialog1::FindTextEnter);
    connect(m_doc, &QTextBrowser::anchorClicked, this, &TMDSPopravkiDialog1::FollowLink);
    // The document is loaded when its page is opened, not with each node, so browsing the tree on
    // another page costs no file access. The row's anchor is taken only if the grid has the focus
    // at that moment and the row holds a correction; otherwise the tree's node decides.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (m_pages->currentWidget() != m_docPage)
            return;
        const int row = m_grid->currentRow();
        if (m_grid->hasFocus() && row >= 0 && row < m_list.size())
            ShowDocument(m_list[row].ID.trimmed());
        else
            ShowDocument(nodeKey(m_tree->currentItem()));
    });
    right->addWidget(m_pages);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("Принять"));
    ok->setObjectName(QStringLiteral("OkButton1"));
    auto* help = new QPushButton(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("HelpButton1"));
    bottom->addWidget(ok);
    bottom->addWidget(help);
    outer->addLayout(bottom);
    // The button only closes the window: edits are written as they are made, not collected for
    // this moment. Text still waiting in the memo is written by the handler of finished below.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Ignored while m_loading is up, because filling, clearing and deleting nodes moves the
    // current item too. The document follows the node only when the tree has the focus, so a
    // change made by code does not scroll it away.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (m_loading || !node)
            return;
        LoadNode(node);
        if (m_pages->currentWidget() == m_docPage && m_tree->hasFocus())
            ShowDocument(nodeKey(node));
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (!m_loading)
            ExpandNode(node);
    });
    // SetEditText takes the column first and counts rows from 1, hence row + 1: a change in grid
    // row 0 arrives as row 1 and lands in m_list[0].
    connect(m_grid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!m_loading)
            SetEditText(col, row + 1, m_grid->item(row, col) ? m_grid->item(row, col)->text() : QString());
    });
    // SaveFullName must come first: ShowFullName replaces both the memo's text and m_memoIndex,
    // and an unsaved name of the row being left would be lost. After that the pages are filled for
    // the new row.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_loading) {
            SaveFullName();
            ShowFullName(row);
            ShowDiapasons(row);
            ShowKoeffs(row);
            for (QAbstractButton* b : m_takeButtons)
                b->setEnabled(row >= 0 && row < m_list.size());
            if (m_pages->currentWidget() == m_docPage && m_grid->hasFocus() && row >= 0 && row < m_list.size())
                ShowDocument(m_list[row].ID.trimmed());
        }
    });
    connect(m_diapGrid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!m_loading)
            DiapasonSetEditText(col, row + 1, m_diapGrid->item(row, col)->text());
    });
    connect(m_koeffGrid, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (!m_loading)
            NachislSetEditText(col, row + 1, m_koeffGrid->item(row, col)->text());
    });
    // The temporary unique_ptr owns the menu and lives to the end of the full expression, that is,
    // until exec returns, so the chosen command still runs with the menu alive.
    connect(m_diapGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { DiapPopupMenu1()->exec(m_diapGrid->viewport()->mapToGlobal(at)); });
    connect(m_koeffGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { KoeffPopMenu1()->exec(m_koeffGrid->viewport()->mapToGlobal(at)); });
    m_diapGrid->installEventFilter(this);
    m_koeffGrid->installEventFilter(this);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TMDSPopravkiDialog1::popup);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (QTreeWidgetItem* node = m_tree->itemAt(at))
            m_tree->setCurrentItem(node); // the node under the pointer first
        MDSPopravkiTreeViewPopupMenu1()->exec(m_tree->viewport()->mapToGlobal(at));
    });
    m_tree->installEventFilter(this);
    // Mouse and context menu events of an item view are delivered to its viewport, key presses to
    // the view itself. The grid therefore needs the filter in both places: here for dragging, on
    // the view for the shortcuts.
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this); // F5 and Ctrl+Del while the grid has the focus
    // Filling the memo in ShowFullName also raises textChanged; the test keeps that from marking
    // the name as edited.
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_loading)
            m_memoChanged = true;
    });
    // The order matters: SaveFullName needs m_list and the open base, so it runs before m_mds is
    // closed. The copy buffers are dropped with the window.
    connect(this, &QDialog::finished, this, [this] {
        SaveFullName();
        m_buffer.clear();
        m_diapBuffer.reset();
        m_koeffBuffer.reset();
        m_mds.Close();
        m_model.Close();
    });
}

TMDSPopravkiDialog1::~TMDSPopravkiDialog1() = default;

// Must be called before FormActivate, which uses these values once to read the accruals and to
// choose the tree's folders. A later call does not reload either of them.
void TMDSPopravkiDialog1::SetParams(const QString& dictRoot, const QString& tipNB, const QString& baseFolder)
{
    m_dictRoot = dictRoot;
    m_tipNB = tipNB;
    m_baseFolder = baseFolder;
}

// Also expected before FormActivate, which makes m_kod from it. Without a library m_kod stays
// empty and markRange paints no range red.
void TMDSPopravkiDialog1::SetCodeLibrary(const TCommonDLL* dll)
{
    m_dll = dll;
}

// The common gate for writes. In read-only state it returns false without calling writes;
// otherwise the guard runs them and gives the result, or they run directly and the result is true.
// True does not say that a catalogue call inside succeeded: callers carry that out in captured
// flags such as added.
bool TMDSPopravkiDialog1::run(const QString& caption, const std::function<void()>& writes)
{
    if (m_readOnly)
        return false; // said once on opening
    return m_guard ? m_guard(caption, writes) : (writes(), true);
}

// The heading wraps the writes inside the guard, so a failure passes WithFailureHeading before the
// guard gets it. Callers show no box of their own when this returns false.
bool TMDSPopravkiDialog1::runOr(const QString& failure, const std::function<void()>& writes)
{
    return run(kCaption, [&] { corrections::WithFailureHeading(failure, writes); });
}

// Does its work once, however often it is called. The accruals are read before the tree is filled,
// because selecting the first folder already shows accrual names. The read-only flags go to
// m_model and m_mds before either opens anything here.
void TMDSPopravkiDialog1::FormActivate()
{
    if (m_activated)
        return;
    m_activated = true;
    if (m_dll)
        m_kod = std::make_unique<ClGetKod>(*m_dll, m_tipNB);
    m_nachisl.Close();
    // If the accruals cannot be opened nothing is read, and a number that is not in the list is
    // shown with kNotInList; the rest of the window works on.
    if (m_nachisl.Open(m_dictRoot, m_tipNB, m_baseFolder))
        m_nachisl.Read();
    // Only an existing directory without write permission makes the window read-only; a root that
    // does not exist yet does not.
    m_readOnly = QFileInfo(m_root).isDir() && !OpenBase::Writable(m_root);
    m_model.SetReadOnly(m_readOnly);
    m_mds.SetReadOnly(m_readOnly);
    if (m_readOnly) {
        ui::messageBox(QStringLiteral("Каталог поправок открыт только для чтения: нет прав на запись в папку %1. "
                                      "Изменения не сохраняются.")
                           .arg(QDir::toNativeSeparators(m_root)),
                       kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information);
        // The main grid is not in this loop because LoadNode sets its edit triggers afresh with
        // each node.
        for (QTableWidget* grid : {m_diapGrid, m_koeffGrid})
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    QList<WMDSPopravkiTreeView::stContent> folders;
    m_loading = true;
    m_tree->clear();
    if (m_model.Open(m_root, m_programDir, m_tipNB, folders)) {
        for (const auto& f : folders)
            addFolderNode(f);
    }
    m_loading = false;
    // Making the first folder current raises currentItemChanged, and that calls LoadNode;
    // m_loading has to be down by now. With no folders no such signal comes, so the empty state is
    // loaded directly.
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    else
        LoadNode(nullptr);
    m_tree->setFocus();
}

// Adds a top-level node without reading its sections. The forced indicator lets the user open it
// although it has no children yet, and itemExpanded then makes ExpandNode fetch them.
QTreeWidgetItem* TMDSPopravkiDialog1::addFolderNode(const WMDSPopravkiTreeView::stContent& f)
{
    auto* node = new QTreeWidgetItem(m_tree, {f.NAME.trimmed()});
    // Folders share this one key, so a key alone does not tell which folder is meant; the
    // directory name stored next to it does.
    node->setData(0, kKeyRole, WMDSPopravkiTreeView::kRootID);
    node->setData(0, kSubDirRole, f.SUBDIR.trimmed());
    node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

// Without a node the key is "0", so callers may pass the tree's current item unchecked.
QString TMDSPopravkiDialog1::nodeKey(QTreeWidgetItem* node) const
{
    return node ? node->data(0, kKeyRole).toString() : QStringLiteral("0");
}

// Climbs to the top-level node, since only folders carry the directory name. A null node gives an
// empty string.
QString TMDSPopravkiDialog1::folderOf(QTreeWidgetItem* node) const
{
    while (node && node->parent())
        node = node->parent();
    return node ? node->data(0, kSubDirRole).toString() : QString();
}

// Replaces the children of node, so opening it again does not double them. Pointers to the old
// children are dead afterwards, and deleting them can move the tree's current item: callers must
// hold m_loading up.
void TMDSPopravkiDialog1::addSections(QTreeWidgetItem* node, const QList<WPopravkiMDS::stOglavl>& sections)
{
    qDeleteAll(node->takeChildren());
    for (const auto& s : sections) {
        auto* child = new QTreeWidgetItem(node, {s.SHORTNAME.trimmed()});
        child->setData(0, kKeyRole, s.ID);
        // A section shows the arrow only if it has subsections; their own nodes are made when it
        // is opened.
        child->setChildIndicatorPolicy(s.HasSubRazdels ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicator);
    }
}

// Reads the node's sections again and opens it; MakeRazdelItem1Click and MakeRazdelButton1Click
// also use it to bring a new section into the tree.
void TMDSPopravkiDialog1::ExpandNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    // Before the children are replaced: if the current item is one of them, it would be deleted
    // under the cursor. The change also runs LoadNode, which opens this node's folder in m_mds.
    if (m_tree->currentItem() != node)
        m_tree->setCurrentItem(node);
    const bool was = m_loading;
    m_loading = true;
    addSections(node, m_mds.GetRazdels(m_root, nodeKey(node), folderOf(node)));
    // Raises itemExpanded when the node was closed; m_loading is still up, so the handler does not
    // call this method again.
    node->setExpanded(true);
    m_loading = was;
}

// Shows the corrections of a node: saves the memo, opens the base if the folder changed, rereads
// m_list, and fills the grid and the pages. SaveFullName has to be first, while m_list and the
// open base still belong to the previous node. A null node gives an empty grid.
void TMDSPopravkiDialog1::LoadNode(QTreeWidgetItem* node)
{
    SaveFullName();
    const QString folder = folderOf(node);
    // The base is opened again only for another folder, compared without case, or when it is
    // closed. Moving between sections of one folder keeps it open. DeleteRazdelItem1Click clears
    // m_lastFolder to force a fresh opening.
    if (folder.compare(m_lastFolder, Qt::CaseInsensitive) != 0 || !m_mds.IsOpen()) {
        m_mds.Open(m_root, folder);
        m_lastFolder = folder;
    }
    m_list = m_mds.IsOpen() ? m_mds.GetPopravki(false, nodeKey(node)) : QList<P>{};
    m_loading = true;
    m_grid->clearContents();
    // An empty node still gets one row, so rowCount is 1 while m_list.size() is 0. Code that turns
    // a row into a correction has to test against m_list.
    m_grid->setRowCount(std::max<int>(1, int(m_list.size())));
    const bool empty = m_list.isEmpty();
    for (int r = 0; r < m_list.size(); ++r) {
        const P& p = m_list[r];
        QStringList cells(7);
        cells[1] = p.CODE.trimmed();
        cells[2] = p.SHORTNAME.trimmed();
        // Only the four numbers of kKoeffNumbers have a column: with accruals 3 = 1.15 and 48 =
        // 0.9 the row shows 1.15 in column 3 and 0.9 in column 6. Accruals with other numbers
        // appear on the accruals page alone.
        for (const auto& k : m_mds.GetKoeffs(p.ID))
            for (int c = 0; c < 4; ++c)
                if (k.H.trimmed() == QLatin1String(kKoeffNumbers[c]))
                    cells[3 + c] = k.Value.trimmed();
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // "D" is the dismantling mark that SetDemontag writes; it is shown as an icon in the
            // code column.
            if (c == 1 && p.TIP == QLatin1String("D"))
                item->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
            m_grid->setItem(r, c, item);
        }
    }
    m_grid->setEditTriggers(empty || m_readOnly ? QAbstractItemView::NoEditTriggers
                                                : QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                                      QAbstractItemView::EditKeyPressed);
    m_grid->setSelectionBehavior(empty ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    QPalette palette = m_grid->palette();
    // The cream base colour marks a node without corrections. The other branch takes the
    // application's colour, since the grid's own palette may still be cream from the node before.
    palette.setColor(QPalette::Base, empty ? kCream : QApplication::palette().color(QPalette::Base));
    m_grid->setPalette(palette);
    // Happens with m_loading up, so the handler of currentCellChanged does nothing; the pages of
    // row 0 are therefore filled by the explicit calls below.
    m_grid->setCurrentCell(0, 1);
    m_loading = false;
    ShowFullName(0);
    ShowDiapasons(0);
    ShowKoeffs(0);
    for (QAbstractButton* b : m_takeButtons)
        b->setEnabled(!m_list.isEmpty());
}

// Rereads the current node after a write and puts the cursor on row, held within the new list.
// After deleting the last of five corrections row is 4, the list has four entries, and the cursor
// goes to row 3.
void TMDSPopravkiDialog1::reload(int row)
{
    LoadNode(m_tree->currentItem());
    if (!m_list.isEmpty())
        m_grid->setCurrentCell(std::clamp(row, 0, int(m_list.size()) - 1), 1);
}

// The name is read from the base, not from m_list. m_memoIndex remembers whose text the memo
// holds; with -1 the memo is read-only and SaveFullName writes nothing. The old m_loading value is
// restored instead of false, so a call made inside another loading step does not end that step.
void TMDSPopravkiDialog1::ShowFullName(int index)
{
    const bool was = m_loading;
    m_loading = true;
    const bool inside = index >= 0 && index < m_list.size();
    m_memo->setPlainText(inside ? m_mds.GetFullName(m_list[index].ID) : QString());
    m_memo->setReadOnly(!inside || m_readOnly);
    m_memoIndex = inside ? index : -1;
    m_memoChanged = false;
    m_loading = was;
}

// Writes the memo's text if the user changed it. It must run before m_list, the current row or the
// open base changes, because the record is found by m_memoIndex in m_list.
void TMDSPopravkiDialog1::SaveFullName()
{
    const int index = m_memoIndex; // the row the memo shows, not the one becoming current
    if (!m_memoChanged || index < 0 || index >= m_list.size())
        return;
    // Dropped before the write, so a refused write is not tried again when the next row is chosen.
    m_memoChanged = false;
    QString text = m_memo->toPlainText().trimmed();
    // The name is stored as one line. Line breaks are taken out, not replaced by blanks: "ab", a
    // break and "cd" become "abcd".
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    const QString id = m_list[index].ID;
    run(kCaption, [&] { m_mds.SetFullName(id, text); });
}

namespace {

// A coefficient of VALUE (twenty characters); an empty one is none.
TypedNumber koeffRule()
{
    // One rule for the accrual columns of the main grid and the value column of the accruals page,
    // so a change here changes what both accept.
    TypedNumber rule;
    rule.room = 20;
    rule.negative = true;
    rule.empty = true;
    return rule;
}

} // namespace

// Takes an edited cell of the main grid; row counts from 1. The code and basis in m_list are
// changed only after run returned true, so the list does not get ahead of the base.
void TMDSPopravkiDialog1::SetEditText(int col, int row, const QString& text)
{
    const int index = row - 1;
    if (index < 0 || index >= m_list.size())
        return;
    P& p = m_list[index];
    if (col == 1) {
        if (run(kCaption, [&] { m_mds.SetCode(p.ID, text); }))
            p.CODE = text;
    } else if (col == 2) {
        if (run(kCaption, [&] { m_mds.SetShortName(p.ID, text); }))
            p.SHORTNAME = text;
    } else if (col >= 3 && col <= 6) {
        const std::optional<QString> typed = numberbox::CellText(m_grid, col, koeffRule(), text, kCaption);
        if (typed)
            SetKoeffValue(index, QLatin1String(kKoeffNumbers[col - 3]), *typed);
        // Comes before showMainKoeffs: it makes this row the pages' row and rereads m_koeffs, from
        // which the main grid's cells are then filled. Without it the cells would show accruals
        // read earlier.
        ShowKoeffs(index);
        if (!typed)
            showMainKoeffs(); // the stored value again
    }
}

// Sets the value of one accrual of a correction. The record's whole accrual list is read, the
// entry with this number is changed or a new one appended, and the list is written back, so the
// other accruals pass through unchanged.
void TMDSPopravkiDialog1::SetKoeffValue(int index, const QString& number, const QString& text)
{
    if (index < 0 || index >= m_list.size())
        return;
    QString value = WString::FloatToStr(WString::StrToFloat(text));
    // Values are stored with a point whatever separator FloatToStr gives: "1,15" becomes "1.15".
    value.replace(QLatin1Char(','), QLatin1Char('.'));
    const QString id = m_list[index].ID;
    QList<WPopravkiMDS::stKoeff> koeffs = m_mds.GetKoeffs(id);
    auto found = std::find_if(koeffs.begin(), koeffs.end(), [&](const auto& k) { return k.H.trimmed() == number; });
    if (found != koeffs.end())
        found->Value = value;
    else
        koeffs.append({number, value});
    run(kCaption, [&] { m_mds.SetKoeffs(id, koeffs); });
}

// The rows the commands act on: the union of the selected ranges without repeats, or the current
// row when nothing is selected. The empty node's single row is left out by the test against
// m_list. Sorting lets callers use rows.first() as the topmost row and keeps copied corrections in
// grid order.
QList<int> TMDSPopravkiDialog1::selectedRows() const
{
    QList<int> rows;
    for (const QTableWidgetSelectionRange& r : m_grid->selectedRanges())
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            if (row < m_list.size() && !rows.contains(row))
                rows << row;
    if (rows.isEmpty() && m_grid->currentRow() >= 0 && m_grid->currentRow() < m_list.size())
        rows << m_grid->currentRow();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Sets the mark, 'D' or a blank, on the selected corrections after a question. One guard covers
// them together, and the reload brings the icons up to date.
void TMDSPopravkiDialog1::SetDemontag(QChar mark)
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString question = mark == QLatin1Char('D') ? QStringLiteral("Установить признак демонтажа?")
                                                      : QStringLiteral("Отменить признак демонтажа?");
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    QStringList ids;
    for (int r : rows)
        ids << m_list[r].ID;
    run(kCaption, [&] {
        for (const QString& id : ids)
            m_mds.SetTip(id, mark);
    });
    reload(rows.first());
}

// Adds an empty correction under the current node. VID "P" makes the record a correction; sections
// are records of the same kind of table entry with VID "O".
void TMDSPopravkiDialog1::MakePopItem1Click()
{
    P p;
    p.ID_PARENT = nodeKey(m_tree->currentItem());
    p.VID = QStringLiteral("P");
    bool added = false;
    const bool ran = run(kCaption, [&] {
        QString id;
        added = m_mds.AddPopravka(p, id);
    });
    // A box is shown only if the writes ran and the record was not added. When run returned false
    // it is not repeated here, because a refusal has its own message.
    if (ran && !added)
        ui::messageBox(QStringLiteral("Ошибка при создании поправки!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    reload(0);
    if (added)
        m_grid->setCurrentCell(m_grid->rowCount() - 1, 1);
}

// Keeps full copies of the selected records, not their IDs, so they can be pasted after the node
// or folder has changed or the originals are gone. A record that cannot be read is skipped; the
// earlier contents of the buffer are replaced in any case.
void TMDSPopravkiDialog1::CopyPopItem1Click()
{
    m_buffer.clear();
    for (int r : selectedRows()) {
        P full;
        if (m_mds.GetPopravka(m_list[r].ID, true, full))
            m_buffer << full;
    }
}

void TMDSPopravkiDialog1::PastePopItem1Click()
{
    if (m_buffer.isEmpty())
        return;
    const QString parent = nodeKey(m_tree->currentItem());
    int failed = 0;
    // One guard for the whole paste: a failed write puts every record back.
    const bool ran = run(kCaption, [&] {
        // Counted from zero inside the writes, so the number belongs to one run of them.
        failed = 0;
        // Each record is copied out of the buffer before its parent is changed, which leaves the
        // buffer as it was and lets the user paste it again elsewhere.
        for (P p : m_buffer) {
            p.ID_PARENT = parent;
            QString id;
            if (!m_mds.AddPopravka(p, id))
                ++failed;
        }
    });
    // One box for each record that could not be added, and none when run returned false.
    for (int i = 0; ran && i < failed; ++i)
        ui::messageBox(QStringLiteral("Ошибка при вставке поправки!"), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
    reload(0);
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 1);
}

// Deletes the selected corrections together with their anchors in the linked document. The IDs are
// collected and the folder's document looked up before the guard starts.
void TMDSPopravkiDialog1::DeletePopItem1Click()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString question =
        rows.size() > 1 ? QStringLiteral("Удалить поправки?") : QStringLiteral("Удалить поправку?");
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    QStringList ids;
    for (int r : rows)
        ids << m_list[r].ID;
    // The anchors go from the document of the records' own folder.
    CatalogueDocuments documents = folderDocuments();
    // Taken from the open base rather than from the tree, so that records and anchors belong to
    // the same folder.
    const QString subdir = m_mds.SubDir();
    run(kCaption, [&] {
        for (const QString& id : ids) {
            m_mds.DeleteByID(id);
            documents.DeleteAnchor(subdir, id);
        }
        // Once, after the last anchor is gone, and inside the same guard as the deletions.
        documents.SaveDocument(subdir);
    });
    reload(rows.first());
}

// Moves the grid's current row to targetRow. DragMove works on a copy of the list and gives the
// new place, or a negative number when nothing moves. m_list changes only through the reload, so a
// refused write leaves the old order on screen.
void TMDSPopravkiDialog1::DropOnRow(int targetRow)
{
    QList<P> moved = m_list;
    const int at = WPopravkiMDS::DragMove(moved, m_grid->currentRow(), targetRow);
    if (at < 0)
        return;
    run(kCaption, [&] { m_mds.RenumberPoryadok(moved); });
    reload(at);
}

// Ctrl + right button on a row drags the current correction; releasing it
// on another row drops it there.
bool TMDSPopravkiDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        struct Shortcut {
            const QObject* target;
            int key;
            Qt::KeyboardModifiers modifiers;
            Command command;
        };
        // The context menus exist only while they are open, so the keys printed in them do not
        // work by themselves; this table makes them work. A command called from here has not
        // passed a menu's enabled state and must check its own conditions. Modifiers are compared
        // exactly: F5 with Shift is not taken.
        const Shortcut shortcuts[] = {
            {m_diapGrid, Qt::Key_F5, Qt::NoModifier, &TMDSPopravkiDialog1::MakeDiapItem1Click},
            {m_diapGrid, Qt::Key_Delete, Qt::ControlModifier, &TMDSPopravkiDialog1::DeleteDiapItem1Click},
            {m_koeffGrid, Qt::Key_F5, Qt::NoModifier, &TMDSPopravkiDialog1::MakeKoeffItem1Click},
            {m_koeffGrid, Qt::Key_Delete, Qt::ControlModifier, &TMDSPopravkiDialog1::DeleteKoeffItem1Click},
            {m_koeffGrid, Qt::Key_F8, Qt::NoModifier, &TMDSPopravkiDialog1::AddKoeffFromItem1Click},
            {m_tree, Qt::Key_R, Qt::ControlModifier, &TMDSPopravkiDialog1::MakeRazdelItem1Click},
            {m_tree, Qt::Key_N, Qt::ControlModifier, &TMDSPopravkiDialog1::MakeFolderItem1Click},
            {m_grid, Qt::Key_F5, Qt::NoModifier, &TMDSPopravkiDialog1::MakePopItem1Click},
            {m_grid, Qt::Key_Delete, Qt::ControlModifier, &TMDSPopravkiDialog1::DeletePopItem1Click},
        };
        const auto* key = static_cast<QKeyEvent*>(event);
        for (const Shortcut& s : shortcuts)
            if (watched == s.target && key->key() == s.key && key->modifiers() == s.modifiers) {
                (this->*s.command)();
                return true;
            }
    }
    // Coming back to the tree scrolls the open document to the tree's node, as it may have been
    // following the grid's row.
    if (watched == m_tree && event->type() == QEvent::FocusIn && m_pages->currentWidget() == m_docPage)
        ShowDocument(nodeKey(m_tree->currentItem()));
    if (watched == m_grid->viewport()) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The press is swallowed, so the grid does not move its current cell: what is dragged is
        // the current row, not the one under the pointer.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton &&
            (mouse->modifiers() & Qt::ControlModifier) && !m_list.isEmpty()) {
            m_dragging = true;
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton && m_dragging) {
            m_dragging = false;
            // The event comes from the viewport, so its coordinates suit rowAt directly. Below the
            // last row rowAt gives -1, and the drag ends without a move.
            const int row = m_grid->rowAt(int(mouse->position().y()));
            if (row >= 0)
                DropOnRow(row);
            return true;
        }
        // With Ctrl held the right button means dragging, so the context menu it would open is
        // suppressed.
        if (event->type() == QEvent::ContextMenu && (QApplication::keyboardModifiers() & Qt::ControlModifier))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// In read-only state turns off the menu's entries except copying and the check, which it
// recognises by caption: renaming those captions means changing this test. A submenu is turned off
// through its own entry. It has to be the last step in building a menu, since a later setEnabled
// would undo it.
void TMDSPopravkiDialog1::lockWriters(QMenu& menu) const
{
    if (!m_readOnly)
        return;
    for (QAction* a : menu.actions())
        if (!a->isSeparator() && !a->text().startsWith(QLatin1String("Копировать")) &&
            a->text() != QLatin1String("Проверка"))
            a->setEnabled(false);
}

void TMDSPopravkiDialog1::popup(const QPoint& at)
{
    // False on an empty node, whose row 0 has no correction behind it. Copying, deleting and
    // binding are then disabled, while creating stays possible.
    const bool current = m_grid->currentRow() >= 0 && m_grid->currentRow() < m_list.size();
    const bool several = selectedRows().size() > 1;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MDSPopPopupMenu1"));
    menu.addAction(QStringLiteral("Создать поправку"), this, &TMDSPopravkiDialog1::MakePopItem1Click);
    menu.addSeparator();
    menu.addAction(several ? QStringLiteral("Копировать поправки") : QStringLiteral("Копировать поправку"), this,
                   &TMDSPopravkiDialog1::CopyPopItem1Click)
        ->setEnabled(current);
    menu.addAction(several ? QStringLiteral("Вставить поправки") : QStringLiteral("Вставить поправку"), this,
                   &TMDSPopravkiDialog1::PastePopItem1Click)
        ->setEnabled(!m_buffer.isEmpty());
    menu.addSeparator();
    menu.addAction(QStringLiteral("Удалить поправку..."), this, &TMDSPopravkiDialog1::DeletePopItem1Click)
        ->setEnabled(current);
    menu.addSeparator();
    // Binding needs a correction and a document loaded on the visible page, because it works on
    // the text selected there.
    const bool bindable = current && documentShown();
    menu.addAction(QStringLiteral("Привязать к документу"), this, &TMDSPopravkiDialog1::LinkDocItem1Click)
        ->setEnabled(bindable);
    menu.addAction(QStringLiteral("Удалить привязку к документу..."), this,
                   &TMDSPopravkiDialog1::DeleteLinkDocItem1Click)
        ->setEnabled(bindable);
    menu.addSeparator();
    QMenu* demontag = menu.addMenu(QStringLiteral("Демонтаж"));
    demontag->setEnabled(m_tree->topLevelItemCount() > 0);
    demontag->addAction(QStringLiteral("Установить признак демонтажа"), this,
                        [this] { SetDemontag(QLatin1Char('D')); });
    demontag->addAction(QStringLiteral("Отменить признак демонтажа"), this, [this] { SetDemontag(QLatin1Char(' ')); });
    lockWriters(menu);
    menu.exec(m_grid->viewport()->mapToGlobal(at));
}

// ---- the ranges and accruals of the current correction ----

int TMDSPopravkiDialog1::currentIndex() const
{
    // The index of the correction whose ranges and accruals the pages hold, as set by showPage, or
    // -1. It is tested again here because m_list can be shorter than when the pages were filled.
    return m_pagesIndex >= 0 && m_pagesIndex < m_list.size() ? m_pagesIndex : -1;
}

// The map is asked for the upper-case letter, and the result is lowered again if a lower-case one
// was typed. A digit equals its own upper case and so takes the map's answer as it comes.
QChar TMDSPopravkiDialog1::RangeKey(QChar typed)
{
    const QChar upper = typed.toUpper();
    const QChar russian = WLatToRus::ToRus(upper);
    return typed != upper ? russian.toLower() : russian;
}

// Brings a typed accrual number to the stored form by dropping blanks and one leading prefix
// letter: "Н48" and "h 48" both give "48", and "48" stays as it is. It undoes the "H" that
// showKoeffRow puts in front, so an unchanged cell gives the same number back.
QString TMDSPopravkiDialog1::KoeffNumber(const QString& typed)
{
    static const QString prefixes = QStringLiteral("HhНнРр");
    QString number = typed.trimmed();
    if (!number.isEmpty() && prefixes.contains(number[0]))
        number.remove(0, 1);
    return number.trimmed();
}

// Paints a range end red when SplitKod cannot take it apart as a code of this base type, given by
// the first letter of m_tipNB. It is only a mark: the text has been stored by then. Clearing both
// brushes removes an earlier mark.
void TMDSPopravkiDialog1::markRange(int row, int col)
{
    QTableWidgetItem* item = m_diapGrid->item(row, col);
    if (!item)
        return;
    ClGetKod::Parts split;
    const char kind = m_tipNB.isEmpty() ? ' ' : m_tipNB[0].toLatin1();
    const bool bad = m_kod && !m_kod->SplitKod(item->text().trimmed(), kind, false, split);
    item->setBackground(bad ? QBrush(Qt::red) : QBrush());
    item->setForeground(bad ? QBrush(Qt::white) : QBrush());
}

// The common part of ShowDiapasons and ShowKoeffs. load gets the correction's ID, or null when
// index is outside the list, refills the member list and returns its size; showRow then draws row
// by row from that list. Both pages share m_pagesIndex, so when the row changes both have to be
// shown with the same index.
void TMDSPopravkiDialog1::showPage(int index, QTableWidget* grid, const std::function<int(const QString* id)>& load,
                                   const std::function<void(int row)>& showRow)
{
    const bool was = m_loading;
    m_loading = true;
    m_pagesIndex = index >= 0 && index < m_list.size() ? index : -1;
    const int rows = load(m_pagesIndex >= 0 ? &m_list[m_pagesIndex].ID : nullptr);
    grid->clearContents();
    // The entry count, not rowCount, tells whether there is something to edit: the placeholder
    // keeps one row in the grid although the member list is empty.
    if (rows == 0) {
        setPlaceholderRow(grid);
    } else {
        grid->setRowCount(rows);
        for (int r = 0; r < rows; ++r)
            showRow(r);
    }
    m_loading = was;
}

void TMDSPopravkiDialog1::ShowDiapasons(int index)
{
    showPage(
        index, m_diapGrid,
        [&](const QString* id) {
            m_diapasons = id ? m_mds.GetDiapasons(*id) : QList<WPopravkiMDS::stDiapason>{};
            return int(m_diapasons.size());
        },
        [&](int r) {
            m_diapGrid->setItem(r, 0, editableItem(m_diapasons[r].KodOt.trimmed()));
            m_diapGrid->setItem(r, 1, editableItem(m_diapasons[r].KodDo.trimmed()));
            markRange(r, 0);
            markRange(r, 1);
        });
}

// Draws one accrual: number, name from the accrual list, value. An empty number, as in a row just
// created, gets an empty name; one that is not a whole number, such as "4a", gets kNotInList.
void TMDSPopravkiDialog1::showKoeffRow(int row)
{
    const WPopravkiMDS::stKoeff& k = m_koeffs[row];
    const QString number = k.H.trimmed();
    QString name;
    if (!number.isEmpty()) {
        // By the accrual's number, not by its place in the list.
        bool whole = false;
        const int n = number.toInt(&whole);
        name = kNotInList;
        for (const TGlobalNachisl::HV2& h : m_nachisl.List)
            if (whole && h.H == n) {
                name = h.Naim.trimmed();
                break;
            }
    }
    // Only for display: the stored number has no letter, so "48" is shown as "H48", and
    // KoeffNumber takes the letter off when the cell is edited.
    m_koeffGrid->setItem(row, 0, editableItem(number.isEmpty() ? QString() : QStringLiteral("H") + number));
    auto* nameItem = new QTableWidgetItem(name);
    // The name follows from the number, so it cannot be edited; NachislSetEditText accordingly
    // accepts columns 0 and 2 alone.
    nameItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    nameItem->setBackground(kCream);
    m_koeffGrid->setItem(row, 1, nameItem);
    m_koeffGrid->setItem(row, 2, editableItem(k.Value.trimmed()));
}

void TMDSPopravkiDialog1::ShowKoeffs(int index)
{
    showPage(
        index, m_koeffGrid,
        [&](const QString* id) {
            m_koeffs = id ? m_mds.GetKoeffs(*id) : QList<WPopravkiMDS::stKoeff>{};
            return int(m_koeffs.size());
        },
        [&](int r) { showKoeffRow(r); });
}

// Columns 3 to 6 of the correction's grid row from its accruals (a later
// number overwrites an earlier one, as the node's loading shows them).
void TMDSPopravkiDialog1::showMainKoeffs()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    const bool was = m_loading;
    m_loading = true;
    // Starts as four empty strings, so the cell of an accrual that was deleted or renumbered is
    // cleared and does not keep its old value.
    QStringList cells(4);
    for (const auto& k : m_koeffs)
        for (int c = 0; c < 4; ++c)
            if (k.H.trimmed() == QLatin1String(kKoeffNumbers[c]))
                cells[c] = k.Value.trimmed();
    for (int c = 0; c < 4; ++c)
        if (QTableWidgetItem* item = m_grid->item(index, 3 + c))
            item->setText(cells[c]);
    m_loading = was;
}

// Runs one write for the pages' correction. currentIndex() must not be -1 here; callers check that
// before they change the list. When the write is refused, reshow reads the tables again, which
// also throws the unsaved change out of the member list.
bool TMDSPopravkiDialog1::storeRows(const QString& failure, const std::function<void(const QString& id)>& write,
                                    const std::function<void(int index)>& reshow)
{
    const int index = currentIndex();
    const QString id = m_list[index].ID;
    // A refusal has its box from the guard; the grid then shows the tables.
    const auto writes = [&] { write(id); };
    const bool ok = failure.isEmpty() ? run(kCaption, writes) : runOr(failure, writes);
    if (!ok)
        reshow(index);
    return ok;
}

// Hands over the complete range list of the correction, not the edited row, so m_diapasons must
// hold all its ranges at this point.
bool TMDSPopravkiDialog1::storeDiapasons(const QString& failure)
{
    const QList<WPopravkiMDS::stDiapason> list = m_diapasons;
    return storeRows(
        failure, [&](const QString& id) { m_mds.SetDiapasons(id, list); }, [&](int index) { ShowDiapasons(index); });
}

// The accruals' counterpart of storeDiapasons. After a refusal the main grid is redrawn too, since
// four of the accruals may also stand there; ShowKoeffs goes first because showMainKoeffs reads
// m_koeffs.
bool TMDSPopravkiDialog1::storeKoeffs(const QString& failure)
{
    const QList<WPopravkiMDS::stKoeff> list = m_koeffs;
    return storeRows(
        failure, [&](const QString& id) { m_mds.SetKoeffs(id, list); },
        [&](int index) {
            ShowKoeffs(index);
            showMainKoeffs();
        });
}

// Column 0 is the start of the range and 1 its end; row counts from 1. The member list is changed
// before the write because storeDiapasons sends that list. A text that is no valid code is stored
// all the same and painted red.
void TMDSPopravkiDialog1::DiapasonSetEditText(int col, int row, const QString& text)
{
    const int r = row - 1;
    if (currentIndex() < 0 || r < 0 || r >= m_diapasons.size() || (col != 0 && col != 1))
        return;
    (col == 0 ? m_diapasons[r].KodOt : m_diapasons[r].KodDo) = text;
    if (storeDiapasons())
        markRange(r, col);
}

// Takes an edited number or value on the accruals page. The entry is addressed by its place in the
// list, not by its number, because the number itself may be what changes.
void TMDSPopravkiDialog1::NachislSetEditText(int col, int row, const QString& text)
{
    const int r = row - 1;
    if (currentIndex() < 0 || r < 0 || r >= m_koeffs.size() || (col != 0 && col != 2))
        return;
    if (col == 0) {
        m_koeffs[r].H = KoeffNumber(text);
    } else {
        const std::optional<QString> value = numberbox::CellText(m_koeffGrid, col, koeffRule(), text, kCaption);
        if (!value) {
            ShowKoeffs(currentIndex()); // the stored value again
            return;
        }
        m_koeffs[r].Value = *value;
    }
    if (!storeKoeffs())
        return;
    const bool was = m_loading;
    // showKoeffRow replaces the row's items, and each replacement raises cellChanged; with
    // m_loading up this does not start another write.
    m_loading = true;
    showKoeffRow(r); // the number shown as "H" and its name
    m_loading = was;
    // The edit may concern a column of the main grid: changing number 3 to 4 empties column 3 and
    // moves the value to column 4.
    showMainKoeffs();
}

// Builds the context menu for either page. Creating needs a shown correction, pasting also a
// filled buffer, copying and deleting a real entry under the cursor. A null addFrom leaves out the
// line for adding from the list, which ranges do not have.
std::unique_ptr<QMenu> TMDSPopravkiDialog1::rowsMenu(const QString& name, const QString& noun, const QTableWidget* grid,
                                                     int rows, bool buffered, Command make, Command addFrom,
                                                     Command copy, Command paste, Command remove)
{
    const bool any = m_tree->currentItem() && !m_list.isEmpty();
    const bool current = any && currentIndex() >= 0;
    const int row = grid->currentRow();
    // On the placeholder row the entry count is 0, so entry is false and there is nothing to copy
    // or delete.
    const bool entry = current && row >= 0 && row < rows;
    auto menu = std::make_unique<QMenu>(); // owned by the caller alone
    menu->setObjectName(name);
    menu->addAction(QStringLiteral("Создать ") + noun, QKeySequence(Qt::Key_F5), this, make)->setEnabled(current);
    if (addFrom)
        menu->addAction(QStringLiteral("Добавить %1 из списка...").arg(noun), QKeySequence(Qt::Key_F8), this, addFrom)
            ->setEnabled(current);
    menu->addAction(QStringLiteral("Копировать ") + noun, this, copy)->setEnabled(entry);
    menu->addAction(QStringLiteral("Вставить ") + noun, this, paste)->setEnabled(current && buffered);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Удалить %1...").arg(noun), QKeySequence(Qt::CTRL | Qt::Key_Delete), this, remove)
        ->setEnabled(entry);
    lockWriters(*menu);
    return menu;
}

std::unique_ptr<QMenu> TMDSPopravkiDialog1::DiapPopupMenu1()
{
    return rowsMenu(QStringLiteral("DiapPopupMenu1"), QStringLiteral("диапазон"), m_diapGrid, int(m_diapasons.size()),
                    m_diapBuffer.has_value(), &TMDSPopravkiDialog1::MakeDiapItem1Click, nullptr,
                    &TMDSPopravkiDialog1::CopyDiapItem1Click, &TMDSPopravkiDialog1::PasteDiapItem1Click,
                    &TMDSPopravkiDialog1::DeleteDiapItem1Click);
}

std::unique_ptr<QMenu> TMDSPopravkiDialog1::KoeffPopMenu1()
{
    return rowsMenu(QStringLiteral("KoeffPopMenu1"), QStringLiteral("начисление"), m_koeffGrid, int(m_koeffs.size()),
                    m_koeffBuffer.has_value(), &TMDSPopravkiDialog1::MakeKoeffItem1Click,
                    &TMDSPopravkiDialog1::AddKoeffFromItem1Click, &TMDSPopravkiDialog1::CopyKoeffItem1Click,
                    &TMDSPopravkiDialog1::PasteKoeffItem1Click, &TMDSPopravkiDialog1::DeleteKoeffItem1Click);
}

namespace {

// Appends a row to a list shown in a grid; once stored, the list is shown
// again with the new row current.
template <class Row>
void appendRow(QList<Row>& rows, const Row& row, QTableWidget* grid, const std::function<bool()>& store,
               const std::function<void()>& show)
{
    // The row joins the shown list first because store writes that list. If store fails, storeRows
    // has already reread the list without the new row, so nothing has to be undone here.
    rows.append(row);
    if (store()) {
        show();
        grid->setCurrentCell(grid->rowCount() - 1, 0);
    }
}

// Copies the entry by value, so later edits or a deletion do not change the buffer. On the
// placeholder row nothing happens and an earlier copy stays.
template <class Row>
void copyRow(bool current, const QList<Row>& rows, const QTableWidget* grid, std::optional<Row>& buffer)
{
    const int row = grid->currentRow();
    if (current && row >= 0 && row < rows.size())
        buffer = rows[row];
}

// Removes the grid's current row once the user agrees; the cursor stays at
// the same place, or on the last row.
template <class Row>
void deleteRow(bool current, QList<Row>& rows, QTableWidget* grid, const QString& question,
               const std::function<void()>& store, const std::function<void()>& show)
{
    const int row = grid->currentRow();
    if (!current || row < 0 || row >= rows.size())
        return;
    if (ui::messageBox(question, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // show runs whatever store gave and rereads the list that rows refers to, so after a refused
    // write the row is back. The cursor is placed by the reread size: removing row 2 of three
    // leaves two entries, and min(2, 1) selects row 1.
    rows.removeAt(row);
    store();
    show();
    if (!rows.isEmpty())
        grid->setCurrentCell(std::min(row, int(rows.size()) - 1), 0);
}

} // namespace

void TMDSPopravkiDialog1::addDiapason(const WPopravkiMDS::stDiapason& range, const QString& failure)
{
    const int index = currentIndex();
    if (index >= 0)
        appendRow(
            m_diapasons, range, m_diapGrid, [&] { return storeDiapasons(failure); }, [&] { ShowDiapasons(index); });
}

// Appends an accrual to the shown correction. showMain is set for pasting, where the row brings a
// value the main grid may have to show; created rows start with an empty value.
void TMDSPopravkiDialog1::addKoeff(const WPopravkiMDS::stKoeff& koeff, const QString& failure, bool showMain)
{
    const int index = currentIndex();
    if (index < 0)
        return;
    appendRow(
        m_koeffs, koeff, m_koeffGrid, [&] { return storeKoeffs(failure); },
        [&] {
            ShowKoeffs(index);
            if (showMain)
                showMainKoeffs();
        });
}

void TMDSPopravkiDialog1::MakeDiapItem1Click()
{
    addDiapason(WPopravkiMDS::stDiapason{}, QStringLiteral("Ошибка при создании диапазона!"));
}

void TMDSPopravkiDialog1::CopyDiapItem1Click()
{
    copyRow(currentIndex() >= 0, m_diapasons, m_diapGrid, m_diapBuffer);
}

void TMDSPopravkiDialog1::PasteDiapItem1Click()
{
    if (m_diapBuffer)
        addDiapason(*m_diapBuffer, QStringLiteral("Ошибка при вставке диапазона!"));
}

void TMDSPopravkiDialog1::DeleteDiapItem1Click()
{
    const int index = currentIndex();
    deleteRow(
        index >= 0, m_diapasons, m_diapGrid, QStringLiteral("Удалить диапазон?"), [&] { storeDiapasons(); },
        [&] { ShowDiapasons(index); });
}

void TMDSPopravkiDialog1::MakeKoeffItem1Click()
{
    addKoeff(WPopravkiMDS::stKoeff{}, QStringLiteral("Ошибка при создании начисления!"), false);
}

void TMDSPopravkiDialog1::CopyKoeffItem1Click()
{
    copyRow(currentIndex() >= 0, m_koeffs, m_koeffGrid, m_koeffBuffer);
}

void TMDSPopravkiDialog1::PasteKoeffItem1Click()
{
    if (m_koeffBuffer)
        addKoeff(*m_koeffBuffer, QStringLiteral("Ошибка при вставке начисления!"), true);
}

// Adds an accrual picked from a list of those entries of m_nachisl.List whose DaNet is set.
void TMDSPopravkiDialog1::AddKoeffFromItem1Click()
{
    const int index = currentIndex();
    if (index < 0)
        return;
    QList<const TGlobalNachisl::HV2*> marked;
    QStringList lines;
    for (const TGlobalNachisl::HV2& h : m_nachisl.List)
        if (h.DaNet) {
            marked << &h;
            lines << QStringLiteral("Н%1: %2").arg(h.H).arg(h.Naim.trimmed());
        }
    TListBoxDialog1 list(this);
    list.SetCaption(QStringLiteral("Список начислений"));
    list.resize(600, 400);
    list.SetItems(lines);
    if (ui::execDialog(list) != QDialog::Accepted)
        return;
    const int chosen = list.GetItemIndex();
    if (chosen < 0 || chosen >= marked.size())
        return;
    addKoeff(WPopravkiMDS::stKoeff{QString::number(marked[chosen]->H), QString()},
             QStringLiteral("Ошибка при создании начисления!"), false);
}

void TMDSPopravkiDialog1::DeleteKoeffItem1Click()
{
    const int index = currentIndex();
    deleteRow(
        index >= 0, m_koeffs, m_koeffGrid, QStringLiteral("Удалить начисление?"),
        [&] {
            // Redraws the main grid only after success; on a refusal storeKoeffs has already done
            // it from the reread accruals.
            if (storeKoeffs())
                showMainKoeffs();
        },
        [&] { ShowKoeffs(index); });
}

// ---- the tree's commands ----

std::unique_ptr<QMenu> TMDSPopravkiDialog1::MDSPopravkiTreeViewPopupMenu1()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    // A node with a parent is a section, a top-level one a folder. Folders are created beside
    // folders, so that entry is off on a section, and the properties belong to folders alone.
    const bool section = node && node->parent();
    auto menu = std::make_unique<QMenu>(); // owned by the caller alone
    menu->setObjectName(QStringLiteral("MDSPopravkiTreeViewPopupMenu1"));
    menu->addAction(QStringLiteral("Создать папку..."), QKeySequence(Qt::CTRL | Qt::Key_N), this,
                    &TMDSPopravkiDialog1::MakeFolderItem1Click)
        ->setEnabled(!section);
    menu->addAction(QStringLiteral("Создать раздел"), QKeySequence(Qt::CTRL | Qt::Key_R), this,
                    &TMDSPopravkiDialog1::MakeRazdelItem1Click)
        ->setEnabled(node != nullptr);
    menu->addAction(!node     ? QStringLiteral("Удалить")
                    : section ? QStringLiteral("Удалить раздел...")
                              : QStringLiteral("Удалить папку..."),
                    this, &TMDSPopravkiDialog1::DeleteRazdelItem1Click)
        ->setEnabled(node != nullptr);
    menu->addSeparator();
    const bool bindable = node && documentShown();
    menu->addAction(QStringLiteral("Привязать к документу"), this, &TMDSPopravkiDialog1::LinkDocItem2Click)
        ->setEnabled(bindable);
    menu->addAction(QStringLiteral("Удалить привязку к документу..."), this,
                    &TMDSPopravkiDialog1::DeleteLinkDocItem2Click)
        ->setEnabled(bindable);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Проверка"), this, &TMDSPopravkiDialog1::CheckPopItem1Click);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Свойства..."), this, &TMDSPopravkiDialog1::FolderPropertiesItem1Click)
        ->setEnabled(node && !section);
    return menu;
}

// A section is a record with VID "O" whose parent is the current node, be it a folder or another
// section.
void TMDSPopravkiDialog1::MakeRazdelItem1Click()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    P p;
    p.ID_PARENT = nodeKey(node);
    p.VID = QStringLiteral("O");
    bool added = false;
    QString id;
    const QString failure = QStringLiteral("Ошибка при создании раздела!");
    const bool ran = runOr(failure, [&] { added = m_mds.AddPopravka(p, id); });
    if (!ran)
        return;
    if (!added) {
        ui::messageBox(failure, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    // Rereads the children, as the new section has no node yet. It is then found by the ID that
    // AddPopravka returned, and making it current loads it.
    ExpandNode(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->data(0, kKeyRole).toString() == id) {
            m_tree->setCurrentItem(node->child(i));
            break;
        }
}

// Deletes a section or a whole folder with its contents, after two questions that must both be
// answered yes. The two cases part after that: a section goes from the open base, a folder through
// m_model.
void TMDSPopravkiDialog1::DeleteRazdelItem1Click()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    const bool section = node->parent() != nullptr;
    const QStringList questions =
        section ? QStringList{QStringLiteral("Удалить раздел со всем его содержимым без возможности восстановления?"),
                              QStringLiteral("Вы уверены что хотите удалить раздел со всем его содержимым без "
                                             "возможности восстановления?")}
                : QStringList{QStringLiteral("Удалить папку со всем её содержимым без возможности восстановления?"),
                              QStringLiteral("Вы уверены что хотите удалить папку со всем её содержимым без "
                                             "возможности восстановления?")};
    for (const QString& q : questions)
        if (ui::messageBox(q, kCaption, ui::MsgButtons::YesNo, ui::MsgIcon::Question) != ui::MsgResult::Yes)
            return;
    // Settles the memo while its record still exists. It also clears the changed mark, so the
    // LoadNode calls below do not write a name for a record that is gone.
    SaveFullName();
    bool deleted = false;
    if (section) {
        const QString key = nodeKey(node);
        CatalogueDocuments documents = folderDocuments();
        if (!run(kCaption, [&] { deleted = m_mds.DeleteRazdel(key, &documents); }) || !deleted)
            return;
        QTreeWidgetItem* parent = node->parent();
        // Deleting the current node makes Qt choose another one, and m_loading keeps that from
        // loading it half way. As Qt may have chosen the parent already, setCurrentItem might
        // raise no signal, hence the explicit LoadNode.
        m_loading = true;
        delete node;
        m_loading = false;
        m_tree->setCurrentItem(parent);
        LoadNode(parent);
        return;
    }
    const QString subdir = folderOf(node);
    // The folder's base is closed before the folder is deleted. Clearing m_lastFolder makes the
    // next LoadNode open a base again, which also restores the display when the deletion is
    // refused.
    m_mds.CloseUnpacked();
    m_lastFolder.clear();
    if (!run(kCaption, [&] { deleted = m_model.DeleteFolder(subdir); }) || !deleted) {
        LoadNode(node);
        return;
    }
    // Outside the guard and only once the deletion has gone through, so a refused deletion does
    // not reach this step.
    m_model.RemoveEmptyFolder(subdir);
    m_loading = true;
    delete node;
    m_loading = false;
    // Qt may have moved to a neighbouring folder by itself; otherwise the first one is taken. With
    // no folder left next is null, and LoadNode shows the empty state.
    QTreeWidgetItem* next = m_tree->currentItem();
    if (!next && m_tree->topLevelItemCount() > 0)
        next = m_tree->topLevelItem(0);
    if (next)
        m_tree->setCurrentItem(next);
    LoadNode(next);
}

void TMDSPopravkiDialog1::CheckPopItem1Click()
{
    // Filled by CheckMethods with the positions that lack a method when it returns false; the box
    // lists them numbered from 1.
    QStringList names;
    if (m_model.CheckMethods(names)) {
        ui::messageBox(QStringLiteral("Проверка успешно закончена."), kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Information);
        return;
    }
    QString text = QStringLiteral("Не заданы методы определения сметной стоимости для позиций:\n\n");
    for (int i = 0; i < names.size(); ++i)
        text += QStringLiteral("%1: %2\n").arg(i + 1).arg(names[i].trimmed());
    ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// Every folder of the catalogue, of every base type: a document is linked to
// one folder only.
QList<WMDSPopravkiTreeView::stContent> TMDSPopravkiDialog1::allFolders()
{
    // Collected over the four kinds, so GetContents has to add to the list it is given. The tree
    // itself shows only the folders of m_tipNB, which is why it cannot serve as the source here.
    QList<WMDSPopravkiTreeView::stContent> all;
    for (const QString& code : kKindCodes)
        m_model.GetContents(code, all);
    return all;
}

// Gives the deleting commands access to the linked documents by folder name. The lambda holds its
// own copy of the map, so it outlives this call, but it is a snapshot: a link changed later is not
// in it, and each command builds a new one. An unknown folder gives an empty file name.
CatalogueDocuments TMDSPopravkiDialog1::folderDocuments()
{
    QMap<QString, QString> files;
    for (const auto& f : allFolders())
        files.insert(f.SUBDIR.trimmed().toLower(), f.FILENAME.trimmed());
    return CatalogueDocuments(QDir::cleanPath(m_root + QStringLiteral("/..")),
                              [files](const QString& subdir) { return files.value(subdir.trimmed().toLower()); });
}

// Creates a folder from the properties dialog. It does nothing while the catalogue is closed or a
// section is current; the check is needed here because Ctrl+N does not pass the menu.
void TMDSPopravkiDialog1::MakeFolderItem1Click()
{
    if (!m_model.IsOpen() || (m_tree->currentItem() && m_tree->currentItem()->parent()))
        return;
    TFolderPropertiesDialog1 dialog(this);
    TFolderPropertiesDialog1::Params p;
    p.Kinds = kKindLines;
    // The folders shown are of the base's type.
    p.KindIndex = std::max<int>(0, int(kKindCodes.indexOf(m_tipNB.trimmed())));
    p.DocumentsFolder = QDir::cleanPath(m_root + QStringLiteral("/.."));
    p.CatalogueRoot = m_root;
    p.Folders = allFolders();
    dialog.SetParams(p);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    const TFolderPropertiesDialog1::Params r = dialog.GetParams();
    WMDSPopravkiTreeView::stContent c;
    // The dialog works with indexes, the catalogue with codes: VidIndex 1 is stored as "U", 0 as
    // "B". For a kind index outside the list the first code is taken.
    c.VID = r.VidIndex == 1 ? QStringLiteral("U") : QStringLiteral("B");
    c.TIP_NB = kKindCodes.value(r.KindIndex, kKindCodes[0]);
    c.FILENAME = r.FileName;
    c.SUBDIR = r.FolderName;
    c.B_421_MDS = r.B421MDS;
    c.SUBVER_MDS = r.SubVerMDS;
    c.BIM = r.BIM;
    c.RIM = r.RIM;
    c.RM = r.RM;
    c.ORDER_ = r.Order;
    c.REGTYPE = r.RegType;
    c.REGDATE = r.RegDate;
    c.REGNUM = r.RegNum;
    // Asked before the guard starts, so a rejected name leads to no write.
    if (!m_model.CheckSubDir(c.SUBDIR)) // its box names the name
        return;
    bool made = false;
    QString why;
    const QString failure = QStringLiteral("Ошибка при создании папки!");
    // A failure leaves nothing behind; its one box gives the reason.
    if (!runOr(failure, [&] { made = m_model.MakeFolder(c, m_programDir, &why); }))
        return;
    // The writes ran but no folder came of them; the reason, if there is one, follows the heading
    // after an empty line.
    if (!made) {
        ui::messageBox(why.isEmpty() ? failure : failure + QStringLiteral("\n\n") + why, kCaption, ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning);
        return;
    }
    if (c.TIP_NB != m_tipNB.trimmed())
        return; // the tree shows the folders of the base's type
    QTreeWidgetItem* node = addFolderNode(c);
    m_tree->setCurrentItem(node);
}

void TMDSPopravkiDialog1::FolderPropertiesItem1Click()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || node->parent())
        return;
    const QString subdir = folderOf(node);
    const QList<WMDSPopravkiTreeView::stContent> folders = allFolders();
    // The directory name is what identifies a folder, compared without case. The iterator points
    // into folders, which stays alive and unchanged to the end of the method.
    const auto own = std::find_if(folders.begin(), folders.end(), [&](const auto& f) {
        return f.SUBDIR.trimmed().compare(subdir, Qt::CaseInsensitive) == 0;
    });
    if (own == folders.end())
        return;
    TFolderPropertiesDialog1 dialog(this);
    TFolderPropertiesDialog1::Params p;
    p.Kinds = kKindLines;
    // indexOf gives -1 for a code that is not in the list; max turns that into 0, the first kind.
    p.KindIndex = std::max<int>(0, int(kKindCodes.indexOf(own->TIP_NB.trimmed())));
    p.FileName = own->FILENAME.trimmed();
    p.DocumentsFolder = QDir::cleanPath(m_root + QStringLiteral("/.."));
    p.FolderName = subdir;
    // The name is the key under which the setters below find the folder, so it is shown but cannot
    // be changed here.
    p.FolderNameEditable = false;
    p.VidIndex = own->VID.trimmed() == QLatin1String("U") ? 1 : 0;
    p.CatalogueRoot = m_root;
    p.B421MDS = own->B_421_MDS;
    p.SubVerMDS = own->SUBVER_MDS.trimmed();
    p.BIM = own->BIM;
    p.RIM = own->RIM;
    p.RM = own->RM;
    p.Order = own->ORDER_.trimmed();
    p.RegType = own->REGTYPE.trimmed();
    p.RegDate = own->REGDATE.trimmed();
    p.RegNum = own->REGNUM.trimmed();
    p.Folders = folders;
    dialog.SetParams(p);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    const TFolderPropertiesDialog1::Params r = dialog.GetParams();
    // The twelve values are written in one guard, whether changed or not, so they stand or fall
    // together.
    run(kCaption, [&] {
        m_model.SetTipNB(subdir, kKindCodes.value(r.KindIndex, kKindCodes[0]));
        m_model.SetFileName(subdir, r.FileName);
        m_model.SetVid(subdir, r.VidIndex == 1 ? QStringLiteral("U") : QStringLiteral("B"));
        m_model.SetB421MDS(subdir, r.B421MDS);
        m_model.SetSubVerMDS(subdir, r.SubVerMDS);
        m_model.SetBIM(subdir, r.BIM);
        m_model.SetRIM(subdir, r.RIM);
        m_model.SetRM(subdir, r.RM);
        m_model.SetOrder(subdir, r.Order);
        m_model.SetRegType(subdir, r.RegType);
        m_model.SetRegDate(subdir, r.RegDate);
        m_model.SetRegNum(subdir, r.RegNum);
    });
    if (m_pages->currentWidget() == m_docPage) {
        // "?" equals no path that documentPath returns, so ShowDocument loads the document again
        // even if the path is the same as before.
        m_lastDocument = QStringLiteral("?"); // the document may be another now
        ShowDocument(nodeKey(node));
    }
}

// ---- the page "Документ" ----

namespace {

const QColor kHighlight(0xFF, 0xFF, 0x80);
const QColor kCurrentHighlight(0xFF, 0x80, 0x00);

void warnIn(const QString& text)
{
    ui::messageBox(text, kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
}

// Only the Yes button counts as consent; No, Cancel and closing the box all give false.
bool yes(const QString& question)
{
    return ui::messageBox(question, kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) == ui::MsgResult::Yes;
}

} // namespace

// Finds the file linked to the node's folder. The catalogue is asked at each call, so a link
// changed meanwhile is seen. The result is empty when no file is linked, the name does not resolve
// inside the documents folder, or no such file exists.
QString TMDSPopravkiDialog1::documentPath(QTreeWidgetItem* node)
{
    const QString subdir = folderOf(node).trimmed().toLower();
    for (const auto& f : allFolders())
        if (f.SUBDIR.trimmed().toLower() == subdir && !f.FILENAME.trimmed().isEmpty()) {
            const auto path =
                StoredPath::resolveInside(QDir::cleanPath(m_root + QStringLiteral("/..")), f.FILENAME.trimmed());
            return path && QFileInfo(*path).isFile() ? *path : QString();
        }
    return {};
}

// The condition for the binding commands: the page is in front and a source is loaded, so a
// selection can exist.
bool TMDSPopravkiDialog1::documentShown() const
{
    return m_pages->currentWidget() == m_docPage && !m_source.Path().isEmpty();
}

// Loads a document into both m_source and the view and builds the tables that tie their characters
// together. The path is taken by value because callers pass the path of m_source, which is itself
// reloaded here.
void TMDSPopravkiDialog1::loadDocument(QString path)
{
    // The highlights are positions in the old text and would point to the wrong places, or past
    // the end, in the new one.
    ClearFindButton1Click();
    m_visible.clear();
    m_viewChars.clear();
    if (path.isEmpty() || !m_source.Load(path)) {
        m_source.SetBytes({});
        m_doc->clear();
        return;
    }
    // The document's own directory becomes the base, so relative pictures and links are looked up
    // beside the file.
    m_doc->setSearchPaths({QFileInfo(path).absolutePath()});
    m_doc->document()->setBaseUrl(QUrl::fromLocalFile(path));
    m_doc->setHtml(m_source.Decode(m_source.Bytes()));
    // The view's characters other than blanks, to map a selection back to the source.
    const QString shown = m_doc->document()->toRawText();
    QList<int> chars;
    // An index in the raw text is also a cursor position. Blanks are left out because HTML may
    // collapse them, and object characters because they stand for pictures, not for text. The
    // shown text "A B" thus gives the positions 0 and 2.
    for (int i = 0; i < shown.size(); ++i)
        if (!shown[i].isSpace() && shown[i] != QChar::ObjectReplacementCharacter)
            chars << i;
    m_visible = m_source.VisibleChars();
    // The k-th shown character is paired with the k-th visible character of the source, and that
    // holds only if both lists are equally long. Otherwise both stay empty and selectionRange
    // refuses each selection.
    if (chars.size() == m_visible.size())
        m_viewChars = chars;
    else
        m_visible.clear(); // the view shows other characters than the source: no selection maps
}

// Shows the document of the current folder and scrolls to anchor. The file is loaded only when the
// path changed or m_source holds another one; moving between items of the same folder merely
// scrolls.
void TMDSPopravkiDialog1::ShowDocument(const QString& anchor)
{
    QTreeWidgetItem* node = m_tree->currentItem();
    const QString path = node ? documentPath(node) : QString();
    if (path != m_lastDocument || m_source.Path() != path)
        loadDocument(path);
    m_lastDocument = path;
    if (path.isEmpty())
        return;
    // With the focus in the tree and a folder current, the place is the folder's own anchor,
    // whatever was passed in.
    const QString name = m_tree->hasFocus() && node && !node->parent() ? WMDSPopravkiTreeView::kRootID : anchor;
    if (!name.isEmpty())
        m_doc->scrollToAnchor(name);
}

// QTextCursor marks block and line breaks with special separator characters; these and
// non-breaking blanks become plain blanks, so the text can go into a one-line field.
QString TMDSPopravkiDialog1::SelectedText() const
{
    QString text = m_doc->textCursor().selectedText();
    for (QChar& c : text)
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar::Nbsp)
            c = u' ';
    return text;
}

// Turns the selection into a range of the source. For the text "Аб вг" m_viewChars is 0, 1, 3, 4;
// a selection from 1 to 4 finds entries 1 and 3, so the range runs from the start of character 1
// to the end of character 2, that is "б в". from and to are untouched when it returns false.
bool TMDSPopravkiDialog1::selectionRange(int& from, int& to) const
{
    const QTextCursor cursor = m_doc->textCursor();
    if (!cursor.hasSelection() || m_viewChars.isEmpty())
        return false;
    const auto first = std::lower_bound(m_viewChars.begin(), m_viewChars.end(), cursor.selectionStart());
    const auto end = std::lower_bound(m_viewChars.begin(), m_viewChars.end(), cursor.selectionEnd());
    // Both searches end at the same entry when only blanks or pictures are selected; there is no
    // source text to enclose then.
    if (first >= end)
        return false;
    from = m_visible[first - m_viewChars.begin()].first;
    to = m_visible[end - m_viewChars.begin() - 1].second;
    return true;
}

// Writes the changed source back to its file and loads the file again, which renews the character
// tables that the edit has put out of date.
bool TMDSPopravkiDialog1::saveDocument()
{
    HtmlSource& source = m_source;
    const bool ok = run(kCaption, [&] { source.WriteBack(); });
    const QString path = m_source.Path();
    // Read before the reload, since setting the HTML again puts the view back to the top.
    const int scroll = m_doc->verticalScrollBar() ? m_doc->verticalScrollBar()->value() : 0;
    loadDocument(path); // a refused save shows the file as it stays
    if (m_doc->verticalScrollBar())
        m_doc->verticalScrollBar()->setValue(scroll);
    return ok;
}

// The current selection bound to name (the question asked before when
// asked); false when nothing was bound.
bool TMDSPopravkiDialog1::bind(const QString& name, bool asked)
{
    // From here on the checks run from cheap to costly, and the source is changed only after the
    // last of them. CreateAnchor works on m_source in memory; if saving is refused, saveDocument's
    // reload drops the change.
    if (name.isEmpty())
        return false;
    if (SelectedText().trimmed().isEmpty()) {
        warnIn(QStringLiteral("Выделите текст в документе!"));
        return false;
    }
    int from = 0, to = 0;
    if (!selectionRange(from, to)) {
        warnIn(QStringLiteral("Выделенный текст нельзя привязать к документу!"));
        return false;
    }
    if (!asked && m_source.AnchorExists(name)) {
        // A document two folders link may hold the other folder's item of the same id.
        int linked = 0;
        // The number of folders that link this file, compared by name without case, decides the
        // wording: with two or more, the existing anchor need not belong to the current item, and
        // the question says so.
        const QString file = QFileInfo(m_source.Path()).fileName().toLower();
        for (const auto& f : allFolders())
            if (f.FILENAME.trimmed().toLower() == file)
                ++linked;
        if (!yes(linked > 1 ? QStringLiteral("В документе уже есть привязка с этим идентификатором. Заменить?")
                            : QStringLiteral("Текущая позиция оглавления уже привязана к документу! Перепривязать "
                                             "позицию?")))
            return false;
    }
    if (!m_source.CreateAnchor(name, from, to)) {
        warnIn(QStringLiteral("Выделенный текст нельзя привязать к документу!"));
        return false;
    }
    if (!saveDocument())
        return false;
    // After saveDocument, which has just put the old scroll position back.
    m_doc->scrollToAnchor(name);
    return true;
}

bool TMDSPopravkiDialog1::unbind(const QString& name)
{
    if (name.isEmpty() || !yes(QStringLiteral("Удалить привязку к документу?")))
        return false;
    // Nothing was bound under this name, so the file is not written and the call still counts as
    // done.
    if (m_source.RemoveAnchors(name) == 0)
        return true;
    return saveDocument();
}

void TMDSPopravkiDialog1::LinkDocItem1Click()
{
    const int row = m_grid->currentRow();
    // Only a positive number can serve as an anchor name here; toLongLong gives 0 for a text that
    // is no number, so such an ID is refused as well.
    if (row < 0 || row >= m_list.size() || m_list[row].ID.trimmed().toLongLong() <= 0)
        return;
    bind(m_list[row].ID.trimmed(), false);
}

void TMDSPopravkiDialog1::DeleteLinkDocItem1Click()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_list.size())
        return;
    unbind(m_list[row].ID.trimmed());
}

void TMDSPopravkiDialog1::LinkDocItem2Click()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node)
        return;
    const QString key = nodeKey(node).trimmed();
    // A folder has no record of its own in the base, so it is bound under kRootID. A section is
    // bound under its record's ID, which must be a positive number.
    if (!node->parent())
        bind(WMDSPopravkiTreeView::kRootID, false);
    else if (key.toLongLong() > 0)
        bind(key, false);
}

void TMDSPopravkiDialog1::DeleteLinkDocItem2Click()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (node)
        unbind(node->parent() ? nodeKey(node).trimmed() : WMDSPopravkiTreeView::kRootID);
}

// Takes the node, the text and the source range together before anything is written, because
// reloading the node or the document afterwards loses the selection. Without a node or a selection
// it tells the user and returns nothing.
std::optional<TMDSPopravkiDialog1::Selection> TMDSPopravkiDialog1::anchorSelection() const
{
    Selection at{m_tree->currentItem(), SelectedText().trimmed()};
    if (!at.node || at.text.isEmpty()) {
        warnIn(QStringLiteral("Выделите текст в документе!"));
        return std::nullopt;
    }
    if (!selectionRange(at.from, at.to)) {
        warnIn(QStringLiteral("Выделенный текст нельзя привязать к документу!"));
        return std::nullopt;
    }
    return at;
}

// Adds a record under the selection's node and binds the selected text to it. The order is fixed:
// AddPopravka gives the ID that both also and the anchor's name need. The anchor is set in a copy
// of the source, so m_source is unchanged if the guard refuses; callers load the file again to see
// the result.
bool TMDSPopravkiDialog1::addAnchored(WPopravkiMDS::stPopravkaMDS p, const Selection& at, const QString& failure,
                                      QString& id, const std::function<void()>& also)
{
    // The record, what goes with it and its anchor in one guard.
    HtmlSource edited = m_source;
    p.ID_PARENT = nodeKey(at.node);
    bool added = false;
    const bool ran = run(kCaption, [&] {
        added = m_mds.AddPopravka(p, id);
        if (!added)
            return;
        if (also)
            also();
        if (edited.CreateAnchor(id.trimmed(), at.from, at.to))
            edited.WriteBack();
    });
    if (ran && !added)
        warnIn(failure);
    return ran && added;
}

void TMDSPopravkiDialog1::MakeRazdelButton1Click()
{
    const std::optional<Selection> at = anchorSelection();
    if (!at)
        return;
    P p;
    p.VID = QStringLiteral("O");
    // Filled by AddPopravka before the lambda below reads it through the reference; the selected
    // text becomes the section's name within the same guard.
    QString id;
    if (!addAnchored(p, *at, QStringLiteral("Ошибка при создании раздела!"), id,
                     [&] { m_mds.SetShortName(id, at->text); })) {
        loadDocument(m_source.Path());
        return;
    }
    QTreeWidgetItem* node = at->node;
    ExpandNode(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->data(0, kKeyRole).toString() == id) {
            m_tree->setCurrentItem(node->child(i));
            break;
        }
    // The tree is brought up to date first; then the file is read again, as the new anchor was
    // written from a copy, and the view moves to it.
    loadDocument(m_source.Path());
    m_doc->scrollToAnchor(id.trimmed());
}

// Makes a correction from the selected text: the text becomes its full name and an anchor around
// it is written into the document. The new row is looked up by ID, and the document is reloaded
// even when nothing was added.
void TMDSPopravkiDialog1::MakePopravkaButton1Click()
{
    const std::optional<Selection> at = anchorSelection();
    if (!at)
        return;
    P p;
    p.VID = QStringLiteral("P");
    p.FullName = at->text;
    p.FullName.remove(u'\r');
    p.FullName.remove(u'\n');
    QString id;
    const bool added = addAnchored(p, *at, QStringLiteral("Ошибка при создании поправки!"), id, nullptr);
    reload(0);
    // The new correction's row (on a folder's node its own corrections come first).
    for (int r = 0; added && r < m_list.size(); ++r)
        if (m_list[r].ID == id) {
            m_grid->setCurrentCell(r, 1);
            ShowFullName(r);
        }
    loadDocument(m_source.Path());
    if (added)
        m_doc->scrollToAnchor(id.trimmed());
}

// Puts the selected text into the current correction: target 0 is the code, 1 the basis, 2 to 5
// the accruals. Target 5, for example, takes kKoeffNumbers[3], which is "48", and grid column 6.
void TMDSPopravkiDialog1::AddSelectInClick(int target)
{
    const int index = m_grid->currentRow();
    if (index < 0 || index >= m_list.size() || target < 0 || target > 5)
        return;
    const QString text = SelectedText();
    if (text.trimmed().isEmpty()) {
        warnIn(target == 0 ? QStringLiteral("Выделите код поправки в документе!")
               : target == 1 ? QStringLiteral("Выделите обоснование поправки в документе!")
                             : QStringLiteral("Выделите начисление в документе!"));
        return;
    }
    P& p = m_list[index];
    const QString id = p.ID;
    const bool was = m_loading;
    // Setting a cell's text raises cellChanged; without this SetEditText would write the same
    // value a second time.
    m_loading = true;
    if (target == 0 && run(kCaption, [&] { m_mds.SetCode(id, text); })) {
        p.CODE = text;
        m_grid->item(index, 1)->setText(text);
    } else if (target == 1 && run(kCaption, [&] { m_mds.SetShortName(id, text); })) {
        p.SHORTNAME = text;
        m_grid->item(index, 2)->setText(text);
    } else if (target >= 2) {
        SetKoeffValue(index, QLatin1String(kKoeffNumbers[target - 2]), text);
        m_grid->item(index, target + 1)->setText(QString(text).replace(u',', u'.'));
        ShowKoeffs(index);
    }
    m_loading = was;
}

// Colours the hits and brings the current one into view. Extra selections are drawn over the text
// without changing the document, so the HTML stays as it is.
void TMDSPopravkiDialog1::paintHighlights()
{
    QList<QTextEdit::ExtraSelection> marks;
    for (int i = 0; i < m_highlights.size(); ++i) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(m_doc->document());
        mark.cursor.setPosition(m_highlights[i].first);
        mark.cursor.setPosition(m_highlights[i].second, QTextCursor::KeepAnchor);
        mark.format.setForeground(Qt::black);
        mark.format.setBackground(i == m_currentHighlight ? kCurrentHighlight : kHighlight);
        marks << mark;
    }
    m_doc->setExtraSelections(marks);
    // False when there are no hits, as the index is then 0 and so is the size. The cursor is
    // placed without a selection, so the hit shows in its own colour.
    if (m_currentHighlight < m_highlights.size()) {
        QTextCursor at(m_doc->document());
        at.setPosition(m_highlights[m_currentHighlight].first);
        m_doc->setTextCursor(at);
        m_doc->ensureCursorVisible();
    }
}

// Every occurrence, case-insensitive, each after the last; never saved.
void TMDSPopravkiDialog1::FindTextEnter()
{
    ClearFindButton1Click();
    const QString text = m_findEdit->text();
    if (text.isEmpty())
        return;
    QTextCursor found = m_doc->document()->find(text, 0);
    while (!found.isNull()) {
        m_highlights.append({found.selectionStart(), found.selectionEnd()});
        // Searching on from the end of the last hit keeps the hits apart and the loop moving
        // forward: "аа" in "аааа" gives the ranges 0 to 2 and 2 to 4.
        found = m_doc->document()->find(text, found.selectionEnd());
    }
    m_currentHighlight = 0;
    paintHighlights();
    for (QAbstractButton* b : m_findButtons)
        b->setEnabled(!m_highlights.isEmpty());
}

void TMDSPopravkiDialog1::NextFindButton1Click()
{
    if (m_highlights.isEmpty())
        return;
    // Wraps round: with three hits the index goes 0, 1, 2 and back to 0.
    m_currentHighlight = m_currentHighlight + 1 >= m_highlights.size() ? 0 : m_currentHighlight + 1;
    paintHighlights();
}

void TMDSPopravkiDialog1::PrevFindButton1Click()
{
    if (m_highlights.isEmpty())
        return;
    // The same round trip backwards: from hit 0 to the last one.
    m_currentHighlight = m_currentHighlight == 0 ? int(m_highlights.size()) - 1 : m_currentHighlight - 1;
    paintHighlights();
}

// Forgets the hits and their colours but leaves the search text, so Enter can repeat the search.
// loadDocument calls it as well.
void TMDSPopravkiDialog1::ClearFindButton1Click()
{
    m_highlights.clear();
    m_currentHighlight = 0;
    m_doc->setExtraSelections({});
    for (QAbstractButton* b : m_findButtons)
        b->setEnabled(false);
}

void TMDSPopravkiDialog1::FollowLink(const QUrl& url)
{
    if (m_source.Path().isEmpty())
        return;
    const QUrl shown = QUrl::fromLocalFile(m_source.Path());
    // A bare "#12" becomes the shown file's address with that fragment, so it passes the
    // comparison below, where the fragment is left out; a link to another file does not.
    const QUrl target = shown.resolved(url);
    // Only a place of the shown document: a link to another document names
    // an item of another folder, if any.
    if (target.adjusted(QUrl::RemoveFragment) != shown)
        return;
    const QString anchor = HtmlSource::AnchorFromUrl(target.toString()).trimmed();
    if (!anchor.isEmpty())
        GotoPath(m_mds.GetParentIDs(anchor));
}

// Leads the tree and the grid to an item. path runs from the item itself to the top, so it is
// walked from its end. For {57, 12, top} the folder's sections are read, 12 is found and its
// sections read; if 57 is a correction it has no node, the walk stops at 12, and 57 is then found
// in the grid.
void TMDSPopravkiDialog1::GotoPath(const QStringList& path)
{
    QTreeWidgetItem* root = m_tree->currentItem();
    while (root && root->parent())
        root = root->parent();
    if (!root || path.isEmpty())
        return;
    const QString folder = folderOf(root);
    // Held up through the whole walk: deleting the old children, expanding nodes and any shift of
    // the current item would otherwise load nodes in between.
    m_loading = true;
    qDeleteAll(root->takeChildren());
    QTreeWidgetItem* reached = root;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (i < path.size() - 1) {
            QTreeWidgetItem* next = nullptr;
            for (int c = 0; c < reached->childCount() && !next; ++c)
                if (reached->child(c)->data(0, kKeyRole).toString().trimmed() == path[i].trimmed())
                    next = reached->child(c);
            if (!next)
                break;
            reached = next;
        }
        addSections(reached, m_mds.GetRazdels(m_root, nodeKey(reached), folder));
        reached->setExpanded(true);
    }
    m_loading = false;
    // After the old children were deleted the reached node may already be current, and
    // setCurrentItem would then raise no signal; so it is loaded directly.
    if (m_tree->currentItem() == reached)
        LoadNode(reached);
    else
        m_tree->setCurrentItem(reached);
    // m_list now holds the corrections of the reached node. If the item is a section, its own node
    // has been reached and usually no row matches, so the cursor stays where LoadNode put it.
    for (int r = 0; r < m_list.size(); ++r)
        if (m_list[r].ID.trimmed() == path.first().trimmed()) {
            m_grid->setCurrentCell(r, 1);
            break;
        }
}
