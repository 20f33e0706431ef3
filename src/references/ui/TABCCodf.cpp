/*
 * Edits the prices kept in the zone's own table, joining each row with the name, mass and unit
 * that lookUp() finds in the shared ABC table. OpenZoneFile() has to run first: it opens m_zone,
 * and without it the grid stays empty and the commands return early. Edits, additions and
 * deletions pass through write(), which runs the change as a command and shows refusals; after a
 * success Fill() rebuilds the grid from the table. A small second dialog asks for the code and
 * price of a row to add and looks the code up as it is typed.
 */
#include "references/ui/TABCCodf.h"

#include "core/TCommonDLL.h"
#include "core/WEdIzm.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/NativePath.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "references/TAbcBook.h"
#include "references/TZoneAbcPrices.h"
#include "references/ui/TABC_KOD_Dialog1.h"
#include "undo/RunCommand.h"

#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

const QString TABCCodf::kStep = QStringLiteral("Редактор АВС");

namespace {

// Serves both as the name shown for an unknown code and as the mark by which Fill() finds the cell
// to colour.
const QString kMissing = QStringLiteral("Код АВС - отсутствует в НБ");

struct Looked {
    QString naim, mass, unit;
};

// The code's name, mass and unit from the ABC book, or the missing text.
Looked lookUp(MainWindowState& state, const QByteArray& key)
{
    dbf::Table* abc = state.ABC_0_Table.get();
    // An empty key counts as an unknown code, so a half-typed code gives the missing text and no
    // search is made.
    if (!abc || !abc->Active() || !state.CommonDll || key.isEmpty())
        return {kMissing, {}, {}};
    const dbf::Bookmark at = abc->GetBookmark();
    // The ABC table is shared with the main window and the ABC book, so the index in force is
    // remembered here and put back before returning, whether or not the code was found.
    const QString tag = abc->IndexName();
    abc->SetIndexName(QStringLiteral("ABC_IND"));
    Looked out{kMissing, {}, {}};
    if (abc->FindKey({key})) {
        const TAbcBook book(*state.CommonDll);
        out.naim = book.GetFullName(*abc, state.ABC_N_Table.get());
        // The mass is stored packed; CommonDll turns it into text, and the padding is trimmed for
        // display.
        out.mass = QString::fromLatin1(state.CommonDll->Upacks_r(abc->FieldByName("MAS").AsString(), 6)).trimmed();
        out.unit = WEdIzm::GetEdIzmName(state.ED_IZM_Table.get(), abc->FieldByName("KEI").AsString());
    } else {
        abc->GotoBookmark(at);
    }
    abc->SetIndexName(tag);
    return out;
}

} // namespace

// ---- TAddABCf ----

TAddABCf::TAddABCf(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form))
{
    setObjectName(QStringLiteral("AddABCf"));
    auto edit = [this](const char* name, const QString& label, bool readOnly) {
        auto* e = ui::named(new QLineEdit(this), name);
        e->setAccessibleName(label);
        e->setReadOnly(readOnly);
        // Click focus keeps the read-only fields out of the Tab order, yet their text can still be
        // selected and copied.
        if (readOnly)
            e->setFocusPolicy(Qt::ClickFocus);
        return e;
    };
    ABCEdit = edit("ABCEdit", QStringLiteral("Код АВС"), false);
    MassEdit = edit("MassEdit", QStringLiteral("Масса"), true);
    CenaEdit = edit("CenaEdit", QStringLiteral("Цена"), false);
    EDIZMEdit = edit("EDIZMEdit", QStringLiteral("Ед. изм."), true);
    NaimMemo = ui::named(new QPlainTextEdit(this), "NaimMemo");
    NaimMemo->setAccessibleName(QStringLiteral("Наименование"));
    NaimMemo->setReadOnly(true);
    NaimMemo->setFocusPolicy(Qt::ClickFocus);
    OkButton = ui::named(new QPushButton(QStringLiteral("OK"), this), "OkButton");
    ExitButton = ui::named(new QPushButton(QStringLiteral("Выход"), this), "ExitButton");
    auto* form1 = new QFormLayout;
    form1->addRow(QStringLiteral("Код АВС"), ABCEdit);
    form1->addRow(QStringLiteral("Масса"), MassEdit);
    form1->addRow(QStringLiteral("Цена"), CenaEdit);
    form1->addRow(QStringLiteral("Ед. изм."), EDIZMEdit);
    form1->addRow(QStringLiteral("Наименование"), NaimMemo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(ExitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form1);
    layout->addLayout(buttons);
    // "А" and digits; the letter cannot be removed.
    ABCEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("А\\d{0,6}")), ABCEdit));
    ABCEdit->installEventFilter(this);
    // textEdited comes only from the user's typing, so the setText() inside does not call this
    // handler again. The lookup runs on each edit, and the name, mass and unit follow the code
    // digit by digit.
    connect(ABCEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!text.startsWith(u'А'))
            ABCEdit->setText(QStringLiteral("А"));
        FindKod();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] { accept(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { reject(); });
}

// Call before the dialog is run. With a code given, the field is locked and the focus goes to the
// price, the one thing left to enter; otherwise typing starts in the code field.
void TAddABCf::SetKod(const QString& code)
{
    const bool chosen = !code.trimmed().isEmpty();
    ABCEdit->setText(chosen ? code.trimmed() : QStringLiteral("А"));
    ABCEdit->setReadOnly(chosen);
    // setText() emits no textEdited, so the lookup has to be called by hand here.
    FindKod();
    (chosen ? CenaEdit : ABCEdit)->setFocus();
}

// Builds the key from the typed code and shows what the ABC book has for it. The letter alone has
// length 1 and gives no key, so the missing text appears; one digit more makes length 2 and starts
// real searches.
void TAddABCf::FindKod()
{
    QByteArray key;
    if (m_state.CommonDll && ABCEdit->text().size() > 1)
        key = TAbcBook(*m_state.CommonDll).MakeKodKey(ABCEdit->text());
    const Looked found = lookUp(m_state, key);
    NaimMemo->setPlainText(found.naim);
    MassEdit->setText(found.mass);
    EDIZMEdit->setText(found.unit);
}

QString TAddABCf::Kod() const
{
    return ABCEdit->text().trimmed();
}

QString TAddABCf::Cena() const
{
    return CenaEdit->text().trimmed();
}

// Sees the keys before the line edit does; returning true swallows them.
bool TAddABCf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ABCEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // An emptied field gets its letter back before the key is handled, with the cursor behind
        // it, so that a typed digit lands after the letter and passes the validator.
        if (ABCEdit->text().isEmpty()) {
            ABCEdit->setText(QStringLiteral("А"));
            ABCEdit->setCursorPosition(1);
        }
        // Position 1 is just behind the letter. Backspace there would delete it, while at position
        // 2 it removes the first digit and is let through.
        const bool atLetter = ABCEdit->cursorPosition() <= 1;
        // The letter stays: no key moves over it, removes it or selects it.
        if (atLetter && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Left || key->key() == Qt::Key_Home ||
                         key->modifiers().testFlag(Qt::ShiftModifier)))
            return true;
    }
    // With only the letter in the field the cursor goes behind it, ready for digits.
    if (watched == ABCEdit && event->type() == QEvent::FocusIn && ABCEdit->text() == u"А")
        ABCEdit->setCursorPosition(1);
    return QDialog::eventFilter(watched, event);
}

// ---- TABCCodf ----

TABCCodf::TABCCodf(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form), m_state(PartOf<MainWindowState>(form))
{
    setObjectName(QStringLiteral("ABCCodf"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The column numbers are used as plain indices throughout: 0 code, 1 price, 2 unit, 3 name, 4
    // mass. A change of order here has to be repeated in Fill(), EditPrice(), sizeColumns() and
    // the handlers that read the code from column 0.
    SG = ui::named(new QTableWidget(0, 5, this), "SG");
    SG->setAccessibleName(QStringLiteral("Цены по местным материалам"));
    SG->setHorizontalHeaderLabels({QStringLiteral("Код АВС"), QStringLiteral("Сметная цена"),
                                   QStringLiteral("Ед. изм."), QStringLiteral("Наименование"),
                                   QStringLiteral("Масса")});
    SG->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    SG->verticalHeader()->hide();
    // The grid itself never opens an editor; Edit1 is laid over the price cell instead.
    SG->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SG->setSelectionMode(QAbstractItemView::SingleSelection);
    SG->setTabKeyNavigation(false);
    SG->setWordWrap(false);
    SG->verticalHeader()->setDefaultSectionSize(20);
    SG->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo1 = ui::named(new QPlainTextEdit(this), "Memo1");
    Memo1->setAccessibleName(QStringLiteral("Наименование"));
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::ClickFocus);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(255, 251, 240); }"));
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    Edit1->setAccessibleName(QStringLiteral("Сметная цена"));
    Edit1->setFrame(false);
    Edit1->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255, 251, 240); }"));
    // The pattern limits the characters, not the form of the number: "1.2,3" passes it. It also
    // covers pasted text, which the key check in eventFilter() does not see.
    Edit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), Edit1));
    Edit1->hide();
    auto button = [this](const char* name, const QString& text) {
        auto* b = ui::named(new QPushButton(text, this), name);
        // Without this a push button in a dialog can become the default one and be pressed by
        // Enter, which here belongs to the grid and the price editor.
        b->setAutoDefault(false);
        return b;
    };
    AddBB = button("AddBB", QStringLiteral("Добавить"));
    DelBB = button("DelBB", QStringLiteral("Удалить"));
    SaveBB = button("SaveBB", QStringLiteral("&Сохранить"));
    ExitBB = button("ExitBB", QStringLiteral("&Выход"));
    HelpBB = button("HelpBB", QStringLiteral("С&правка"));
    PopupMenu1 = new QMenu(this);
    connect(PopupMenu1->addAction(QStringLiteral("Добавить")), &QAction::triggered, this, [this] { AddBBClick(); });
    connect(PopupMenu1->addAction(QStringLiteral("Удалить")), &QAction::triggered, this, [this] { DelBBClick(); });
    connect(PopupMenu1->addAction(QStringLiteral("Добавить из списка")), &QAction::triggered, this,
            [this] { AddFromListNClick(); });
    PopupMenu1->addSeparator();
    connect(PopupMenu1->addAction(QStringLiteral("Выход")), &QAction::triggered, this, [this] { reject(); });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(SG);
    splitter->addWidget(Memo1);
    splitter->setStretchFactor(0, 1);
    splitter->setSizes({360, 60});
    auto* edits = new QHBoxLayout;
    edits->addWidget(AddBB);
    edits->addWidget(DelBB);
    edits->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (QPushButton* b : {SaveBB, ExitBB, HelpBB})
        bottom->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(edits);
    layout->addLayout(bottom);
    resize(742, 508);

    connect(AddBB, &QPushButton::clicked, this, [this] { AddBBClick(); });
    connect(DelBB, &QPushButton::clicked, this, [this] { DelBBClick(); });
    // Both closing buttons only end the dialog. Changes are run one by one as they are made, so
    // there is nothing left to store here and nothing that leaving would take back.
    connect(SaveBB, &QPushButton::clicked, this, [this] { accept(); });
    connect(ExitBB, &QPushButton::clicked, this, [this] { reject(); });
    connect(SG, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EditPrice(); });
    // The row is -1 when the grid is emptied, and the name cell may not exist yet while Fill() is
    // building a row; both cases clear the memo.
    connect(SG, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        Memo1->setPlainText(row >= 0 && SG->item(row, 3) ? SG->item(row, 3)->text() : QString());
    });
    connect(SG, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        Edit1->hide();
        PopupMenu1->popup(SG->viewport()->mapToGlobal(at));
    });
    SG->installEventFilter(this);
    Edit1->installEventFilter(this);
}

// m_zone is empty if no zone file was opened. Its handle is closed first, and the main window's
// table is refreshed after that.
TABCCodf::~TABCCodf()
{
    if (m_zone)
        WDbfFile().Close(m_zone);
    // The main window's own handle of the zone file reads what was written.
    if (dbf::Table* zone = PartOf<RegionState>(m_form).ZONA_Table.get(); zone && zone->Active())
        zone->Refresh();
}

// Run once after construction. The title is set before any check, so it names the region and zone
// even when the grid stays empty.
void TABCCodf::OpenZoneFile()
{
    const RegionState& region = PartOf<RegionState>(m_form);
    setWindowTitle(QStringLiteral("Редактор АВС. Район: ") + region.CurRayon.Naim + QStringLiteral(" Зона: ") +
                   region.ZonaState.Naim);
    const QString rayon = region.CurRayon.RAYON.trimmed(), zona = region.ZonaState.ZONA.trimmed();
    if (rayon.isEmpty() || zona.isEmpty())
        return; // no zone chosen: the header and no rows
    // RAYON "12" and ZONA "3" give ZON/12-3.dbf under the stored base folder. Both parts are
    // trimmed above, since blanks would end up in the file name.
    m_path = NativePath::fromStored(m_state.Install.PathNB)
                 .file(QStringLiteral("ZON/") + rayon + u'-' + zona + QStringLiteral(".dbf"))
                 .str();
    // The index is over TIP+SBOR, and it is made the active order. A missing file or a failed
    // opening leaves the grid without rows and shows no message.
    if (!QFileInfo(m_path).isFile() ||
        !WDbfFile().OpenEx(m_zone, m_path, 0, true,
                           {{QStringLiteral("TS_INDEX"), QStringLiteral("TIP+SBOR"), QString()}},
                           QStringLiteral("TS_INDEX")))
        return;
    Fill();
}

// Makes a fresh helper over the zone table and the region's base prices. The result is null if
// either table is closed or CommonDll is absent, so each caller tests it before use. The helper
// refers to the open tables and is meant for a single operation.
std::unique_ptr<TZoneAbcPrices> TABCCodf::prices()
{
    dbf::Table* base = m_state.Z_POZ_A_Table.get();
    if (!m_zone || !m_zone->Active() || !base || !base->Active() || !m_state.CommonDll)
        return nullptr;
    return std::make_unique<TZoneAbcPrices>(*m_state.CommonDll, *m_zone, *base,
                                            PartOf<RegionState>(m_form).CurRayon.RAYON.trimmed());
}

// Rebuilds the whole grid from the zone table, one row per record in index order, and keeps the
// selection near where it was.
void TABCCodf::Fill()
{
    std::unique_ptr<TZoneAbcPrices> zone = prices();
    if (!zone)
        return;
    ui::BusyCursor busy;
    // Taken before the rows are dropped, as emptying the grid loses it. With five rows and the
    // last one (4) deleted, the selection at the end becomes min(4, 3) = 3.
    const int current = qMax(0, SG->currentRow());
    SG->setRowCount(0);
    QList<std::array<QString, 5>> rows;
    for (m_zone->First(); !m_zone->Eof(); m_zone->Next()) {
        // The loop and the helper share one cursor. The position is put back before the values are
        // read and again before Next(), so the walk does not depend on the calls in between
        // leaving the cursor alone.
        const dbf::Bookmark at = m_zone->GetBookmark();
        const Looked found = lookUp(m_state, m_zone->FieldByName("SBOR").AsString());
        m_zone->GotoBookmark(at);
        rows.append({zone->VisibleCode(), zone->EstimatePrice(), found.unit, found.naim, found.mass});
        m_zone->GotoBookmark(at);
    }
    SG->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(rows[r][size_t(c)]);
            if (c != 3)
                item->setTextAlignment(Qt::AlignCenter);
            // Tests for a word out of kMissing; if that text is reworded, this test has to follow.
            if (c == 3 && rows[r][3].contains(QStringLiteral("отсутствует")))
                item->setBackground(QColor(Qt::yellow));
            SG->setItem(r, c, item);
        }
    // Column 1 is chosen because EditPrice() works only there, so Enter opens the price at once.
    if (SG->rowCount() > 0)
        SG->setCurrentCell(qMin(current, SG->rowCount() - 1), 1);
}

// Runs the change inside a command and returns true only if the command went through and the
// change gave no reason against it. Callers refill the grid on true alone, so after a refusal it
// keeps showing the old values.
bool TABCCodf::write(const std::function<QStringList(TZoneAbcPrices&)>& change, const QString& caption)
{
    std::unique_ptr<TZoneAbcPrices> zone = prices();
    if (!zone)
        return false;
    // Filled by the change from inside the command and read after it, so the boxes appear when the
    // command is over.
    QStringList why;
    const dbf::StepGroupPause own;
    // A change that says why it cannot be made has written nothing.
    const bool done = RunCommand(m_form, kStep, [&] { why = change(*zone); });
    for (const QString& box : why)
        ui::messageBox(box, caption.isEmpty() ? windowTitle() : caption, ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
    return done && why.isEmpty();
}

// Places Edit1 exactly over the current price cell. Other columns are ignored, so a double click
// on a name does nothing.
void TABCCodf::EditPrice()
{
    const int row = SG->currentRow();
    if (row < 0 || SG->currentColumn() != 1 || !m_zone)
        return;
    QRect cell = SG->visualItemRect(SG->item(row, 1));
    // The cell's rectangle is in viewport coordinates, while Edit1 is a child of the dialog, so it
    // has to be mapped.
    cell.moveTopLeft(SG->viewport()->mapTo(this, cell.topLeft()));
    Edit1->setGeometry(cell);
    Edit1->setText(SG->item(row, 1)->text());
    // The splitter was created after Edit1 and lies above it among the dialog's children; without
    // raising, the editor would be hidden behind the grid.
    Edit1->raise();
    Edit1->show();
    Edit1->setFocus();
    Edit1->selectAll();
}

// Stores the typed price for the current row. The visibility test keeps it from storing a stale
// text when no editor is open.
void TABCCodf::CommitPrice()
{
    const int row = SG->currentRow();
    if (!Edit1->isVisible() || row < 0)
        return;
    // A comma is accepted as the decimal mark and turned into a point: "12,5" is passed on as
    // "12.5".
    const QString typed = Edit1->text().replace(u',', u'.').trimmed();
    Edit1->hide();
    SG->setFocus();
    const QString code = SG->item(row, 0)->text();
    std::unique_ptr<TZoneAbcPrices> zone = prices();
    if (!zone)
        return;
    // The record is addressed by the key made from the visible code, not by the grid row, as the
    // table's cursor is not tied to the selection.
    const QByteArray key = zone->Key(code);
    if (write([&](TZoneAbcPrices& z) { return z.SetPrice(key, typed); }))
        Fill();
}

void TABCCodf::DelBBClick()
{
    Edit1->hide();
    const int row = SG->currentRow();
    if (row < 0 || !m_zone)
        return;
    const QString code = SG->item(row, 0)->text();
    // No, Cancel and closing the box all keep the row.
    if (ui::messageBox(QStringLiteral("Удалить код %1 из файла цен зоны?").arg(code), windowTitle(),
                       ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question) != ui::MsgResult::Yes)
        return;
    std::unique_ptr<TZoneAbcPrices> zone = prices();
    if (!zone)
        return;
    const QByteArray key = zone->Key(code);
    // A false from Delete() is turned into a refusal text, so that write() shows it and returns
    // false like any other refusal.
    if (write([&](TZoneAbcPrices& z) {
            return z.Delete(key) ? QStringList() : QStringList{QStringLiteral("Код АВС не найден в файле цен зоны")};
        }))
        Fill();
}

// Shared end of both ways to add a code. An empty answer from Add() means success; a text becomes
// the single box of the refusal.
void TABCCodf::addKod(const QString& code, const QString& price)
{
    std::unique_ptr<TZoneAbcPrices> zone = prices();
    if (!zone)
        return;
    const QByteArray key = zone->Key(code);
    const auto add = [&](TZoneAbcPrices& z) {
        const QString why = z.Add(key, price);
        return why.isEmpty() ? QStringList() : QStringList{why};
    };
    if (write(add, QStringLiteral("Добавление кода АВС"))) {
        Fill();
        // Fill() restores the old row number, which need not be the new code's, so the row is
        // searched by its visible code. If the code was typed in a form different from the one
        // shown, no row matches and the selection stays where Fill() put it.
        for (int r = 0; r < SG->rowCount(); ++r)
            if (SG->item(r, 0)->text() == code)
                SG->setCurrentCell(r, 1);
    }
}

void TABCCodf::AddBBClick()
{
    Edit1->hide();
    if (!m_zone)
        return;
    TAddABCf dialog(m_form, this);
    dialog.SetKod(QString());
    // The letter alone has length 1 and counts as nothing entered.
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.Kod().size() < 2)
        return;
    addKod(dialog.Kod(), dialog.Cena());
}

// The ABC book serves as a chooser here, with adding and deleting switched off. The chosen code
// then goes into the price dialog as a fixed field, so only the price is typed.
void TABCCodf::AddFromListNClick()
{
    Edit1->hide();
    if (!m_zone)
        return;
    TABC_KOD_Dialog1 book(m_form, this);
    book.SetIniFileName(m_state.ProgramFolder + QStringLiteral("Kalmora/kalmora.ini"));
    book.SetEditable(false);
    book.setWindowState(Qt::WindowMaximized);
    if (ui::execDialog(book) != QDialog::Accepted || book.GetKodABC().isEmpty())
        return;
    const QString code = book.GetKodABC();
    TAddABCf dialog(m_form, this);
    dialog.SetKod(code);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    addKod(code, dialog.Cena());
}

void TABCCodf::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    sizeColumns();
}

// Whole-number division drops the remainder of the width. For a viewport of 750, w is 50 and the
// columns get 100, 125, 75, 370 and 75, together 745. The halves cancel out for an odd w too, so
// the sum stays 15w - 5.
void TABCCodf::sizeColumns()
{
    const int w = SG->viewport()->width() / 15;
    const int widths[] = {2 * w, 2 * w + w / 2, 2 * w - w / 2, 8 * w - w / 2 - 5, w + w / 2};
    for (int c = 0; c < 5; ++c)
        SG->setColumnWidth(c, widths[c]);
}

bool TABCCodf::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter is consumed here and below; passed on, it could reach the dialog's own handling of
        // that key.
        if (watched == SG && enter) {
            EditPrice();
            return true;
        }
        if (watched == Edit1 && enter) {
            CommitPrice();
            return true;
        }
        // Consumed for the same reason: a QDialog closes on Escape, and here only the editor
        // should.
        if (watched == Edit1 && key->key() == Qt::Key_Escape) {
            Edit1->hide(); // nothing stored
            SG->setFocus();
            return true;
        }
        // Backspace, the arrows and Ctrl combinations carry no printable text and so pass through
        // to the editor.
        if (watched == Edit1 && !key->text().isEmpty() && key->text()[0].isPrint() &&
            !QStringLiteral("0123456789.,").contains(key->text()[0])) {
            QApplication::beep(); // only digits and the point
            return true;
        }
    }
    // The filter runs before the grid has handled its resize, so the viewport still has the old
    // width. The queued call measures it afterwards.
    if (watched == SG && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(
            this, [this] { sizeColumns(); }, Qt::QueuedConnection);
    // Leaving the editor by a click elsewhere drops the typed price; only Enter stores it.
    if (watched == Edit1 && event->type() == QEvent::FocusOut)
        Edit1->hide();
    return QDialog::eventFilter(watched, event);
}
