/*
 * Runs a tool window in two halves: above, the resources of a correspondence protocol; below, the
 * results of a word search in the current base. Up to five context words are gathered from
 * resource names, passed to the search service through the ini file and read back after it. A
 * result row can then supply the price for the current list row, which goes through
 * SootResTakeover and a reload of the list. MakeProtokol has to open the list first, and closing
 * the window drops both the list and the words. Work in the main window is reached through the
 * callbacks given to SetServices.
 */
#include "correspondence/ui/TProtocolToolWindow1.h"

#include "contents/WAddSlovaInContext.h"
#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "core/ui/NumberBox.h"
#include "correspondence/SootResProtocol.h"
#include "correspondence/SootResRequest.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/ui/MessageService.h"
#include "secondbase/WNormBase.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The words section is the channel to the search: FindContext writes the words there and reads
// them back, and highlightContext takes its RegisterCheckBox1 flag from it.
const QString kToolSection = QStringLiteral("ProtocolToolWindow1");
const QString kToolWordsSection = QStringLiteral("FindWordsDialog2");
// Also the number of ini keys, Edit1 to Edit5, that FindContext writes and reads, so changing it
// changes what is stored.
constexpr int kMaxContextWords = 5;

QString toolBaseLine(const MainWindowState::stInstall& base, const RegionState::sRayon& rayon)
{
    // The leading space separates the base name from the colon that ends both panel captions.
    return QStringLiteral(" ") + base.NameNB.trimmed() + QStringLiteral(" (") + rayon.Naim.trimmed() +
           QStringLiteral(")");
}

} // namespace

// The list's rows as the grid shows them; the texts come from the list's cache.
class SootResProtocolModel : public QAbstractTableModel {
public:
    // Keeps a reference to the window's own list and no rows of its own, so a change in the list
    // reaches the grid only through reset().
    explicit SootResProtocolModel(SootResProtocolList& list, QObject* parent)
        : QAbstractTableModel(parent), m_list(list)
    {
    }
    // The table is flat: a valid parent is a cell, and cells have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_list.RowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : SootResProtocolList::ColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == Qt::DisplayRole)
            return m_list.Text(index.row(), index.column());
        // Every column from C1 on is right-aligned, so a text column added after it would be too.
        if (role == Qt::TextAlignmentRole && index.column() >= SootResProtocolList::C1)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::BackgroundRole && index.column() == SootResProtocolList::Kod)
            return QColor(0xC0, 0xDC, 0xC0); // money green
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Indexed by section: the order has to match the list's column numbers, and the bound of 6
        // below has to match the number of titles.
        static const char16_t* const titles[] = {u"Код", u"Наименование", u"Ед. изм.", u"С1", u"С2", u"Масса"};
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
            return QString::fromUtf16(titles[section]);
        if (o == Qt::Horizontal && role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        return {};
    }
    // The pair is empty because the rows have already changed in the list; it only makes the views
    // drop their indexes and read again. The grid's current row is lost in this, so callers that
    // want to keep the place save the row number before and set it after.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    SootResProtocolList& m_list;
};

// Builds the widgets, the three popup menus and the connections. The list stays closed until
// MakeProtokol, so the handlers connected here have to cope with an empty one.
TProtocolToolWindow1::TProtocolToolWindow1(TForm1& form, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::WindowStaysOnTopHint), m_form(form), m_list(form)
{
    setObjectName(QStringLiteral("ProtocolToolWindow1"));
    setModal(false);
    setSizeGripEnabled(true);
    setWindowTitle(SootResProtocol::kCaption);
    resize(560, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* halves = new QSplitter(Qt::Vertical, this);
    layout->addWidget(halves);

    auto* upper = new QWidget(halves);
    auto* up = new QVBoxLayout(upper);
    up->setContentsMargins(0, 0, 0, 0);
    SootPanel1 = new QLabel(upper);
    SootPanel1->setObjectName(QStringLiteral("SootPanel1"));
    up->addWidget(SootPanel1);
    auto* upperSplit = new QSplitter(Qt::Vertical, upper);
    up->addWidget(upperSplit, 1);
    DBGrid1 = new QTableView(upperSplit);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Протокол"));
    m_model = new SootResProtocolModel(m_list, this);
    DBGrid1->setModel(m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(SootResProtocolList::Naim, QHeaderView::Stretch);
    DBGrid1->setColumnWidth(SootResProtocolList::Kod, 84);
    DBGrid1->setColumnWidth(SootResProtocolList::EdIzm, 69);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background:olive;color:white}"));

    auto* lowerUpper = new QWidget(upperSplit);
    auto* lu = new QVBoxLayout(lowerUpper);
    lu->setContentsMargins(0, 0, 0, 0);
    auto* panel4 = new QHBoxLayout;
    auto* findLabel = new QLabel(QStringLiteral("Поиск в списке (Ctrl+F3):"), lowerUpper);
    FindEdit1 = new QLineEdit(lowerUpper);
    FindEdit1->setObjectName(QStringLiteral("FindEdit1"));
    FindEdit1->setAccessibleName(QStringLiteral("Поиск в списке"));
    findLabel->setBuddy(FindEdit1);
    CheckBox1 = new QCheckBox(QStringLiteral("Мягкий поиск"), lowerUpper);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    panel4->addWidget(findLabel);
    panel4->addWidget(FindEdit1, 1);
    panel4->addWidget(CheckBox1);
    lu->addLayout(panel4);
    RichEdit1 = new QTextEdit(lowerUpper);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setAccessibleName(QStringLiteral("Наименование ресурса"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setStyleSheet(QStringLiteral("QTextEdit{background:#FFFBF0}"));
    RichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    lu->addWidget(RichEdit1, 1);
    auto* panel3 = new QHBoxLayout;
    panel3->addWidget(new QLabel(QStringLiteral("Поиск в текущей НБ (F3):"), lowerUpper));
    // The hint doubles as the accessible name, since the buttons' own texts are just "+", "×" and
    // "F3".
    auto button = [&](QToolButton*& b, const char* name, const QString& text, const QString& hint) {
        b = new QToolButton(lowerUpper);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        panel3->addWidget(b);
    };
    button(AddSelectToContextButton1, "AddSelectToContextButton1", QStringLiteral("+"),
           QStringLiteral("Добавить выделенное в контекст поиска"));
    button(ClearContextButton1, "ClearContextButton1", QStringLiteral("×"), QStringLiteral("Очистить контекст поиска"));
    button(FindContextButton1, "FindContextButton1", QStringLiteral("F3"),
           QStringLiteral("Поиск по контексту в текущей НБ"));
    ContextPanel1 = new QLabel(lowerUpper);
    ContextPanel1->setObjectName(QStringLiteral("ContextPanel1"));
    ContextPanel1->setAccessibleDescription(QStringLiteral("Контекст поиска"));
    ContextPanel1->setStyleSheet(QStringLiteral("QLabel{background:#FFFBF0;color:blue}"));
    ContextPanel1->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal; eventFilter turns mouse events on it into a search.
    ContextPanel1->installEventFilter(this);
    panel3->addWidget(ContextPanel1, 1);
    lu->addLayout(panel3);

    auto* panel2 = new QWidget(halves);
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto* lo = new QVBoxLayout(panel2);
    lo->setContentsMargins(0, 0, 0, 0);
    FindPanel1 = new QLabel(panel2);
    FindPanel1->setObjectName(QStringLiteral("FindPanel1"));
    lo->addWidget(FindPanel1);
    auto* lowerSplit = new QSplitter(Qt::Vertical, panel2);
    lo->addWidget(lowerSplit, 1);
    ProtocolStringGrid1 = new QTableWidget(1, 4, lowerSplit);
    ProtocolStringGrid1->setObjectName(QStringLiteral("ProtocolStringGrid1"));
    ProtocolStringGrid1->setAccessibleName(QStringLiteral("Протокол поиска ресурсов"));
    ProtocolStringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Шифр"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм."), QStringLiteral("Цена")});
    ProtocolStringGrid1->verticalHeader()->hide();
    ProtocolStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProtocolStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtocolStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProtocolStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    const int widths[] = {117, 231, 82, 64};
    for (int c = 0; c < 4; ++c)
        ProtocolStringGrid1->setColumnWidth(c, widths[c]);
    ProtocolNameRichEdit1 = new QTextEdit(lowerSplit);
    ProtocolNameRichEdit1->setObjectName(QStringLiteral("ProtocolNameRichEdit1"));
    ProtocolNameRichEdit1->setReadOnly(true);
    halves->setStretchFactor(0, 1);
    halves->setStretchFactor(1, 1);

    // The popups; an item's keys work in the control its menu belongs to.
    auto item = [this](QMenu* menu, QWidget* where, const char* name, const QString& text, const QKeySequence& keys) {
        QAction* a = menu->addAction(text);
        // The object name is the item's handle: Action() finds it by this, and the menu updates
        // pass these names as literals, so a rename here has to be made there too.
        a->setObjectName(QString::fromLatin1(name));
        if (!keys.isEmpty()) {
            // With WidgetShortcut a key fires only while its own control has the focus, so
            // Ctrl+Space can serve both the list and the name text without being ambiguous. For
            // that the action has to be added to the control itself, not just to the menu.
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WidgetShortcut);
            where->addAction(a);
        }
        return a;
    };
    const QString add3 = QStringLiteral("Добавить первые три слова в контекст поиска"),
                  add4 = QStringLiteral("Добавить первые четыре слова в контекст поиска"),
                  add5 = QStringLiteral("Добавить первые пять слов в контекст поиска"),
                  clear = QStringLiteral("Очистить контекст поиска"),
                  find = QStringLiteral("Поиск по контексту в текущей НБ...");
    const QKeySequence k3(Qt::CTRL | Qt::Key_Space), k4(Qt::SHIFT | Qt::Key_Space),
        k5(Qt::SHIFT | Qt::CTRL | Qt::Key_Space), kClear(Qt::CTRL | Qt::Key_Backspace), kFind(Qt::Key_F3);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* zayav =
        item(PopupMenu1, DBGrid1, "AddResursToZayavNBItem1", QStringLiteral("Добавить ресурс в НБ как заявочный"), {});
    QAction* del = item(PopupMenu1, DBGrid1, "DeleteKodItem1", QStringLiteral("Удалить ресурс из протокола"), {});
    QAction* copy = item(PopupMenu1, DBGrid1, "CopyKodItem1", QStringLiteral("Скопировать код ресурса"), {});
    PopupMenu1->addSeparator();
    QAction* a32 = item(PopupMenu1, DBGrid1, "Add3SlovaToContextItem2", add3, k3);
    QAction* a42 = item(PopupMenu1, DBGrid1, "Add4SlovaToContextItem2", add4, k4);
    QAction* a52 = item(PopupMenu1, DBGrid1, "Add5SlovToContextItem2", add5, k5);
    QAction* c2 = item(PopupMenu1, DBGrid1, "ClearContextItem2", clear, kClear);
    PopupMenu1->addSeparator();
    QAction* f2 = item(PopupMenu1, DBGrid1, "FindContextItem2", find, kFind);

    RichEditPopupMenu1 = new QMenu(this);
    RichEditPopupMenu1->setObjectName(QStringLiteral("RichEditPopupMenu1"));
    QAction* sel = item(RichEditPopupMenu1, RichEdit1, "AddSelectToContextItem1",
                        QStringLiteral("Добавить выделенное в контекст поиска"), {});
    QAction* a31 = item(RichEditPopupMenu1, RichEdit1, "Add3SlovaToContextItem1", add3, k3);
    QAction* a41 = item(RichEditPopupMenu1, RichEdit1, "Add4SlovaToContextItem1", add4, k4);
    QAction* a51 = item(RichEditPopupMenu1, RichEdit1, "Add5SlovToContextItem1", add5, k5);
    QAction* c1 = item(RichEditPopupMenu1, RichEdit1, "ClearContextItem1", clear, kClear);
    RichEditPopupMenu1->addSeparator();
    QAction* f1 = item(RichEditPopupMenu1, RichEdit1, "FindContextItem1", find, kFind);

    ProtokolPopupMenu1 = new QMenu(this);
    ProtokolPopupMenu1->setObjectName(QStringLiteral("ProtokolPopupMenu1"));
    QAction* rAdd = item(ProtokolPopupMenu1, ProtocolStringGrid1, "ReplaceCenaAndAddingInFileSootItem1",
                         SootResTakeover::kAddCaption, QKeySequence(Qt::CTRL | Qt::Key_Return));
    QAction* rNoAdd = item(ProtokolPopupMenu1, ProtocolStringGrid1, "ReplaceCenaAndNoAddingInFileSootItem1",
                           SootResTakeover::kNoAddCaption, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Return));
    QAction* go = item(ProtokolPopupMenu1, ProtocolStringGrid1, "GotoPositionItem1",
                       QStringLiteral("Перейти в книгу на текущую позицию"), QKeySequence(Qt::Key_Return));
    ProtokolPopupMenu1->addSeparator();
    QAction* f3 = item(ProtokolPopupMenu1, ProtocolStringGrid1, "FindContextItem3", find, kFind);

    // F3 is the main window's word search too: the window takes the key itself (event).
    DBGrid1->removeAction(f2);
    // The three actions stay in their menus and still answer a click there; only their tie to the
    // controls is cut.
    RichEdit1->removeAction(f1);
    ProtocolStringGrid1->removeAction(f3);
    connect(zayav, &QAction::triggered, this, [this] { AddResursToZayavNBItem1Click(); });
    connect(del, &QAction::triggered, this, [this] { DeleteKodItem1Click(); });
    connect(copy, &QAction::triggered, this, [this] { CopyKodItem1Click(); });
    // n is copied through an init capture because older language rules do not let a lambda capture
    // a structured binding by name.
    for (auto [a, n] : {std::pair{a32, 3}, std::pair{a42, 4}, std::pair{a52, 5}, std::pair{a31, 3}, std::pair{a41, 4},
                        std::pair{a51, 5}})
        connect(a, &QAction::triggered, this, [this, n = n] { AddSlovaToContext(n); });
    for (QAction* a : {c1, c2})
        connect(a, &QAction::triggered, this, [this] { ClearContext(); });
    for (QAction* a : {f1, f2, f3})
        connect(a, &QAction::triggered, this, [this] { FindContext(); });
    connect(sel, &QAction::triggered, this, [this] { AddSelectToContext(); });
    connect(rAdd, &QAction::triggered, this, [this] { ReplaceCenaFromGrid(true); });
    connect(rNoAdd, &QAction::triggered, this, [this] { ReplaceCenaFromGrid(false); });
    connect(go, &QAction::triggered, this, [this] { GotoPosition(); });

    connect(AddSelectToContextButton1, &QToolButton::clicked, this, [this] { AddSelectToContext(); });
    connect(ClearContextButton1, &QToolButton::clicked, this, [this] { ClearContext(); });
    connect(FindContextButton1, &QToolButton::clicked, this, [this] { FindContext(); });
    connect(FindEdit1, &QLineEdit::returnPressed, this, [this] { FindInList(); });
    // clicked is sent for the user's action but not for setChecked(), so restoring the saved state
    // in showEvent does not write it straight back.
    connect(CheckBox1, &QCheckBox::clicked, this,
            [this](bool on) { WIniFile().WriteBool(m_iniFile, kToolSection, QStringLiteral("CheckBox1"), on); });
    // Item states are refreshed at each opening, as the list may have changed since the last one.
    // The point comes in viewport coordinates, while popup() wants global ones.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdatePopupMenu1();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(RichEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateRichEditPopupMenu1();
        RichEditPopupMenu1->popup(RichEdit1->viewport()->mapToGlobal(at));
    });
    connect(ProtocolStringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateProtokolPopupMenu1();
        ProtokolPopupMenu1->popup(ProtocolStringGrid1->viewport()->mapToGlobal(at));
    });
    // The button needs both a selection and a free place: with five words held it goes off
    // whatever is selected.
    connect(RichEdit1, &QTextEdit::selectionChanged, this, [this] {
        AddSelectToContextButton1->setEnabled(RichEdit1->textCursor().hasSelection() &&
                                              m_context.size() < kMaxContextWords);
    });
    // setModel() gives the view a new selection model, so this connection has to come after it;
    // made earlier, it would hang on the old one and the name text would not follow the row.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowResursName(); });
    connect(ProtocolStringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { GotoPosition(); });
    connect(ProtocolStringGrid1, &QTableWidget::currentCellChanged, this, [this] { showFoundText(); });
    // The reset drops the current index, so the row is saved first and clamped after. On row 4 of
    // rows 0 to 4, with one row gone, min(4, 3) makes row 3 current; an emptied list gives -1, for
    // which SetCurrentRow only refreshes the name.
    m_list.changed = [this] {
        const int row = CurrentRow();
        m_model->reset();
        SetCurrentRow(std::min(row, m_list.RowCount() - 1));
    };
    // Unlike the menu items' keys, Ctrl+F3 works from whichever control of the window has the
    // focus.
    auto* findKey = new QAction(this);
    findKey->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F3));
    findKey->setShortcutContext(Qt::WindowShortcut);
    addAction(findKey);
    connect(findKey, &QAction::triggered, this, [this] { FindEdit1->setFocus(); });
    ClearFoundGrid();
    ShowContext();
    AddSelectToContextButton1->setEnabled(false);
}

TProtocolToolWindow1::~TProtocolToolWindow1()
{
    // Cleared before the list is closed, so that nothing done there can call back into the grid
    // and model of a window being destroyed.
    m_list.changed = nullptr;
    closeProtocol();
}

// A callback may be left empty: the methods test each one before calling it, and showFoundText
// then has a fallback of its own.
void TProtocolToolWindow1::SetServices(Services services)
{
    m_services = std::move(services);
}

// The actions are children of the menus, which findChild's recursive search reaches. An unknown
// name gives null, and the menu updates use the result without a test, so they may pass only names
// given to item() in the constructor.
QAction* TProtocolToolWindow1::Action(const QString& name) const
{
    return findChild<QAction*>(name);
}

// Closes the old protocol before opening the new one, so a failed opening returns false with the
// old list and words already gone and both panel captions unchanged.
bool TProtocolToolWindow1::MakeProtokol(const SecondBase& source)
{
    closeProtocol();
    if (!m_list.Open(source))
        return false;
    const MainWindowState& state = PartOf<MainWindowState>(m_form);
    SootPanel1->setText(QStringLiteral(" Список ресурсов не найденных в файле соответствия для НБ:") +
                        toolBaseLine(source.base, source.rayon));
    FindPanel1->setText(QStringLiteral(" Протокол поиска ресурсов в НБ:") +
                        toolBaseLine(state.Install, PartOf<RegionState>(m_form).CurRayon));
    // The reset has to follow Open(), since the views take their row count from the list, and to
    // precede SetCurrentRow, whose index would otherwise be lost.
    m_model->reset();
    ClearFoundGrid();
    SetCurrentRow(m_list.RowCount() > 0 ? 0 : -1);
    ShowResursName();
    return true;
}

// Sets the window at the right end of the main window's width, 8 pixels in, and one title bar
// height down. The width is kept and only the height is taken over: a main width of 1200 and an
// own width of 560 give x = 1200 - 560 - 8 = 632.
void TProtocolToolWindow1::PlaceBeside(const QWidget& main)
{
    const int caption = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    resize(width(), main.height());
    move(main.width() - width() - 8, main.y() + caption);
}

// Shared by reopening, closing, Esc and destruction. The model is reset after the list is closed,
// so that the grid stops asking for the old rows. The context caption is not redrawn here;
// closeEvent and reject do that themselves.
void TProtocolToolWindow1::closeProtocol()
{
    m_list.Close();
    m_context.clear();
    if (m_model)
        m_model->reset();
}

// QDialog::closeEvent calls reject() on a visible dialog, so the protocol is closed a second time
// on this path, and closeProtocol has to bear being repeated.
void TProtocolToolWindow1::closeEvent(QCloseEvent* event)
{
    closeProtocol();
    ShowContext();
    QDialog::closeEvent(event);
}

// Esc arrives here without a close event, so the protocol has to be closed on this path as well.
void TProtocolToolWindow1::reject()
{
    closeProtocol();
    ShowContext();
    QDialog::reject();
}

void TProtocolToolWindow1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The saved state is read once, at the first show, because the constructor is given no ini
    // path. Later shows keep what the user has set.
    if (!m_activated) {
        m_activated = true;
        bool soft = false;
        WIniFile().ReadBool(m_iniFile, kToolSection, QStringLiteral("CheckBox1"), soft);
        CheckBox1->setChecked(soft);
    }
    emit visibilityChanged(true);
}

// With showEvent this reports the window's visibility whichever way it was hidden, be it Esc, the
// close button or a call to hide().
void TProtocolToolWindow1::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit visibilityChanged(false);
}

bool TProtocolToolWindow1::event(QEvent* event)
{
    // Accepting the override claims plain F3 for this window: it then arrives as an ordinary key
    // press in keyPressEvent and does not fire a shortcut elsewhere. The keypad flag is masked
    // out, while any other modifier lets the key through, so Ctrl+F3 still reaches the list
    // search.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QDialog::event(event);
}

void TProtocolToolWindow1::keyPressEvent(QKeyEvent* event)
{
    // The second half of the F3 handling begun in event(); the two conditions have to stay the
    // same, or a claimed key would do nothing.
    if (event->key() == Qt::Key_F3 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        FindContext();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TProtocolToolWindow1::eventFilter(QObject* watched, QEvent* event)
{
    // The release of any mouse button on the label starts the search, and returning true keeps the
    // event from the label itself.
    if (watched == ContextPanel1 &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick)) {
        FindContext();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the list ----

int TProtocolToolWindow1::CurrentRow() const
{
    // -1 stands for no current row; it can be passed on to SetCurrentRow and FindInList as it is.
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TProtocolToolWindow1::SetCurrentRow(int row)
{
    // A row outside the list leaves the grid's current row alone and only refreshes the name, so
    // callers may pass the -1 that RowCount() - 1 gives for an empty list.
    if (row < 0 || row >= m_list.RowCount()) {
        ShowResursName();
        return;
    }
    DBGrid1->setCurrentIndex(m_model->index(row, 0));
    // Called directly as well, because currentRowChanged is not sent when the row number stays the
    // same although its contents may be new.
    ShowResursName();
}

QList<int> TProtocolToolWindow1::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedRows())
        rows << i.row();
    // selectedRows() promises no order. AddResursToZayavNBItem1Click depends on the sorting: the
    // last code it meets is the one of the lowest selected row in the grid.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Sets the name anew and marks the words in it, so it is called after a change of the row and of
// the words alike. The user's selection in the text is lost each time.
void TProtocolToolWindow1::ShowResursName()
{
    const int row = CurrentRow();
    // A plain text of its own: the blue of the last marks is not carried over.
    RichEdit1->clear();
    RichEdit1->setCurrentCharFormat(QTextCharFormat());
    RichEdit1->setPlainText(row >= 0 ? m_list.Text(row, SootResProtocolList::Naim).trimmed() : QString());
    RichEdit1->moveCursor(QTextCursor::Start);
    highlightContext();
}

void TProtocolToolWindow1::highlightContext()
{
    bool register1 = false;
    WIniFile().ReadBool(m_iniFile, kToolWordsSection, QStringLiteral("RegisterCheckBox1"), register1);
    QTextCharFormat blue;
    blue.setForeground(Qt::blue);
    // Each highlight is a start and a length in the plain text: start 4 and length 3 select
    // characters 4 to 6. Merging changes only the colour and keeps the rest of the format.
    for (const auto& [at, length] : protocolcontext::Highlights(RichEdit1->toPlainText(), m_context, register1)) {
        QTextCursor c(RichEdit1->document());
        c.setPosition(at);
        c.setPosition(at + length, QTextCursor::KeepAnchor);
        c.mergeCharFormat(blue);
    }
}

void TProtocolToolWindow1::ShowContext()
{
    const QString caption = protocolcontext::Caption(m_context);
    ContextPanel1->setText(caption);
    ContextPanel1->setToolTip(QStringLiteral("Контекст поиска: ") + caption.trimmed());
}

void TProtocolToolWindow1::AddSelectToContext()
{
    // Read before ShowResursName, which replaces the text and with it the selection.
    const QString selected = RichEdit1->textCursor().selectedText();
    if (m_context.size() < kMaxContextWords && !selected.isEmpty())
        m_context << selected;
    ShowResursName();
    ShowContext();
}

// Replaces the context with the first n words of the current resource's name; earlier words are
// not kept. The name comes from the position found by key in the source base, not from the list's
// text, and with no current row or no such position the context ends up empty.
void TProtocolToolWindow1::AddSlovaToContext(int n)
{
    m_context.clear();
    const int row = CurrentRow();
    if (row >= 0 && m_list.SourceBase().FindPoz(m_list.Key(row))) {
        WAddSlovaInContext words;
        // mid() holds the result to n words whatever AddWords returns.
        m_context = words.AddWords(n, m_list.SourceBase().GetNamePoz()).mid(0, n);
    }
    ShowResursName();
    ShowContext();
}

void TProtocolToolWindow1::ClearContext()
{
    m_context.clear();
    ShowContext();
    ShowResursName();
}

// Blank words are dropped and the rest close up: "a", "", "b" becomes two words, and the next
// search writes "b" to Edit2. Words past the fifth are ignored, and those kept are not trimmed.
void TProtocolToolWindow1::setContextWords(const QStringList& words)
{
    m_context.clear();
    for (const QString& w : words)
        if (!w.trimmed().isEmpty() && m_context.size() < kMaxContextWords)
            m_context << w;
}

// Hands the words to the search service through the ini file, lets it fill the result grid, then
// takes over whatever words the file holds afterwards, so that the context here agrees with what
// the search left there.
void TProtocolToolWindow1::FindContext()
{
    WIniFile ini;
    // All five keys are written: with two words, Edit3 to Edit5 become empty, as otherwise words
    // of an earlier search would join this one.
    for (int i = 0; i < kMaxContextWords; ++i)
        ini.WriteString(m_iniFile, kToolWordsSection, QStringLiteral("Edit%1").arg(i + 1),
                        i < m_context.size() ? m_context[i] : QString());
    if (m_services.drawResultCells)
        m_services.drawResultCells(*ProtocolStringGrid1);
    {
        // The search moves the main window's positions table: its views
        // follow again once the dialog is closed.
        struct ControlsOff {
            // The destructor enables the table again on every way out of the block, an exception
            // included. The pointer may be null and is tested at both ends.
            dbf::Table* t;
            ~ControlsOff()
            {
                if (t)
                    t->EnableControls();
            }
        } off{PartOf<MainWindowState>(m_form).O_POZ_Table.get()};
        if (off.t)
            off.t->DisableControls();
        if (m_services.findWords)
            m_services.findWords(*ProtocolStringGrid1, *ProtocolNameRichEdit1);
    }
    ShowResursName();
    QStringList words;
    for (int i = 0; i < kMaxContextWords; ++i) {
        QString w;
        ini.ReadString(m_iniFile, kToolWordsSection, QStringLiteral("Edit%1").arg(i + 1), w);
        words << w;
    }
    setContextWords(words);
    ShowContext();
    ShowResursName();
    // The grid's actions work on its current row, so the first one is chosen if the search has set
    // none. With the focus in the grid, Enter goes straight to that position.
    if (ProtocolStringGrid1->currentRow() < 0)
        ProtocolStringGrid1->setCurrentCell(0, 0);
    ProtocolStringGrid1->setFocus();
}

void TProtocolToolWindow1::FindInList()
{
    // A negative answer means no match, and the current row then stays where it is.
    const int row = m_list.FindInList(CurrentRow(), FindEdit1->text(), CheckBox1->isChecked());
    if (row >= 0)
        SetCurrentRow(row);
}

void TProtocolToolWindow1::CopyKodItem1Click()
{
    const int row = CurrentRow();
    if (row >= 0)
        WMessage::CopyToClipboard(m_list.Text(row, SootResProtocolList::Kod));
}

void TProtocolToolWindow1::DeleteKodItem1Click()
{
    // Without a current row nothing is deleted, even if rows are selected.
    const int row = CurrentRow();
    if (row < 0)
        return;
    QList<int> rows = SelectedRows();
    const bool several = rows.size() > 1;
    if (ui::messageBox(several ? QStringLiteral("Удалить записи из протокола?")
                               : QStringLiteral("Удалить запись из протокола?"),
                       windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    // With one selected row or none, the current row is the one deleted. With several, the current
    // row joins them if it lies outside the selection, as after a Ctrl+click that deselects it.
    if (!several)
        rows = {row};
    else if (!rows.contains(row))
        rows << row;
    // The minimum is searched for, since the row appended above may break the sorted order. The
    // cursor goes to the row that moves up into the first gap: of rows 0 to 5, deleting 2 and 4
    // leaves the cursor on 2, and deleting 4 and 5 gives min(4, 3) = 3.
    const int first = *std::min_element(rows.begin(), rows.end());
    m_list.DeleteRows(rows);
    m_model->reset();
    SetCurrentRow(std::min(first, m_list.RowCount() - 1));
}

void TProtocolToolWindow1::AddResursToZayavNBItem1Click()
{
    const int row = CurrentRow();
    if (row < 0 || !m_services.paste)
        return;
    QList<int> rows = SelectedRows();
    const bool several = rows.size() > 1;
    // As in the deletion, a single selected row gives way to the current one; here, however, a
    // current row outside a larger selection is not added to it.
    if (!several)
        rows = {row};
    // Keys and code are taken before anything is added, because the row numbers may no longer fit
    // after Reload(). gotoKod ends up with the code of the last row.
    QList<PositionKey> keys;
    QString gotoKod;
    for (int r : rows) {
        keys << m_list.Key(r);
        gotoKod = m_list.Text(r, SootResProtocolList::Kod);
    }
    QStringList held;
    const SootResRequest::Paste paste = [&](const CopyPasteState::stCopyNorma& copy, PositionKey& inserted) {
        // Several at once keep the source codes: one the open base holds is
        // not written over.
        if (several && SootResRequest::Holds(m_form, inserted)) {
            // The codes held back are collected and shown in one warning after the list has been
            // reloaded.
            held << copy.Kod.trimmed();
            return false;
        }
        return m_services.paste(copy, !several, inserted);
    };
    const QList<PositionKey> added = SootResRequest(m_form).Add(m_list.Source(), keys, paste);
    m_list.Reload();
    m_model->reset();
    // The reload may have shortened the list, so the old row number is clamped to its new end.
    SetCurrentRow(std::min(row, m_list.RowCount() - 1));
    if (!held.isEmpty())
        ui::messageBox(QStringLiteral("Ресурсы с этими кодами уже есть в текущей НБ и не добавлены:\n") +
                           held.join(u'\n'),
                       windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning);
    if (added.isEmpty() || !m_services.gotoKod)
        return;
    // Several resources kept their source codes, so the code from the list finds the position. A
    // single one may have been given another, so its code is made from the key that was actually
    // added.
    m_services.gotoKod(several ? gotoKod : TForm1KodNormativa(m_form).MakeKodNormativa(added.back()).trimmed());
    // One row: the editor opens on the new position, once the main window stands on it.
    if (several || !m_services.editPosition)
        return;
    dbf::Table* positions = PartOf<MainWindowState>(m_form).O_POZ_Table.get();
    // The key fields are compared with the added key, because gotoKod may have left the table on
    // another position and the editor would then open on that one. Active() and Eof() are tested
    // before any field is read.
    if (positions && positions->Active() && !positions->Eof() &&
        PositionKey(positions->FieldByName("TIP").Bytes(), positions->FieldByName("SBOR").Bytes(),
                    positions->FieldByName("TABL").Bytes(), positions->FieldByName("POZ").Bytes()) == added.back())
        m_services.editPosition();
}

// ---- the result grid ----

void TProtocolToolWindow1::ClearFoundGrid()
{
    // Contents are cleared first, since setRowCount(1) would keep the old first row. One blank row
    // is the grid's empty state, the same as it starts with.
    ProtocolStringGrid1->clearContents();
    ProtocolStringGrid1->setRowCount(1);
    ProtocolNameRichEdit1->clear();
}

void TProtocolToolWindow1::showFoundText()
{
    // The service, if given, replaces the fallback entirely; without it the plain name from column
    // 1 is shown.
    if (m_services.showFoundText) {
        m_services.showFoundText(*ProtocolNameRichEdit1, *ProtocolStringGrid1);
        return;
    }
    const int row = ProtocolStringGrid1->currentRow();
    const QTableWidgetItem* name = row >= 0 ? ProtocolStringGrid1->item(row, 1) : nullptr;
    ProtocolNameRichEdit1->setPlainText(name ? name->text() : QString());
}

void TProtocolToolWindow1::GotoPosition()
{
    const int row = ProtocolStringGrid1->currentRow();
    // item() gives null for a cell that was never filled, as in the blank starting row, so it is
    // tested before its text is read.
    const QTableWidgetItem* cell = row >= 0 ? ProtocolStringGrid1->item(row, 0) : nullptr;
    const QString kod = cell ? cell->text().trimmed() : QString();
    if (!kod.isEmpty() && m_services.gotoKod)
        m_services.gotoKod(kod);
}

// Builds the target from the four cells of the current result row and removes that row only after
// the replacement has succeeded. Each refusal before ReplaceCenaResurs returns false with both
// grids as they were.
bool TProtocolToolWindow1::ReplaceCenaFromGrid(bool add)
{
    const int row = ProtocolStringGrid1->currentRow();
    if (row < 0)
        return false;
    auto text = [&](int c) {
        const QTableWidgetItem* i = ProtocolStringGrid1->item(row, c);
        return i ? i->text().trimmed() : QString();
    };
    SootResTakeover::Target target;
    target.kod = text(0);
    ClGetKod::Parts parts;
    const QString tip = PartOf<MainWindowState>(m_form).Install.TipNB;
    // The order of the tests matters: at(0) may be reached only once tip is known not to be empty.
    if (target.kod.isEmpty() || tip.isEmpty() ||
        !TForm1KodNormativa(m_form).ParseKod(target.kod, tip.at(0).toLatin1(), false, parts))
        return false;
    target.key = PositionKey(parts.tip, parts.sbor, parts.tabl, parts.poz);
    target.naim = text(1);
    target.unit = text(2);
    // A blank price is 0; one that is no number is refused, nothing changed.
    TypedNumber priceRule;
    // Both flags loosen the check: a negative price and an empty cell are let through.
    priceRule.negative = priceRule.empty = true;
    const std::optional<QString> price =
        numberbox::CellText(ProtocolStringGrid1, 3, priceRule, text(3), SootResProtocol::kCaption);
    if (!price)
        return false;
    target.price = priceRule.Value(*price);
    if (!ReplaceCenaResurs(target, add))
        return false;
    // The last row is blanked, not removed, so the grid keeps at least one row.
    if (ProtocolStringGrid1->rowCount() <= 1)
        ClearFoundGrid();
    else
        ProtocolStringGrid1->removeRow(row);
    if (m_services.gotoKod)
        m_services.gotoKod(target.kod);
    return true;
}

// Applies the target to the current row of the upper list, whose key names the source resource;
// without a current row it returns false and touches nothing.
bool TProtocolToolWindow1::ReplaceCenaResurs(const SootResTakeover::Target& target, bool add)
{
    const int row = CurrentRow();
    if (row < 0)
        return false;
    // With no confirmPair service the answer is no, so a pair that needs confirming is refused.
    const std::function<bool(PriceTransfer::Pair&)> ask = [this](PriceTransfer::Pair& pair) {
        return m_services.confirmPair && m_services.confirmPair(pair);
    };
    const bool done =
        SootResTakeover(m_form).Run(m_list.Source(), m_list.Key(row), target, add, m_services.userName, ask);
    // The list is read again whether Run succeeded or not. The row number is kept, so if the
    // current row has dropped out, the one after it becomes current, or the new last one at the
    // end of the list.
    m_list.Reload();
    m_model->reset();
    SetCurrentRow(std::min(row, m_list.RowCount() - 1));
    return done;
}

// ---- the menus ----

void TProtocolToolWindow1::UpdatePopupMenu1()
{
    // Items not named below keep their state. Adding to the base, for one, tests the current row
    // itself when it is clicked.
    const bool rows = m_list.IsOpen() && m_list.RowCount() > 0;
    for (const char* name : {"CopyKodItem1", "DeleteKodItem1", "Add3SlovaToContextItem2", "Add4SlovaToContextItem2",
                             "Add5SlovToContextItem2"})
        Action(QLatin1String(name))->setEnabled(rows);
}

void TProtocolToolWindow1::UpdateRichEditPopupMenu1()
{
    const bool rows = m_list.IsOpen() && m_list.RowCount() > 0;
    const bool selection = RichEdit1->textCursor().hasSelection() && m_context.size() < kMaxContextWords;
    Action(QStringLiteral("AddSelectToContextItem1"))->setEnabled(selection);
    // The button does the same as the menu item, so both get the same state.
    AddSelectToContextButton1->setEnabled(selection);
    for (const char* name : {"Add3SlovaToContextItem1", "Add4SlovaToContextItem1", "Add5SlovToContextItem1"})
        Action(QLatin1String(name))->setEnabled(rows);
}

void TProtocolToolWindow1::UpdateProtokolPopupMenu1()
{
    const int row = ProtocolStringGrid1->currentRow();
    const QTableWidgetItem* cell = row >= 0 ? ProtocolStringGrid1->item(row, 0) : nullptr;
    // A blank code cell does not count as a result. Going to a position needs just the code, while
    // taking over a price also needs a row in the upper list to apply it to.
    const bool code = cell && !cell->text().trimmed().isEmpty();
    const bool rows = m_list.IsOpen() && m_list.RowCount() > 0;
    Action(QStringLiteral("GotoPositionItem1"))->setEnabled(code);
    Action(QStringLiteral("ReplaceCenaAndAddingInFileSootItem1"))->setEnabled(code && rows);
    Action(QStringLiteral("ReplaceCenaAndNoAddingInFileSootItem1"))->setEnabled(code && rows);
    Action(QStringLiteral("FindContextItem3"))->setEnabled(rows);
}
