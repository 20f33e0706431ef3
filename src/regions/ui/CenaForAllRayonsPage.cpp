#include "regions/ui/CenaForAllRayonsPage.h"

#include "collections/Protocols.h"
#include "core/OpenBase.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/FittedText.h"
#include "regions/TForm1CenaForAllRayons.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Value cells: right-aligned 2 pixels inside, a selected one blue with white
// text; a value too long for its column is cut with a mark, whole in the tooltip.
class ValueDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(option.rect, selected ? QColor(Qt::blue) : option.palette.color(QPalette::Base));
        p->setPen(selected ? QColor(Qt::white) : QColor(Qt::black));
        ui::DrawFittedText(*p, option.rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter,
                           index.data(Qt::DisplayRole).toString());
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (ui::ShowWholeText(event, view, option.rect.adjusted(0, 0, -2, 0), index.data(Qt::DisplayRole).toString()))
            return true;
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
};

} // namespace

CenaForAllRayonsPage::CenaForAllRayonsPage(TForm1Window& w, Protocols& protocols, const HandedLater<PricesPorts>& ports)
    : QObject(&w), m_w(w), m_protocols(protocols), m_ports(ports), m_grid(w.CenaForAllRayonsStringGrid1),
      m_panel(new QLabel(QStringLiteral("Район:")))
{
    // The page: the region panel across the top, the grid below it.
    QTabWidget* pages = w.PageControl1;
    const int index = pages->indexOf(m_grid);
    const QString caption = pages->tabText(index);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("CenaForAllRayonsTabSheet1"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_panel->setObjectName(QStringLiteral("RayonNamePanel1"));
    m_panel->setFixedHeight(21);
    m_panel->setAutoFillBackground(true);
    m_panel->setStyleSheet(QStringLiteral("QLabel { background: gray; color: white; }"));
    m_panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pages->removeTab(index);
    layout->addWidget(m_panel);
    layout->addWidget(m_grid);
    m_grid->show(); // the page control had hidden it with the other pages
    pages->insertTab(index, page, caption);

    m_grid->setColumnCount(0);
    m_grid->setRowCount(5);
    m_grid->setVerticalHeaderLabels({"C1", "C2", "C3", "C4", "C5"});
    m_grid->horizontalHeader()->setDefaultSectionSize(80);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    // The titles' text colour is each title's own: the current region's is yellow.
    m_grid->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(0, 128, 64); }"));
    m_grid->verticalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(64, 128, 128); color: white; }"));
    m_grid->setItemDelegate(new ValueDelegate(m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_menu = new QMenu(m_grid);
    m_menu->setObjectName(QStringLiteral("CenaForAllRayonsPopupMenu1"));
    auto item = [this](const char* name, const QString& text, auto handler) {
        QAction* a = m_menu->addAction(text, this, handler);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    item("CopyC1Item", QStringLiteral("Копировать С1"), [this] { copy(1); });
    QAction* pasteC1 = item("PasteC1Item", QStringLiteral("Вставить С1"), [this] { paste(1, false); });
    QAction* pasteC1All =
        item("PasteC1ForAllRayonsItem", QStringLiteral("Вставить С1 для всех районов"), [this] { paste(1, true); });
    m_menu->addSeparator();
    item("CopyC2Item", QStringLiteral("Копировать С2"), [this] { copy(2); });
    QAction* pasteC2 = item("PasteC2Item", QStringLiteral("Вставить С2"), [this] { paste(2, false); });
    QAction* pasteC2All =
        item("PasteC2ForAllRayonsItem", QStringLiteral("Вставить С2 для всех районов"), [this] { paste(2, true); });
    connect(m_menu, &QMenu::aboutToShow, this, [this, pasteC1, pasteC1All, pasteC2, pasteC2All] {
        const auto& held = PartOf<RegionState>(m_w.form()).C1Clipboard;
        pasteC1->setEnabled(!held[0].isEmpty());
        pasteC1All->setEnabled(!held[0].isEmpty());
        pasteC2->setEnabled(!held[1].isEmpty());
        pasteC2All->setEnabled(!held[1].isEmpty());
    });
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (m_resource)
            m_menu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int, int column) { showRayonName(column); });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* cell) {
        if (!m_filling)
            commit(cell->row() + 1, cell->column());
    });
    connect(pages, &QTabWidget::currentChanged, this, [this] { Refresh(); });
    connect(w.Splitter1, &QSplitter::splitterMoved, this,
            [this] { TForm1CenaForAllRayons(m_w.form()).Splitter1Moved(m_w.controls()); });
    connect(w.Splitter2, &QSplitter::splitterMoved, this,
            [this] { TForm1CenaForAllRayons(m_w.form()).Splitter2Moved(m_w.controls()); });
    qApp->installEventFilter(this);
}

bool CenaForAllRayonsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != &m_w)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers m = key->modifiers();
    if (!TForm1CenaForAllRayons::IsProtocolKey(key->key(), key->nativeScanCode(), m & Qt::ControlModifier,
                                               m & Qt::ShiftModifier))
        return false;
    m_protocols.ViewProtocolFile(PartOf<MainWindowState>(m_w.form()).ProtocolFile());
    return true;
}

bool CenaForAllRayonsPage::shown() const
{
    return m_w.PageControl1->currentIndex() == int(CardPage::CenaForAllRayons);
}

void CenaForAllRayonsPage::ShowTab(dbf::Table&)
{
    Refresh();
}

void CenaForAllRayonsPage::layOutColumns()
{
    const TForm1& form = m_w.form();
    const RegionState& regionState = PartOf<RegionState>(form);
    const auto& regions = regionState.RayonList;
    m_grid->setColumnCount(int(regions.size()));
    for (int k = 0; k < int(regions.size()); ++k) {
        auto* title = new QTableWidgetItem(TForm1CenaForAllRayons::ColumnTitle(regions[size_t(k)]));
        title->setToolTip(regions[size_t(k)].Naim);
        const bool current = regions[size_t(k)].RAYON == regionState.CurRayon.RAYON;
        QFont font = m_grid->horizontalHeader()->font();
        font.setBold(current);
        title->setFont(font);
        title->setForeground(current ? QColor(Qt::yellow) : QColor(Qt::white));
        m_grid->setHorizontalHeaderItem(k, title);
    }
}

void CenaForAllRayonsPage::Refresh()
{
    if (!shown())
        return;
    TForm1CenaForAllRayons page(m_w.form());
    const std::optional<PositionKey> key = page.CurrentKey();
    m_filling = true;
    layOutColumns();
    m_resource = key && TForm1CenaForAllRayons::IsResurs(key->tip);
    m_grid->setRowCount(m_resource ? 2 : 5);
    // Rows made again by the count have no titles of their own: numbers otherwise.
    m_grid->setVerticalHeaderLabels({"C1", "C2", "C3", "C4", "C5"});
    m_grid->setEditTriggers(m_resource ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                             QAbstractItemView::AnyKeyPressed
                                       : QAbstractItemView::NoEditTriggers);
    std::vector<std::array<QString, 5>> texts;
    if (key && m_resource)
        for (const auto& pair : page.ResursCena(*key))
            texts.push_back({pair[0], pair[1]});
    else if (key)
        texts = page.NormaCena(*key, m_w.Cena_ComboBox1->currentIndex(), m_ports->rayonsPricing);
    for (int k = 0; k < m_grid->columnCount(); ++k)
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QString text = size_t(k) < texts.size() ? texts[size_t(k)][size_t(r)] : QString();
            if (QTableWidgetItem* cell = m_grid->item(r, k))
                cell->setText(text);
            else
                m_grid->setItem(r, k, new QTableWidgetItem(text));
        }
    m_filling = false;
    showRayonName(m_grid->currentColumn());
}

void CenaForAllRayonsPage::showRayonName(int column)
{
    const auto& regions = PartOf<RegionState>(m_w.form()).RayonList;
    m_panel->setText(column >= 0 && size_t(column) < regions.size()
                         ? TForm1CenaForAllRayons::RayonNameText(regions[size_t(column)])
                         : QString());
}

void CenaForAllRayonsPage::commit(int row, int column)
{
    TForm1CenaForAllRayons page(m_w.form());
    const std::optional<PositionKey> key = page.CurrentKey();
    QTableWidgetItem* cell = m_grid->item(row - 1, column);
    if (key && cell && column >= 0)
        page.WriteCenaForRayon(*key, size_t(column), row, cell->text());
    // The stored value comes back, also when nothing was written.
    Refresh();
}

void CenaForAllRayonsPage::copy(int row)
{
    const QTableWidgetItem* cell = m_grid->item(row - 1, m_grid->currentColumn());
    PartOf<RegionState>(m_w.form()).C1Clipboard[size_t(row - 1)] = cell ? cell->text().trimmed() : QString();
}

void CenaForAllRayonsPage::paste(int row, bool all)
{
    TForm1CenaForAllRayons page(m_w.form());
    const std::optional<PositionKey> key = page.CurrentKey();
    const QString held = PartOf<RegionState>(m_w.form()).C1Clipboard[size_t(row - 1)];
    const int column = m_grid->currentColumn();
    if (!key || held.isEmpty())
        return;
    if (all)
        page.WriteCenaForAllRayons(*key, row, held);
    else if (column >= 0)
        page.WriteCenaForRayon(*key, size_t(column), row, held);
    Refresh();
}

void InstallCenaForAllRayons(TForm1Window& w, Protocols& protocols, const HandedLater<PricesPorts>& ports)
{
    // The window owns the page; the installation withdraws it first.
    auto& ref = *new CenaForAllRayonsPage(w, protocols, ports);
    w.installation().provide<CardTab>(ref);
    w.installation().keep(PartOf<MainWindowState>(w.form()).Base.Subscribe([&ref](const BaseNotice& n) {
        if (n.kind == BaseNotice::Kind::Changed)
            ref.Refresh();
    }));
}
