/*
 * Shows a list of resources in a grid filtered by the tab for their kind, and lets the user turn a
 * run of selected rows into a list of chosen codes and consumptions. The caller hands over the
 * list before the window is shown; the first show fills the grid, and each later tab change fills
 * it again from the same stored list. The choice leaves by the popup command, which stores the
 * records and closes with mrYes, after which the caller fetches them. Separately, rewriting or
 * removing stored records goes through run(), which wraps the table call in RunCommand.
 */
#include "attributes/ui/TProchieResursDialog1.h"

#include "core/WDirFile.h"
#include "core/WResurs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "undo/RunCommand.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The header's colour tells the tab: money green, sky blue, pink.
const QColor kTabColours[3] = {QColor(192, 220, 192), QColor(166, 202, 240), QColor(255, 128, 192)};
// Index of the name in both the header labels and the cells array of FillGrid; ShowName and
// fitNameColumn rely on it, so reordering the columns means changing it too.
const int kProchieNameColumn = 2;

} // namespace

// m_table is built from m_state, which works because the class declares m_state before m_table.
TProchieResursDialog1::TProchieResursDialog1(TForm1& form, QWidget* owner)
    : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form)), m_table(m_state.Base)
{
    setObjectName(QStringLiteral("TProchieResursDialog1"));
    setWindowTitle(TProchieResurs::kCaption);
    resize(860, 520);
    auto* v = new QVBoxLayout(this);

    TabControl1 = ui::named(new QTabBar, "TabControl1");
    for (const char* tab : {"Прочие материалы", "Прочие машины", "Прочее оборудование"})
        TabControl1->addTab(QString::fromUtf8(tab));
    v->addWidget(TabControl1);

    auto* splitter = new QSplitter(Qt::Vertical);
    StringGrid1 = ui::named(new QTableWidget(1, 7), "StringGrid1");
    StringGrid1->setAccessibleName(TProchieResurs::kCaption);
    StringGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Код ресурса"), QStringLiteral("Наименование"), QStringLiteral("Расход"),
         QStringLiteral("Ед. изм."), QStringLiteral("С1 (баз.)"), QStringLiteral("С2 (баз.)")});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int widths[] = {32, 96, 300, 72, 64, 80, 80};
    for (int i = 0; i < 7; ++i)
        StringGrid1->setColumnWidth(i, widths[i]);
    // No popup until SetResursList is called with 1.
    StringGrid1->setContextMenuPolicy(Qt::NoContextMenu);
    splitter->addWidget(StringGrid1);
    Memo1 = ui::named(new QPlainTextEdit, "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo1->setReadOnly(true);
    splitter->addWidget(Memo1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    v->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    OkButton1 = ui::named(new QPushButton(QStringLiteral("Принять")), "OkButton1");
    OkButton1->hide();
    CancelButton1 = ui::named(new QPushButton(QStringLiteral("Закрыть")), "CancelButton1");
    HelpButton1 = ui::named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1}) {
        // Otherwise QDialog would let Enter press one of these buttons while the focus is in the
        // grid.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    v->addLayout(buttons);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton1, &QPushButton::clicked, this, [this] { HelpButton1Click(); });

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    MakeCenaObrazItem1 = PopupMenu1->addAction(QStringLiteral("Сделать ресурс ценообразующим..."));
    MakeCenaObrazItem1->setObjectName(QStringLiteral("MakeCenaObrazItem1"));
    connect(MakeCenaObrazItem1, &QAction::triggered, this, [this] { MakeCenaObrazItem1Click(); });
    // Qt emits this signal only under the CustomContextMenu policy, so the policy alone switches
    // the popup on and off. The item's enabled state is refreshed before the menu opens.
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
    });
    // Connected last on purpose: the first addTab already emits currentChanged, and FillGrid would
    // then run before the grid and the memo exist.
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { FillGrid(); });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { ShowName(); });
}

TProchieResursDialog1::~TProchieResursDialog1()
{
    m_chosen.clear();
}

// Only stores the list and does not redraw. Call it before the first show, or follow it with
// FillGrid.
void TProchieResursDialog1::SetResursList(const std::vector<stResurs>& list, int popup)
{
    m_list = list;
    StringGrid1->setContextMenuPolicy(popup == 1 ? Qt::CustomContextMenu : Qt::NoContextMenu);
}

void TProchieResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TProchieResursDialog1::FormActivate()
{
    // Show events can come again, for instance after the window is hidden; refilling then would
    // throw away the user's row and selection.
    if (m_activated)
        return;
    m_activated = true;
    FillGrid();
    StringGrid1->setFocus();
}

void TProchieResursDialog1::FillGrid()
{
    const int tab = TabControl1->currentIndex();
    // Tab index and record kind are the same number from 0 to 2; no current tab (-1) counts as 0.
    // The result is also a valid index into kTabColours.
    const quint8 kind = tab == 1 ? 1 : tab == 2 ? 2 : 0;
    StringGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; color: black; }").arg(kTabColours[kind].name()));
    StringGrid1->clearContents();
    // One row always remains, so a tab without records shows a single blank row with no items.
    // Code reading cells must therefore accept a null item.
    StringGrid1->setRowCount(1);
    int n = 0;
    for (const stResurs& r : m_list) {
        if (r.vid != kind)
            continue;
        // Numbering restarts on each tab: if the list holds kinds 0, 1, 0, the first tab shows its
        // two records as 1 and 2.
        ++n;
        StringGrid1->setRowCount(n);
        const QString cells[] = {QString::number(n), r.kod, r.naim, r.rash, r.edIzm, r.c1, r.c2};
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            const bool right = column == 3 || column == 5 || column == 6;
            item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
            // The table takes ownership of the item.
            StringGrid1->setItem(n - 1, column, item);
        }
    }
    StringGrid1->setCurrentCell(0, 1);
    fitNameColumn();
    // Called directly because currentCellChanged stays silent when the current cell was already
    // (0, 1), and the memo would keep the name from the previous tab.
    ShowName();
}

void TProchieResursDialog1::ShowName()
{
    const QTableWidgetItem* name = StringGrid1->item(std::max(StringGrid1->currentRow(), 0), kProchieNameColumn);
    Memo1->setPlainText(name ? name->text() : QString());
    // A long name is shown from its beginning.
    Memo1->moveCursor(QTextCursor::Start);
}

void TProchieResursDialog1::PopupMenu1Popup()
{
    const QTableWidgetItem* code = StringGrid1->item(StringGrid1->currentRow(), 1);
    const QString kod = code ? code->text().trimmed() : QString();
    // The blank row of an empty tab has no code, so the command is disabled there.
    MakeCenaObrazItem1->setEnabled(!kod.isEmpty() && WResurs::IsMaterial(kod));
}

void TProchieResursDialog1::MakeCenaObrazItem1Click()
{
    // Without a selection the current row alone is taken. Contiguous selection gives one block of
    // rows, so the first range covers it.
    int top = StringGrid1->currentRow(), bottom = top;
    const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
    if (!ranges.isEmpty()) {
        top = ranges.first().topRow();
        bottom = ranges.first().bottomRow();
    }
    if (top < 0)
        return;
    auto text = [this](int row, int column) {
        const QTableWidgetItem* item = StringGrid1->item(row, column);
        return item ? item->text().trimmed() : QString();
    };
    const QString question = top == bottom ? QStringLiteral("Сделать ресурс %1 ценообразующим?").arg(text(top, 1))
                                           : QStringLiteral("Сделать ресурсы ценообразующими?");
    // No and Cancel both leave the dialog open and the earlier choice untouched.
    if (ui::messageBox(question, windowTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) !=
        ui::MsgResult::Yes)
        return;
    m_chosen.clear();
    for (int row = top; row <= bottom; ++row) {
        // Only the code and consumption are filled, read back trimmed from the cells; other fields
        // keep their defaults. Rows 2 to 4 give three records.
        stResurs r;
        r.kod = text(row, 1);
        r.rash = text(row, 3);
        m_chosen.push_back(r);
    }
    done(mrYes);
}

void TProchieResursDialog1::fitNameColumn()
{
    int others = 0;
    for (int i = 0; i < StringGrid1->columnCount(); ++i)
        if (i != kProchieNameColumn)
            others += StringGrid1->columnWidth(i);
    // The name column takes the width the others leave, measured on the tab bar. With the starting
    // widths the others sum to 424, so a tab bar of 840 gives 840 - 424 - 36 = 380; below 520 the
    // minimum of 60 holds.
    StringGrid1->setColumnWidth(kProchieNameColumn, std::max(TabControl1->width() - others - 36, 60));
}

void TProchieResursDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitNameColumn();
}

void TProchieResursDialog1::HelpButton1Click()
{
    // The path is joined without a separator, so ProgramFolder must end with one.
    WDirFile().OpenFile(m_state.ProgramFolder + QStringLiteral("DOC/PTM_NCS_0.chm"));
}

void TProchieResursDialog1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        HelpButton1Click();
        return;
    }
    // Keeps the standard dialog keys, such as Escape to reject.
    QDialog::keyPressEvent(event);
}

bool TProchieResursDialog1::run(const std::function<bool()>& command)
{
    // The writes can pass and the command still fail when it commits.
    bool ok = false;
    // RunCommand is evaluated first, so ok is read after the lambda has set it; if the lambda
    // never runs, ok stays false.
    return RunCommand(m_form, TProchieResurs::kCaption, [&] { ok = command(); }) && ok;
}

bool TProchieResursDialog1::StoreProchieResurs(const PositionKey& key, const std::vector<stResurs>& list)
{
    return run([&] { return m_table.StoreProchieResurs(key, list); });
}

bool TProchieResursDialog1::DeleteProchieResurs(const PositionKey& key, const stResurs& resurs)
{
    return run([&] { return m_table.DeleteProchieResurs(key, resurs); });
}

bool ProchieResursDialogs::ChooseCenaObraz(const std::vector<TProchieResurs::stResurs>& list, bool allowEdit,
                                           std::vector<TProchieResurs::stResurs>& chosen)
{
    TProchieResursDialog1 dialog(m_form, m_owner);
    dialog.SetProchieResurs(list, 0, allowEdit ? 1 : 0);
    // On any other result `chosen` is left as the caller passed it. With allowEdit false the popup
    // is off, so the user has no way to reach mrYes.
    if (ui::execDialog(dialog) != TProchieResursDialog1::mrYes)
        return false;
    dialog.GetCenaObrazList(chosen);
    return !chosen.empty();
}
