/*
 * Shows the regions of rayon.dbf in a grid, with edits that write corrections straight into the
 * table and a search by code. FormActivate opens m_table and FormClose closes it, so the edits
 * work only between the two. Moving the grid's cursor refills the edits through fillEdits, and
 * typing goes back through nameChanged, periodEdited and codeEdited to writeField. Those handlers
 * first place m_table on the cursor's row, and m_filling keeps a refill from being taken for
 * typing. Accepting a row goes through acceptRow, the one place here that replaces CurRayon.
 */
#include "regions/ui/TSelectRayonDialog1.h"

#include "core/TaskModalBox.h"
#include "core/WSQL.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonRecord.h"
#include "regions/model/TForm1Rayon.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

TSelectRayonDialog1* SelectRayonDialog1 = nullptr;

const QString TSelectRayonDialog1::kNameTitle = QStringLiteral("Наименование района");
const QString TSelectRayonDialog1::kCodeTitle = QStringLiteral("Код района");

QWidget* CreateSelectRayonDialog1(QWidget* owner)
{
    // Form1 is dereferenced, so it must be set before this call.
    SelectRayonDialog1 = new TSelectRayonDialog1(*Form1, owner);
    return SelectRayonDialog1;
}

TSelectRayonDialog1::TSelectRayonDialog1(TForm1& form, QWidget* owner) : RegionChooserDialog(form, owner)
{
    setObjectName(QStringLiteral("SelectRayonDialog1"));
    setWindowTitle(QStringLiteral("Выбор района"));

    // The columns are computed from the record on display. The marker belongs to the shown text
    // only: a current price row with code 77 reads "77 (тек.)", while the search and the code edit
    // use the bare 77.
    chooser().Model().SetColumns({
        grid::Column::Computed(kNameTitle, [](dbf::Table& row) { return prices::RowName(row); }),
        grid::Column::Computed(kCodeTitle,
                               [](dbf::Table& row) {
                                   QString code = prices::FieldText(row, "KOD_RAYON");
                                   if (prices::IsCurrentPriceRow(row))
                                       code += QStringLiteral(" (тек.)");
                                   return code;
                               }),
    });
    // The chooser holds a pointer to the row number inside CurRayon, so that field must outlive
    // the dialog and is shared with the rest of the region state.
    chooser().SetRemembered({&m_regions.CurRayon.Row, -1, true});
    chooser().SetAccept([this](int row) { return acceptRow(row); });

    GroupBox1 = FramedGrid(DBGridEh1);
    DBGridEh1->setAccessibleName(QStringLiteral("Районы"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    CalcPeriodEdit1 = new QLineEdit(this);
    CalcPeriodEdit1->setObjectName(QStringLiteral("CalcPeriodEdit1"));
    KodRayonEdit1 = new QLineEdit(this);
    KodRayonEdit1->setObjectName(QStringLiteral("KodRayonEdit1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    chooser().SetSearch(Edit1, [this](const QString& text, int from) { return searchCode(text, from); });

    CancelButton1 = chooser().CancelButton();
    NextButton1 = chooser().NextButton();
    BackButton1 = chooser().BackButton();
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
    // Keeps Qt from making this button the one that Enter presses.
    HelpButton1->setAutoDefault(false);

    auto* edits = new QFormLayout;
    edits->addRow(QStringLiteral("Расчетный период:"), CalcPeriodEdit1);
    edits->addRow(QStringLiteral("Код района:"), KodRayonEdit1);
    auto* searchLabel = new QLabel(QStringLiteral("&Код:"), this);
    searchLabel->setBuddy(Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(Memo1);
    layout->addLayout(edits);
    layout->addLayout(ButtonRow({searchLabel, Edit1}, BackButton1, NextButton1, CancelButton1, HelpButton1));
    resize(640, 480);
    KeepFirstColumnStretched(GroupBox1, true);

    // This is tied to the selection model the grid has now. Setting another model on the grid
    // would replace it, and the edits would no longer follow the cursor.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { fillEdits(); });
    // textChanged also fires when code sets the text, unlike the textEdited of the two line edits;
    // this is why nameChanged depends on m_filling.
    connect(Memo1, &QPlainTextEdit::textChanged, this, &TSelectRayonDialog1::nameChanged);
    connect(CalcPeriodEdit1, &QLineEdit::textEdited, this, &TSelectRayonDialog1::periodEdited);
    connect(KodRayonEdit1, &QLineEdit::textEdited, this, &TSelectRayonDialog1::codeEdited);
}

TSelectRayonDialog1::~TSelectRayonDialog1()
{
    // The pointer is cleared only by the instance it names, so destroying another instance leaves
    // it valid.
    if (SelectRayonDialog1 == this)
        SelectRayonDialog1 = nullptr;
}

int TSelectRayonDialog1::Execute()
{
    // FormActivate reports no outcome: after a failed opening the dialog still appears, with an
    // empty list, and FormClose runs in every case.
    FormActivate();
    ui::execDialog(*this);
    FormClose();
    return Result;
}

bool TSelectRayonDialog1::periodFieldReady()
{
    // A failure is shown by the SQL error dialog; the table stays open either way.
    return WSQL().AddField(*m_table, QStringLiteral("PERIOD_W"), QStringLiteral("30"), 1) && m_table->Active();
}

void TSelectRayonDialog1::FormActivate()
{
    chooser().Start();
    ui::cursor().setBusy();
    // The model watches the table, so it is closed first. With no table open, fillEdits then only
    // blanks what an earlier run left in the edits.
    chooser().Model().Close();
    WDbfFile().Close(m_table);
    fillEdits();
    const QString path = prices::RayonFilePath(m_state.Install.PathNB);
    if (!WDbfFile().Open(m_table, path, 0)) {
        // The busy cursor is restored on each way out, and before a message box so that the box
        // does not appear under it.
        ui::cursor().restore();
        showTaskModalBox(QStringLiteral("Ошибка при чтении файла: ") + path, m_state.ProgramTitle);
        return;
    }
    const bool ready = periodFieldReady();
    if (m_table)
        chooser().Model().OpenWatched(*m_table); // an unreadable table lists no regions, which is said below
    // Without the period field the rows may be listed, but the cursor is not moved to the
    // remembered region and the edits are not filled here.
    if (!ready) {
        ui::cursor().restore();
        return;
    }
    if (RowCount() > 0) {
        StretchFirstColumn();
        chooser().GotoRemembered();
        // Needed although cursor moves already call it: when the remembered row is already the
        // current one, currentRowChanged is not emitted.
        fillEdits();
        DBGridEh1->setFocus();
    } else {
        showTaskModalBox(QStringLiteral("Не установлены районы."), m_state.ProgramTitle);
    }
    ui::cursor().restore();
}

void TSelectRayonDialog1::FormClose()
{
    chooser().Finish();
    WDbfFile().Close(m_table);
}

void TSelectRayonDialog1::fillEdits()
{
    // Without this flag the clear() below would reach nameChanged and store an empty name in the
    // record.
    m_filling = true;
    Memo1->clear();
    KodRayonEdit1->clear();
    CalcPeriodEdit1->clear();
    if (gotoRow(CurrentRow())) {
        Memo1->setPlainText(prices::RowName(*m_table));
        Memo1->verticalScrollBar()->setValue(0);
        KodRayonEdit1->setText(prices::FieldText(*m_table, "KOD_RAYON"));
        CalcPeriodEdit1->setText(prices::FieldText(*m_table, "PERIOD_W", true));
        // The limit comes from the field's own width, so a field 10 wide takes no more than 10
        // typed characters.
        if (const dbf::Field* f = m_table->FindField(u"KOD_RAYON"))
            KodRayonEdit1->setMaxLength(f->Def().width);
        if (const dbf::Field* f = m_table->FindField(u"PERIOD_W"))
            CalcPeriodEdit1->setMaxLength(f->Def().width);
    }
    KodRayonEdit1->setModified(false);
    CalcPeriodEdit1->setModified(false);
    m_filling = false;
}

namespace {

// Writes one field of the current record; a failure is shown and the edit cancelled.
void writeField(dbf::Table& table, const char* field, const QString& text, dbf::TextCodec codec, const QString& caption)
{
    // The caller must have placed the table on the right record. A DbfError from any of the three
    // steps ends in the same handler.
    try {
        table.Edit();
        table.FieldByName(QLatin1StringView(field)).SetAsText(text, codec);
        table.Post();
    } catch (const dbf::DbfError& e) {
        // If Edit() itself failed, the table may still be browsing, and then there is no edit to
        // cancel.
        if (table.State() != dbf::DataSetState::Browse)
            table.Cancel();
        showTaskModalBox(e.Message(), caption);
    }
}

} // namespace

void TSelectRayonDialog1::nameChanged()
{
    if (m_filling || m_walking || !gotoRow(CurrentRow()))
        return;
    // The name is stored as one line: breaks are removed, not turned into spaces, so "A", a break
    // and "B" give "AB". This runs on each change, so a space typed at the end is dropped at first
    // and stored once the next character follows it.
    QString text = Memo1->toPlainText();
    text.remove(u'\r');
    text.remove(u'\n');
    text = text.trimmed();
    // Field and encoding go together: NAIM_W is written as Ansi, and the older layout's NAIM as
    // Oem. Mixing them would garble Cyrillic names.
    const bool ansi = m_table->FindField(u"NAIM_W") != nullptr;
    writeField(*m_table, ansi ? "NAIM_W" : "NAIM", text, ansi ? dbf::TextCodec::Ansi : dbf::TextCodec::Oem,
               m_state.ProgramTitle);
}

void TSelectRayonDialog1::periodEdited()
{
    // The field can be absent when adding it failed on activation; the typed text is then not
    // stored.
    if (m_filling || !CalcPeriodEdit1->isModified() || !gotoRow(CurrentRow()) || !m_table->FindField(u"PERIOD_W"))
        return;
    writeField(*m_table, "PERIOD_W", CalcPeriodEdit1->text(), dbf::TextCodec::Ansi, m_state.ProgramTitle);
    CalcPeriodEdit1->setModified(false);
}

void TSelectRayonDialog1::codeEdited()
{
    if (m_filling || !KodRayonEdit1->isModified() || !gotoRow(CurrentRow()) || !m_table->FindField(u"KOD_RAYON"))
        return;
    // Written as Oem, unlike the period. The search compares against this same field, so a
    // corrected code is found at once.
    writeField(*m_table, "KOD_RAYON", KodRayonEdit1->text(), dbf::TextCodec::Oem, m_state.ProgramTitle);
    KodRayonEdit1->setModified(false);
}

int TSelectRayonDialog1::searchCode(const QString& text, int from) const
{
    // The whole code has to match after trimming: " 77 " finds 77, but 7 does not. An empty text
    // gives -1, no row.
    const QString wanted = text.trimmed();
    if (text.isEmpty())
        return -1;
    return chooser().Model().FindRow(
        [&wanted](dbf::Table& row) { return prices::FieldText(row, "KOD_RAYON").trimmed() == wanted; }, from);
}

// The row of the cursor, or the nearest region row above a continuation row.
std::optional<int> TSelectRayonDialog1::acceptRow(int start)
{
    RegionState::sRayon chosen;
    int reached = -1;
    // The walk moves m_table away from the cursor's row, so name writes are held off and the
    // dialog takes no input until it ends.
    m_walking = true;
    setEnabled(false);
    // Goes upward until a row has a region code. Starting at row 5 with rows 5 and 4 as
    // continuations and a code in row 3, it returns 3. Passing row 0 or failing to reach a row
    // leaves reached at -1, and nothing is accepted.
    for (int row = start; row >= 0 && gotoRow(row); --row) {
        if (!prices::RayonCode(*m_table).isEmpty()) {
            prices::ReadRayonRecord(*m_table, chosen);
            reached = row;
            break;
        }
    }
    setEnabled(true);
    m_walking = false;
    if (reached < 0)
        return std::nullopt;
    // CurRayon is still untouched here, so a refusal leaves the former region in force.
    const QString refused = prices::RayonFieldNameError(chosen);
    if (!refused.isEmpty()) {
        showTaskModalBox(refused, m_state.ProgramTitle);
        return std::nullopt;
    }
    // Assigning the whole record would overwrite the row number the chooser points to, so the
    // present one is carried over; the chosen row is stored when the run closes.
    chosen.Row = m_regions.CurRayon.Row;
    m_regions.CurRayon = chosen;
    return reached;
}

RegionState::sRayon TSelectRayonDialog1::FindRayon(const QString& rayon, const QString& rayonX,
                                                   const QString& poyas) const
{
    // The lookups work through a temporary object over m_form and use neither m_table nor the
    // grid's cursor, so the dialog need not be active.
    return TForm1Rayon(m_form).FindRayon(rayon, rayonX, poyas);
}

QString TSelectRayonDialog1::GetRayonFullName(const QString& rayon, const QString& rayonX, const QString& poyas) const
{
    return TForm1Rayon(m_form).GetRayonFullName(rayon, rayonX, poyas);
}

QString TSelectRayonDialog1::GetRayonFullNameByCode(const QString& rayon) const
{
    return TForm1Rayon(m_form).GetRayonFullNameByCode(rayon);
}
