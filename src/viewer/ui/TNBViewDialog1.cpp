#include "viewer/ui/TNBViewDialog1.h"

#include "calculation/CalculationDialogPort.h"
#include "collections/ui/SbornikDialogs.h"
#include "contents/ResursKodColor.h"
#include "contents/commands/ui/OglavlDialogs.h"
#include "contents/ui/WKnigaIDView.h"
#include "core/WMessage.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Settings.h"
#include "navigation/TForm1FindKod.h"
#include "navigation/ui/WordSearchServices.h"
#include "openbase/Navigator.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "positions/ui/ResursGridDelegate.h"
#include "regions/model/PricesDialogPort.h"
#include "secondbase/ZamenaResursView.h"
#include "secondbase/ui/ZamenaGridLines.h"
#include "viewer/ui/TFindWordsDialog1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

template <class W> W* nbNamed(W* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* nbPanel(QWidget* parent, const char* name, const QString& hint, const QString& style, int width = 0)
{
    auto* l = nbNamed(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setToolTip(hint);
    l->setStyleSheet(style);
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

QToolButton* nbTool(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = nbNamed(new QToolButton(parent), name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    return b;
}

QTextEdit* nbMemo(QWidget* parent, const char* name, const QString& style = {})
{
    auto* m = nbNamed(new QTextEdit(parent), name);
    m->setReadOnly(true);
    m->setStyleSheet(style);
    return m;
}

// A busy cursor for a scope.
struct NBHourglass {
    NBHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~NBHourglass() { QApplication::restoreOverrideCursor(); }
};

const QString kNBGrey = QStringLiteral("background:gray;color:white");
const QString kNBWhite = QStringLiteral("background:white");
const QColor kCream(255, 251, 240);

// A grid of display texts: one header row, rows 16 pixels high, the
// selection blue with the focus and silver without.
QTableWidget* nbGrid(QWidget* parent, const char* name, const QStringList& headers, std::initializer_list<int> widths,
                     int rowHeight, const QColor& selected)
{
    auto* g = nbNamed(new QTableWidget(1, int(headers.size()), parent), name);
    g->setHorizontalHeaderLabels(headers);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    int c = 0;
    for (int w : widths)
        g->setColumnWidth(c++, w);
    QPalette p = g->palette();
    p.setColor(QPalette::Active, QPalette::Highlight, selected);
    p.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    g->setPalette(p);
    return g;
}

// The grid's rows (at least one, empty), the first column cream.
void nbFill(QTableWidget* g, const std::vector<QStringList>& rows, bool creamFirst)
{
    g->clearContents();
    g->setRowCount(std::max<int>(1, int(rows.size())));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < rows[size_t(r)].size() && c < g->columnCount(); ++c) {
            auto* item = new QTableWidgetItem(rows[size_t(r)][c]);
            if (c == 0 && creamFirst)
                item->setBackground(kCream);
            g->setItem(r, c, item);
        }
    for (int r = int(rows.size()); r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c)
            g->setItem(r, c, new QTableWidgetItem);
    // All rows shown without scrolling.
    g->setFixedHeight((g->rowCount() + 1) * (g->verticalHeader()->defaultSectionSize() + 2));
}

// The resource grid's code cells: the kind colour also when selected, the
// code black, and the kind's icon (its letter under Qt::UserRole) at the right.
class NBResursDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant kind = index.data(Qt::BackgroundRole);
        if (!kind.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
        } else {
            painter->save();
            painter->fillRect(option.rect, kind.value<QBrush>());
            painter->setPen(Qt::black);
            painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                              index.data().toString());
            painter->restore();
        }
        const QString letter = index.data(Qt::UserRole).toString();
        if (!letter.isEmpty())
            ResursGridDelegate::DrawIcon(*painter, option.rect, letter);
    }
};

// The history grid's header: green over the old pair, brown over the new
// one, olive elsewhere; white centred texts.
class NBZamenaHeader : public QHeaderView {
public:
    explicit NBZamenaHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        QColor brush(128, 128, 0);
        if (section == 0 || section == 1)
            brush = QColor(0, 128, 64);
        else if (section == 3 || section == 4)
            brush = QColor(128, 64, 0);
        painter->save();
        painter->fillRect(rect, brush);
        painter->setPen(Qt::white);
        painter->drawText(rect, Qt::AlignCenter, model()->headerData(section, orientation()).toString());
        painter->restore();
    }
};

} // namespace

TNBViewDialog1::TNBViewDialog1(TForm1& form, int numberNB, WordSearchServices& services, const ViewerPorts& ports,
                               QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), View(form, numberNB), m_form(form), m_services(services),
      m_ports(ports)
{
    setObjectName(QStringLiteral("NBViewDialog%1").arg(numberNB));
    setWindowTitle(TNBView::Caption(numberNB));
    resize(526, 777);
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(1);

    NBNamePanel1 = nbNamed(new QPushButton(this), "NBNamePanel1");
    NBNamePanel1->setFlat(true);
    NBNamePanel1->setCursor(Qt::PointingHandCursor);
    NBNamePanel1->setStyleSheet(QStringLiteral("text-align:left"));
    top->addWidget(NBNamePanel1);

    auto* strip = nbNamed(new QWidget(this), "Panel2");
    auto* tools = new QHBoxLayout(strip);
    tools->setContentsMargins(2, 2, 2, 2);
    SelectNBButton1 =
        nbTool(strip, "SelectNBButton1", QStringLiteral("НБ"), QStringLiteral("Открыть нормативную базу"));
    SelectRayonButton1 = nbTool(strip, "SelectRayonButton1", QStringLiteral("Район"), QStringLiteral("Выбрать район"));
    FindLabel1 = nbNamed(new QLabel(QStringLiteral("Поиск по &коду:"), strip), "FindLabel1");
    FindKodComboBox1 = nbNamed(new QComboBox(strip), "FindKodComboBox1");
    FindKodComboBox1->setEditable(true);
    FindKodComboBox1->setFixedWidth(125);
    FindKodComboBox1->setMaxVisibleItems(20);
    FindKodComboBox1->setInsertPolicy(QComboBox::NoInsert);
    FindKodComboBox1->setFocusPolicy(Qt::ClickFocus);
    FindKodComboBox1->setAccessibleName(QStringLiteral("Поиск по коду:"));
    FindLabel1->setBuddy(FindKodComboBox1);
    OpenSbornikButton1 = nbTool(strip, "OpenSbornikButton1", QStringLiteral("Огл."), QStringLiteral("Оглавление"));
    NBInfoButton1 =
        nbTool(strip, "NBInfoButton1", QStringLiteral("Инф."), QStringLiteral("Информация о нормативной базе"));
    FindButton1 = nbNamed(new QPushButton(QStringLiteral("F3 - Поиск"), strip), "FindButton1");
    FindButton1->setToolTip(QStringLiteral("Поиск по ключевым словам"));
    TechTButton1 = nbNamed(new QPushButton(QStringLiteral("Тех. часть"), strip), "TechTButton1");
    TechTButton1->setToolTip(QStringLiteral("Просмотр технической части"));
    TechTButton1->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(SelectNBButton1), static_cast<QWidget*>(SelectRayonButton1),
                       static_cast<QWidget*>(OpenSbornikButton1), static_cast<QWidget*>(NBInfoButton1),
                       static_cast<QWidget*>(FindLabel1), static_cast<QWidget*>(FindKodComboBox1),
                       static_cast<QWidget*>(FindButton1), static_cast<QWidget*>(TechTButton1)})
        tools->addWidget(w);
    tools->addStretch();
    top->addWidget(strip);

    auto* split = new QSplitter(Qt::Vertical, this);
    KnigaIDTreeView1 = nbNamed(new QTreeView(split), "KnigaIDTreeView1");
    KnigaIDTreeView1->setHeaderHidden(true);
    KnigaIDTreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
    KnigaIDTreeView1->setAccessibleName(QStringLiteral("Оглавление"));
    auto* card = new QWidget(split);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(1);

    auto* units = new QHBoxLayout;
    EdIzmPanel1 = nbPanel(card, "EdIzmPanel1", {}, kNBWhite);
    OpredPanel1 = nbPanel(card, "OpredPanel1", QStringLiteral("Определитель"), kNBGrey, 80);
    NumberInGroupPanel1 = nbPanel(card, "NumberInGroupPanel1", QStringLiteral("Номер в группе"), kNBGrey, 80);
    NNPanel1 = nbPanel(card, "NNPanel1", QStringLiteral("Номер по порядку"), kNBGrey, 80);
    units->addWidget(EdIzmPanel1, 1);
    for (QLabel* l : {OpredPanel1, NumberInGroupPanel1, NNPanel1})
        units->addWidget(l);
    cardLayout->addLayout(units);

    auto* prices = new QHBoxLayout;
    prices->addWidget(new QLabel(QStringLiteral("C1-C5:"), card));
    C1_Panel = nbPanel(card, "C1_Panel", {}, QStringLiteral("background:#FFFBF0"), 77);
    C2_Panel = nbPanel(card, "C2_Panel", {}, kNBWhite, 77);
    C3_Panel = nbPanel(card, "C3_Panel", {}, kNBWhite, 77);
    C4_Panel = nbPanel(card, "C4_Panel", {}, kNBWhite, 77);
    C5_Panel = nbPanel(card, "C5_Panel", {}, kNBWhite, 77);
    VersionPanel1 =
        nbPanel(card, "VersionPanel1", QStringLiteral("Версия расценки"), QStringLiteral("background:#A6CAF0"));
    for (QLabel* l : {C1_Panel, C2_Panel, C3_Panel, C4_Panel, C5_Panel, VersionPanel1})
        prices->addWidget(l);
    cardLayout->addLayout(prices);

    auto* lower = new QHBoxLayout;
    AlterKodPanel1 = nbPanel(card, "AlterKodPanel1", {}, kNBWhite);
    UserNamePanel1 = nbPanel(card, "UserNamePanel1", {}, kNBWhite);
    DateTimePanel1 = nbPanel(card, "DateTimePanel1", {}, kNBWhite);
    for (QLabel* l : {AlterKodPanel1, UserNamePanel1, DateTimePanel1})
        lower->addWidget(l, 1);
    cardLayout->addLayout(lower);

    PageControl1 = nbNamed(new QTabWidget(card), "PageControl1");
    NameMemo1 = nbMemo(PageControl1, "NameMemo1", QStringLiteral("background:#C0DCC0"));
    NameMemo1->setAccessibleName(QStringLiteral("Наименование"));
    PageControl1->addTab(NameMemo1, QStringLiteral("Наименование"));
    auto* resurs = new QWidget(PageControl1);
    auto* resursLayout = new QVBoxLayout(resurs);
    resursLayout->setContentsMargins(0, 0, 0, 0);
    StringGridResurs1 = nbNamed(new QTableWidget(0, 6, resurs), "StringGridResurs1");
    StringGridResurs1->setHorizontalHeaderLabels({QStringLiteral("Код ресурса"), QStringLiteral("Наименование"),
                                                  QStringLiteral("Расход"), QStringLiteral("Ед. изм."),
                                                  QStringLiteral("C1"), QStringLiteral("C2")});
    StringGridResurs1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section{background:gray;color:white;font-weight:bold}"));
    StringGridResurs1->verticalHeader()->hide();
    StringGridResurs1->verticalHeader()->setDefaultSectionSize(18);
    StringGridResurs1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridResurs1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridResurs1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {114, 76, 64, 64, 64, 64};
    for (int i = 0; i < 6; ++i)
        StringGridResurs1->setColumnWidth(i, widths[i]);
    StringGridResurs1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    StringGridResurs1->setItemDelegateForColumn(0, new NBResursDelegate(StringGridResurs1));
    // The selected row stays visible in silver while the grid has no focus.
    QPalette silver = StringGridResurs1->palette();
    silver.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
    silver.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    StringGridResurs1->setPalette(silver);
    ResursNameMemo1 = nbMemo(resurs, "ResursNameMemo1", QStringLiteral("background:#FFFBF0"));
    ResursNameMemo1->setFixedHeight(50);
    resursLayout->addWidget(StringGridResurs1, 1);
    resursLayout->addWidget(ResursNameMemo1);
    PageControl1->addTab(resurs, QStringLiteral("Ресурсы"));
    SostavRabotMemo1 = nbMemo(PageControl1, "SostavRabotMemo1");
    PageControl1->addTab(SostavRabotMemo1, QStringLiteral("Состав работ"));
    DopParamTabSheet1 = nbNamed(new QWidget(PageControl1), "DopParamTabSheet1");
    auto* dop = new QVBoxLayout(DopParamTabSheet1);
    dop->setContentsMargins(0, 0, 0, 0);
    const QString greyHeader = QStringLiteral("QHeaderView::section{background:gray;color:white;font-weight:bold}");
    DopParamStringGrid1 =
        nbGrid(DopParamTabSheet1, "DopParamStringGrid1", {QStringLiteral("Параметр"), QStringLiteral("Значение")},
               {238, 76}, 16, QColor(0, 128, 192));
    DopParamStringGrid2 = nbGrid(DopParamTabSheet1, "DopParamStringGrid2",
                                 {QStringLiteral("Параметр"), QStringLiteral("Код"), QStringLiteral("Расход"),
                                  QStringLiteral("Ед. изм."), QStringLiteral("Затраты, руб.")},
                                 {112, 76, 75, 64, 97}, 16, QColor(0, 128, 192));
    for (QTableWidget* g : {DopParamStringGrid1, DopParamStringGrid2})
        g->horizontalHeader()->setStyleSheet(greyHeader);
    DopParamStringGrid2->hide();
    dop->addWidget(DopParamStringGrid1);
    dop->addWidget(DopParamStringGrid2);
    dop->addStretch();
    PageControl1->addTab(DopParamTabSheet1, QStringLiteral("Доп. параметры"));
    OglavlRichEdit1 = nbMemo(PageControl1, "OglavlRichEdit1", QStringLiteral("background:#FFFBF0"));
    OglavlRichEdit1->setAccessibleName(QStringLiteral("Оглавление"));
    PageControl1->addTab(OglavlRichEdit1, QStringLiteral("Оглавление"));

    ProtocolTabSheet1 = nbNamed(new QSplitter(Qt::Vertical, PageControl1), "ProtocolTabSheet1");
    ProtocolStringGrid1 = nbNamed(new QTableWidget(1, 4, ProtocolTabSheet1), "ProtocolStringGrid1");
    ProtocolStringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("Шифр"), QStringLiteral("Наименование"), QStringLiteral("Ед. изм."), QStringLiteral("Цена")});
    ProtocolStringGrid1->verticalHeader()->hide();
    ProtocolStringGrid1->setAccessibleName(QStringLiteral("Протокол поиска"));
    ProtocolStringGrid1->verticalHeader()->setDefaultSectionSize(16);
    ProtocolStringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ProtocolStringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    ProtocolStringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ProtocolStringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    {
        const int widths[] = {117, 196, 82, 64};
        for (int c = 0; c < 4; ++c)
            ProtocolStringGrid1->setColumnWidth(c, widths[c]);
        ProtocolStringGrid1->setPalette(StringGridResurs1->palette());
    }
    ProtocolNameRichEdit1 = nbMemo(ProtocolTabSheet1, "ProtocolNameRichEdit1", QStringLiteral("background:#FFFBF0"));
    ProtocolNameRichEdit1->setFixedHeight(61);
    PageControl1->addTab(ProtocolTabSheet1, QStringLiteral("Протокол поиска"));

    ZamenaTabSheet1 = nbNamed(new QWidget(PageControl1), "ZamenaTabSheet1");
    auto* zamena = new QVBoxLayout(ZamenaTabSheet1);
    zamena->setContentsMargins(0, 0, 0, 0);
    ZamenaResursStringGrid1 =
        nbGrid(ZamenaTabSheet1, "ZamenaResursStringGrid1",
               {QStringLiteral("Код старый"), QStringLiteral("Расход"), QStringLiteral("Статус"),
                QStringLiteral("Код новый"), QStringLiteral("Расход"), QStringLiteral("Дата правки"),
                QStringLiteral("Редактор"), QStringLiteral("E-mail"), QStringLiteral("Группа")},
               {122, 77, 94, 101, 81, 105, 87, 66, 11}, 18, QColor(0, 0, 255));
    ZamenaResursStringGrid1->setPalette([p = ZamenaResursStringGrid1->palette()]() mutable {
        p.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0, 0, 255));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::white);
        return p;
    }());
    {
        auto* header = new NBZamenaHeader(ZamenaResursStringGrid1);
        header->setModel(ZamenaResursStringGrid1->model());
        ZamenaResursStringGrid1->setHorizontalHeader(header);
        header->setStretchLastSection(false);
        const int widths[] = {122, 77, 94, 101, 81, 105, 87, 66, 11};
        for (int c = 0; c < 9; ++c)
            ZamenaResursStringGrid1->setColumnWidth(c, widths[c]);
        ZamenaResursStringGrid1->setItemDelegate(new ZamenaLinesDelegate(ZamenaResursStringGrid1));
        // The group flag is read, not shown.
        ZamenaResursStringGrid1->setColumnHidden(8, true);
    }
    ZamenaResursNameMemo1 = nbMemo(ZamenaTabSheet1, "ZamenaResursNameMemo1", QStringLiteral("background:#C0FFC0"));
    ZamenaResursNameMemo1->setFixedHeight(59);
    zamena->addWidget(ZamenaResursStringGrid1, 1);
    zamena->addWidget(ZamenaResursNameMemo1);
    cardLayout->addWidget(PageControl1, 1);
    split->addWidget(KnigaIDTreeView1);
    split->addWidget(card);
    split->setStretchFactor(0, 1);
    top->addWidget(split, 1);

    PopupMenu1 = nbNamed(new QMenu(this), "PopupMenu1");
    const auto item = [this](const char* name, const QString& text, const QKeySequence& key = {}) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        return a;
    };
    CloseAllNodesItem1 = item("CloseAllNodesItem1", QStringLiteral("Закрыть все"));
    RefreshItem1 = item("RefreshItem1", QStringLiteral("Обновить"));
    PopupMenu1->addSeparator();
    CopyItem1 = item("CopyItem1", QStringLiteral("Добавить в текущую НБ позицию"), QKeySequence(Qt::CTRL | Qt::Key_A));
    GotoInTekNBItem1 = item("GotoInTekNBItem1", QStringLiteral("Перейти в текущую НБ на позицию"),
                            QKeySequence(Qt::SHIFT | Qt::Key_F6));
    PopupMenu1->addSeparator();
    MakeBookmarkItem1 = item("MakeBookmarkItem1", QStringLiteral("Установить закладку"), QKeySequence(Qt::Key_F6));
    GotoBookmarkItem1 =
        item("GotoBookmarkItem1", QStringLiteral("Перейти на закладку"), QKeySequence(Qt::ALT | Qt::Key_F6));
    PopupMenu1->addSeparator();
    CopyKodItem1 = item("CopyKodItem1", QStringLiteral("Скопировать код"));
    PopupMenu1->addSeparator();
    FindInOglavlenieItem1 =
        item("FindInOglavlenieItem1", QStringLiteral("Поиск в оглавлении..."), QKeySequence(Qt::SHIFT | Qt::Key_F3));
    FindContextItem1 = item("FindContextItem1", QStringLiteral("Поиск по контексту..."), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    StatisticItem1 = item("StatisticItem1", QStringLiteral("Статистика..."));
    OpenSbornikItem1 = item("OpenSbornikItem1", QStringLiteral("Оглавление"), QKeySequence(Qt::Key_F4));
    for (QAction* a : {CopyItem1, GotoInTekNBItem1, MakeBookmarkItem1, GotoBookmarkItem1, FindInOglavlenieItem1,
                       FindContextItem1, OpenSbornikItem1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }

    PopupMenu2 = nbNamed(new QMenu(this), "PopupMenu2");
    GotoInSootSbornikItem1 = PopupMenu2->addAction(QStringLiteral("Пере&ход к ресурсу в соответствующий сборник..."));
    GotoInSootSbornikItem1->setObjectName(QStringLiteral("GotoInSootSbornikItem1"));
    SortResursSettings1 = PopupMenu2->addAction(QStringLiteral("&Настройка ресурсной части..."));
    SortResursSettings1->setObjectName(QStringLiteral("SortResursSettings1"));
    CopyKodResursItem1 = PopupMenu2->addAction(QStringLiteral("&Скопировать код ресурса"));
    CopyKodResursItem1->setObjectName(QStringLiteral("CopyKodResursItem1"));
    const auto copyMenu = [this](const char* menu, const char* item, QAction*& action) {
        auto* m = nbNamed(new QMenu(this), menu);
        action = m->addAction(QStringLiteral("Копировать значение"));
        action->setObjectName(QString::fromLatin1(item));
        return m;
    };
    PopupMenu3 = copyMenu("PopupMenu3", "CopyValueItem1", CopyValueItem1);
    PopupMenu4 = copyMenu("PopupMenu4", "CopyValueItem2", CopyValueItem2);
    PopupMenu5 = copyMenu("PopupMenu5", "CopyValueItem3", CopyValueItem3);
    const std::pair<QTableWidget*, QMenu*> valueMenus[] = {{DopParamStringGrid1, PopupMenu3},
                                                           {DopParamStringGrid2, PopupMenu4}};
    for (const auto& [grid, menu] : valueMenus) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QTableWidget::customContextMenuRequested, this,
                [grid, menu](const QPoint& at) { menu->popup(grid->viewport()->mapToGlobal(at)); });
    }
    for (QLabel* panel : {C1_Panel, C2_Panel, C3_Panel, C4_Panel, C5_Panel, VersionPanel1, EdIzmPanel1, OpredPanel1}) {
        panel->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(panel, &QLabel::customContextMenuRequested, this, [this, panel](const QPoint& at) {
            m_popup5Source = panel;
            PopupMenu5->popup(panel->mapToGlobal(at));
        });
    }
    connect(CopyKodResursItem1, &QAction::triggered, this, [this] { CopyKodResursItem1Click(); });
    connect(CopyValueItem1, &QAction::triggered, this, [this] { CopyValueItem1Click(); });
    connect(CopyValueItem2, &QAction::triggered, this, [this] { CopyValueItem2Click(); });
    connect(CopyValueItem3, &QAction::triggered, this, [this] { CopyValueItem3Click(m_popup5Source); });

    ProtocolPopupMenu1 = nbNamed(new QMenu(this), "ProtocolPopupMenu1");
    const auto protocolItem = [this](const char* name, const QString& text) {
        QAction* a = ProtocolPopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    GotoPositionItem1 = protocolItem("GotoPositionItem1", QStringLiteral("Перейти в книгу на текущую позицию"));
    CopyKodItem2 = protocolItem("CopyKodItem2", QStringLiteral("Скопировать код"));
    ProtocolPopupMenu1->addSeparator();
    FindItem1 = protocolItem("FindItem1", QStringLiteral("Поиск по ключевым словам"));
    ProtocolPopupMenu1->addSeparator();
    ClearProtocolItem1 = protocolItem("ClearProtocolItem1", QStringLiteral("Очистить протокол"));
    SaveProtocolInFileItem1 = protocolItem("SaveProtocolInFileItem1", QStringLiteral("Сохранить протокол в файл..."));
    InfoFindItem1 = protocolItem("InfoFindItem1", QStringLiteral("Информация..."));
    connect(GotoPositionItem1, &QAction::triggered, this, [this] { GotoPositionItem1Click(); });
    connect(CopyKodItem2, &QAction::triggered, this, [this] { CopyKodItem2Click(); });
    connect(ClearProtocolItem1, &QAction::triggered, this, [this] { ClearProtocolItem1Click(); });
    connect(SaveProtocolInFileItem1, &QAction::triggered, this, [this] { SaveProtocolInFileItem1Click(); });
    connect(InfoFindItem1, &QAction::triggered, this, [this] { InfoFindItem1Click(); });
    connect(FindItem1, &QAction::triggered, this, [this] { FindButton1Click(); });
    connect(FindContextItem1, &QAction::triggered, this, [this] { FindButton1Click(); });
    connect(FindButton1, &QPushButton::clicked, this, [this] { FindButton1Click(); });
    connect(ProtocolStringGrid1, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        ProtocolPopupMenu1Popup();
        ProtocolPopupMenu1->popup(ProtocolStringGrid1->viewport()->mapToGlobal(at));
    });
    connect(ProtocolStringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { GotoPositionItem1Click(); });
    connect(ProtocolStringGrid1, &QTableWidget::currentCellChanged, this, [this] { showProtocolText(); });
    clearProtocol();
    StringGridResurs1->setContextMenuPolicy(Qt::CustomContextMenu);

    View.BindView = [this](WKnigaID& kniga) -> kniga::TreeViewPort* {
        delete m_binding.data();
        m_binding = new WKnigaIDView(*KnigaIDTreeView1, kniga, {});
        m_binding->KeyDown = [this](int key) {
            // Enter on a position does nothing here; on another node the view toggles it.
            return key == Qt::Key_Return && View.KnigaID() && View.KnigaID()->IsSelectedNorma();
        };
        connect(KnigaIDTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { KnigaIDTreeView1Change(); });
        return m_binding.data();
    };

    connect(NBNamePanel1, &QPushButton::clicked, this, [this] { SelectNormBase(); });
    connect(SelectNBButton1, &QToolButton::clicked, this, [this] { SelectNormBase(); });
    connect(SelectRayonButton1, &QToolButton::clicked, this, [this] { SelectRayonButton1Click(); });
    connect(NBInfoButton1, &QToolButton::clicked, this, [this] { NBInfoButton1Click(); });
    connect(TechTButton1, &QPushButton::clicked, this, [this] { TechTButton1Click(); });
    connect(CopyKodItem1, &QAction::triggered, this, [this] { CopyKodItem1Click(); });
    VersionPanel1->setCursor(Qt::PointingHandCursor);
    VersionPanel1->installEventFilter(this);
    connect(CopyItem1, &QAction::triggered, this, [this] { CopyItem1Click(); });
    connect(GotoInTekNBItem1, &QAction::triggered, this, [this] { GotoInTekNBItem1Click(); });
    connect(CloseAllNodesItem1, &QAction::triggered, this, [this] { CloseAllNodesItem1Click(); });
    connect(KnigaIDTreeView1, &QTreeView::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        PopupMenu1->popup(KnigaIDTreeView1->viewport()->mapToGlobal(at));
    });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { KnigaIDTreeView1Change(); });
    connect(MakeBookmarkItem1, &QAction::triggered, this, [this] { MakeBookmarkItem1Click(); });
    connect(GotoBookmarkItem1, &QAction::triggered, this, [this] { GotoBookmarkItem1Click(); });
    connect(FindInOglavlenieItem1, &QAction::triggered, this, [this] { FindInOglavlenieItem1Click(); });
    connect(RefreshItem1, &QAction::triggered, this, [this] { RefreshItem1Click(); });
    connect(OpenSbornikItem1, &QAction::triggered, this, [this] { OpenSbornikButton1Click(); });
    connect(OpenSbornikButton1, &QToolButton::clicked, this, [this] { OpenSbornikButton1Click(); });
    connect(StatisticItem1, &QAction::triggered, this, [this] { StatisticItem1Click(); });
    connect(GotoInSootSbornikItem1, &QAction::triggered, this, [this] { GotoInSootSbornikItem1Click(); });
    connect(SortResursSettings1, &QAction::triggered, this, [this] { SortResursSettings1Click(); });
    connect(StringGridResurs1, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu2Popup();
        PopupMenu2->popup(StringGridResurs1->viewport()->mapToGlobal(at));
    });
    connect(ZamenaResursStringGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { ShowZamenaResursName(row + 1, column); });
    connect(StringGridResurs1, &QTableWidget::currentCellChanged, this, [this](int row) { ShowResursName(row); });
    connect(FindKodComboBox1, qOverload<int>(&QComboBox::activated), this, [this] { FindKodEnter(); });
    FindKodComboBox1->installEventFilter(this);
    EnableBaseControls(false);
}

TNBViewDialog1::~TNBViewDialog1() = default;

void TNBViewDialog1::SetParams(const QString& iniFile, int numberNB)
{
    View.IniFile = iniFile;
    View.NumberNB = numberNB;
    setWindowTitle(TNBView::Caption(numberNB));
    const QString colour = numberNB == 2 ? QStringLiteral("#FFAE88") : QStringLiteral("#A6CAF0");
    NBNamePanel1->setStyleSheet(QStringLiteral("text-align:left;background:") + colour);
}

void TNBViewDialog1::EnableBaseControls(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(SelectRayonButton1), static_cast<QWidget*>(FindLabel1),
                       static_cast<QWidget*>(FindKodComboBox1), static_cast<QWidget*>(FindButton1),
                       static_cast<QWidget*>(NBInfoButton1), static_cast<QWidget*>(OpenSbornikButton1)})
        w->setEnabled(on);
    for (QAction* a : {FindContextItem1, OpenSbornikItem1, FindItem1})
        a->setEnabled(on);
    if (!on)
        TechTButton1->setEnabled(false);
}

void TNBViewDialog1::loadHistory()
{
    FindKodComboBox1->clear();
    FindKodComboBox1->addItems(View.FindKodHistory());
    FindKodComboBox1->setCurrentIndex(-1);
    FindKodComboBox1->setEditText(QString());
}

bool TNBViewDialog1::SelectNormBase()
{
    OpenBaseDialogs bases(m_form, this);
    PricesDialogPort& regions = m_ports.regions;
    ClearCard();
    const bool chosen = View.SelectNormBase([&bases] { return bases.runSelectNormBase(); }, regions);
    const bool open = View.IsNBOpen();
    EnableBaseControls(open);
    const int zamena = PageControl1->indexOf(ZamenaTabSheet1);
    if (View.HasZamena && zamena < 0)
        PageControl1->addTab(ZamenaTabSheet1, QStringLiteral("Протокол редактир. ресурсов"));
    else if (!View.HasZamena && zamena >= 0)
        PageControl1->removeTab(zamena);
    if (open) {
        NBNamePanel1->setText(View.NBName());
        NBNamePanel1->setToolTip(View.NBName().trimmed());
        loadHistory();
        KnigaIDTreeView1Change();
    }
    return chosen;
}

void TNBViewDialog1::SelectRayonButton1Click()
{
    if (!View.SelectRayon(m_ports.regions))
        return;
    KnigaIDTreeView1Change();
    NBNamePanel1->setText(View.NBName());
    NBNamePanel1->setToolTip(View.NBName().trimmed());
}

void TNBViewDialog1::ClearCard()
{
    for (QLabel* l : {EdIzmPanel1, OpredPanel1, NumberInGroupPanel1, NNPanel1, C1_Panel, C2_Panel, C3_Panel, C4_Panel,
                      C5_Panel, VersionPanel1, AlterKodPanel1, UserNamePanel1, DateTimePanel1})
        l->clear();
    NBNamePanel1->setText(QString());
    for (QTextEdit* m : {NameMemo1, ResursNameMemo1, SostavRabotMemo1})
        m->clear();
    StringGridResurs1->setRowCount(1);
    for (int c = 0; c < 6; ++c)
        StringGridResurs1->setItem(0, c, new QTableWidgetItem);
}

void TNBViewDialog1::ShowCard()
{
    const TNBView::Card card = View.ReadCard();
    QLabel* const cena[] = {C1_Panel, C2_Panel, C3_Panel, C4_Panel, C5_Panel};
    for (size_t i = 0; i < 5; ++i)
        cena[i]->setText(card.C[i]);
    EdIzmPanel1->setText(card.EdIzm);
    OpredPanel1->setText(card.Opred);
    OpredPanel1->setToolTip(card.OpredHint);
    VersionPanel1->setText(card.Version);
    NumberInGroupPanel1->setText(card.NumberInGroup);
    NNPanel1->setText(card.NN);
    AlterKodPanel1->setText(card.AlterKod);
    AlterKodPanel1->setToolTip(card.AlterKodHint);
    UserNamePanel1->setText(card.UserName);
    UserNamePanel1->setToolTip(card.UserName);
    DateTimePanel1->setText(card.DateTime);
    DateTimePanel1->setToolTip(card.DateTime);
}

void TNBViewDialog1::ShowResursy()
{
    StringGridResurs1->setRowCount(1);
    for (int c = 0; c < 6; ++c)
        StringGridResurs1->setItem(0, c, new QTableWidgetItem);
    const PositionRecords::stResursOrder order =
        TForm1Settings(PartOf<MainWindowState>(m_form).GetIniFileName()).ReadSortResurs();
    const std::vector<TNBView::ResursRow> rows = View.ReadResursy(order);
    if (rows.empty()) {
        ShowResursName(0);
        return;
    }
    StringGridResurs1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TNBView::ResursRow& row = rows[size_t(r)];
        const unsigned kind = GetResursKodColor(row[0]);
        const QChar first = row[0].isEmpty() ? QChar() : row[0].at(0);
        const bool closed = first >= QChar(u'А') && first <= QChar(u'Я');
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(row[size_t(c)]);
            if (c == 0 && !row[0].isEmpty()) {
                if (kind != clWindow)
                    item->setBackground(ui::fromColorRef(kind));
                if (order.ShowIcon)
                    item->setData(Qt::UserRole, ResursGridDelegate::IconLetter(row[0]));
            }
            if (c >= 4) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                if (closed)
                    item->setBackground(QColor(230, 230, 230));
            }
            StringGridResurs1->setItem(r, c, item);
        }
    }
    StringGridResurs1->setCurrentCell(0, 0);
    ShowResursName(0);
}

void TNBViewDialog1::ShowResursName(int row)
{
    ResursNameMemo1->clear();
    if (!View.IsNBOpen() || row < 0 || row >= StringGridResurs1->rowCount())
        return;
    if (const QTableWidgetItem* item = StringGridResurs1->item(row, 1))
        ResursNameMemo1->setPlainText(item->text());
}

void TNBViewDialog1::KnigaIDTreeView1Change()
{
    if (!View.IsNBOpen())
        return;
    const QWidget* page = PageControl1->currentWidget();
    if (page == NameMemo1) {
        NameMemo1->setPlainText(View.KnigaID()->Selected() ? View.KnigaID()->GetSelectedNaim() : QString());
    } else if (page == SostavRabotMemo1) {
        SostavRabotMemo1->setPlainText(View.FindSelectedPoz() ? View.NormBase().GetSostavPoz() : QString());
    } else if (page && page->isAncestorOf(StringGridResurs1)) {
        ShowResursy();
    } else if (page == DopParamTabSheet1) {
        ShowDopParams();
    } else if (page == ZamenaTabSheet1) {
        ShowZamenaResurs();
    } else if (page == OglavlRichEdit1) {
        ShowOglavlPath();
    }
    ShowCard();
    ShowCenaPanelHints();
    TechTButton1->setEnabled(View.KnigaID() && View.KnigaID()->IsSelectedNorma());
}

void TNBViewDialog1::ShowCenaPanelHints()
{
    const std::array<QString, 5> hints = View.CenaPanelHints();
    QLabel* const cena[] = {C1_Panel, C2_Panel, C3_Panel, C4_Panel, C5_Panel};
    for (size_t i = 0; i < 5; ++i)
        cena[i]->setToolTip(hints[i]);
}

void TNBViewDialog1::NBInfoButton1Click()
{
    if (!View.IsNBOpen())
        return;
    OpenBaseDialogs(m_form, this).runNBInformationDialog(View.InfoText(), View.Install.PathNB, View.Rayon.Naim, {});
}

void TNBViewDialog1::VersionPanel1Click()
{
    if (!View.IsNBOpen())
        return;
    QByteArray red = View.SelectedRed();
    OpenBaseDialogs(m_form, this).runRedaktInfoDialog(View.Install.PathNB, red, true, View.Rayon.RAYON);
}

void TNBViewDialog1::TechTButton1Click()
{
    if (!View.IsNBOpen() || !View.KnigaID()->IsSelectedNorma())
        return;
    m_ports.calculation.runTechTDialog(View.TechTParams());
}

void TNBViewDialog1::CopyKodItem1Click()
{
    const QString kod = View.SelectedKod();
    if (!kod.isEmpty())
        WMessage::CopyToClipboard(TNBView::ClipboardLine(kod));
}

void TNBViewDialog1::PopupMenu1Popup()
{
    const bool open = View.IsNBOpen();
    for (QAction* a : PopupMenu1->actions())
        a->setEnabled(open);
    const QString kod = View.SelectedKod();
    CopyItem1->setText(kod.isEmpty() ? QStringLiteral("Добавить в текущую НБ позицию")
                                     : QStringLiteral("Добавить в текущую НБ позицию: ") + kod);
    GotoInTekNBItem1->setText(kod.isEmpty() ? QStringLiteral("Перейти в текущую НБ на позицию")
                                            : QStringLiteral("Перейти в текущую НБ на позицию: ") + kod);
    CopyItem1->setEnabled(open && !kod.isEmpty());
    GotoInTekNBItem1->setEnabled(open && !kod.isEmpty());
    CopyKodItem1->setEnabled(open && !kod.isEmpty());
    GotoBookmarkItem1->setText(View.BookmarkCaption());
    GotoBookmarkItem1->setEnabled(open && View.HasBookmark());
    StatisticItem1->setEnabled(open && View.KnigaID()->Selected() && !View.KnigaID()->IsSelectedNorma());
}

void TNBViewDialog1::PopupMenu2Popup()
{
    const bool kod = View.IsNBOpen() && !currentResursKod().trimmed().isEmpty();
    GotoInSootSbornikItem1->setEnabled(kod);
    CopyKodResursItem1->setEnabled(kod);
}

QString TNBViewDialog1::currentResursKod() const
{
    const QTableWidgetItem* item = StringGridResurs1->item(StringGridResurs1->currentRow(), 0);
    return item ? item->text() : QString();
}

QStringList TNBViewDialog1::resursKods() const
{
    QStringList out;
    for (const TNBView::ResursRow& r : const_cast<TNBView&>(View).ReadResursy(
             TForm1Settings(PartOf<MainWindowState>(m_form).GetIniFileName()).ReadSortResurs()))
        out << r[0];
    return out;
}

void TNBViewDialog1::selectResursRow(int row)
{
    if (row < 0)
        return;
    ShowResursy();
    if (row < StringGridResurs1->rowCount()) {
        StringGridResurs1->setCurrentCell(row, 0);
        StringGridResurs1->setFocus();
    }
}

void TNBViewDialog1::MakeBookmarkItem1Click()
{
    View.MakeBookmark(currentResursKod());
}

void TNBViewDialog1::GotoBookmarkItem1Click()
{
    const int row = View.GotoBookmark([this] { return resursKods(); });
    KnigaIDTreeView1Change();
    selectResursRow(row);
    KnigaIDTreeView1->setFocus();
}

void TNBViewDialog1::FindInOglavlenieItem1Click()
{
    OglavlDialogs dialogs(m_form, this, {m_ports.protocols, {}});
    View.FindInOglavlenie(dialogs, currentResursKod());
    KnigaIDTreeView1Change();
    // The window's keys again once the dialog and its box are gone.
    activateWindow();
    KnigaIDTreeView1->setFocus();
}

void TNBViewDialog1::RefreshItem1Click()
{
    const int row = View.Refresh(currentResursKod(), [this] { return resursKods(); });
    KnigaIDTreeView1Change();
    selectResursRow(row);
}

void TNBViewDialog1::OpenSbornikButton1Click()
{
    SbornikDialogs dialogs(m_form, this, {m_ports.protocols, {}});
    View.OpenSbornik(dialogs);
    KnigaIDTreeView1Change();
    activateWindow();
    KnigaIDTreeView1->setFocus();
}

void TNBViewDialog1::StatisticItem1Click()
{
    const QString text = View.StatisticText();
    if (!text.isEmpty())
        ui::messageBox(text, QString());
}

void TNBViewDialog1::GotoInSootSbornikItem1Click()
{
    const QString kod = currentResursKod().trimmed();
    if (!kod.isEmpty())
        GotoPoz(kod);
}

void TNBViewDialog1::SortResursSettings1Click()
{
    if (ResursSettings)
        ResursSettings();
    ShowResursy();
}

void TNBViewDialog1::ShowDopParams()
{
    const TNBView::DopParams page = View.ReadDopParams();
    std::vector<QStringList> rows, fuel;
    for (const auto& r : page.Rows)
        rows.push_back({r[0], r[1]});
    for (const auto& r : page.Fuel)
        fuel.push_back({r[0], r[1], r[2], r[3], r[4]});
    nbFill(DopParamStringGrid1, rows, true);
    nbFill(DopParamStringGrid2, fuel, true);
    DopParamStringGrid2->horizontalHeaderItem(4)->setText(View.FuelCostHeader());
    DopParamStringGrid2->setVisible(page.ShowFuel);
}

void TNBViewDialog1::ShowZamenaResurs()
{
    const std::vector<TNBView::ZamenaRow> rows = View.ReadZamena();
    QTableWidget* g = ZamenaResursStringGrid1;
    const QSignalBlocker quiet(g);
    g->clearContents();
    g->setRowCount(std::max<int>(1, int(rows.size())));
    for (int r = 0; r < g->rowCount(); ++r) {
        const bool shaded = r < int(rows.size()) && rows[size_t(r)][8] == u"1";
        for (int c = 0; c < 9; ++c) {
            const QString text = r < int(rows.size()) ? rows[size_t(r)][size_t(c)] : QString();
            auto* item = new QTableWidgetItem(text);
            const ZamenaResursView::CellColors colors = ZamenaResursView::CellStyle(c, text, shaded, false);
            item->setBackground(QColor(QRgb(colors.brush)));
            item->setForeground(QColor(QRgb(colors.font)));
            g->setItem(r, c, item);
        }
    }
    ShowZamenaResursName(g->currentRow() + 1, g->currentColumn());
}

void TNBViewDialog1::ShowZamenaResursName(int row, int column)
{
    ZamenaResursNameMemo1->clear();
    const QTableWidgetItem* item = ZamenaResursStringGrid1->item(row - 1, column);
    const QString name = item ? View.ZamenaResursName(row, column, item->text()) : QString();
    if (!name.isEmpty())
        ZamenaResursNameMemo1->setPlainText(name);
}

void TNBViewDialog1::ShowOglavlPath()
{
    OglavlRichEdit1->clear();
    for (const TNBView::OglavlLine& line : View.OglavlPath()) {
        OglavlRichEdit1->setTextColor(ui::fromColorRef(line.Color));
        OglavlRichEdit1->append(line.Text);
    }
    OglavlRichEdit1->moveCursor(QTextCursor::Start);
}

void TNBViewDialog1::CopyItem1Click()
{
    if (Paste && View.CopyToCurrent(Paste))
        update();
}

void TNBViewDialog1::GotoInTekNBItem1Click()
{
    const QString kod = View.SelectedKod();
    if (!kod.isEmpty())
        View.GotoInTekNB(kod, m_ports.navigator);
}

void TNBViewDialog1::CloseAllNodesItem1Click()
{
    if (!View.IsNBOpen())
        return;
    View.KnigaID()->FullCollapse();
    const QModelIndex first = View.KnigaID()->Model()->index(0, 0);
    if (first.isValid())
        View.KnigaID()->SelectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect);
    KnigaIDTreeView1Change();
    KnigaIDTreeView1->setFocus();
}

void TNBViewDialog1::FindKod(const QString& kod)
{
    const NBHourglass busy;
    View.FindKod(kod);
    KnigaIDTreeView1Change();
}

void TNBViewDialog1::GotoPoz(const QString& kod)
{
    View.GotoPoz(kod, currentResursKod());
    KnigaIDTreeView1Change();
}

void TNBViewDialog1::FindKodEnter()
{
    const QString typed = FindKodComboBox1->currentText();
    if (typed.isEmpty())
        return;
    const QString kod = TNBView::EnteredKod(typed);
    View.SaveFindKodHistory(kod);
    loadHistory();
    FindKodComboBox1->setEditText(kod);
    FindKod(kod);
}

// The keys come to the combo box (its line edit's focus proxy), which hands
// them to the line edit past any filter of the line edit's own.
bool TNBViewDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VersionPanel1 && event->type() == QEvent::MouseButtonRelease) {
        VersionPanel1Click();
        return true;
    }
    if (watched != FindKodComboBox1 || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QWidget::eventFilter(watched, event);
    QLineEdit* edit = FindKodComboBox1->lineEdit();
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (event->type() == QEvent::KeyPress) {
        if (enter)
            return true; // the box adds no item of its own
        const QString text = key->text();
        if (text.size() == 1 && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            edit->insert(QString(
                TForm1FindKod::FindKodComboBox1KeyPress(text.at(0), edit->cursorPosition(), edit->hasSelectedText())));
            return true;
        }
        return false;
    }
    const bool paste = key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier);
    if (!key->isAutoRepeat() && (enter || paste))
        FindKodEnter();
    return false;
}

static bool isPlainF3(const QEvent* event)
{
    const auto* key = static_cast<const QKeyEvent*>(event);
    return key->key() == Qt::Key_F3 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool TNBViewDialog1::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride && isPlainF3(event)) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TNBViewDialog1::keyPressEvent(QKeyEvent* event)
{
    if (isPlainF3(event) && !event->isAutoRepeat()) {
        if (FindContextItem1->isEnabled())
            FindContextItem1->trigger();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TNBViewDialog1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (ShownChanged)
        ShownChanged(true);
    if (!m_activated) {
        m_activated = true;
        // After the window is on the screen, so the choosers stand above it.
        QMetaObject::invokeMethod(
            this, [this] { SelectNormBase(); }, Qt::QueuedConnection);
    }
}

void TNBViewDialog1::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (ShownChanged)
        ShownChanged(false);
}

void TNBViewDialog1::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

void TNBViewDialog1::FormClose()
{
    View.Close();
    delete m_binding.data();
    ClearCard();
    EnableBaseControls(false);
    m_activated = false;
    if (ShownChanged)
        ShownChanged(false);
}

// ---- copying ----

namespace {

QString currentCell(const QTableWidget* grid)
{
    const QTableWidgetItem* item = grid->currentItem();
    return item ? item->text() : QString();
}

QString protocolKod(const QTableWidget* grid)
{
    const QTableWidgetItem* item = grid->item(grid->currentRow(), 0);
    return item ? item->text() : QString();
}

} // namespace

void TNBViewDialog1::CopyKodResursItem1Click()
{
    WMessage::CopyToClipboard(TNBView::ClipboardLine(currentResursKod().trimmed()));
}

void TNBViewDialog1::CopyKodItem2Click()
{
    WMessage::CopyToClipboard(TNBView::ClipboardLine(protocolKod(ProtocolStringGrid1)));
}

void TNBViewDialog1::CopyValueItem1Click()
{
    WMessage::CopyToClipboard(TNBView::ClipboardLine(currentCell(DopParamStringGrid1)));
}

void TNBViewDialog1::CopyValueItem2Click()
{
    WMessage::CopyToClipboard(TNBView::ClipboardLine(currentCell(DopParamStringGrid2)));
}

void TNBViewDialog1::CopyValueItem3Click(const QWidget* source)
{
    static const QStringList panels = {QStringLiteral("C1_Panel"),    QStringLiteral("C2_Panel"),
                                       QStringLiteral("C3_Panel"),    QStringLiteral("C4_Panel"),
                                       QStringLiteral("C5_Panel"),    QStringLiteral("VersionPanel1"),
                                       QStringLiteral("EdIzmPanel1"), QStringLiteral("OpredPanel1")};
    const auto* label = qobject_cast<const QLabel*>(source);
    if (!label || !panels.contains(label->objectName()))
        return;
    WMessage::CopyToClipboard(TNBView::ClipboardLine(label->text().trimmed()));
}

// ---- the search protocol ----

void TNBViewDialog1::clearProtocol()
{
    const QSignalBlocker quiet(ProtocolStringGrid1);
    ProtocolStringGrid1->clearContents();
    ProtocolStringGrid1->setRowCount(1);
    for (int c = 0; c < 4; ++c)
        ProtocolStringGrid1->setItem(0, c, new QTableWidgetItem);
    ProtocolNameRichEdit1->clear();
}

void TNBViewDialog1::showProtocolText()
{
    ProtocolNameRichEdit1->clear();
    if (m_protocolFound && m_words)
        m_words->ShowFoundText(*ProtocolNameRichEdit1, *ProtocolStringGrid1);
    else
        m_services.ShowFoundText(*ProtocolNameRichEdit1, *ProtocolStringGrid1);
    // Without the words of a search (a list of the same name) the plain name.
    if (ProtocolNameRichEdit1->toPlainText().isEmpty())
        if (const QTableWidgetItem* item = ProtocolStringGrid1->item(ProtocolStringGrid1->currentRow(), 1))
            ProtocolNameRichEdit1->setPlainText(item->text());
}

int TNBViewDialog1::FindSameName(const QString& name)
{
    const NBHourglass busy;
    PageControl1->setCurrentWidget(ProtocolTabSheet1);
    clearProtocol();
    m_protocolFound = false;
    const std::vector<TNBView::ProtocolRow> rows = View.FindSameName(name);
    if (rows.empty())
        return 0;
    {
        const QSignalBlocker quiet(ProtocolStringGrid1);
        ProtocolStringGrid1->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 4; ++c) {
                auto* item = new QTableWidgetItem(rows[size_t(r)][size_t(c)]);
                if (c == 3)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                ProtocolStringGrid1->setItem(r, c, item);
            }
        ProtocolStringGrid1->setCurrentCell(0, 0);
    }
    showProtocolText();
    return int(rows.size());
}

void TNBViewDialog1::ProtocolPopupMenu1Popup()
{
    const bool open = View.IsNBOpen();
    for (QAction* a : ProtocolPopupMenu1->actions())
        a->setEnabled(open);
    const bool kod = open && !protocolKod(ProtocolStringGrid1).trimmed().isEmpty();
    GotoPositionItem1->setEnabled(kod);
    CopyKodItem2->setEnabled(kod);
}

void TNBViewDialog1::FindButton1Click()
{
    if (!View.IsNBOpen())
        return;
    if (!m_words) {
        m_words = new TFindWordsDialog1(m_form, this);
        m_words->setObjectName(QStringLiteral("FindWordsDialog2_1"));
        m_words->DrawResultCells(*ProtocolStringGrid1);
    }
    m_words->SetSource(View.SearchSource());
    TFindWordsDialog1::Params params;
    params.kodSbornika = View.SearchKodSbornika();
    params.iniFile = View.IniFile;
    params.section = QStringLiteral("FindWordsDialog2_1");
    params.units = View.SearchUnits();
    m_words->SetParams(params, {ProtocolStringGrid1, ProtocolNameRichEdit1});
    if (!m_words->FormActivate())
        return;
    PageControl1->setCurrentWidget(ProtocolTabSheet1);
    ui::execDialog(*m_words);
    m_words->FormClose();
    activateWindow();
    if (m_words->HasResults())
        m_protocolFound = true;
    showProtocolText();
    const QString kod = m_words->ChosenKod().trimmed();
    if (!kod.isEmpty())
        GotoPoz(kod);
}

void TNBViewDialog1::GotoPositionItem1Click()
{
    const QString kod = protocolKod(ProtocolStringGrid1).trimmed();
    if (View.IsNBOpen() && !kod.isEmpty())
        GotoPoz(kod);
}

void TNBViewDialog1::ClearProtocolItem1Click()
{
    if (ui::messageBox(QStringLiteral("Очистить протокол?"), windowTitle(), ui::MsgButtons::YesNoCancel,
                       ui::MsgIcon::Question, 1, true) == ui::MsgResult::Yes)
        clearProtocol();
}

void TNBViewDialog1::SaveProtocolInFileItem1Click()
{
    if (m_protocolFound && m_words)
        m_words->SaveResults(*ProtocolStringGrid1, this);
    else
        m_services.SaveResults(*ProtocolStringGrid1, this);
}

void TNBViewDialog1::InfoFindItem1Click()
{
    ui::messageBox(TNBView::InfoFindText(ProtocolStringGrid1->rowCount(), protocolKod(ProtocolStringGrid1)),
                   windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}
