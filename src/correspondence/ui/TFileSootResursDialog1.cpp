/*
 * Runs the editor window over a resource correspondence table: a grid, two panes comparing the
 * names of the current row, search, sorting, two kinds of fill and the setting of priorities.
 * SetParams stores the paths and bases, then Activate reads the saved settings, opens the table
 * and selects the first cell. User actions are handed to m_table, whose changed callback reloads
 * the grid model and refreshes the panes. Cursor moves reach SootResTable1AfterScroll through the
 * grid's selection model. The search mode, sort order and priority choices are kept in one section
 * of the ini file.
 */
#include "correspondence/ui/TFileSootResursDialog1.h"

#include "collections/Protocols.h"
#include "core/WIniFile.h"
#include "core/WMessage.h"
#include "correspondence/SootResursTable.h"
#include "correspondence/UnitMatch.h"
#include "correspondence/ui/SootResursModel.h"
#include "correspondence/ui/TCompareNameDialog1.h"
#include "correspondence/ui/TMakePriorityDialog1.h"
#include "correspondence/ui/TSootResursDialog1.h"
#include "edits/ResursChooser.h"
#include "ground/StateParts.h"
#include "platform/base/StoredPath.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"
#include "platform/ui/TInputBoxDialog1.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

namespace {

// The search mode, the sort number and the four priority keys all live under this section, so
// changing the text would orphan the settings users already have.
const QString kSection = QStringLiteral("FileSootResursDialog1");

// Declared ahead because the fill by codes uses it before its definition further down. Both
// unnamed namespaces are the same one within this source file, so the two declarations name one
// function.
SootResursTable::FillAnswer askPair(QWidget* owner, const soot::EIexTable& units, SootResursTable& table,
                                    SootResursTable::FillPair& pair);

// The options of a fill by codes or by names, asked and kept; nullopt when
// the user cancels. A fill never carries transport costs or zero prices over.
std::optional<CompareNameParams> askFillOptions(QWidget* owner, const QString& iniFile, bool byNames)
{
    // The kind of fill decides which comparison is fixed. By codes, compareKod is on and locked
    // while compareName stays the user's choice; by names, compareKod is off and compareName is
    // on, both locked. The file of correspondences is always used and locked on, because it is
    // what the fill extends.
    TCompareNameDialog1::Setup setup;
    setup.params = CompareNameParams::Read(iniFile);
    setup.params.perenosTrZsr = false;
    setup.params.useFileSoot = true;
    setup.params.compareKod = !byNames;
    if (byNames)
        setup.params.compareName = true;
    setup.params.replaceZeroPrice = false;
    setup.compareKodEditable = false;
    setup.compareNameEditable = !byNames;
    setup.useFileSootEditable = false;
    setup.replaceZeroPriceEditable = false;
    setup.sourceBaseCaption = true;
    TCompareNameDialog1 options(owner);
    options.SetParams(setup);
    if (ui::execDialog(options) != QDialog::Accepted)
        return std::nullopt;
    CompareNameParams chosen = options.GetParams();
    if (byNames)
        chosen.compareName = true;
    // Reached only after acceptance, so a cancelled dialog leaves the stored options as they were.
    chosen.WriteFillKeys(iniFile);
    return chosen;
}

} // namespace

// Shows two names and paints the differences red in one of them only: the longer text, or on equal
// lengths the one tieMarksUpper picks. Characters are compared position by position with no
// realignment. For "Труба 20" and "Труба 25 мм" the second is marked: the 5 at index 7 differs
// from 0, and everything from index 8 on is surplus. An extra character early in a name therefore
// tends to turn the rest of it red.
void MarkNameDifferences(QTextEdit* upper, const QString& a, QTextEdit* lower, const QString& b, bool tieMarksUpper)
{
    upper->setPlainText(a);
    lower->setPlainText(b);
    QTextEdit* marked = b.size() < a.size() ? upper : a.size() < b.size() ? lower : tieMarksUpper ? upper : lower;
    const QString& mine = marked == upper ? a : b;
    const QString& other = marked == upper ? b : a;
    QTextCharFormat red;
    red.setForeground(Qt::red);
    QTextCursor c(marked->document());
    for (int i = 0; i < mine.size(); ++i) {
        // Past the end of the shorter text the whole tail is painted as one selection and the loop
        // ends. Texts of equal length never get here.
        if (i >= other.size()) {
            c.setPosition(i);
            c.setPosition(int(mine.size()), QTextCursor::KeepAnchor);
            c.mergeCharFormat(red);
            break;
        }
        if (mine[i] != other[i]) {
            c.setPosition(i);
            c.setPosition(i + 1, QTextCursor::KeepAnchor);
            c.mergeCharFormat(red);
        }
    }
    // Returning both cursors to the start keeps the beginning of long names in view.
    upper->moveCursor(QTextCursor::Start);
    lower->moveCursor(QTextCursor::Start);
}

// Creates the table object and all widgets but opens no file; that waits for Activate. The table
// is made in the initializer list because the grid model built below takes a reference to it.
TFileSootResursDialog1::TFileSootResursDialog1(TForm1& form, const QString& userName, Protocols& protocols,
                                               ResursChooser& chooser, QWidget* owner)
    : QDialog(owner), m_form(form), m_protocols(protocols), m_chooser(chooser),
      m_table(std::make_unique<SootResursTable>(form, userName))
{
    setObjectName(QStringLiteral("TFileSootResursDialog1"));
    setWindowTitle(SootResursTable::kCaption);
    resize(1000, 640);
    auto* v = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    NBNameOldPanel1 = ui::named(new QLabel, "NBNameOldPanel1");
    NBNameNewPanel1 = ui::named(new QLabel, "NBNameNewPanel1");
    NBNameOldPanel1->setStyleSheet(QStringLiteral("background: teal; color: white;"));
    NBNameNewPanel1->setStyleSheet(QStringLiteral("background: skyblue;"));
    header->addWidget(NBNameOldPanel1, 1);
    header->addWidget(NBNameNewPanel1, 1);
    v->addLayout(header);

    auto* split = new QSplitter(Qt::Vertical);
    DBGrid1 = ui::named(new QTableView, "DBGrid1");
    DBGrid1->setAccessibleName(SootResursTable::kCaption);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setVisible(false);
    // Row height follows the grid's font, so rows stay compact but readable when the system font
    // is larger.
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 4);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    m_model = new SootResursModel(*m_table, this);
    DBGrid1->setModel(m_model);
    split->addWidget(DBGrid1);
    auto* names = new QWidget;
    auto* nh = new QHBoxLayout(names);
    nh->setContentsMargins(0, 0, 0, 0);
    OldNameRichEdit1 = ui::named(new QTextEdit, "OldNameRichEdit1");
    NewNameRichEdit1 = ui::named(new QTextEdit, "NewNameRichEdit1");
    for (QTextEdit* e : {OldNameRichEdit1, NewNameRichEdit1}) {
        e->setReadOnly(true);
        e->setStyleSheet(QStringLiteral("background: #FFFBF0;"));
        nh->addWidget(e);
    }
    split->addWidget(names);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    v->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    CheckKodInNBItem1 = ui::named(new QPushButton(QStringLiteral("Проверить наличие кодов в НБ")), "CheckKodInNBItem1");
    RefreshFileSootButton1 =
        ui::named(new QPushButton(QStringLiteral("Дополнить файл соответствия по кодам")), "RefreshFileSootButton1");
    buttons->addWidget(RefreshFileSootButton1);
    RefreshFileSootForNameButton1 =
        ui::named(new QPushButton(QStringLiteral("Дополнить файл соответствия по наименованиям")),
                  "RefreshFileSootForNameButton1");
    buttons->addWidget(RefreshFileSootForNameButton1);
    buttons->addWidget(CheckKodInNBItem1);
    buttons->addStretch();
    v->addLayout(buttons);

    auto* bottom = new QHBoxLayout;
    Label1 = ui::named(new QLabel(QStringLiteral("F3 - Поиск:")), "Label1");
    FindEdit1 = ui::named(new QLineEdit, "FindEdit1");
    FindEdit1->setAccessibleName(QStringLiteral("Поиск"));
    Label1->setBuddy(FindEdit1);
    CheckBox1 = ui::named(new QCheckBox(QStringLiteral("Мягкий поиск")), "CheckBox1");
    CloseButton1 = ui::named(new QPushButton(QStringLiteral("Закрыть")), "CloseButton1");
    bottom->addWidget(Label1);
    bottom->addWidget(FindEdit1, 1);
    bottom->addWidget(CheckBox1);
    bottom->addStretch();
    bottom->addWidget(CloseButton1);
    v->addLayout(bottom);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds an entry to the context menu and also to the dialog itself. The second step is what
    // makes F2, Ctrl+Delete and Ctrl+C work while the menu is closed; the shortcut context limits
    // them to this dialog and its children. An empty key sequence means no shortcut.
    auto item = [this](const char* name, const QString& text, const QKeySequence& keys) {
        QAction* a = PopupMenu1->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
        return a;
    };
    EditItem1 = item("EditItem1", QStringLiteral("Изменить"), QKeySequence(Qt::Key_F2));
    DeleteItem1 = item("DeleteItem1", QStringLiteral("Удалить"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    CopyValueItem1 = item("CopyValueItem1", QStringLiteral("Копировать значение"), QKeySequence(Qt::CTRL | Qt::Key_C));
    PopupMenu1->addSeparator();
    ClearFieldStatusItem1 = item("ClearFieldStatusItem1", QStringLiteral("Очистить поле \"Статус\""), QKeySequence());
    MakePriorityItem1 =
        item("MakePriorityItem1", QStringLiteral("Установить приоритет ресурсу в группе..."), QKeySequence());
    PopupMenu1->addSeparator();
    QMenu* sorts = PopupMenu1->addMenu(QStringLiteral("Сортировка"));
    SortItems = new QActionGroup(this);
    // Position in these arrays is the sort number: it goes to SetSort, is stored in the ini file
    // and indexes SortItems. Reordering the entries would change the meaning of saved settings,
    // and a sixth one needs the loop bound and the range check in Activate changed too.
    const char* const sortNames[] = {"OldKodItem1", "NewKodItem1", "UserNameItem1", "StatusItem1", "DateItem1"};
    const QString sortTexts[] = {QStringLiteral("Код старый"), QStringLiteral("Код новый"), QStringLiteral("Редактор"),
                                 QStringLiteral("Статус"), QStringLiteral("Дата")};
    for (int i = 0; i < 5; ++i) {
        QAction* a = sorts->addAction(sortTexts[i]);
        a->setObjectName(QString::fromLatin1(sortNames[i]));
        a->setCheckable(true);
        SortItems->addAction(a);
        // triggered comes from the user's choice and not from setChecked, so Activate and
        // SortClick can tick an entry without starting another sort.
        connect(a, &QAction::triggered, this, [this, i] { SortClick(i); });
    }

    connect(EditItem1, &QAction::triggered, this, [this] { EditItem1Click(); });
    connect(DeleteItem1, &QAction::triggered, this, [this] { DeleteItem1Click(); });
    connect(CopyValueItem1, &QAction::triggered, this, [this] { CopyValueItem1Click(); });
    connect(ClearFieldStatusItem1, &QAction::triggered, this, [this] { ClearFieldStatusItem1Click(); });
    connect(MakePriorityItem1, &QAction::triggered, this, [this] { MakePriorityItem1Click(); });
    connect(CheckKodInNBItem1, &QPushButton::clicked, this, [this] { CheckKodInNBItem1Click(); });
    connect(RefreshFileSootButton1, &QPushButton::clicked, this, [this] { RefreshFileSootButton1Click(); });
    connect(RefreshFileSootForNameButton1, &QPushButton::clicked, this,
            [this] { RefreshFileSootForNameButton1Click(); });
    connect(CloseButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(FindEdit1, &QLineEdit::returnPressed, this, [this] { FindEdit1Enter(); });
    // Double click and Enter.
    connect(DBGrid1, &QTableView::activated, this, [this] { DBGrid1DblClick(); });
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them while the user is working in the grid or the search field.
    for (QPushButton* b : {RefreshFileSootButton1, RefreshFileSootForNameButton1, CheckKodInNBItem1, CloseButton1})
        b->setAutoDefault(false);
    // Entries are enabled for the current cell just before the menu opens. The requested point is
    // in viewport coordinates for a scroll area, hence the mapping through viewport().
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        PopupMenu1Popup();
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(CheckBox1, &QCheckBox::toggled, this,
            [this](bool on) { WIniFile().WriteBool(m_iniFile, kSection, QStringLiteral("CheckBox1"), on); });
    // The record number and column are taken before reload(), since resetting the model can drop
    // the grid's current cell. The row is checked against Count() because the table may already
    // have become shorter than the row the grid still remembers.
    m_table->changed = [this] {
        const quint32 rec = currentRow() >= 0 && currentRow() < m_table->Count() ? m_table->RecordOf(currentRow()) : 0;
        const int column = std::max(0, currentColumn());
        m_model->reload();
        const int row = m_table->RowOfRecord(rec);
        select(row >= 0 ? row : std::min(currentRow(), m_table->Count() - 1), column);
        // Called directly because the current cell may be the same as before while its names have
        // changed, and then no currentChanged signal would refresh the panes.
        SootResTable1AfterScroll();
    };
}

TFileSootResursDialog1::~TFileSootResursDialog1()
{
    // The callback captures this and uses the grid and the model. Detaching it first keeps the
    // table from calling into a dialog that is already being taken apart.
    m_table->changed = nullptr;
}

// Only stores its arguments; nothing is read or opened until Activate.
void TFileSootResursDialog1::SetParams(const QString& iniFile, const QString& path,
                                       const MainWindowState::stInstall& source, const RegionState::sRayon& sourceRayon,
                                       bool reverse)
{
    m_iniFile = iniFile;
    m_path = path;
    m_source = source;
    m_sourceRayon = sourceRayon;
    m_reverse = reverse;
}

// Opens the table and fills the window, returning false when the path is empty, the file does not
// exist or Open fails. Call it after SetParams and once per dialog, since each success adds
// another connection to the grid's selection model.
bool TFileSootResursDialog1::Activate()
{
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return false;
    bool soft = false;
    WIniFile().ReadBool(m_iniFile, kSection, QStringLiteral("CheckBox1"), soft);
    {
        // Without the blocker, ticking the box would run its toggled handler and write the value
        // just read straight back to the ini file.
        const QSignalBlocker quiet(CheckBox1);
        CheckBox1->setChecked(soft);
    }
    int sort = 0;
    WIniFile().ReadInteger(m_iniFile, kSection, QStringLiteral("Sort"), sort);
    // The stored number later indexes the five sort entries, so anything outside 0 to 4 falls back
    // to 0; a stored 7, for example, gives the sort by old code.
    if (sort < 0 || sort > 4)
        sort = 0;
    if (!m_table->Open(m_path, m_reverse, m_source, m_sourceRayon, sort))
        return false;
    SortItems->actions().at(sort)->setChecked(true);
    const QString source = QStringLiteral(" ") + m_table->SourceBaseName();
    const QString open = QStringLiteral(" ") + m_table->OpenBaseName();
    // The left panel names the base of the old codes and the right one that of the new codes.
    // Normally that is source then open; with m_reverse the two change places.
    NBNameOldPanel1->setText(m_reverse ? open : source);
    NBNameNewPanel1->setText(m_reverse ? source : open);
    m_model->reload();
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { SootResTable1AfterScroll(); });
    select(0, 0);
    // In an empty table select() does nothing and no signal arrives, so this call is what disables
    // the search controls and clears the panes.
    SootResTable1AfterScroll();
    DBGrid1->setFocus();
    return true;
}

// Gives -1 when the grid has no current cell, which callers test before touching a row.
// currentColumn falls back to 0 instead, so its result can be used as a column at once.
int TFileSootResursDialog1::currentRow() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
}

int TFileSootResursDialog1::currentColumn() const
{
    return DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().column() : 0;
}

// Rows out of range are ignored, so callers may pass -1 or the last row of an empty table without
// checking. A real change of cell then reaches SootResTable1AfterScroll through the selection
// model.
void TFileSootResursDialog1::select(int row, int column)
{
    if (row < 0 || row >= m_table->Count())
        return;
    DBGrid1->setCurrentIndex(m_model->index(row, column));
}

// Brings everything that depends on the current row up to date. Search needs at least one row;
// with no rows or no current cell the panes are cleared and the function returns before RowAt is
// called with a bad index.
void TFileSootResursDialog1::SootResTable1AfterScroll()
{
    const int row = currentRow();
    const bool any = m_table->IsOpen() && m_table->Count() > 0;
    Label1->setEnabled(any);
    FindEdit1->setEnabled(any);
    CheckBox1->setEnabled(any);
    if (!any || row < 0) {
        OldNameRichEdit1->clear();
        NewNameRichEdit1->clear();
        return;
    }
    const SootResursTable::Row& r = m_table->RowAt(row);
    MarkNameDifferences(OldNameRichEdit1, r.sourceName, NewNameRichEdit1, r.openName);
}

// Editing is offered only in columns 0 and 3, the two code columns. The action handlers repeat
// their own checks, because a shortcut can start them without the menu having been opened.
void TFileSootResursDialog1::PopupMenu1Popup()
{
    const bool any = m_table->IsOpen() && m_table->Count() > 0;
    DeleteItem1->setEnabled(any);
    EditItem1->setEnabled(any && (currentColumn() == 0 || currentColumn() == 3));
    MakePriorityItem1->setEnabled(m_table->IsOpen() && m_table->HasPriorities());
}

// Lets the user pick a new code from the base the column belongs to: column 0 opens the source
// base given to SetParams, column 3 the base currently open in the main window. The flag given to
// SetKod tells which of the two codes to replace. If the chooser returns false, the row stays as
// it is.
void TFileSootResursDialog1::EditItem1Click()
{
    const int row = currentRow(), column = currentColumn();
    if (row < 0 || (column != 0 && column != 3))
        return;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    ResursDialogParams p;
    if (column == 0) {
        p.BaseFolder = StoredPath::resolve(m_source.PathNB);
        p.TipNB = m_source.TipNB;
    } else {
        p.BaseFolder = state.Base.BaseFolder().str();
        p.TipNB = state.Install.TipNB;
    }
    // Both folders are brought to one form ending in a slash, whichever base they came from.
    if (!p.BaseFolder.endsWith(u'/'))
        p.BaseFolder += u'/';
    p.TipC = p.TipX = p.TipZ = true;
    p.TipT = false;
    p.IniFileName = state.GetIniFileName();
    QString kod;
    if (m_chooser.ResursDialog(p, kod))
        m_table->SetKod(row, column == 0, kod);
}

// Asks for the coefficient of the current row until SetKoef accepts it or the user cancels. The
// rejected text is kept in typed and offered again, so the user corrects the entry instead of
// starting over from the cell's value.
void TFileSootResursDialog1::InputKoef()
{
    const int row = currentRow();
    if (row < 0)
        return;
    QString typed = m_table->RowAt(row).cells[6].text;
    for (;;) {
        TInputBoxDialog1 box(this);
        box.SetParams(QStringLiteral("Ввод значения"), QStringLiteral("Коэф-т приведения:"), typed);
        if (box.Execute() != QDialog::Accepted)
            return;
        typed = box.GetValue();
        if (m_table->SetKoef(row, typed))
            return;
    }
}

// Chooses the editor by column: 0 and 3 lead to the code chooser, 6 to the coefficient input, and
// the other columns do nothing.
void TFileSootResursDialog1::DBGrid1DblClick()
{
    if (!m_table->IsOpen() || m_table->Count() == 0)
        return;
    const int column = currentColumn();
    if (column == 0 || column == 3)
        EditItem1Click();
    else if (column == 6)
        InputKoef();
}

// Does not touch the grid itself; the refresh is left to the changed callback set in the
// constructor.
void TFileSootResursDialog1::DeleteItem1Click()
{
    const int row = currentRow();
    if (row >= 0)
        m_table->DeleteRow(row);
}

// Copies the table's search text for the cell, not what the model displays, and ends it with a
// line break.
void TFileSootResursDialog1::CopyValueItem1Click()
{
    const int row = currentRow();
    if (row >= 0)
        WMessage::CopyToClipboard(m_table->SearchText(row, currentColumn()) + u'\n');
}

void TFileSootResursDialog1::ClearFieldStatusItem1Click()
{
    if (m_table->IsOpen())
        m_table->ClearStatus();
}

// Sorting moves rows, so the current record is remembered by number and looked up afterwards. If
// record 57 moves from row 3 to row 40, the selection follows it to row 40; a record that is not
// found leads to the first row.
void TFileSootResursDialog1::SortClick(int sort)
{
    const quint32 rec = currentRow() >= 0 ? m_table->RecordOf(currentRow()) : 0;
    m_table->SetSort(sort);
    WIniFile().WriteInteger(m_iniFile, kSection, QStringLiteral("Sort"), sort);
    SortItems->actions().at(sort)->setChecked(true);
    m_model->reload();
    select(std::max(0, m_table->RowOfRecord(rec)), currentColumn());
}

// Searches from the current cell, with the check box choosing the soft mode. A negative result
// leaves the selection where it was.
void TFileSootResursDialog1::FindEdit1Enter()
{
    const int found = m_table->Find(currentRow(), currentColumn(), FindEdit1->text(), CheckBox1->isChecked());
    if (found >= 0)
        select(found, currentColumn());
}

// Has three outcomes: if the check returns false nothing is shown, if it ran and found nothing a
// success message appears, and otherwise the protocol it was given to write is opened.
void TFileSootResursDialog1::CheckKodInNBItem1Click()
{
    const QString protocol = PartOf<MainWindowState>(m_form).ProtocolFile();
    bool found = false;
    if (!m_table->CheckKodInNB(protocol, found))
        return;
    if (!found) {
        ui::showMessage(QStringLiteral("Проверка успешно закончена."));
        return;
    }
    m_protocols.ViewProtocolFile(protocol);
}

void TFileSootResursDialog1::keyPressEvent(QKeyEvent* event)
{
    // Only the Ctrl bit is tested, so Ctrl+Shift+F reaches the search field as well.
    if (event->key() == Qt::Key_F3 || (event->modifiers() & Qt::ControlModifier && event->key() == Qt::Key_F)) {
        FindEdit1->setFocus();
        return;
    }
    // Passing Enter on to QDialog could press a default button. Other keys still go there, which
    // keeps Esc closing the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // the grid and the search field take it
    QDialog::keyPressEvent(event);
}

// Asks for the options, reads the units table and lets the table walk through the pairs, calling
// askPair when it needs a decision. The callback holds units by reference, which works because
// both live until FillByCodes returns.
void TFileSootResursDialog1::RefreshFileSootButton1Click()
{
    if (!m_table->IsOpen())
        return;
    const std::optional<CompareNameParams> chosen = askFillOptions(this, m_iniFile, false);
    if (!chosen)
        return;
    const soot::EIexTable units = soot::EIexTable::Read(PartOf<MainWindowState>(m_form).Base.DictFolder().str());
    m_table->FillByCodes(*chosen, units,
                         [&](SootResursTable::FillPair& pair) { return askPair(this, units, *m_table, pair); });
    DBGrid1->setFocus();
}

// Shares the width left by the other visible columns equally between name columns 1 and 4, keeping
// 35 pixels free. With a viewport of 1000 and 500 taken by the others, each gets (1000 - 500 - 35)
// / 2 = 232. The lower bound of 20 applies before the halving, so in a narrow window each name
// column is still 10 wide.
void TFileSootResursDialog1::FormResize()
{
    int others = 0;
    for (int c = 0; c < SootResursTable::kColumns; ++c)
        if (c != 1 && c != 4 && !DBGrid1->isColumnHidden(c))
            others += DBGrid1->columnWidth(c);
    const int names = std::max(20, DBGrid1->viewport()->width() - others - 35) / 2;
    DBGrid1->setColumnWidth(1, names);
    DBGrid1->setColumnWidth(4, names);
}

void TFileSootResursDialog1::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

// Showing a window again need not bring a resize event, so the name columns are fitted here too.
void TFileSootResursDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormResize();
}

namespace {

// The one-correspondence dialog for a pair of a fill.
SootResursTable::FillAnswer askPair(QWidget* owner, const soot::EIexTable& units, SootResursTable& table,
                                    SootResursTable::FillPair& pair)
{
    TSootResursDialog1 dialog(units, owner);
    dialog.SetParams(table.OpenBaseName(), table.SourceBaseName(), QString(), pair.kod, pair.sourceKod, pair.unit,
                     pair.sourceUnit, pair.naim, pair.sourceNaim, pair.price, pair.sourcePrice, -1000, pair.koef);
    const int result = dialog.Execute();
    // Abort is the answer that stops the fill, while any other result except Accept, such as
    // closing the window, only skips this pair. The coefficient is written back to the pair on
    // acceptance alone, so a skipped pair keeps the one it came with.
    if (result == TSootResursDialog1::Abort)
        return SootResursTable::FillAnswer::Abort;
    if (result != TSootResursDialog1::Accept)
        return SootResursTable::FillAnswer::Skip;
    pair.koef = dialog.GetKPriv();
    return SootResursTable::FillAnswer::Accept;
}

} // namespace

// Works like the fill by codes but runs under a progress display and writes a protocol. Nothing is
// reported when the result says nothing was written. Otherwise the number of appended positions is
// shown first, and the protocol follows only if there were conflicts.
void TFileSootResursDialog1::RefreshFileSootForNameButton1Click()
{
    if (!m_table->IsOpen())
        return;
    const std::optional<CompareNameParams> chosen = askFillOptions(this, m_iniFile, true);
    if (!chosen)
        return;
    MainWindowState& state = PartOf<MainWindowState>(m_form);
    const soot::EIexTable units = soot::EIexTable::Read(state.Base.DictFolder().str());
    // Declared outside the block so that it survives it: the progress object is destroyed at the
    // closing brace, before the closing message appears.
    SootResursTable::NameFillResult r;
    {
        const std::unique_ptr<ui::Feedback> progress =
            ui::progress().begin(RefreshFileSootForNameButton1->text(), true);
        r = m_table->FillByNames(*chosen, state.ProtocolFile(), *progress,
                                 [&](SootResursTable::FillPair& pair) { return askPair(this, units, *m_table, pair); });
    }
    if (!r.written)
        return;
    ui::messageBox(QStringLiteral("Дополнение файла соответствия закончено! Дополнено позиций: ") +
                       QString::number(r.appended),
                   SootResursTable::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
    if (!r.conflicts.isEmpty())
        m_protocols.ViewProtocolFile(state.ProtocolFile());
    DBGrid1->setFocus();
}

void TFileSootResursDialog1::MakePriorityItem1Click()
{
    if (!m_table->IsOpen() || !m_table->HasPriorities())
        return;
    // The order of wages, machines, materials and equipment is shared by these keys, the values,
    // the priority dialog and MakePriority. They are matched by position alone, so a change in one
    // place must be made in all.
    const QString keys[] = {QStringLiteral("ZarPlataIndex"), QStringLiteral("MashineIndex"),
                            QStringLiteral("MaterialsIndex"), QStringLiteral("OborudIndex")};
    // These starting values reach the dialog wherever ReadInteger does not replace them.
    int values[] = {3, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        WIniFile().ReadInteger(m_iniFile, kSection, keys[i], values[i]);
    TMakePriorityDialog1 dialog(this);
    dialog.SetParams(values[0], values[1], values[2], values[3]);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return;
    // A second confirmation follows the dialog, and only Yes goes on. The choices are saved after
    // this point, so No or Cancel leaves both the ini file and the table unchanged.
    if (ui::messageBox(QStringLiteral("Расставить старым кодам ресурсов приоритет в группе?"),
                       SootResursTable::kCaption, ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                       true) != ui::MsgResult::Yes)
        return;
    const std::array<int, 4> chosen = dialog.GetParams();
    for (int i = 0; i < 4; ++i)
        WIniFile().WriteInteger(m_iniFile, kSection, keys[i], chosen[size_t(i)]);
    const SootResursTable::PriorityCounts n = m_table->MakePriority(chosen[0], chosen[1], chosen[2], chosen[3]);
    if (!n.written)
        return;
    ui::messageBox(
        QStringLiteral("Установка приоритета ресурсам в группе закончена. Установлено приоритетов:\n") +
            QStringLiteral("для заработной платы: %1\nдля машин: %2\nдля материалов: %3\nдля оборудования: %4\n")
                .arg(n.labour)
                .arg(n.machines)
                .arg(n.materials)
                .arg(n.equipment),
        SootResursTable::kCaption, ui::MsgButtons::Ok, ui::MsgIcon::Information, 1, true);
}
