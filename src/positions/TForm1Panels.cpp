/*
 * Lays out the panels around the positions list, adapts them to the kind of collection shown, and
 * clears a chosen field across the price files. The check box handlers change visibility, have the
 * panels arranged, then rerun the table's scroll handler so that the card fills what has just
 * appeared. Sizes come from the shared PanelSizes array, where -1 means that none is stored. The
 * clearing command takes its file choice from a dialog, writes file by file within one command
 * span, and reports the skipped files at the end.
 */
#include "positions/TForm1Panels.h"

#include "undo/RunCommand.h"

#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "ground/TForm1Settings.h"
#include "ground/TForm1View.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "positions/PositionColumns.h"
#include "positions/TForm1ResursGrid.h"
#include "positions/ViewDialogPort.h"

#include "contents/TForm1KnigaTabs.h"
#include <QFileInfo>

namespace {

const QString kResurs = QStringLiteral("ResursPanel1");
const QString kDbGrid = QStringLiteral("DBGrid1");

// The price-table index (c e g l m o p t u x z) of each place of the file choice.
constexpr int kPlaceTable[ViewDialogPort::kPriceFilePlaces] = {0, 1, 2, 3, 4, 5, 6, 9, 10, 7, 8};

} // namespace

// The card skips some work while a panel is unchecked, the name memo for instance, so a panel just
// shown could hold an earlier position's data without this.
void TForm1Panels::refreshCard()
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    if (state.O_POZ_Table.Active())
        state.O_POZ_Table->RunAfterScroll();
}

void TForm1Panels::PanelWindowButton1Click()
{
    const bool down = m_view.isDown(QStringLiteral("PanelWindowButton1"));
    TForm1Settings(PartOf<MainWindowState>(m_form).IniFileName).WritePanelWindowDown(down);
    const int h = m_view.height(QStringLiteral("Form1"));
    const int w = m_view.width(QStringLiteral("Form1"));
    const bool resources = m_view.isChecked(QStringLiteral("ResursPanelCheckBox1"));
    m_view.setAlign(kResurs, down ? TForm1View::Align::Right : TForm1View::Align::Bottom);
    // Sizes change only while the resource panel is on. For a form 1200 wide and 900 high, the
    // button down gives two panels of 600 by 900 side by side; up, two of 1200 by 450 one above
    // the other.
    if (resources) {
        for (const char* panel : {"KnigaPanel1", "ResursPanel1"}) {
            m_view.setHeight(QString::fromLatin1(panel), down ? h : h / 2);
            m_view.setWidth(QString::fromLatin1(panel), down ? w / 2 : w);
        }
        m_view.setWidth(QStringLiteral("RaszenkiStringGrid1"),
                        m_view.width(QStringLiteral("KnigaPageControl1")) * 2 / 3);
    }
    // The price and attribute panel starts at the last sixth of the height: 900 - 150 = 750.
    m_view.setTop(QStringLiteral("CenaAttrPanel1"), h - h / 6);
    m_controls.ArrangePanels(1);
}

// Even entries of PanelSizes are heights and odd ones widths: 0 and 1 for KnigaPanel1, 2 and 3 for
// CenaAttrPanel1. Just the dimension that matters for the current alignment is restored, and -1
// leaves the panel as it is.
void TForm1Panels::RestorePanelSizes()
{
    const auto& sizes = PartOf<MainWindowState>(m_form).PanelSizes;
    if (m_view.isDown(QStringLiteral("PanelWindowButton1"))) {
        m_view.setAlign(kResurs, TForm1View::Align::Right);
        if (sizes[1] != -1)
            m_view.setWidth(QStringLiteral("KnigaPanel1"), sizes[1]);
        if (sizes[3] != -1)
            m_view.setWidth(QStringLiteral("CenaAttrPanel1"), sizes[3]);
    } else {
        m_view.setAlign(kResurs, TForm1View::Align::Bottom);
        if (sizes[0] != -1)
            m_view.setHeight(QStringLiteral("KnigaPanel1"), sizes[0]);
        if (sizes[2] != -1)
            m_view.setHeight(QStringLiteral("CenaAttrPanel1"), sizes[2]);
    }
}

void TForm1Panels::ResursPanelCheckBox1Click()
{
    const bool on = m_view.isChecked(QStringLiteral("ResursPanelCheckBox1"));
    m_view.setVisible(kResurs, on);
    m_view.setVisible(QStringLiteral("Splitter1"), on);
    m_controls.ArrangePanels(1);
    refreshCard();
}

void TForm1Panels::AttributPanelCheckBox1Click()
{
    const bool on = m_view.isChecked(QStringLiteral("AttributPanelCheckBox1"));
    m_view.setVisible(QStringLiteral("CenaAttrPanel1"), on);
    m_view.setVisible(QStringLiteral("Splitter2"), on);
    // The price box is disabled along with its surrounding panel but keeps its check mark, which
    // the card goes on reading.
    m_view.setEnabled(QStringLiteral("CenaPanelCheckBox1"), on);
    m_controls.ArrangePanels(1);
    refreshCard();
}

void TForm1Panels::CenaPanelCheckBox1Click()
{
    m_view.setVisible(QStringLiteral("CenaPanel1"), m_view.isChecked(QStringLiteral("CenaPanelCheckBox1")));
    m_controls.ArrangePanels(1);
    refreshCard();
}

// True for any page but the first, so it would also accept pages beyond the contents book.
bool TForm1Panels::IsKnigaIDPageActive() const
{
    return m_view.activePage(QStringLiteral("KnigaPageControl1")) != 0;
}

void TForm1Panels::SetViewForSbornik(const QString& kind, bool retitle, bool variant2)
{
    const std::vector<PositionColumn>& columns = PositionColumns();
    const bool workKinds = m_view.isChecked(QStringLiteral("ShowInfoResursForEdNormaItem1"));
    // The titles of a collection of norms or of resources, and the columns
    // the kind shows.
    auto retitleFor = [&](bool resources) {
        // The titles are kept in the window state as well as set on the grid, in the order of
        // PositionColumns, so one index serves the titles, the columns and the grid.
        QStringList& titles = PartOf<MainWindowState>(m_form).ListColumnTitles;
        titles.clear();
        for (const PositionColumn& c : columns)
            titles << c.TitleIn(resources);
        for (int c = 0; c < int(columns.size()); ++c)
            m_view.setColumnTitle(kDbGrid, c, titles[c]);
        for (int c = 0; c < int(columns.size()); ++c) {
            const PositionColumn& column = columns[size_t(c)];
            // Columns not governed by the kind keep their present width. For the others -1 is
            // passed as the width of a column that is not shown.
            if (column.shown == PositionColumn::Shown::ByKind)
                m_view.setColumnWidth(kDbGrid, c, column.shownIn(kind, resources, workKinds) ? column.width : -1);
        }
    };
    // A resource collection on the list page has no resource part, so these panels are hidden
    // whatever the check boxes say. Their marks stay untouched and take effect again at the next
    // collection of norms.
    if (!variant2 && IsResourceKind(kind)) {
        m_view.setVisible(QStringLiteral("Splitter1"), false);
        m_view.setVisible(kResurs, false);
        m_view.setVisible(QStringLiteral("CenaPanel1"), false);
        applyPanelSizes(4);
        if (retitle)
            retitleFor(true);
        SetResursPartEnabled(0);
        return;
    }
    m_view.setVisible(QStringLiteral("Splitter1"), false);
    // The splitter stays hidden while sizes and alignment change, and returns after the resource
    // panel if that is checked.
    applyPanelSizes(0);
    const bool down = m_view.isDown(QStringLiteral("PanelWindowButton1"));
    m_view.setAlign(kResurs, down ? TForm1View::Align::Right : TForm1View::Align::Bottom);
    const bool resources = m_view.isChecked(QStringLiteral("ResursPanelCheckBox1"));
    m_view.setVisible(kResurs, resources);
    m_view.setVisible(QStringLiteral("Splitter1"), resources);
    m_view.setVisible(QStringLiteral("CenaPanel1"), m_view.isChecked(QStringLiteral("CenaPanelCheckBox1")));
    if (retitle)
        retitleFor(false);
    SetResursPartEnabled(variant2 ? 1 : 0);
}

// The argument is the first index of a group of four: 0 for norms, 4 for resource collections.
// Within a group come height and width of KnigaPanel1, then height and width of CenaAttrPanel1, so
// set + 3 must lie inside the array.
void TForm1Panels::applyPanelSizes(size_t set)
{
    const auto& s = PartOf<MainWindowState>(m_form).PanelSizes;
    if (s[set] != -1)
        m_view.setHeight(QStringLiteral("KnigaPanel1"), s[set]);
    if (s[set + 1] != -1)
        m_view.setWidth(QStringLiteral("KnigaPanel1"), s[set + 1]);
    if (s[set + 2] != -1)
        m_view.setHeight(QStringLiteral("CenaAttrPanel1"), s[set + 2]);
    if (s[set + 3] != -1)
        m_view.setWidth(QStringLiteral("CenaAttrPanel1"), s[set + 3]);
}

// Mode 0 always enables the controls. Mode 1, the contents book, first empties the grids, then
// enables the controls only if the selected node is a norm.
void TForm1Panels::SetResursPartEnabled(int mode)
{
    if (mode == 1)
        TForm1ResursGrid(m_form, m_view).ClearResursGrids();
    bool on = true;
    if (mode != 0) {
        on = TForm1KnigaTabs::SelectedNorma(m_form);
    }
    for (const char* control : {"StringGridResurs1", "ResursNameMemo1", "CenaPanel1", "Cena_ComboBox1",
                                "ResCalcParamEdit1", "CalcResPanelSpeedButton1", "Label1", "Label2"})
        m_view.setEnabled(QString::fromLatin1(control), on);
}

// Returns false when the file does not open, lacks the field, or the write fails; the caller then
// lists it as skipped.
bool TForm1Panels::ClearFieldInFile(const QString& path, const QString& field)
{
    WDbfFile::TablePtr table;
    if (!WDbfFile().Open(table, path, 0))
        return false;
    bool written = false;
    try {
        dbf::Field* target = table->FindField(field);
        if (target) {
            // The value spans the whole field: a field of size 10 gets ten bytes of 0x11.
            const QByteArray empty(target->Size(), '\x11');
            written = TWriteGuard::Run(PartOf<MainWindowState>(m_form).ProgramTitle, [&] {
                const qint64 n = table->RecordCount();
                table->First();
                // The count taken beforehand bounds the loop along with Eof, so it ends even if
                // posting changes where the cursor goes next.
                for (qint64 i = 0; i < n && !table->Eof(); ++i) {
                    table->Edit();
                    target->SetAsString(empty);
                    table->Post();
                    table->Next();
                }
            });
        }
    } catch (const dbf::DbfError&) {
        written = false;
    }
    // Reached after a caught DbfError too, so the table is closed on both paths.
    WDbfFile().Close(table);
    return written;
}

// False means that the dialog was cancelled. Once it is confirmed the result is true, even if
// every chosen file was skipped.
bool TForm1Panels::ClearFieldInPriceFiles(const QString& field, ViewDialogPort& dialogs)
{
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    std::array<bool, ViewDialogPort::kPriceFilePlaces> checked{};
    // Listed in dialog order, with X and Z ahead of T and U, so it must stay parallel to
    // kPlaceTable.
    static const char* const kTables[ViewDialogPort::kPriceFilePlaces] = {"Z_POZ_C", "Z_POZ_E", "Z_POZ_G", "Z_POZ_L",
                                                                          "Z_POZ_M", "Z_POZ_O", "Z_POZ_P", "Z_POZ_X",
                                                                          "Z_POZ_Z", "Z_POZ_T", "Z_POZ_U"};
    const TForm1Settings settings(state.IniFileName);
    for (int place = 0; place < ViewDialogPort::kPriceFilePlaces; ++place)
        checked[size_t(place)] = settings.ReadCheckTable(QString::fromLatin1(kTables[place]));
    if (!dialogs.runCheckCenaDialog(checked))
        return false;
    m_view.refresh();

    QStringList skipped;
    bool wrote = false;
    {
        ui::BusyCursor busy;
        // Every file the command clears: one undo step, one notice.
        const CommandSpan span(m_form, QStringLiteral("Обнулить значения полей: ") + field);
        // In the order of the price tables: c e g l m o p t u x z.
        for (int table = 0; table < MainWindowState::kPriceFileCount; ++table) {
            // Finds the dialog place of a price table by searching the mapping backwards: table 7
            // (t) is at place 9, since kPlaceTable[9] is 7. The search has no bound and ends
            // because each index from 0 to 10 occurs in the array.
            int place = 0;
            while (kPlaceTable[place] != table)
                ++place;
            if (!checked[size_t(place)])
                continue;
            const dbf::Table* open = state.PriceTables[size_t(table)].get();
            const QString name = QStringLiteral("z_poz_%1.dbf").arg(MainWindowState::PriceLetter(table));
            // A table that is not open has no path to take, so its name in the report is built
            // from its letter.
            if (!open || !open->Active()) {
                skipped.append(name);
                continue;
            }
            if (ClearFieldInFile(open->FilePath(), field))
                wrote = true;
            else
                skipped.append(QFileInfo(open->FilePath()).fileName());
        }
    }
    // Counted once for the whole command, however many files were written, and not at all if none
    // was.
    if (wrote)
        ++state.ChangeCount;
    QString text = QStringLiteral("Обнуление полей закончено.");
    if (!skipped.isEmpty())
        text += QStringLiteral("\n\nНе обработаны файлы (нет таблицы или поля %1):\n").arg(field) + skipped.join(u'\n');
    ui::messageBox(text, state.ProgramTitle, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    return true;
}
