/*
 * Lists the norms that use one resource on four pages and jumps to the one the user picks.
 * SetResurs stores the resource and the page; Fill queries the current index, fills the grids and
 * remembers which index it used. A timer compares that index with the current one and fills again
 * when they differ. Double click, Enter and the menu item all end in GotoItem1Click, which hands
 * the codes of the norm and the resource to the jump callback.
 */
#include "whereused/ui/TResursStatisticDialog1.h"

#include "domain/TForm1KodNormativa.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "platform/ui/Named.h"
#include "positions/TNormRes.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// How often the window looks whether the main window's index changed.
constexpr int kWatchMs = 250;

QTableWidget* makeGrid(QWidget* parent, const char* name)
{
    auto* g = ui::named(new QTableWidget(2, 2, parent), name);
    g->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Шифр")});
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(21);
    g->setColumnWidth(0, 40);
    g->setColumnWidth(1, 140);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    // One blank row, the same look fillGrid gives an empty list.
    g->setRowCount(1);
    return g;
}

} // namespace

// The form is held by reference and must outlive the dialog, since each Fill reads its state.
TResursStatisticDialog1::TResursStatisticDialog1(TForm1& form, Jump jump, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_form(form), m_jump(std::move(jump))
{
    setObjectName(QStringLiteral("TResursStatisticDialog1"));
    setAccessibleName(QStringLiteral("Использование ресурса")); // no caption text
    setModal(false);
    resize(229, 600);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Uses the width set by resize above. On an area 1920 wide starting at 0, right() is 1919,
        // so the left edge is 1919 - 5 - 229 = 1685.
        move(area.right() - 5 - width(), area.top() + 20);
    }
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    StroitelJobStringGrid1 = makeGrid(PageControl1, "StroitelJobStringGrid1");
    RemontJobStringGrid1 = makeGrid(PageControl1, "RemontJobStringGrid1");
    MontagJobStringGrid1 = makeGrid(PageControl1, "MontagJobStringGrid1");
    OthersJobStringGrid1 = makeGrid(PageControl1, "OthersJobStringGrid1");
    PageControl1->addTab(StroitelJobStringGrid1, QStringLiteral("Строит."));
    PageControl1->addTab(RemontJobStringGrid1, QStringLiteral("Ремонт."));
    PageControl1->addTab(MontagJobStringGrid1, QStringLiteral("Монтаж."));
    PageControl1->addTab(OthersJobStringGrid1, QStringLiteral("Прочие"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PageControl1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    GotoItem1 = PopupMenu1->addAction(QStringLiteral("Перейти на расценку в соотвествующий сборник"));
    GotoItem1->setShortcut(Qt::Key_Return);
    connect(GotoItem1, &QAction::triggered, this, [this] { GotoItem1Click(); });
    for (QTableWidget* g : {StroitelJobStringGrid1, RemontJobStringGrid1, MontagJobStringGrid1, OthersJobStringGrid1}) {
        // The grids must already be pages here, because the name is looked up by the page's index.
        g->setAccessibleName(PageControl1->tabText(PageControl1->indexOf(g)));
        connect(g, &QTableWidget::cellDoubleClicked, this, [this] { GotoItem1Click(); });
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            // Checked each time the menu opens: the blank row of an empty list has no code to jump
            // to.
            GotoItem1->setEnabled(!selectedCode().trimmed().isEmpty());
            PopupMenu1->popup(g->viewport()->mapToGlobal(at));
        });
    }
    // Only prepared here; showEvent starts it after Fill, so indexChanged has a remembered index
    // state to compare with.
    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchMs);
    connect(m_watch, &QTimer::timeout, this, [this] {
        if (indexChanged())
            Fill();
    });
}

// Changes nothing on screen: the lists and the page follow at the next Fill, which the caller gets
// by showing the dialog or calling it directly.
void TResursStatisticDialog1::SetResurs(const PositionKey& resource, int tab)
{
    m_resource = resource;
    m_tab = tab;
}

QTableWidget* TResursStatisticDialog1::grid(int tab) const
{
    switch (tab) {
    case 0:
        return StroitelJobStringGrid1;
    case 1:
        return RemontJobStringGrid1;
    case 2:
        return MontagJobStringGrid1;
    default:
        return OthersJobStringGrid1;
    }
}

// Replaces the rows of one grid, numbering them from 1. With no norms a single row without items
// remains, for which selectedCode gives an empty text.
void TResursStatisticDialog1::fillGrid(QTableWidget* g, const std::vector<PositionKey>& norms)
{
    g->clearContents();
    g->setRowCount(norms.empty() ? 1 : int(norms.size()));
    const TForm1KodNormativa codes(m_form);
    for (size_t i = 0; i < norms.size(); ++i) {
        auto* number = new QTableWidgetItem(QString::number(i + 1));
        number->setTextAlignment(Qt::AlignCenter);
        g->setItem(int(i), 0, number);
        g->setItem(int(i), 1, new QTableWidgetItem(codes.MakeKodNormativa(norms[i])));
    }
    // Makes the first norm current, so Enter works without a click first.
    if (!norms.empty())
        g->setCurrentCell(0, 1);
}

// Tells whether the lists are out of date. If they were filled without an index, any index now is
// a change. Otherwise they are current only while the remembered index is still alive and is the
// same object as the current one.
bool TResursStatisticDialog1::indexChanged() const
{
    const TNormRes* current = CurrentNormRes(m_form);
    if (!m_fromIndex)
        return current != nullptr;
    // Locking keeps the remembered index alive during the comparison, so its address cannot
    // meanwhile belong to another one.
    const std::shared_ptr<const TNormRes> shown = m_shown.lock();
    return !shown || shown.get() != current;
}

void TResursStatisticDialog1::Fill()
{
    const TNormRes* index = CurrentNormRes(m_form);
    m_shown.reset();
    // CurrentNormRes gives a plain pointer, and a weak reference can only be taken from the shared
    // owner in PositionState.
    if (index)
        m_shown = PartOf<PositionState>(m_form).NormRes;
    // An empty m_shown can mean no index or one destroyed since; this flag tells the two apart.
    m_fromIndex = index != nullptr;
    const auto keys = [](const std::vector<TNormRes::TNormInfo>& infos) {
        std::vector<PositionKey> out;
        for (const TNormRes::TNormInfo& n : infos)
            out.push_back(n.key);
        return out;
    };
    std::vector<TNormRes::TNormInfo> norms;
    for (int tab = 0; tab < 3; ++tab) {
        // Pages 0, 1 and 2 stand for types 5, 6 and 7, so the page order and the type numbers must
        // stay in step.
        if (index)
            index->GetNormsOfType(m_resource, 5 + tab, norms);
        else
            norms.clear();
        fillGrid(grid(tab), keys(norms));
    }
    // Excludes exactly the types of the three pages above, so a norm of any other type lands on
    // the last page.
    if (index)
        index->GetNormsExceptTypes(m_resource, {5, 7, 6}, norms);
    else
        norms.clear();
    fillGrid(OthersJobStringGrid1, keys(norms));
    // Runs on each Fill, so a refill by the timer also brings the page chosen in SetResurs to the
    // front.
    PageControl1->setCurrentWidget(grid(m_tab));
}

// Takes the code from column 1 of the current row on the visible page; no current row or no item
// there gives an empty text.
QString TResursStatisticDialog1::selectedCode() const
{
    const auto* g = qobject_cast<const QTableWidget*>(PageControl1->currentWidget());
    if (!g || g->currentRow() < 0)
        return {};
    const QTableWidgetItem* item = g->item(g->currentRow(), 1);
    return item ? item->text() : QString();
}

void TResursStatisticDialog1::GotoItem1Click()
{
    m_lastCode = selectedCode();
    if (m_lastCode.isEmpty() || !m_jump)
        return;
    // The resource's code is made from m_resource at the moment of the jump, in the same way
    // fillGrid makes the norm codes.
    m_jump(m_lastCode, TForm1KodNormativa(m_form).MakeKodNormativa(m_resource));
}

void TResursStatisticDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Fill();
    m_watch->start();
}

void TResursStatisticDialog1::keyPressEvent(QKeyEvent* event)
{
    // Covers the main Enter key and the one on the number pad; returning here keeps both from
    // QDialog's own handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        GotoItem1Click();
        return;
    }
    QDialog::keyPressEvent(event); // Escape closes
}
