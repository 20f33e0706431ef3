/*
 * Builds the widgets of the main window under fixed object names and lets callers read and change
 * them by those names. The constructor creates menus, tool panel, panels and status bar, then
 * gathers the names into one table, which control() and widget() search on behalf of the accessors
 * further down. Grid accessors that take or give row numbers count the header as row 0, so model
 * row 0 is row 1. Commands are attached to items and buttons by name, and that attachment also
 * decides whether setEnabled() may switch them on. Window events are passed on as signals, or as
 * calls to m_controls and to the callbacks held by the window.
 */
#include "window/TForm1Window.h"

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/grid/TableModel.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/CommandCaption.h"
#include "platform/ui/DialogRunner.h"
#include "window/FlowLayout.h"
#include "window/KalmoraApplication.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QSysInfo>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Hands back the same pointer, so a construction can be wrapped in place. The name matters beyond
// debugging: collectNames() makes it the key by which the accessors find the object.
template <typename T> T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

QToolButton* toolButton(const QString& name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = named(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// The column count comes from widths, so headers should have as many entries. The grid starts with
// one empty data row. Switching off the edit triggers stops the user from typing in cells, while
// setCellText() can still write them.
QTableWidget* newStringGrid(const QString& name, const QStringList& headers, const QList<int>& widths, QWidget* parent)
{
    auto* g = named(new QTableWidget(1, static_cast<int>(widths.size()), parent), name);
    g->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < widths.size(); ++c)
        g->setColumnWidth(c, widths[c]);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// A panel of a given width while there is room; narrower, down to nothing,
// when the window is made narrower, so that it never widens the window.
class WidthPanel : public QLabel {
public:
    // The width is a wish and not a minimum: it enters sizeHint(), while minimumSizeHint() lets a
    // layout squeeze the panel to nothing.
    WidthPanel(int width, QWidget* parent) : QLabel(parent), m_width(width) {}
    QSize sizeHint() const override
    {
        // A text wider than the given width raises the hint. With a width of 60 and a text needing
        // 85, the panel asks for 85; with a text needing 30 it still asks for 60.
        return {std::max(m_width, QLabel::sizeHint().width()), QLabel::sizeHint().height()};
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    int m_width;
};

QLabel* pricePanel(const QString& name, QWidget* parent)
{
    auto* p = named(new WidthPanel(60, parent), name);
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    p->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return p;
}

// The widget takes ownership of the layout. It is returned so that a caller can go on with
// ->layout()->addWidget(...) in the same statement.
QWidget* withLayout(QWidget* w, QLayout* layout)
{
    layout->setContentsMargins(0, 0, 0, 0);
    w->setLayout(layout);
    return w;
}

// The index of a widget in its splitter, or -1.
int splitterIndex(QWidget* w, QSplitter** splitter)
{
    *splitter = w ? qobject_cast<QSplitter*>(w->parentWidget()) : nullptr;
    // A result of -1 covers a null widget and a parent that is no splitter. In both cases
    // *splitter is null, so callers must test the index before using it.
    return *splitter ? (*splitter)->indexOf(w) : -1;
}

// Gives a splitter child a size and takes the difference from its neighbour.
void setSplitterSize(QWidget* w, int size)
{
    // Example: with sizes {200, 100}, setting child 0 to 250 gives a delta of 50 and the result
    // {250, 50}. The neighbour stops at 0; if the sum then exceeds the room, QSplitter scales the
    // sizes to fit.
    QSplitter* splitter = nullptr;
    const int i = splitterIndex(w, &splitter);
    if (i < 0)
        return;
    QList<int> sizes = splitter->sizes();
    // The next child gives or takes the room; the last child has none after it and uses the one
    // before.
    const int neighbour = i + 1 < sizes.size() ? i + 1 : i - 1;
    // An only child has no neighbour to trade with and fills the splitter anyway.
    if (neighbour < 0) {
        return;
    }
    int total = 0;
    for (int s : sizes)
        total += s;
    if (total <= 0) {
        // Not laid out yet (a hidden page): the neighbour gets the rest of
        // the room the splitter will have, which the first layout shares out
        // in these proportions.
        QWidget* shown = splitter->parentWidget();
        // Widgets on a hidden page have no useful size yet, so the nearest visible ancestor stands
        // in for the coming room. With 700 pixels of height there and a wanted size of 200, the
        // neighbour gets 500.
        while (shown && !shown->isVisible())
            shown = shown->parentWidget();
        const QSize room = shown ? shown->size() : splitter->size();
        sizes[i] = size;
        sizes[neighbour] =
            std::max(0, (splitter->orientation() == Qt::Horizontal ? room.width() : room.height()) - size);
        splitter->setSizes(sizes);
        return;
    }
    const int delta = size - sizes[i];
    sizes[i] = size;
    sizes[neighbour] = std::max(0, sizes[neighbour] - delta);
    splitter->setSizes(sizes);
}

// Besides being shown, these two texts are compared with the first status panel in
// setBaseReadOnly(), so any change of wording has to go through these constants.
const QString kEditMode = QStringLiteral("Режим: Редактирование");
const QString kReadOnlyMode = QStringLiteral("Режим: Только чтение");

} // namespace

TForm1Window::TForm1Window(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), m_ownForm(MakeTForm1(programFolder)), m_form(*m_ownForm), m_controls(m_form, *this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(PartOf<MainWindowState>(m_form).ProgramTitle);
    // The order of these calls matters. createPanels() places the Panel1 made by
    // createToolPanel(), nameForScreenReaders() uses the finished widgets unchecked, and
    // collectNames() finds just what exists by then. wireWindow() comes after them because it
    // needs both the widgets and the context menus.
    m_menus.build(*this);
    createToolPanel();
    createPanels();
    createStatusBar();
    nameForScreenReaders();
    collectNames();
    wireWindow();
    resize(1024, 720);
    // The global pointer is set last, when the window behind the form is complete.
    Form1 = &m_form;
}

TForm1Window::~TForm1Window()
{
    // Runs first, while the widgets and the form still exist for the step to use.
    if (FormDestroyStep)
        FormDestroyStep();
    // Cleared just when it still points at this window's form, so a pointer that has since been
    // set to another form survives.
    if (Form1 == &m_form)
        Form1 = nullptr;
}

void TForm1Window::createToolPanel()
{
    // The buttons on as many lines as the width takes, and under them the
    // title of what is shown, whole on as many lines as it takes: neither
    // makes the window wider.
    Panel1 = named(new QFrame(this), QStringLiteral("Panel1"));
    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(2, 2, 2, 2);
    rows->setSpacing(2);
    auto* bar = new FlowLayout;
    bar->setContentsMargins(0, 0, 0, 0);
    OpenNormBaseButton1 = toolButton("OpenNormBaseButton1", "НБ", "Открыть нормативную базу", Panel1);
    OpenSbornikButton1 = toolButton("OpenSbornikButton1", "Сборник", "Открыть сборник", Panel1);
    SelectRayonButton1 = toolButton("SelectRayonButton1", "Район", "Выбрать район", Panel1);
    FindLabel1 = named(new QLabel(QStringLiteral("&Код:"), Panel1), QStringLiteral("FindLabel1"));
    FindKodComboBox1 = named(new QComboBox(Panel1), QStringLiteral("FindKodComboBox1"));
    FindKodComboBox1->setEditable(true);
    FindKodComboBox1->setMinimumWidth(140);
    // The "&" in the label's text becomes a shortcut that moves the focus to its buddy, the combo
    // box.
    FindLabel1->setBuddy(FindKodComboBox1);
    FindButton1 = toolButton("FindButton1", "F3 - Поиск", "Поиск по ключевым словам", Panel1);
    TechTButton1 = toolButton("TechTButton1", "Тех. часть", "Просмотр технической части", Panel1);
    PanelWindowButton1 = toolButton("PanelWindowButton1", "Панели", "Переключить панели", Panel1);
    PanelWindowButton1->setCheckable(true);
    ResursPanelCheckBox1 =
        named(new QCheckBox(QStringLiteral("Ресурсы"), Panel1), QStringLiteral("ResursPanelCheckBox1"));
    AttributPanelCheckBox1 =
        named(new QCheckBox(QStringLiteral("Атрибуты"), Panel1), QStringLiteral("AttributPanelCheckBox1"));
    CenaPanelCheckBox1 = named(new QCheckBox(QStringLiteral("Цены"), Panel1), QStringLiteral("CenaPanelCheckBox1"));
    for (QCheckBox* box : {ResursPanelCheckBox1, AttributPanelCheckBox1, CenaPanelCheckBox1})
        box->setChecked(true);
    NBViewButton1 = toolButton("NBViewButton1", "НБ №1", "Показать/скрыть доп. окно с НБ №1 (Alt+B)", Panel1);
    NBViewButton2 = toolButton("NBViewButton2", "НБ №2", "Показать/скрыть доп. окно с НБ №2 (Ctrl+Alt+B)", Panel1);
    HelpButton1 = toolButton("HelpButton1", "Справка", "Справка", Panel1);
    ExitButton1 = toolButton("ExitButton1", "Выход", "Выход", Panel1);
    PanelForName1 = named(new QLabel(Panel1), QStringLiteral("PanelForName1"));
    PanelForName1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelForName1->setWordWrap(true);
    // With the Ignored policy the layout disregards the width the title would like, so a long
    // title cannot widen the window. Height for width, together with word wrap, turns the excess
    // into more lines.
    QSizePolicy title(QSizePolicy::Ignored, QSizePolicy::Minimum);
    title.setHeightForWidth(true);
    PanelForName1->setSizePolicy(title);

    // The order of this list is the order on the screen.
    for (QWidget* w : std::initializer_list<QWidget*>{
             OpenNormBaseButton1, OpenSbornikButton1, SelectRayonButton1, FindLabel1, FindKodComboBox1, FindButton1,
             TechTButton1, PanelWindowButton1, ResursPanelCheckBox1, AttributPanelCheckBox1, CenaPanelCheckBox1,
             NBViewButton1, NBViewButton2, HelpButton1, ExitButton1})
        bar->addWidget(w);
    rows->addLayout(bar);
    rows->addWidget(PanelForName1);
    // These buttons stay off until connectButton() gives them a command. ExitButton1, the check
    // boxes and the code box are left out and start enabled.
    for (QToolButton* b : {OpenNormBaseButton1, OpenSbornikButton1, SelectRayonButton1, FindButton1, TechTButton1,
                           PanelWindowButton1, NBViewButton1, NBViewButton2, HelpButton1})
        b->setEnabled(false);
}

// Many pages and grids are created without a parent; adding them to a tab control, splitter or
// layout gives them one, and with it an owner. At the end the big panels are nested in Splitter1
// and Splitter2 and placed under Panel1, which must already exist.
void TForm1Window::createPanels()
{
    // Book panel: the norm grid (variant 1) and the contents tree with the rates grid (variant 2).
    KnigaPanel1 = named(new QWidget, QStringLiteral("KnigaPanel1"));
    KnigaPageControl1 = named(new QTabWidget(KnigaPanel1), QStringLiteral("KnigaPageControl1"));
    withLayout(KnigaPanel1, new QVBoxLayout)->layout()->addWidget(KnigaPageControl1);

    KnigaTabSheet1 = named(new QWidget, QStringLiteral("KnigaTabSheet1"));
    // The positions view gives the grid its model over the positions table.
    DBGrid1 = named(new QTableView(KnigaTabSheet1), QStringLiteral("DBGrid1"));
    DBGrid1->verticalHeader()->hide();
    // This policy makes the widget emit customContextMenuRequested, which wireWindow() turns into
    // a popup menu. Without it the signal would not come.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    withLayout(KnigaTabSheet1, new QVBoxLayout)->layout()->addWidget(DBGrid1);
    KnigaPageControl1->addTab(KnigaTabSheet1, QStringLiteral("Книга (вариант 1)"));

    KnigaIDTabSheet1 = named(new QWidget, QStringLiteral("KnigaIDTabSheet1"));
    Splitter7 = named(new QSplitter(Qt::Horizontal, KnigaIDTabSheet1), QStringLiteral("Splitter7"));
    KnigaIDTreeView1 = named(new QTreeView, QStringLiteral("KnigaIDTreeView1"));
    KnigaIDTreeView1->setHeaderHidden(true);
    KnigaIDTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The norms grid's model and painting come with the position display.
    RaszenkiStringGrid1 = named(new QTableView, QStringLiteral("RaszenkiStringGrid1"));
    // Despite its name this is a plain QTableView, so stringGrid() gives null for it.
    // setRowCount(), setCellText(), cutRows() and fitColumnToTexts() therefore leave it alone,
    // while accessors that cast to QTableView work once it has a model.
    RaszenkiStringGrid1->verticalHeader()->hide();
    RaszenkiStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter7->addWidget(KnigaIDTreeView1);
    Splitter7->addWidget(RaszenkiStringGrid1);
    withLayout(KnigaIDTabSheet1, new QVBoxLayout)->layout()->addWidget(Splitter7);
    KnigaPageControl1->addTab(KnigaIDTabSheet1, QStringLiteral("Книга (вариант 2)"));

    // Resource panel: the resource part and the replacement history.
    ResursPanel1 = named(new QWidget, QStringLiteral("ResursPanel1"));
    PageControl2 = named(new QTabWidget(ResursPanel1), QStringLiteral("PageControl2"));
    withLayout(ResursPanel1, new QVBoxLayout)->layout()->addWidget(PageControl2);

    ResursPartyTabSheet1 = named(new QWidget, QStringLiteral("ResursPartyTabSheet1"));
    Splitter3 = named(new QSplitter(Qt::Vertical, ResursPartyTabSheet1), QStringLiteral("Splitter3"));
    // Thirteen headers go with thirteen widths. The last six columns have no caption, so they have
    // to be addressed by index.
    StringGridResurs1 = newStringGrid(
        QStringLiteral("StringGridResurs1"),
        {"Код ресурса", "Наименование ресурса", "Расход", "Ед. изм.", "C1", "C2", "Kприв.", "", "", "", "", "", ""},
        {139, 203, 82, 76, 73, 70, 58, 13, 12, 11, 11, 10, 10}, nullptr);
    StringGridResurs1->setContextMenuPolicy(Qt::CustomContextMenu);
    ResursNameMemo1 = named(new QPlainTextEdit, QStringLiteral("ResursNameMemo1"));
    ResursNameMemo1->setReadOnly(true);
    ResursNameMemo1->setStyleSheet(QStringLiteral("background: #C0DCC0;"));
    Splitter3->addWidget(StringGridResurs1);
    Splitter3->addWidget(ResursNameMemo1);
    // Before the first layout these numbers act as proportions: the grid gets 200 of 259 parts,
    // about 77 percent of the height.
    Splitter3->setSizes({200, 59});
    withLayout(ResursPartyTabSheet1, new QVBoxLayout)->layout()->addWidget(Splitter3);
    PageControl2->addTab(ResursPartyTabSheet1, QStringLiteral("Ресурсная часть"));

    ZamenaResursTabSheet1 = named(new QWidget, QStringLiteral("ZamenaResursTabSheet1"));
    Splitter5 = named(new QSplitter(Qt::Vertical, ZamenaResursTabSheet1), QStringLiteral("Splitter5"));
    // The caption "Расход" stands over both column 1 and column 4, so a column cannot be told by
    // its title here.
    ZamenaResursStringGrid1 = newStringGrid(
        QStringLiteral("ZamenaResursStringGrid1"),
        {"Код старый", "Расход", "Статус", "Код новый", "Расход", "Дата правки", "Редактор", "E-mail", "Группа", ""},
        {149, 96, 114, 127, 103, 123, 87, 66, 11, 9}, nullptr);
    ZamenaResursStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    ZamenaResursNameMemo1 = named(new QPlainTextEdit, QStringLiteral("ZamenaResursNameMemo1"));
    ZamenaResursNameMemo1->setReadOnly(true);
    Splitter5->addWidget(ZamenaResursStringGrid1);
    Splitter5->addWidget(ZamenaResursNameMemo1);
    withLayout(ZamenaResursTabSheet1, new QVBoxLayout)->layout()->addWidget(Splitter5);
    PageControl2->addTab(ZamenaResursTabSheet1, QStringLiteral("Протокол редактирования ресурсов"));

    // Price and attribute panel.
    CenaAttrPanel1 = named(new QWidget, QStringLiteral("CenaAttrPanel1"));
    CenaPanel1 = named(new QFrame(CenaAttrPanel1), QStringLiteral("CenaPanel1"));
    auto* prices = new QGridLayout(CenaPanel1);
    prices->setContentsMargins(2, 2, 2, 2);
    Label1 = named(new QLabel(QStringLiteral("Cтоимости (С1-С5):"), CenaPanel1), QStringLiteral("Label1"));
    Label2 = named(new QLabel(QStringLiteral("Скалькулир. ресурсы:"), CenaPanel1), QStringLiteral("Label2"));
    prices->addWidget(Label1, 0, 0);
    prices->addWidget(Label2, 1, 0);
    const QStringList names = {"C1", "C2", "C3", "C4", "C5", "Trud2", "NR", "SP"};
    // names, base and calc run in parallel and must keep the same order and length. The arrays
    // hold the addresses of the member pointers, so the loop below fills the members themselves.
    QLabel** base[] = {&C1_Panel, &C2_Panel, &C3_Panel, &C4_Panel, &C5_Panel, &Trud2_Panel, &NR_Panel, &SP_Panel};
    QLabel** calc[] = {&C1_CalcPanel, &C2_CalcPanel,    &C3_CalcPanel, &C4_CalcPanel,
                       &C5_CalcPanel, &Trud2_CalcPanel, &NR_CalcPanel, &SP_CalcPanel};
    // Each name gives one grid column, shifted by one for the labels. For i = 5, "Trud2_Panel"
    // goes to row 0 and "Trud2_CalcPanel" to row 1, both in column 6.
    for (int i = 0; i < names.size(); ++i) {
        *base[i] = pricePanel(names[i] + QStringLiteral("_Panel"), CenaPanel1);
        *calc[i] = pricePanel(names[i] + QStringLiteral("_CalcPanel"), CenaPanel1);
        prices->addWidget(*base[i], 0, i + 1);
        prices->addWidget(*calc[i], 1, i + 1);
    }
    const QStringList hints = {"С1 - прямые затраты",
                               "С2 - основная заработная плата (оплата труда основных рабочих)",
                               "С3 - стоимость эксплуатации машин",
                               "С4 - в том числе оплата труда механизаторов",
                               "С5 - стоимость материалов",
                               "Затраты труда механизаторов"};
    // There are six hints for eight columns, so the loop runs over the hints; the NR and SP panels
    // get none.
    for (int i = 0; i < hints.size(); ++i) {
        (*base[i])->setToolTip(hints[i]);
        (*calc[i])->setToolTip(hints[i]);
    }
    CalcResPanelSpeedButton1 =
        toolButton("CalcResPanelSpeedButton1", "Σ", "Показать/скрыть панель со скалькулированными закрытыми ресурсами",
                   CenaPanel1);
    CalcResPanelSpeedButton1->setCheckable(true);
    CalcResPanelSpeedButton1->setChecked(true);
    ResCalcParamEdit1 = named(new QLineEdit(CenaPanel1), QStringLiteral("ResCalcParamEdit1"));
    ResCalcParamEdit1->setToolTip(QStringLiteral("Точность расхождения в рублях"));
    ResCalcParamEdit1->setMaximumWidth(70);
    Cena_ComboBox1 = named(new QComboBox(CenaPanel1), QStringLiteral("Cena_ComboBox1"));
    Cena_ComboBox1->addItems({"1. Стоимость по закрытой части расценки (базовая)",
                              "2. Стоимость по открытой части расценки (скалькулированные ресурсы)",
                              "3. Стоимость по закрытой и открытой частям расценки (1+2)"});
    Cena_ComboBox1->setCurrentIndex(0);
    Cena_ComboBox1->setMaximumWidth(220);
    // The entries are long and would otherwise set the width of the box. Its hint is now based on
    // eight characters, and the maximum of 220 pixels caps it.
    Cena_ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Cena_ComboBox1->setMinimumContentsLength(8);
    // Eight names fill columns 1 to 8, so last is 9: the button and the edit share column 9 and
    // the combo box takes column 10.
    const int last = static_cast<int>(names.size()) + 1;
    prices->addWidget(CalcResPanelSpeedButton1, 0, last);
    prices->addWidget(ResCalcParamEdit1, 1, last);
    prices->addWidget(Cena_ComboBox1, 0, last + 1);

    PageControl1 = named(new QTabWidget(CenaAttrPanel1), QStringLiteral("PageControl1"));
    Memo1 = named(new QPlainTextEdit, QStringLiteral("Memo1"));
    PageControl1->addTab(Memo1, QStringLiteral("Наименование"));
    OglavlRichEdit1 = named(new QTextEdit, QStringLiteral("OglavlRichEdit1"));
    OglavlRichEdit1->setReadOnly(true);
    PageControl1->addTab(OglavlRichEdit1, QStringLiteral("Оглавление"));
    // This grid lies on its side: the captions are row headers, and it starts with no columns at
    // all.
    CenaForAllRayonsStringGrid1 = named(new QTableWidget(6, 0), QStringLiteral("CenaForAllRayonsStringGrid1"));
    CenaForAllRayonsStringGrid1->setVerticalHeaderLabels({"Район", "C1", "C2", "C3", "C4", "C5"});
    PageControl1->addTab(CenaForAllRayonsStringGrid1, QStringLiteral("Цены по всем районам"));
    SostavRabotMemo1 = named(new QPlainTextEdit, QStringLiteral("SostavRabotMemo1"));
    PageControl1->addTab(SostavRabotMemo1, QStringLiteral("Состав работ"));

    auto* protocolTab = named(new QWidget, QStringLiteral("ProtocolTabSheet1"));
    auto* protocolPages = named(new QTabWidget(protocolTab), QStringLiteral("ProtocolPageControl1"));
    withLayout(protocolTab, new QVBoxLayout)->layout()->addWidget(protocolPages);
    auto* findPage = named(new QSplitter(Qt::Horizontal), QStringLiteral("Splitter4"));
    ProtocolStringGrid1 = newStringGrid(QStringLiteral("ProtocolStringGrid1"),
                                        {"Шифр", "Наименование", "Ед. изм.", "Цена"}, {117, 231, 82, 64}, nullptr);
    ProtocolStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    ProtocolNameRichEdit1 = named(new QTextEdit, QStringLiteral("ProtocolNameRichEdit1"));
    ProtocolNameRichEdit1->setReadOnly(true);
    // An explicit hide outlasts both the adding to the splitter and the showing of the window; the
    // edit appears when something shows it, for example setVisible().
    ProtocolNameRichEdit1->setVisible(false);
    findPage->addWidget(ProtocolStringGrid1);
    findPage->addWidget(ProtocolNameRichEdit1);
    auto* findTab = named(new QWidget, QStringLiteral("ProtocolFindTabSheet1"));
    withLayout(findTab, new QVBoxLayout)->layout()->addWidget(findPage);
    protocolPages->addTab(findTab, QStringLiteral("Поиск"));
    ProtocolRichEdit1 = named(new QTextEdit, QStringLiteral("ProtocolRichEdit1"));
    ProtocolRichEdit1->setReadOnly(true);
    ProtocolRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* checkTab = named(new QWidget, QStringLiteral("ProtocolProverkaTabSheet1"));
    withLayout(checkTab, new QVBoxLayout)->layout()->addWidget(ProtocolRichEdit1);
    protocolPages->addTab(checkTab, QStringLiteral("Проверка"));
    PageControl1->addTab(protocolTab, QStringLiteral("Протоколы"));

    BazPopTabSheet1 = named(new QWidget, QStringLiteral("BazPopTabSheet1"));
    // This splitter gets no object name, so it is not in the name table and cannot be reached by
    // the accessors.
    auto* bazPop = new QSplitter(Qt::Vertical, BazPopTabSheet1);
    BazPopStringGrid1 =
        newStringGrid(QStringLiteral("BazPopStringGrid1"), {"Код", "Наименование"}, {172, 517}, nullptr);
    BazPopStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    BazPopMemo1 = named(new QPlainTextEdit, QStringLiteral("BazPopMemo1"));
    BazPopMemo1->setReadOnly(true);
    bazPop->addWidget(BazPopStringGrid1);
    bazPop->addWidget(BazPopMemo1);
    withLayout(BazPopTabSheet1, new QVBoxLayout)->layout()->addWidget(bazPop);
    PageControl1->addTab(BazPopTabSheet1, QStringLiteral("Базовые поправки"));

    auto* attr = new QVBoxLayout;
    attr->addWidget(CenaPanel1);
    attr->addWidget(PageControl1, 1);
    withLayout(CenaAttrPanel1, attr);

    Splitter1 = named(new QSplitter(Qt::Vertical), QStringLiteral("Splitter1"));
    Splitter1->addWidget(KnigaPanel1);
    Splitter1->addWidget(ResursPanel1);
    Splitter2 = named(new QSplitter(Qt::Vertical), QStringLiteral("Splitter2"));
    Splitter2->addWidget(Splitter1);
    Splitter2->addWidget(CenaAttrPanel1);
    // The factors weigh the sharing of height in favour of the book and resource panels over the
    // price and attribute panel.
    Splitter2->setStretchFactor(0, 5);
    Splitter2->setStretchFactor(1, 1);

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel1);
    // The stretch of 1 gives the spare height to the splitter, while Panel1 keeps to what its
    // lines need.
    column->addWidget(Splitter2, 1);
    setCentralWidget(central);
}

void TForm1Window::createStatusBar()
{
    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    // One width for each of the nine panels. The loop bound, this list and the room in
    // StatusPanels must be changed together.
    const int widths[] = {250, 90, 200, 110, 70, 120, 100, 70, 80};
    for (int i = 0; i < 9; ++i) {
        StatusPanels[i] = named(new WidthPanel(widths[i], StatusBar1), QStringLiteral("StatusPanel%1").arg(i));
        // The last panel, index 8, takes the width left over. As these are WidthPanels, the status
        // bar does not hold the window at the sum of the widths.
        StatusBar1->addWidget(StatusPanels[i], i == 8 ? 1 : 0);
    }
    setStatusBar(StatusBar1);
}

// Names a screen reader speaks for the controls that have no caption or
// label of their own (Qt names buttons, labels and edits with a buddy).
void TForm1Window::nameForScreenReaders()
{
    const std::pair<QWidget*, const char16_t*> names[] = {
        {DBGrid1, u"Позиции сборника"},
        {KnigaIDTreeView1, u"Оглавление"},
        {RaszenkiStringGrid1, u"Нормативы узла оглавления"},
        {StringGridResurs1, u"Ресурсная часть"},
        {ResursNameMemo1, u"Наименование ресурса"},
        {ZamenaResursStringGrid1, u"Протокол редактирования ресурсов"},
        {ZamenaResursNameMemo1, u"Наименование ресурса протокола"},
        {Memo1, u"Наименование"},
        {OglavlRichEdit1, u"Путь в оглавлении"},
        {CenaForAllRayonsStringGrid1, u"Цены по всем районам"},
        {SostavRabotMemo1, u"Состав работ"},
        {ProtocolStringGrid1, u"Протокол поиска"},
        {ProtocolNameRichEdit1, u"Наименование найденной позиции"},
        {ProtocolRichEdit1, u"Протокол проверки"},
        {BazPopStringGrid1, u"Базовые поправки"},
        {ZamenaResursStringGrid1, u"Протокол редактирования ресурсов"},
        {BazPopMemo1, u"Текст поправки"},
        {ResCalcParamEdit1, u"Точность расхождения в рублях"},
        {Cena_ComboBox1, u"Стоимость"},
    };
    // The pointers are used unchecked, so a control added to this list must be created before this
    // method runs.
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf16(name));
    // The bars of the splitters, by the panels they move.
    Splitter1->handle(1)->setAccessibleName(QStringLiteral("Граница панели ресурсов"));
    Splitter2->handle(1)->setAccessibleName(QStringLiteral("Граница панели цен и атрибутов"));
}

// Takes a single picture of the names during construction: an object created or renamed later is
// not found by control(). Where a name occurs twice the last insertion stands, as happens with
// inner Qt widgets such as the viewports of scroll areas.
void TForm1Window::collectNames()
{
    const QList<QObject*> all = findChildren<QObject*>();
    for (QObject* o : all)
        if (!o->objectName().isEmpty() && !qobject_cast<QAction*>(o))
            m_named.insert(o->objectName(), o);
    // Actions were skipped above and enter here under their key in the menu table, which need not
    // be their object name. Coming second, an action would also replace a widget of the same name.
    for (auto it = m_menus.actions.cbegin(); it != m_menus.actions.cend(); ++it)
        m_named.insert(it.key(), it.value());
}

void TForm1Window::wireWindow()
{
    // Ties a widget to its context menu and remembers the pair for bindPopupShortcuts(). Each menu
    // name used below must be in m_menus.menus: a missing one yields null, and the pointer is used
    // unchecked when the menu is opened.
    auto popup = [this](QWidget* w, const QString& menu) {
        QMenu* m = m_menus.menus.value(menu);
        m_popupOwners.append({m, w});
        connect(w, &QWidget::customContextMenuRequested, this,
                [w, m](const QPoint& p) { m->popup(w->mapToGlobal(p)); });
    };
    popup(StringGridResurs1, QStringLiteral("PopupMenu1"));
    popup(DBGrid1, QStringLiteral("PopupMenu2"));
    popup(RaszenkiStringGrid1, QStringLiteral("RaszenkiPopupMenu1"));
    // The tree shares PopupMenu2 with DBGrid1, so that menu stands twice in m_popupOwners and its
    // shortcuts are bound to both widgets.
    popup(KnigaIDTreeView1, QStringLiteral("PopupMenu2"));
    popup(ZamenaResursStringGrid1, QStringLiteral("ZamenaResursPopupMenu1"));
    popup(ProtocolStringGrid1, QStringLiteral("ProtocolPopupMenu1"));
    popup(ProtocolRichEdit1, QStringLiteral("ProtocolPopupMenu2"));
    popup(BazPopStringGrid1, QStringLiteral("BazPopPopupMenu1"));
    Memo1->setReadOnly(true);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    popup(Memo1, QStringLiteral("PopupMenu4"));

    connect(StringGridResurs1, &QTableWidget::cellClicked, this, &TForm1Window::StringGridResurs1Click);
    // The filter lets eventFilter() notice when either grid gains the focus, without subclassing
    // the views.
    StringGridResurs1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
}

// Does nothing while DBGrid1 has no model, a model of another type, or one that is not open: the
// cast yields null for the first two, and IsOpen() rules out the third.
void TForm1Window::refreshPositionsList()
{
    if (auto* model = qobject_cast<grid::TableModel*>(DBGrid1->model()); model && model->IsOpen())
        model->Invalidate();
}

// The status text is replaced just when it is one of the two mode texts. Another message, or a
// panel that is still empty, is left as it is; GridEnter() writes the mode there when a grid gains
// the focus.
void TForm1Window::setBaseReadOnly(bool readOnly)
{
    m_menus.writing->setEnabled(!readOnly);
    // The mode shown follows the base.
    if (!StatusPanels.empty() && StatusPanels[0] &&
        (StatusPanels[0]->text() == kEditMode || StatusPanels[0]->text() == kReadOnlyMode))
        m_controls.SetStatusText(readOnly ? kReadOnlyMode : kEditMode);
}

void TForm1Window::bindPopupShortcuts()
{
    // A hidden context menu takes no keys: its items' shortcuts work in the
    // widgets that show it.
    std::function<void(QMenu*, QWidget*)> bind = [&bind](QMenu* menu, QWidget* owner) {
        // Submenus are followed to any depth with the same owner. Items without a shortcut at this
        // moment are passed over, so the shortcuts must be set before the call. The contains()
        // test keeps a repeated call from adding an item twice.
        for (QAction* a : menu->actions()) {
            if (a->menu())
                bind(a->menu(), owner);
            else if (!a->shortcut().isEmpty() && !owner->actions().contains(a)) {
                // The default context would let the key work throughout the window. This one
                // limits it to the owner and its children, so the same key can mean something else
                // in another grid.
                a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
                owner->addAction(a);
            }
        }
    };
    for (const auto& [menu, owner] : m_popupOwners)
        bind(menu, owner);
}

// Gives a menu item its command and enables it. Each call adds a connection, so connecting the
// same name twice would run both commands on one click.
void TForm1Window::connectItem(const QString& name, std::function<void()> command)
{
    QAction* a = action(name);
    if (!a) {
        qWarning("main window: no menu item named %s", qPrintable(name));
        return;
    }
    // setEnabled() looks in this set: an item missing from it cannot be switched on by name unless
    // it opens a submenu.
    m_connected.insert(a);
    a->setEnabled(true);
    // A command is one undo step, named by its menu text; its boxes carry that caption.
    connect(a, &QAction::triggered, this, [a, command = std::move(command)] {
        // The text is read when the item is triggered, so a caption changed through setText()
        // names the step too. Both objects are locals: they last for the whole of command() and
        // are released even if it throws.
        const dbf::StepGroup step(StepName(a->text()));
        const ui::ScopedCommandCaption caption(StepName(a->text()));
        command();
    });
}

// As connectItem(), but the item also joins the group that setBaseReadOnly() switches. An unknown
// name is reported by connectItem() and joins nothing.
void TForm1Window::connectWritingItem(const QString& name, std::function<void()> command)
{
    connectItem(name, std::move(command));
    if (QAction* a = action(name))
        m_menus.writing->addAction(a);
}

// Adds the action that opens the submenu, so the whole submenu becomes unreachable while the group
// is off, whatever the state of its items. A plain item is refused with a warning.
void TForm1Window::markWritingMenu(const QString& name)
{
    QAction* a = action(name);
    if (!a || !a->menu()) {
        qWarning("main window: no submenu named %s", qPrintable(name));
        return;
    }
    m_menus.writing->addAction(a);
}

QList<QAction*> TForm1Window::writingItems() const
{
    return m_menus.writing->actions();
}

// Example: "&Удалить ..." loses its ampersand, then its three dots one by one, and the trim
// removes the space that stood before them, leaving "Удалить". Trimming comes last, so dots
// followed by a space would stay.
QString TForm1Window::StepName(const QString& menuText)
{
    QString name = menuText;
    name.remove(u'&');
    while (name.endsWith(u'.') || name.endsWith(u'…'))
        name.chop(1);
    return name.trimmed();
}

// Unlike connectItem() this opens no undo step and sets no caption. The command hangs on clicked,
// which a change through setChecked() does not emit, so setting a button's state from code does
// not run it.
void TForm1Window::connectButton(const QString& name, std::function<void()> command)
{
    auto* b = qobject_cast<QAbstractButton*>(widget(name));
    if (!b)
        return;
    m_connected.insert(b);
    b->setEnabled(true);
    connect(b, &QAbstractButton::clicked, this, [command = std::move(command)] { command(); });
}

// A second registration for the same class name replaces the first.
void TForm1Window::registerLongLivedDialog(const char* className, LongLivedDialog::Create create)
{
    m_dialogs[QString::fromLatin1(className)] = std::move(create);
}

std::vector<LongLivedDialog> TForm1Window::longLivedDialogs() const
{
    std::vector<LongLivedDialog> rows;
    // The leading "::" is needed: without it the name would mean this method itself. The global
    // list decides which rows there are and in what order; a class registered here but absent from
    // that list does not appear.
    for (const LongLivedDialog& row : ::longLivedDialogs()) {
        LongLivedDialog r = row;
        const auto it = m_dialogs.find(QString::fromLatin1(row.className));
        if (it != m_dialogs.end())
            r.create = it->second;
        rows.push_back(std::move(r));
    }
    return rows;
}

bool TForm1Window::event(QEvent* e)
{
    // The signal goes out before the base class handles the activation.
    if (e->type() == QEvent::WindowActivate)
        emit activated();
    return QMainWindow::event(e);
}

void TForm1Window::showEvent(QShowEvent* e)
{
    // The first showing keeps the window within the screen.
    if (!m_fitted && !e->spontaneous()) {
        m_fitted = true;
        if (const QScreen* s = screen()) {
            // The frame is taken off the free screen area. With 1366×728 available and a frame
            // adding 16×39, room is 1350×689, and the initial 1024×720 becomes 1024×689.
            // boundedTo() can shrink the window but not enlarge it.
            const QSize room = s->availableGeometry().size() - (frameGeometry().size() - size());
            resize(size().boundedTo(room));
        }
    }
    // The queued emission below is posted at each showing and comes in addition to the one from
    // event(). Receivers of activated() must therefore expect it more than once.
    QMainWindow::showEvent(e);
    // Without a window manager no activation may ever come: the first
    // activation then runs once the event loop has shown the window.
    QMetaObject::invokeMethod(
        this, [this] { emit activated(); }, Qt::QueuedConnection);
}

void TForm1Window::closeEvent(QCloseEvent* e)
{
    // Handlers run while the window is still open. The signal does not carry the event, so they
    // cannot refuse the closing through it.
    emit closing();
    QMainWindow::closeEvent(e);
}

void TForm1Window::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    m_controls.ArrangePanels(1);
}

void TForm1Window::StringGridResurs1Click()
{
    // The callback is optional; a click before it is set has no effect.
    if (StringGridResurs1Clicked)
        StringGridResurs1Clicked();
}

bool TForm1Window::eventFilter(QObject* watched, QEvent* e)
{
    // The event is just observed: the base result is returned below, so the grid still handles its
    // own focus change.
    if (e->type() == QEvent::FocusIn && (watched == StringGridResurs1 || watched == DBGrid1))
        GridEnter();
    return QMainWindow::eventFilter(watched, e);
}

void TForm1Window::GridEnter()
{
    // Asks the base for its state at this moment and overwrites whatever message the status text
    // held.
    m_controls.SetStatusText(PartOf<MainWindowState>(m_form).Base.ReadOnly() ? kReadOnlyMode : kEditMode);
}

QObject* TForm1Window::control(const QString& name) const
{
    // The window is not among its own children, so collectNames() does not record it and it is
    // answered here. The cast is needed because this const method gives out a changeable object.
    if (name == u"Form1")
        return const_cast<TForm1Window*>(this);
    return m_named.value(name);
}

QWidget* TForm1Window::widget(const QString& name) const
{
    QObject* o = control(name);
    auto* w = qobject_cast<QWidget*>(o);
    // A menu item is a known name that is no widget, so it gives null without a warning. Callers
    // that serve both kinds look for an action through control() first.
    if (!w && !qobject_cast<QAction*>(o))
        qWarning("main window: no control named %s", qPrintable(name));
    return w;
}

QTableWidget* TForm1Window::stringGrid(const QString& name) const
{
    return qobject_cast<QTableWidget*>(widget(name));
}

QString TForm1Window::caption() const
{
    return windowTitle();
}

void TForm1Window::setCaption(const QString& text)
{
    setWindowTitle(text);
}

void TForm1Window::setStatusText(int panel, const QString& text)
{
    if (panel < 0 || panel >= int(StatusPanels.size()))
        return;
    // Panels count from 0, and a number out of range is ignored. repaint() draws at once, so the
    // text is seen even when a long operation keeps the event loop from running.
    StatusPanels[panel]->setText(text);
    StatusPanels[panel]->repaint();
}

void TForm1Window::setEnabled(const QString& name, bool on)
{
    // Menu items and tool-bar buttons nobody connected have no command yet.
    QObject* o = control(name);
    // Switching off works in any case, switching on needs a command. For example,
    // setEnabled("FindButton1", true) before connectButton() leaves the button off. The check
    // boxes on Panel1 are QAbstractButtons and obey the same rule; widgets elsewhere simply follow
    // the flag.
    if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(on && (a->menu() || m_connected.contains(a)));
    else if (QWidget* w = widget(name))
        w->setEnabled(on &&
                      (!qobject_cast<QAbstractButton*>(w) || !Panel1->isAncestorOf(w) || m_connected.contains(w)));
}

void TForm1Window::setVisible(const QString& name, bool on)
{
    QObject* o = control(name);
    if (auto* a = qobject_cast<QAction*>(o)) {
        a->setVisible(on);
        return;
    }
    QWidget* w = widget(name);
    if (!w)
        return;
    // A splitter is the bar between its panels.
    if (auto* splitter = qobject_cast<QSplitter*>(w)) {
        // QSplitter numbers its handles like its children, and handle 0 is kept hidden. The bar
        // between the first two children is therefore handle(1), which exists from the second
        // child on.
        if (splitter->count() > 1)
            splitter->handle(1)->setVisible(on);
        return;
    }
    // A tab sheet is shown or hidden as a tab of its page control.
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // Pages sit in an inner stack of the tab widget, so the direct parent is not the page
        // control and the search has to climb.
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int i = tabs->indexOf(w);
            if (i >= 0) {
                tabs->setTabVisible(i, on);
                return;
            }
            // Stops at the nearest page control. If the widget is not one of its pages it merely
            // lies somewhere inside one, and the plain setVisible() below applies.
            break;
        }
    }
    w->setVisible(on);
}

bool TForm1Window::isDown(const QString& button) const
{
    auto* b = qobject_cast<QAbstractButton*>(widget(button));
    // This is the checked state and not the mouse press, so a button that is not checkable gives
    // false.
    return b && b->isChecked();
}

int TForm1Window::width(const QString& name) const
{
    const QWidget* w = widget(name);
    return w ? w->width() : 0;
}

int TForm1Window::height(const QString& name) const
{
    const QWidget* w = widget(name);
    return w ? w->height() : 0;
}

int TForm1Window::left(const QString& name) const
{
    const QWidget* w = widget(name);
    return w ? w->x() : 0;
}

// In a splitter, just a horizontal one can change a child's width; in a vertical one the call does
// nothing. Elsewhere the width becomes fixed, so the layout cannot change it afterwards. Negative
// values count as 0, and the window itself is exempt.
void TForm1Window::setWidth(const QString& name, int value)
{
    QWidget* w = widget(name);
    if (!w)
        return;
    QSplitter* splitter = nullptr;
    if (splitterIndex(w, &splitter) >= 0) {
        if (splitter->orientation() == Qt::Horizontal)
            setSplitterSize(w, value);
    } else if (w != this && w != PanelForName1) { // the title has a row of its own
        w->setFixedWidth(std::max(0, value));
    }
}

// The counterpart of setWidth() with the orientations swapped: a child of a horizontal splitter is
// left alone. PanelForName1 is not exempt here.
void TForm1Window::setHeight(const QString& name, int value)
{
    QWidget* w = widget(name);
    if (!w)
        return;
    QSplitter* splitter = nullptr;
    if (splitterIndex(w, &splitter) >= 0) {
        if (splitter->orientation() == Qt::Vertical)
            setSplitterSize(w, value);
    } else if (w != this) {
        w->setFixedHeight(std::max(0, value));
    }
}

void TForm1Window::setTop(const QString& name, int value)
{
    // A panel below a vertical splitter handle: its top in window coordinates.
    QWidget* w = widget(name);
    QSplitter* splitter = nullptr;
    const int i = splitterIndex(w, &splitter);
    // The first child has no handle above it, so its top cannot be moved. The same test ends the
    // call for an unknown widget or one outside a splitter, where the index is -1.
    if (i <= 0 || splitter->orientation() != Qt::Vertical)
        return;
    const int top = w->mapTo(this, QPoint(0, 0)).y();
    // The bottom edge stays and the top moves. A last panel with its top at 400 and a height of
    // 200, asked for top 350, gets 200 - (350 - 400) = 250, and the neighbour above gives up the
    // 50.
    setSplitterSize(w, w->height() - (value - top));
}

int TForm1Window::columnCount(const QString& grid) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    return view && view->model() ? view->model()->columnCount() : 0;
}

QString TForm1Window::columnTitle(const QString& grid, int column) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    return view && view->model() ? view->model()->headerData(column, Qt::Horizontal).toString() : QString();
}

int TForm1Window::columnWidth(const QString& grid, int column) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    // The -1 for a hidden column matches setColumnWidth(), where a negative width hides it, so a
    // saved value can be passed back unchanged. An unknown grid gives -1 as well.
    if (!view || view->isColumnHidden(column))
        return -1;
    return view->columnWidth(column);
}

bool TForm1Window::columnVisible(const QString& grid, int column) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    return view && !view->isColumnHidden(column);
}

void TForm1Window::setColumnWidth(const QString& grid, int column, int width)
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    if (!view)
        return;
    // The sign carries the visibility: a negative width hides the column, while 0 or more shows it
    // and sets the width.
    view->setColumnHidden(column, width < 0);
    if (width >= 0)
        view->setColumnWidth(column, width);
}

void TForm1Window::fitColumnToTexts(const QString& grid, int column)
{
    QTableWidget* g = stringGrid(grid);
    if (!g || column < 0 || column >= g->columnCount() || g->isColumnHidden(column))
        return;
    // Measures with the grid's own font; neither fonts set on single items nor the header text are
    // taken into account. With a focus margin of 2 the extra room is 2 * (2 + 1) + 1 = 7, so a
    // text of 100 pixels needs 107.
    const QFontMetrics metrics(g->font());
    // The cell's text, its margins and the grid line.
    const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
    // Starting from the present width means the column can grow but not shrink.
    int width = g->columnWidth(column);
    for (int r = 0; r < g->rowCount(); ++r)
        if (const QTableWidgetItem* item = g->item(r, column))
            width = std::max(width, metrics.horizontalAdvance(item->text()) + margin);
    g->setColumnWidth(column, width);
}

void TForm1Window::cutRows(const QString& grid, int rowCount)
{
    // The header row counts as the first row.
    QTableWidget* g = stringGrid(grid);
    if (!g)
        return;
    // Example: a rowCount of 5 leaves four data rows, and the last of them, index 3, is then
    // emptied. Values of 1 or less leave no data rows.
    const int rows = std::max(0, rowCount - 1);
    g->setRowCount(rows);
    // takeItem() hands the ownership to the caller, hence the delete; for an empty cell it gives
    // null, which delete ignores.
    if (rows > 0)
        for (int c = 0; c < g->columnCount(); ++c)
            delete g->takeItem(rows - 1, c);
}

QString TForm1Window::currentRowText(const QString& grid, int column) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    if (!view || !view->model() || !view->currentIndex().isValid())
        return {};
    return view->model()->index(view->currentIndex().row(), column).data().toString();
}

int TForm1Window::activePage(const QString& pageControl) const
{
    auto* tabs = qobject_cast<QTabWidget*>(widget(pageControl));
    return tabs ? tabs->currentIndex() : -1;
}

QString TForm1Window::text(const QString& name) const
{
    // Actions are looked for first because widget() gives null for them. The status and price
    // panels are read through the QLabel branch, rich text comes back as plain text, and kinds not
    // listed, such as buttons, give an empty string.
    if (auto* a = qobject_cast<QAction*>(control(name)))
        return a->text();
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* l = qobject_cast<QLabel*>(w))
        return l->text();
    if (auto* m = qobject_cast<QPlainTextEdit*>(w))
        return m->toPlainText();
    if (auto* r = qobject_cast<QTextEdit*>(w))
        return r->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return {};
}

void TForm1Window::setText(const QString& name, const QString& value)
{
    // A menu item's caption.
    if (auto* a = qobject_cast<QAction*>(control(name))) {
        a->setText(value);
        return;
    }
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(value);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setText(value);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        m->setPlainText(value);
        // Brings the beginning of the new text into view.
        m->verticalScrollBar()->setValue(0);
    } else if (auto* r = qobject_cast<QTextEdit*>(w)) {
        r->setPlainText(value);
        r->verticalScrollBar()->setValue(0);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // Takes effect in an editable box. One without a line edit, such as Cena_ComboBox1, is
        // changed through setItemIndex().
        c->setEditText(value);
    }
}

void TForm1Window::setCaretAtEnd(const QString& name)
{
    QWidget* w = widget(name);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->end(false);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        QTextCursor c = m->textCursor();
        c.movePosition(QTextCursor::End);
        m->setTextCursor(c);
        // Placing the caret scrolls to it, so the view is put back to the top. The caret stays at
        // the end, though it may then be out of sight.
        m->verticalScrollBar()->setValue(0);
    }
}

QString TForm1Window::hint(const QString& name) const
{
    QObject* o = control(name);
    // An action without a tool tip of its own answers with one that Qt derives from its text.
    if (auto* a = qobject_cast<QAction*>(o))
        return a->toolTip();
    const QWidget* w = widget(name);
    return w ? w->toolTip() : QString();
}

void TForm1Window::setHint(const QString& name, const QString& text)
{
    QObject* o = control(name);
    if (auto* a = qobject_cast<QAction*>(o)) {
        // A QMenu shows no tool tips unless told to, and the switch belongs to the menu, so it is
        // set in each menu holding the item. An empty hint does not turn it off again, since other
        // items may have hints.
        a->setToolTip(text);
        a->setStatusTip(text);
        // A menu shows the hint of its items, a disabled one too.
        if (!text.isEmpty())
            for (QObject* owner : a->associatedObjects())
                if (auto* menu = qobject_cast<QMenu*>(owner))
                    menu->setToolTipsVisible(true);
    } else if (QWidget* w = widget(name))
        w->setToolTip(text);
}

namespace {

// 0x00BBGGRR as "#RRGGBB".
QString colorName(unsigned value)
{
    return ui::fromColorRef(value).name();
}

} // namespace

void TForm1Window::setColors(const QString& name, unsigned textColor, unsigned backgroundColor)
{
    // Replaces the widget's whole style sheet, so an earlier one is lost, such as the background
    // given to ResursNameMemo1. With no selector in it, the sheet reaches child widgets too.
    if (QWidget* w = widget(name))
        w->setStyleSheet(
            QStringLiteral("color: %1; background: %2;").arg(colorName(textColor), colorName(backgroundColor)));
}

bool TForm1Window::setFocus(const QString& name)
{
    QWidget* w = widget(name);
    // Visibility is judged relative to the window, so the focus can be set before the window is
    // shown. A control on a tab page that is not in front counts as not visible and gives false.
    if (!w || !w->isEnabled() || !w->isVisibleTo(this))
        return false;
    w->setFocus();
    // An editable box taking the focus offers its text to be typed over.
    if (auto* box = qobject_cast<QComboBox*>(w); box && box->lineEdit())
        box->lineEdit()->selectAll();
    return true;
}

bool TForm1Window::hasFocus(const QString& name) const
{
    const QWidget* w = widget(name);
    return w && w->hasFocus();
}

int TForm1Window::itemIndex(const QString& name) const
{
    auto* c = qobject_cast<QComboBox*>(widget(name));
    return c ? c->currentIndex() : -1;
}

void TForm1Window::setItemIndex(const QString& name, int index)
{
    if (auto* c = qobject_cast<QComboBox*>(widget(name))) {
        // With signals blocked, handlers of an index change do not take this for a choice by the
        // user.
        const QSignalBlocker block(c);
        // An index past the end clears the selection: in a box of three entries, 3 becomes -1.
        c->setCurrentIndex(index < c->count() ? index : -1);
    }
}

QStringList TForm1Window::comboItems(const QString& name) const
{
    QStringList list;
    if (auto* c = qobject_cast<QComboBox*>(widget(name)))
        for (int i = 0; i < c->count(); ++i)
            list << c->itemText(i);
    return list;
}

void TForm1Window::setComboItems(const QString& name, const QStringList& list)
{
    auto* c = qobject_cast<QComboBox*>(widget(name));
    if (!c)
        return;
    const QSignalBlocker block(c);
    // Saved before clear(), which also empties the line edit of an editable box.
    const QString text = c->currentText();
    c->clear();
    c->addItems(list);
    // Filling an empty box selects its first entry. This undoes that before the typed text is
    // restored; a box that is not editable is left with nothing selected.
    c->setCurrentIndex(-1);
    c->setEditText(text);
}

bool TForm1Window::isShown(const QString& name) const
{
    QObject* o = control(name);
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isVisible();
    QWidget* w = widget(name);
    if (!w)
        return false;
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int i = tabs->indexOf(w);
            // For a page the answer is whether its tab is offered, not whether it is the page in
            // front, matching what setVisible() switches.
            if (i >= 0)
                return tabs->isTabVisible(i);
            break;
        }
    // Looks at the widget's own state: one inside a hidden parent still counts as shown unless it
    // was hidden itself.
    return !w->isHidden();
}

void TForm1Window::setAlign(const QString& name, Align align)
{
    // A panel of a splitter is docked by the splitter's orientation.
    QWidget* w = widget(name);
    auto* splitter = qobject_cast<QSplitter*>(w);
    if (!splitter && w)
        splitter = qobject_cast<QSplitter*>(w->parentWidget());
    // Right puts the children side by side, any other value puts them one above the other. The
    // name may be the splitter or one of its panels; either way the whole splitter turns, and with
    // it whether setWidth() or setHeight() has an effect on its children.
    if (splitter)
        splitter->setOrientation(align == Align::Right ? Qt::Horizontal : Qt::Vertical);
}

void TForm1Window::setColumnTitle(const QString& grid, int column, const QString& title)
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    if (!view || !view->model())
        return;
    // The title is stored differently by each kind of grid: TableModel keeps its own titles, a
    // QTableWidget takes ownership of a new header item, and any other model is asked through
    // setHeaderData().
    if (auto* model = qobject_cast<grid::TableModel*>(view->model()))
        model->SetTitle(column, title);
    else if (auto* table = qobject_cast<QTableWidget*>(view))
        table->setHorizontalHeaderItem(column, new QTableWidgetItem(title));
    else
        view->model()->setHeaderData(column, Qt::Horizontal, title);
}

int TForm1Window::rowCount(const QString& grid) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    // The header is counted: a grid with no data rows gives 1, so 0 means that there is no such
    // grid or it has no model.
    return view && view->model() ? view->model()->rowCount() + 1 : 0;
}

void TForm1Window::setRowCount(const QString& grid, int rows)
{
    // Takes the header into account like rowCount(): asking for 5 makes four data rows, and 1 or
    // less makes none.
    if (QTableWidget* g = stringGrid(grid))
        g->setRowCount(std::max(0, rows - 1));
}

QString TForm1Window::cellText(const QString& grid, int column, int row) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    if (!view || !view->model())
        return {};
    if (row == 0)
        return view->model()->headerData(column, Qt::Horizontal).toString();
    // A row or column outside the model gives an invalid index and so an empty string.
    return view->model()->index(row - 1, column).data().toString();
}

void TForm1Window::setCellText(const QString& grid, int column, int row, const QString& text)
{
    QTableWidget* g = stringGrid(grid);
    if (!g || column < 0 || column >= g->columnCount())
        return;
    if (row == 0) {
        g->setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return;
    }
    // The grid does not grow by itself: a text for a row past the end is dropped, so setRowCount()
    // has to come first.
    if (row - 1 >= g->rowCount())
        return;
    // An existing item is reused and so keeps its other properties, such as colours; a new one
    // becomes the table's own.
    if (QTableWidgetItem* item = g->item(row - 1, column))
        item->setText(text);
    else
        g->setItem(row - 1, column, new QTableWidgetItem(text));
}

int TForm1Window::currentRow(const QString& grid) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    // A result of 0 means no current row, which cannot be mistaken for a data row since those
    // start at 1.
    return view && view->currentIndex().isValid() ? view->currentIndex().row() + 1 : 0;
}

std::pair<int, int> TForm1Window::selectedRows(const QString& grid) const
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    const int current = currentRow(grid);
    if (!view || !view->selectionModel())
        return {current, current};
    int top = -1, bottom = -1;
    // The result is a span: with model rows 2 and 5 selected it is {3, 6}, including the
    // unselected rows between. The list has one entry per cell, so a row may come up repeatedly,
    // which does not matter to min and max.
    for (const QModelIndex& index : view->selectionModel()->selectedIndexes()) {
        top = top < 0 ? index.row() + 1 : std::min(top, index.row() + 1);
        bottom = std::max(bottom, index.row() + 1);
    }
    // With nothing selected the current row serves as both ends, or {0, 0} if there is none.
    return top < 0 ? std::pair{current, current} : std::pair{top, bottom};
}

void TForm1Window::setCurrentRow(const QString& grid, int row)
{
    auto* view = qobject_cast<QTableView*>(widget(grid));
    // Valid rows run from 1 to the number of data rows; the header row 0 is refused.
    if (!view || !view->model() || row < 1 || row > view->model()->rowCount())
        return;
    // Keeps the column the user was in, and takes the first if there was no current cell.
    const int column = view->currentIndex().isValid() ? view->currentIndex().column() : 0;
    view->setCurrentIndex(view->model()->index(row - 1, column));
}

void TForm1Window::refresh()
{
    repaint();
}

void TForm1Window::setChecked(const QString& name, bool on)
{
    QObject* o = control(name);
    // Changing the state from code emits neither triggered nor clicked, so the commands attached
    // by connectItem() and connectButton() do not run.
    if (auto* a = qobject_cast<QAction*>(o))
        a->setChecked(on);
    else if (auto* b = qobject_cast<QAbstractButton*>(widget(name)))
        b->setChecked(on);
}

bool TForm1Window::isChecked(const QString& name) const
{
    QObject* o = control(name);
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isChecked();
    auto* b = qobject_cast<QAbstractButton*>(widget(name));
    return b && b->isChecked();
}

void TForm1Window::setActivePage(const QString& pageControl, int index)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(widget(pageControl)))
        tabs->setCurrentIndex(index);
}

void TForm1Window::installExceptionHook(std::function<void(std::exception_ptr)> handler)
{
    // Without an application instance the handler is dropped silently.
    if (KalmoraApplication* app = KalmoraApplication::instance())
        app->setExceptionHook(std::move(handler));
}

void TForm1Window::closeSplash()
{
    // With no splash present the pointer is null and delete does nothing.
    delete m_splash.data();
}
