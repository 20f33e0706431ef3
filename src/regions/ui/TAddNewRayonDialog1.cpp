/*
 * Lets the user type new regions into a grid and returns them as a list. SetParams loads the grid,
 * which is then the working copy until OkButton1Click reads it, has the rows checked and stores
 * them in m_rows for GetRayons. In mode Copy a row also names a source region, picked in the
 * region chooser, which answers through the shared RegionState::CurRayon. The grid is kept at one
 * row or more once SetParams has run.
 */
#include "regions/ui/TAddNewRayonDialog1.h"

#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/ui/RowsGrid.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kAddRayonCaption = QStringLiteral("Создание нового района");

} // namespace

TAddNewRayonDialog1::TAddNewRayonDialog1(TForm1& form, PricesDialogPort& choosers, QWidget* owner)
    : QDialog(owner), m_form(form), m_choosers(choosers)
{
    setObjectName(QStringLiteral("AddNewRayonDialog1"));
    setWindowTitle(kAddRayonCaption);
    resize(640, 360);

    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("Перечень добавляемых районов"), this), "GroupBox1");
    auto* legend1 = new QLabel(QStringLiteral("Kod_Rayon - код района для печати"), GroupBox1);
    auto* legend2 = new QLabel(QStringLiteral("Rayon - код района в базе"), GroupBox1);
    LegendLabel3 =
        ui::named(new QLabel(QStringLiteral("Клон. район - район, из которого будут копироваться цены"), GroupBox1),
                  "LegendLabel3");
    AddButton1 = ui::named(new QPushButton(QStringLiteral("F5 - Добавить район"), GroupBox1), "AddButton1");
    DeleteButton1 = ui::named(new QPushButton(QStringLiteral("Ctrl+Del - Удалить район"), GroupBox1), "DeleteButton1");

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    AddRowItem1 = ui::named(PopupMenu1->addAction(QStringLiteral("Добавить район")), "AddRowItem1");
    AddRowItem1->setShortcut(Qt::Key_F5);
    DeleteRowItem1 = ui::named(PopupMenu1->addAction(QStringLiteral("Удалить район")), "DeleteRowItem1");
    DeleteRowItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    N1 = PopupMenu1->addSeparator();
    SelectBaseRayonItem1 =
        ui::named(PopupMenu1->addAction(QStringLiteral("Выбрать базовый район")), "SelectBaseRayonItem1");
    SelectBaseRayonItem1->setShortcut(Qt::Key_F4);
    // The actions are added to the dialog as well as to the popup menu, because a closed context
    // menu does not deliver its shortcuts. This makes F5, Ctrl+Del and F4 work while the grid has
    // the focus.
    for (QAction* a : {AddRowItem1, DeleteRowItem1, SelectBaseRayonItem1}) {
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
    }
    StringGrid1 = rows_grid::Make(GroupBox1, QStringLiteral("Перечень добавляемых районов"),
                                  {QStringLiteral("Rayon"), QStringLiteral("Kod_Rayon"), QStringLiteral("Наименование"),
                                   QStringLiteral("Клон. район"), QString()},
                                  kNaim, PopupMenu1);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(AddButton1);
    rowButtons->addWidget(DeleteButton1);
    rowButtons->addStretch();
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(StringGrid1);
    group->addWidget(legend1);
    group->addWidget(legend2);
    group->addWidget(LegendLabel3);
    group->addLayout(rowButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));

    connect(AddButton1, &QPushButton::clicked, this, &TAddNewRayonDialog1::AddRowItem1Click);
    connect(DeleteButton1, &QPushButton::clicked, this, &TAddNewRayonDialog1::DeleteRowItem1Click);
    connect(AddRowItem1, &QAction::triggered, this, &TAddNewRayonDialog1::AddRowItem1Click);
    connect(DeleteRowItem1, &QAction::triggered, this, &TAddNewRayonDialog1::DeleteRowItem1Click);
    connect(SelectBaseRayonItem1, &QAction::triggered, this, &TAddNewRayonDialog1::SelectBaseRayonItem1Click);
    // The source code cannot be typed, so a single click in its column opens the chooser instead
    // of an editor.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this](int, int column) {
        if (column == kSrcKod)
            SelectBaseRayonItem1Click();
    });
}

void TAddNewRayonDialog1::SetParams(CloneMode mode, const QList<stRayon>& rows)
{
    RegionState& regions = PartOf<RegionState>(m_form);
    m_mode = mode;
    m_rows = rows;
    const bool copy = mode == CloneMode::Copy;
    // Only the visible source code depends on the mode; the kSrcRayon column next to it stays
    // hidden in every mode, as rows_grid::Make left it.
    StringGrid1->setColumnHidden(kSrcKod, !copy);
    LegendLabel3->setVisible(copy);
    N1->setVisible(copy);
    SelectBaseRayonItem1->setVisible(copy);
    SelectBaseRayonItem1->setEnabled(copy);
    // Reset first, so a second call does not keep the source of an earlier one. It is filled only
    // when the list holds exactly one region; with none or several, new rows start without a
    // default source.
    m_only = {};
    if (regions.RayonList.size() == 1) {
        m_only.srcKod = regions.RayonList.front().KOD_RAYON.trimmed();
        m_only.srcRayon = regions.RayonList.front().RAYON.trimmed();
    }
    StringGrid1->setRowCount(0);
    for (const stRayon& r : rows)
        appendRow(r);
    // An empty list still gets one blank row, so there is a cell to type into and the current cell
    // set below exists.
    if (rows.isEmpty())
        appendRow({});
    StringGrid1->setCurrentCell(0, kRayon);
}

void TAddNewRayonDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    StringGrid1->setFocus();
}

int TAddNewRayonDialog1::Execute()
{
    return ui::execDialog(*this);
}

// Adds a row at the end, taking m_only as its source when the row names none. If the only region
// has KOD_RAYON "77 " and RAYON "7701", a blank row shows "77" and carries "7701" in the hidden
// column. A row with its own srcRayon keeps both of its source values, so code and region are
// never mixed from two sources.
void TAddNewRayonDialog1::appendRow(const stRayon& row)
{
    const int r = StringGrid1->rowCount();
    StringGrid1->insertRow(r);
    const bool source = row.srcRayon.isEmpty() && !m_only.srcRayon.isEmpty();
    const QString texts[] = {row.rayon, row.kodRayon, row.naim, source ? m_only.srcKod : row.srcKod,
                             source ? m_only.srcRayon : row.srcRayon};
    // The order of `texts` has to follow the column enum. Columns 0 to 2 accept typing; 3 and 4
    // change only through code, which keeps the shown code and the hidden one in step.
    for (int c = 0; c < 5; ++c)
        rows_grid::SetCell(*StringGrid1, r, c, texts[c], c < kSrcKod);
}

QList<TAddNewRayonDialog1::stRayon> TAddNewRayonDialog1::gridRows() const
{
    QList<stRayon> rows;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        const auto text = [&](int c) { return rows_grid::Text(*StringGrid1, r, c); };
        // The values are matched to the fields of stRayon by position, so reordering that struct
        // means changing this line too. Blank rows are passed on as well, leaving the decision
        // about them to CheckRows.
        rows.append({text(kRayon), text(kKodRayon), text(kNaim), text(kSrcKod), text(kSrcRayon)});
    }
    return rows;
}

void TAddNewRayonDialog1::AddRowItem1Click()
{
    appendRow({});
    StringGrid1->setCurrentCell(StringGrid1->rowCount() - 1, kRayon);
}

void TAddNewRayonDialog1::DeleteRowItem1Click()
{
    // Without a current cell currentRow is -1, and the first row is taken instead.
    const int row = std::max(0, StringGrid1->currentRow());
    if (StringGrid1->rowCount() > 1) {
        StringGrid1->removeRow(row);
        return;
    }
    // The last row is emptied, not removed, and its items stay in place: SelectBaseRayonItem1Click
    // uses the source items without a null test. A default source from m_only is wiped too and
    // does not come back in this row.
    for (int c = 0; c < 5; ++c)
        if (QTableWidgetItem* item = StringGrid1->item(0, c))
            item->setText(QString());
}

void TAddNewRayonDialog1::SelectBaseRayonItem1Click()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const int row = StringGrid1->currentRow();
    if (m_mode != CloneMode::Copy || row < 0)
        return;
    // A copy by value, because the chooser's answer is read from this same CurRayon. It is put
    // back below whether or not a region was chosen, so picking a source does not change the
    // program's current region.
    const RegionState::sRayon saved = regions.CurRayon;
    if (m_choosers.runSelectRayonDialog() == 1) {
        StringGrid1->item(row, kSrcKod)->setText(regions.CurRayon.KOD_RAYON.trimmed());
        StringGrid1->item(row, kSrcRayon)->setText(regions.CurRayon.RAYON.trimmed());
    }
    regions.CurRayon = saved;
}

void TAddNewRayonDialog1::OkButton1Click()
{
    // The grid is read once, so the rows stored are exactly the rows checked. A refusal leaves the
    // dialog open with the typed text intact, and m_rows then still holds what SetParams received.
    const QList<stRayon> rows = gridRows();
    const QString refusal = TForm1AddRayons(m_form).CheckRows(rows, m_mode);
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, kAddRayonCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return;
    }
    m_rows = rows;
    accept();
}
