/*
 * Lists the zones of zona.dbf and makes the accepted one the current zone, with commands to add
 * and delete zones. Execute calls FormActivate, which opens m_table through openTable and may
 * settle the run without showing the dialog; FormClose follows either way. acceptZone copies the
 * chosen row into ZonaState. Deletion works on m_table, which the grid watches, whereas an added
 * zone needs an explicit refresh of the model.
 */
#include "regions/ui/TSelectZonaDialog1.h"

#include "core/TaskModalBox.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "regions/ZonaCommands.h"
#include "regions/model/RayonRecord.h"
#include "regions/ui/TNewZonf.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelectZonaDialog1* SelectZonaDialog1 = nullptr;

const QString TSelectZonaDialog1::kNameTitle = QStringLiteral("Наименование зоны");

QWidget* CreateSelectZonaDialog1(QWidget* owner)
{
    // Form1 must already be set, since it is dereferenced here.
    SelectZonaDialog1 = new TSelectZonaDialog1(*Form1, owner);
    return SelectZonaDialog1;
}

TSelectZonaDialog1::TSelectZonaDialog1(TForm1& form, QWidget* owner) : RegionChooserDialog(form, owner)
{
    setObjectName(QStringLiteral("SelectZonaDialog1"));
    setWindowTitle(QStringLiteral("Выбор зоны"));

    chooser().Model().SetColumns(
        {grid::Column::Computed(kNameTitle, [](dbf::Table& row) { return prices::RowName(row); })});
    // The chooser keeps a pointer to the row number in ZonaState, so the cursor can return to the
    // same place in the next run.
    chooser().SetRemembered({&m_regions.ZonaState.Row, -1, true});
    chooser().SetAccept([this](int row) { return acceptZone(row); });

    GroupBox1 = FramedGrid(DBGridEh1);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1StringView(name));
        // Otherwise Qt could let Enter press one of these buttons, deletion included.
        b->setAutoDefault(false);
        return b;
    };
    DeleteButton1 = button("DeleteButton1", QStringLiteral("Удалить зону"));
    AddButton1 = button("AddButton1", QStringLiteral("Добавить зону"));
    CancelButton1 = chooser().CancelButton();
    NextButton1 = chooser().NextButton();
    BackButton1 = chooser().BackButton();
    HelpButton1 = button("HelpButton1", QStringLiteral("Справка"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(ButtonRow({DeleteButton1, AddButton1}, BackButton1, NextButton1, CancelButton1, HelpButton1));
    resize(560, 360);
    KeepFirstColumnStretched(GroupBox1, false);

    connect(DeleteButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::DeleteButton1Click);
    connect(AddButton1, &QPushButton::clicked, this, &TSelectZonaDialog1::AddButton1Click);
}

TSelectZonaDialog1::~TSelectZonaDialog1()
{
    // Another instance may have taken the pointer over; only the one it names clears it.
    if (SelectZonaDialog1 == this)
        SelectZonaDialog1 = nullptr;
}

int TSelectZonaDialog1::Execute()
{
    // True means the run is already settled, so no window appears. A table that failed to open
    // gives false: the dialog shows an empty list, and accepting it means no zone.
    if (!FormActivate())
        ui::execDialog(*this);
    FormClose();
    return Result;
}

bool TSelectZonaDialog1::openTable()
{
    // The model releases the table before it is closed. Starting with both closed lets this be
    // called whatever the earlier state.
    chooser().Model().Close();
    WDbfFile().Close(m_table);
    const QString path = prices::ZonaFilePath(m_state.Install.PathNB);
    if (!WDbfFile().Open(m_table, path, 0)) {
        ui::cursor().restore();
        showTaskModalBox(QStringLiteral("Ошибка при чтении файла: ") + path, m_state.ProgramTitle);
        return false;
    }
    chooser().Model().OpenWatched(*m_table); // an unreadable table lists no zones: no zone
    return true;
}

bool TSelectZonaDialog1::FormActivate()
{
    chooser().Start();
    ui::cursor().setBusy();
    // No cursor restore is needed on this way out, because openTable has done it before its
    // message.
    if (!openTable())
        return false;
    if (RowCount() == 0) {
        ui::cursor().restore();
        // Both texts are cleared so that the zone of an earlier run does not stay current.
        m_regions.ZonaState.ZONA.clear();
        m_regions.ZonaState.Naim.clear();
        Result = 1;
        return true;
    }
    StretchFirstColumn();
    chooser().GotoRemembered();
    DBGridEh1->setFocus();
    ui::cursor().restore();
    return false;
}

void TSelectZonaDialog1::FormClose()
{
    chooser().Finish();
    WDbfFile().Close(m_table);
}

std::optional<int> TSelectZonaDialog1::acceptZone(int row)
{
    // ZonaState changes only once the record has been reached.
    if (gotoRow(row)) {
        m_regions.ZonaState.ZONA = prices::FieldText(*m_table, "ZONA").trimmed();
        m_regions.ZonaState.Naim = prices::RowNameTrimmed(*m_table);
        return row;
    }
    if (RowCount() == 0) {
        // Nothing to choose from (the table could not be read): no zone.
        m_regions.ZonaState.ZONA.clear();
        m_regions.ZonaState.Naim.clear();
        // -1 is an accepted answer without a row, unlike nullopt below, which refuses and leaves
        // ZonaState as it was.
        return -1;
    }
    return std::nullopt;
}

void TSelectZonaDialog1::DeleteButton1Click()
{
    const int row = CurrentRow();
    if (!gotoRow(row))
        return;
    // The file of the row's own region: the list holds the zones of every region.
    const QString zona = prices::FieldText(*m_table, "ZONA");
    const QString rayon = prices::FieldText(*m_table, "RAYON").trimmed();
    // The path is worked out while the record is at hand, since the row is gone after the
    // deletion.
    const QString path = StoredPath::resolve(prices::ZonaPriceFilePath(m_state.Install.PathNB, rayon, zona));
    const QString question =
        QStringLiteral("Удалить файл с ценами на местные материалы для зоны ") + prices::RowName(*m_table) + u'?';
    if (ui::messageBox(question, QStringLiteral("Удаление"), ui::MsgButtons::YesNo, ui::MsgIcon::Question) ==
        ui::MsgResult::No)
        return;
    // The grid follows the deletion (it watches the table).
    gotoRow(row);
    // DeleteZona is given no row number, so m_table must stand on the record to delete. The
    // question box processes events in between, hence the second gotoRow.
    ZonaCommands(m_form).DeleteZona(*m_table, path);
    // Keeps the cursor in place or moves it to the new last row: deleting row 2 of three leaves
    // two rows, and min(2, 1) gives 1. After the only row is deleted the result is -1, no row.
    SetCurrentRow(std::min(row, RowCount() - 1));
    DBGridEh1->setFocus();
}

void TSelectZonaDialog1::AddButton1Click()
{
    {
        // The inner block destroys the creation dialog before the list is read again. Its result
        // is not looked at, so the refresh also follows a cancel.
        TNewZonf creation(m_form, this);
        creation.Execute();
    }
    // The new zone was written through another handle.
    const int row = CurrentRow();
    chooser().Model().Invalidate();
    // The lower bound matters when the list was empty: a current row of -1 becomes 0, the first
    // zone.
    SetCurrentRow(std::max(0, std::min(row, RowCount() - 1)));
    DBGridEh1->setFocus();
}
