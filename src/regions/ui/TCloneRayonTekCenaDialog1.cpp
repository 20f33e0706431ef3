/*
 * Edits a fixed number of rows, each describing a region to be cloned from one with current
 * prices. SetParams reserves a code per row and fills the grid; the dialog should be run only if
 * it returns true. Rows are then typed, given a source from the region chooser or filled by
 * period, with m_changed recording edits and m_filling muting that record while code fills cells.
 * Closing goes through done, which may ask about saving, and m_rows keeps its checked rows only
 * when the result is Accepted.
 */
#include "regions/ui/TCloneRayonTekCenaDialog1.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "regions/model/PricesDialogPort.h"
#include "regions/ui/RowsGrid.h"
#include "regions/ui/TMakeNameKodRayonDialog1.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kCloneCaption = QStringLiteral("Клонирование  района с текущими ценами");

// Builds the label of a source region: KOD_RAYON "77 " with a filled RAYON_BASE gives "77 (тек.)",
// with a blank one just "77". The label is not a bare code; the region's RAYON goes into the
// kSrcRayon column.
QString shownSource(const RegionState::sRayon& r)
{
    return r.KOD_RAYON.trimmed() + (r.RAYON_BASE.trimmed().isEmpty() ? QString() : QStringLiteral(" (тек.)"));
}

} // namespace

TCloneRayonTekCenaDialog1::TCloneRayonTekCenaDialog1(TForm1& form, PricesDialogPort& choosers, QWidget* owner)
    : QDialog(owner), m_form(form), m_choosers(choosers)
{
    setObjectName(QStringLiteral("CloneRayonTekCenaDialog1"));
    setWindowTitle(kCloneCaption);
    resize(860, 360);

    PopupMenu1 = ui::named(new QMenu(this), "PopupMenu1");
    SelectRayonItem1 =
        ui::named(PopupMenu1->addAction(QStringLiteral("Выбрать клонируемый район...")), "SelectRayonItem1");
    SelectRayonItem1->setShortcut(Qt::Key_F4);
    SelectRayonItem1->setShortcutContext(Qt::WindowShortcut);
    addAction(SelectRayonItem1);
    MakeNameKodRayonItem1 =
        ui::named(PopupMenu1->addAction(QStringLiteral("Сгенерировать наименование и код районов по периодам...")),
                  "MakeNameKodRayonItem1");
    StringGrid1 =
        rows_grid::Make(this, QStringLiteral("Клонируемые районы"),
                        {QStringLiteral("Наименование района"), QStringLiteral("Код\nрайона"), QStringLiteral("Код"),
                         QStringLiteral("Расчетный\nпериод"), QStringLiteral("Клонируемый\nрайон"), QString()},
                        kNaim, PopupMenu1);
    // The filter sees key presses before the grid does, which eventFilter needs to take over
    // Enter.
    StringGrid1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StringGrid1);
    layout->addLayout(
        ui::AcceptCancelHelpRow(this, OkButton1, CancelButton1, HelpButton1, [this] { OkButton1Click(); }));

    connect(SelectRayonItem1, &QAction::triggered, this, &TCloneRayonTekCenaDialog1::SelectRayonItem1Click);
    connect(MakeNameKodRayonItem1, &QAction::triggered, this, &TCloneRayonTekCenaDialog1::MakeNameKodRayonItem1Click);
    // itemChanged is raised by code as well as by typing, so m_filling has to be set around every
    // fill that should not count as an edit.
    connect(StringGrid1, &QTableWidget::itemChanged, this, [this] {
        if (!m_filling)
            m_changed = true;
    });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == kSrcKod)
            SelectRayonItem1Click();
    });
}

// The kRayon cell is closed to typing because its value comes from FreeCloneCodes, and the source
// cells because they are set together from one region.
void TCloneRayonTekCenaDialog1::setCell(int row, int column, const QString& text)
{
    rows_grid::SetCell(*StringGrid1, row, column, text, column != kRayon && column < kSrcKod);
}

// Returns false, with the grid untouched, when FreeCloneCodes refuses. Otherwise `codes` must hold
// at least `count` entries, as the loop indexes it by row.
bool TCloneRayonTekCenaDialog1::SetParams(int count)
{
    QStringList codes;
    const TForm1TekRayons tek(m_form);
    if (const QString refusal = tek.FreeCloneCodes(count, codes); !refusal.isEmpty()) {
        ui::messageBox(refusal, kCloneCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    // The base's one current-price region is the source of every row.
    const RegionState::sRayon* only = nullptr;
    // `only` ends up at the last match, so it is used only when `current` is exactly 1. With two
    // current-price regions the name and source cells start blank. The pointer stays valid because
    // RayonList is not changed during the fill.
    int current = 0;
    for (const RegionState::sRayon& r : PartOf<RegionState>(m_form).RayonList)
        if (!r.RAYON_BASE.trimmed().isEmpty()) {
            ++current;
            only = &r;
        }
    // Without the flag, filling the cells would set m_changed and an untouched dialog would ask
    // about saving on close.
    m_filling = true;
    StringGrid1->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        const bool source = current == 1;
        setCell(row, kNaim, source ? only->Naim.trimmed() : QString());
        setCell(row, kKodRayon, QString());
        setCell(row, kRayon, codes[row]);
        setCell(row, kPeriod, QString());
        setCell(row, kSrcKod, source ? shownSource(*only) : QString());
        setCell(row, kSrcRayon, source ? only->RAYON.trimmed() : QString());
    }
    m_filling = false;
    StringGrid1->setCurrentCell(0, kNaim);
    return true;
}

int TCloneRayonTekCenaDialog1::Execute()
{
    return ui::execDialog(*this);
}

bool TCloneRayonTekCenaDialog1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && StringGrid1->currentColumn() == kSrcKod) {
            SelectRayonItem1Click();
            // Reporting the key as handled keeps Enter from travelling on to the grid or to a
            // default button of the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TCloneRayonTekCenaDialog1::SelectRayonItem1Click()
{
    RegionState& regions = PartOf<RegionState>(m_form);
    const int row = StringGrid1->currentRow();
    if (row < 0)
        return;
    const RegionState::sRayon saved = regions.CurRayon;
    if (m_choosers.runSelectRayonDialog() == 1) {
        // Set by hand, since picking the same source again leaves the cell texts equal and raises
        // no itemChanged.
        m_changed = true;
        const RegionState::sRayon& chosen = regions.CurRayon;
        // A name the user has already typed is kept; only a blank one is taken from the chosen
        // region.
        if (StringGrid1->item(row, kNaim)->text().trimmed().isEmpty())
            StringGrid1->item(row, kNaim)->setText(chosen.Naim.trimmed());
        StringGrid1->item(row, kSrcKod)->setText(shownSource(chosen));
        StringGrid1->item(row, kSrcRayon)->setText(chosen.RAYON.trimmed());
    }
    // `chosen` refers to CurRayon itself, so the restore has to come after the last use of it. It
    // runs on cancel too.
    regions.CurRayon = saved;
}

QList<TCloneRayonTekCenaDialog1::stRayon> TCloneRayonTekCenaDialog1::gridRows() const
{
    QList<stRayon> rows;
    for (int r = 0; r < StringGrid1->rowCount(); ++r) {
        const auto text = [&](int c) { return rows_grid::Text(*StringGrid1, r, c); };
        rows.append({text(kNaim), text(kKodRayon), text(kRayon), text(kPeriod), text(kSrcKod), text(kSrcRayon)});
    }
    return rows;
}

void TCloneRayonTekCenaDialog1::MakeNameKodRayonItem1Click()
{
    TMakeNameKodRayonDialog1 dialog(this);
    dialog.SetIniFile(PartOf<MainWindowState>(m_form).IniFileName);
    if (dialog.Execute() != QDialog::Accepted)
        return;
    unsigned char mode = 0;
    QString year, text;
    dialog.GetParams(mode, year, text);
    QList<stRayon> rows = gridRows();
    TForm1TekRayons(m_form).GeneratePeriods(rows, mode == 1, text, year);
    // The generation leaves the changed flag as it was.
    const bool changed = m_changed;
    m_filling = true;
    // Rows go back by index, so GeneratePeriods must keep their number and order. Only name, print
    // code and period are written; the reserved code and the source stay as they were.
    for (int r = 0; r < rows.size(); ++r) {
        StringGrid1->item(r, kNaim)->setText(rows[r].naim);
        StringGrid1->item(r, kKodRayon)->setText(rows[r].kodRayon);
        StringGrid1->item(r, kPeriod)->setText(rows[r].period);
    }
    m_filling = false;
    m_changed = changed;
}

bool TCloneRayonTekCenaDialog1::checkRows()
{
    const QList<stRayon> rows = gridRows();
    const QString refusal = TForm1TekRayons(m_form).CheckCloneRows(rows);
    if (!refusal.isEmpty()) {
        ui::messageBox(refusal, kCloneCaption, ui::MsgButtons::Ok, ui::MsgIcon::Warning);
        return false;
    }
    // m_rows is replaced only by rows that passed the check, and a refusal keeps the dialog open
    // for correction.
    m_rows = rows;
    return true;
}

void TCloneRayonTekCenaDialog1::OkButton1Click()
{
    if (checkRows())
        accept();
}

// Accept, Cancel, Esc and the window's close button all end here. With changes pending, the answer
// outweighs the button: Cancel followed by Yes becomes Accepted, and Accept followed by No becomes
// Rejected. Without changes the result passes through unasked.
void TCloneRayonTekCenaDialog1::done(int result)
{
    if (m_changed) {
        if (ui::messageBox(QStringLiteral("Сохранить данные?"), kCloneCaption, ui::MsgButtons::YesNo,
                           ui::MsgIcon::Question) == ui::MsgResult::Yes) {
            // Needed here as well because a Cancel answered with Yes has not been through
            // OkButton1Click. Returning without QDialog::done leaves the dialog open.
            if (!checkRows())
                return;
            result = Accepted;
        } else {
            result = Rejected;
        }
    }
    // Drops rows that an earlier successful check may have stored, so a rejected run leaves none
    // behind.
    if (result != Accepted)
        m_rows.clear();
    QDialog::done(result);
}
