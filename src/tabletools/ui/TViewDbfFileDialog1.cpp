/*
 * Shows a dBASE file in a grid, searches it by column text or by position code, and has the key
 * fields filled from another column. OpenFile opens the table, lends it to the grid model and lets
 * SetColumns build the columns; from then on a change of the current cell runs TableAfterScroll,
 * which refreshes the code, the record number and the scroll bar. The model reads through m_table,
 * so it has to be closed before the table is. The code page buttons decide how text is shown,
 * searched and copied.
 */
#include "tabletools/ui/TViewDbfFileDialog1.h"

#include "core/WMessage.h"
#include "platform/base/CodePage.h"
#include "platform/grid/TableModel.h"
#include "platform/grid/ui/GridView.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/Feedback.h"
#include "platform/ui/MessageService.h"
#include "tabletools/TViewDbfFile.h"
#include "tabletools/ui/TKodConverterDialog1.h"
#include "tabletools/ui/TTableInfoDialog1.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Просмотр файлов dBASE");
const QString kFillCaption = QStringLiteral("Заполнить поля TIP, SBOR, TABL, POZ");

QPushButton* toolButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    // With auto-default on, Enter in FindEdit1 would start the search and also press one of the
    // dialog's buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TViewDbfFileDialog1::TViewDbfFileDialog1(TForm1& form, QWidget* owner) : QDialog(owner), m_form(form)
{
    setObjectName(QStringLiteral("TViewDbfFileDialog1"));
    setWindowTitle(kCaption);
    OpenButton1 = toolButton(QStringLiteral("Открыть"), QStringLiteral("Открыть файл"), this);
    TableInfoButton1 = toolButton(QStringLiteral("Поля"), QStringLiteral("Информация о таблице"), this);
    CodeConverterButton1 = toolButton(QStringLiteral("Коды"), QStringLiteral("Конвертор кодов"), this);
    FindLabel1 = new QLabel(QStringLiteral("F3-Поиск:"), this);
    FindEdit1 = new QLineEdit(this);
    FindEdit1->setObjectName(QStringLiteral("FindEdit1"));
    FindLabel1->setBuddy(FindEdit1);
    FindEdit1->setAccessibleName(QStringLiteral("F3-Поиск:"));
    FindInTSTPCheckBox1 = new QCheckBox(QStringLiteral("В полях TIP, SBOR, TABL, POZ"), this);
    OEM_DOSRadioButton1 = new QRadioButton(QStringLiteral("OEM/DOS"), this);
    WinRadioButton1 = new QRadioButton(QStringLiteral("Win"), this);
    ui::Choice(this, {OEM_DOSRadioButton1, WinRadioButton1});
    OEM_DOSRadioButton1->setToolTip(QStringLiteral("F8 - переключение кодировки"));
    WinRadioButton1->setToolTip(QStringLiteral("F8 - переключение кодировки"));
    OEM_DOSRadioButton1->setChecked(true);

    m_model = new grid::TableModel(this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(QStringLiteral("Записи файла"));
    grid::SetUpView(*DBGrid1, *m_model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    // The grid's own bar is hidden because ScrollBar1 takes its place: it counts records and moves
    // the current one, not just the view.
    DBGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    ScrollBar1 = new QScrollBar(Qt::Vertical, this);
    ScrollBar1->setAccessibleName(QStringLiteral("Номер записи"));
    NNPanel1 = new QLabel(this);
    NNPanel1->setObjectName(QStringLiteral("NNPanel1"));
    NNPanel1->setAccessibleName(QStringLiteral("Номер записи"));
    TSTPLabel1 = new QLabel(QStringLiteral("Распакованный код по TSTP:"), this);
    KodPanel1 = new QLabel(this);
    KodPanel1->setObjectName(QStringLiteral("KodPanel1"));
    KodPanel1->setToolTip(QStringLiteral("Код составленный по полям TIP, SBOR, TABL, POZ"));
    KodPanel1->setAccessibleDescription(KodPanel1->toolTip());
    KodPanel1->setContextMenuPolicy(Qt::CustomContextMenu);
    CancelButton1 = toolButton(QStringLiteral("Закрыть"), QStringLiteral("Закрыть"), this);
    HelpButton1 = toolButton(QStringLiteral("Справка"), QStringLiteral("Справка"), this);

    PopupMenu1 = new QMenu(this);
    CopyItem1 = PopupMenu1->addAction(QStringLiteral("Копировать"));
    CopyItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    PopupMenu2 = new QMenu(this);
    CopyCellItem1 = PopupMenu2->addAction(QStringLiteral("Копировать ячейку"));
    CopyCellItem1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // The action is added to the grid as well as to the menu, so the shortcut works with the menu
    // closed; this context limits it to focus in the grid or its children.
    CopyCellItem1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    FillFieldTSTPItem1 = PopupMenu2->addAction(kFillCaption);
    DBGrid1->addAction(CopyCellItem1);
    KodPanel1->addAction(CopyItem1);
    // Keeps Ctrl+C from being caught for the whole dialog, where it has to go on copying selected
    // text in FindEdit1.
    CopyItem1->setShortcutContext(Qt::WidgetShortcut);

    auto* top = new QHBoxLayout;
    top->addWidget(OpenButton1);
    top->addWidget(TableInfoButton1);
    top->addWidget(FindLabel1);
    top->addWidget(FindEdit1, 1);
    top->addWidget(FindInTSTPCheckBox1);
    top->addWidget(CodeConverterButton1);
    top->addWidget(OEM_DOSRadioButton1);
    top->addWidget(WinRadioButton1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(DBGrid1, 1);
    middle->addWidget(ScrollBar1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(NNPanel1);
    bottom->addWidget(TSTPLabel1);
    bottom->addWidget(KodPanel1, 1);
    bottom->addWidget(CancelButton1);
    bottom->addWidget(HelpButton1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(bottom);
    resize(760, 520);

    connect(OpenButton1, &QPushButton::clicked, this, [this] { OpenButton1Click(); });
    connect(TableInfoButton1, &QPushButton::clicked, this, [this] { TableInfoButton1Click(); });
    connect(CodeConverterButton1, &QPushButton::clicked, this, [this] { CodeConverterButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(FindEdit1, &QLineEdit::returnPressed, this, [this] { FindEdit1Enter(); });
    // One of the two buttons is enough, since a switch toggles both and a second connection would
    // build the columns twice. toggled also reports the setChecked calls of SwitchCodePage, which
    // clicked would not.
    connect(OEM_DOSRadioButton1, &QRadioButton::toggled, this, [this] { SetColumns(); });
    // actionTriggered comes from the user's moves and not from setValue, so TableAfterScroll can
    // set the bar without coming back here. At this moment value() is still the old one;
    // sliderPosition() already holds the new place.
    connect(ScrollBar1, &QScrollBar::actionTriggered, this,
            [this](int) { ScrollBar1Scroll(ScrollBar1->sliderPosition()); });
    // A view has a selection model only once it has a model, so this has to come after SetUpView.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TableAfterScroll(); });
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu's texts and states depend on the current cell and are brought up to date before
        // it opens.
        PopupMenu2Popup();
        // A scroll area reports the point in the coordinates of its viewport, hence the mapping
        // through viewport(). KodPanel1 is a plain widget and maps the point itself.
        PopupMenu2->popup(DBGrid1->viewport()->mapToGlobal(at));
    });
    connect(KodPanel1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(KodPanel1->mapToGlobal(at)); });
    connect(CopyItem1, &QAction::triggered, this, [this] { CopyItem1Click(); });
    connect(CopyCellItem1, &QAction::triggered, this, [this] { CopyCellItem1Click(); });
    connect(FillFieldTSTPItem1, &QAction::triggered, this, [this] { FillFieldTSTPItem1Click(); });

    ChooseFile = [](QWidget* parent, const QString& folder) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Открыть"), folder,
                                            QStringLiteral("(*.dbf) (*.dbf)"));
    };
}

TViewDbfFileDialog1::~TViewDbfFileDialog1()
{
    // Covers a dialog destroyed without passing through done. After done it is a second call, so
    // CloseFile has to bear being repeated.
    CloseFile();
}

void TViewDbfFileDialog1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_activated)
        return;
    m_activated = true;
    // A file may have been opened before the first show; its controls then stay as OpenFile left
    // them.
    if (!m_table)
        ShowTableControls(false);
}

// accept and reject both end here, so the file is released when the dialog closes and not only
// when the object is destroyed.
void TViewDbfFileDialog1::done(int result)
{
    CloseFile();
    QDialog::done(result);
}

// The model goes first because it reads through the table. m_path, m_hasKey and m_recordCount keep
// their values; FillFieldTSTPItem1Click counts on the last two when it opens the same file again.
void TViewDbfFileDialog1::CloseFile()
{
    m_model->Close();
    m_files.Close(m_table);
}

// FindInTSTPCheckBox1 and TSTPLabel1 are left out: they depend on the key fields as well, and
// OpenFile sets them.
void TViewDbfFileDialog1::ShowTableControls(bool show)
{
    DBGrid1->setVisible(show);
    ScrollBar1->setVisible(show);
    FindLabel1->setEnabled(show);
    FindEdit1->setEnabled(show);
    CodeConverterButton1->setEnabled(show);
    TableInfoButton1->setEnabled(show);
}

bool TViewDbfFileDialog1::Oem() const
{
    return OEM_DOSRadioButton1->isChecked();
}

void TViewDbfFileDialog1::SetColumns()
{
    if (!m_table)
        return;
    // The current cell is noted before the columns are replaced and set again afterwards, so
    // switching the code page keeps the user's place.
    const int row = CurrentRow();
    const int column = DBGrid1->currentIndex().column();
    QList<grid::Column> columns;
    for (const dbf::FieldDef& f : m_table->FieldDefs()) {
        grid::Column c = grid::Column::Field(f.name);
        c.codec = Oem() ? dbf::TextCodec::Oem : dbf::TextCodec::Ansi;
        if (f.isMemo()) {
            // A memo field holds the number of its block in the .dbt, no text
            // of the record: dBASE's own marks, "MEMO" for one that has a block.
            const QString name = f.name;
            // The name is captured by value because the model calls the function after the loop
            // variable is gone.
            c = grid::Column::Computed(name, [name](dbf::Table& r) {
                return r.FieldByName(name).AsString().trimmed().isEmpty() ? QStringLiteral("memo")
                                                                          : QStringLiteral("MEMO");
            });
        }
        columns << c;
    }
    m_model->SetColumns(columns);
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, std::max(column, 0)));
}

void TViewDbfFileDialog1::OpenButton1Click()
{
    QString folder;
    // The initial folder is offered for the first question only, even if that one is cancelled.
    // Later calls pass an empty folder and leave the starting place to the file dialog.
    if (!m_dirSet) {
        m_dirSet = true;
        folder = m_initialDir;
    }
    const QString path = ChooseFile ? ChooseFile(this, folder) : QString();
    if (!path.isEmpty())
        OpenFile(path);
}

// Returns true once the grid shows the file. The former file is given up before the new one is
// tried, so after a failure the dialog shows no table at all, not the old one.
bool TViewDbfFileDialog1::OpenFile(const QString& path)
{
    m_model->Close();
    if (!m_files.Open(m_table, path, 1)) {
        m_table.reset();
        m_path.clear();
        m_hasKey = false;
        ShowTableControls(false);
        return false;
    }
    // Made absolute so that the reopening after a fill does not depend on the working directory.
    m_path = QFileInfo(path).absoluteFilePath();
    ShowTableControls(true);
    m_hasKey = TViewDbfFile::HasPositionKey(m_table->FieldDefs());
    FindInTSTPCheckBox1->setEnabled(m_hasKey);
    TSTPLabel1->setEnabled(m_hasKey);
    // Greying the box is not enough: left ticked, it would still send FindEdit1Enter to the search
    // by code.
    if (!m_hasKey)
        FindInTSTPCheckBox1->setChecked(false);
    setWindowTitle(QStringLiteral("Просмотр файла dBASE: ") + m_path);
    try {
        // The model can still throw for a table that did open. The table is then closed again, so
        // no file stays held behind hidden controls.
        m_model->Open(*m_table);
    } catch (const dbf::DbfError& e) {
        ui::messageBox(WDbfFile::FailureText(e), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        CloseFile();
        ShowTableControls(false);
        return false;
    }
    SetColumns();
    // Has to be set before SetCurrentRow, because the change of row runs TableAfterScroll, which
    // prints this number.
    m_recordCount = m_model->rowCount();
    // A page is the number of rows that fit: a viewport 420 pixels high with rows of 20 gives 21.
    // The inner max prevents a division by zero, the outer one a step of 0 in a very low grid.
    ScrollBar1->setPageStep(
        std::max(1, DBGrid1->viewport()->height() / std::max(1, DBGrid1->verticalHeader()->defaultSectionSize())));
    // The bar's values are row numbers from zero: 250 records give 0 to 249, an empty table 0 to
    // 0.
    ScrollBar1->setRange(0, std::max(0, m_recordCount - 1));
    if (m_recordCount > 0)
        SetCurrentRow(0);
    // Called directly too, because an empty table sets no current row here and the panels would
    // keep the text of the former file.
    TableAfterScroll();
    return true;
}

int TViewDbfFileDialog1::CurrentRow() const
{
    return grid::CurrentRow(*DBGrid1);
}

void TViewDbfFileDialog1::SetCurrentRow(int row)
{
    // The column is kept, as it names the field FindInColumn searches next; without a current cell
    // the first one is taken.
    const int column = std::max(DBGrid1->currentIndex().column(), 0);
    // ClearAndSelect drops what the user had selected, so after a search or a move of the bar
    // ChosenRows gives just this row.
    DBGrid1->selectionModel()->setCurrentIndex(m_model->index(row, column), QItemSelectionModel::ClearAndSelect);
    DBGrid1->scrollTo(m_model->index(row, column));
}

std::vector<int> TViewDbfFileDialog1::ChosenRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& i : DBGrid1->selectionModel()->selectedIndexes()) {
        // Cells are selected, not rows, so a row can turn up several times: cells in rows 4, 4 and
        // 7 give 4 and 7. The order is that of the selection.
        if (std::find(rows.begin(), rows.end(), i.row()) == rows.end())
            rows.push_back(i.row());
    }
    // A selection within a single row does not count as a choice; the current row is used instead,
    // and the result is empty when there is none.
    if (rows.size() <= 1) {
        rows.clear();
        if (CurrentRow() >= 0)
            rows.push_back(CurrentRow());
    }
    return rows;
}

void TViewDbfFileDialog1::TableAfterScroll()
{
    const int row = CurrentRow();
    QString code;
    if (m_hasKey && row >= 0)
        m_model->ReadRecord(row, [&](dbf::Table& r) { code = TViewDbfFile(m_form).DisplayCode(r); });
    // The leading space is for looks only; CopyItem1Click trims it off again.
    KodPanel1->setText(m_hasKey ? QStringLiteral(" ") + code : QString());
    // Records are counted from 1 on the panel: row 0 of 250 shows "1:250", and no current row
    // shows "0:250".
    const int number = row >= 0 ? row + 1 : 0;
    NNPanel1->setText(QStringLiteral(" %1:%2").arg(number).arg(m_recordCount));
    // The bar only follows the grid here, so its signals are blocked and nothing listening takes
    // this for a move of the bar.
    const QSignalBlocker quiet(ScrollBar1);
    ScrollBar1->setValue(std::max(0, number - 1));
}

void TViewDbfFileDialog1::ScrollBar1Scroll(int position)
{
    // With no records the upper bound below would be -1, under the lower one, which std::clamp
    // does not allow.
    if (!m_table || m_recordCount == 0)
        return;
    SetCurrentRow(std::clamp(position, 0, m_recordCount - 1));
    // Needed when the row was already current: no change is signalled then, yet the bar has to be
    // put back in line with the record.
    TableAfterScroll();
    DBGrid1->setFocus();
}

// The column's header text serves as the field name, so the headers have to stay plain field
// names. The result is empty without a table or a current cell, and callers test for that.
QString TViewDbfFileDialog1::CurrentField() const
{
    if (!m_table)
        return {};
    const int column = DBGrid1->currentIndex().column();
    if (column < 0 || column >= m_table->FieldCount())
        return {};
    return m_model->headerData(column, Qt::Horizontal).toString();
}

bool TViewDbfFileDialog1::FindInColumn(const QString& text)
{
    const int row = TViewDbfFile::FindInColumn(*m_model, CurrentField(), text, Oem(), CurrentRow());
    // A hit becomes the current row, so the next search is given the new place.
    if (row >= 0)
        SetCurrentRow(row);
    return row >= 0;
}

int TViewDbfFileDialog1::FindByKod(const QString& text)
{
    const int row = TViewDbfFile(m_form).FindByKod(*m_model, text, CurrentRow(), windowTitle());
    if (row >= 0)
        SetCurrentRow(row);
    // Gives kBadKod unchanged, otherwise 1 for a hit and 0 for none, never the row itself. A hit
    // in row 0 therefore gives 1, and the caller can test for more than 0.
    return row == TViewDbfFile::kBadKod ? row : int(row >= 0);
}

void TViewDbfFileDialog1::FindEdit1Enter()
{
    if (!m_table)
        return;
    bool found = false;
    {
        // The inner block takes the busy cursor away before the message box below opens.
        const ui::BusyCursor busy;
        if (FindInTSTPCheckBox1->isChecked()) {
            const int result = FindByKod(FindEdit1->text());
            // An unusable code ends the search here, without the message that the search has
            // finished.
            if (result == TViewDbfFile::kBadKod)
                return;
            found = result > 0;
        } else {
            found = FindInColumn(FindEdit1->text());
        }
    }
    if (!found)
        ui::messageBox(QStringLiteral("Поиск закончен."), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1,
                       true);
    TableAfterScroll();
}

void TViewDbfFileDialog1::SwitchCodePage()
{
    // The other button is checked rather than this one unchecked, because Qt ignores unchecking
    // the checked button of an exclusive pair. The toggle then runs SetColumns.
    if (OEM_DOSRadioButton1->isChecked())
        WinRadioButton1->setChecked(true);
    else
        OEM_DOSRadioButton1->setChecked(true);
}

void TViewDbfFileDialog1::PopupMenu2Popup()
{
    const bool rows = m_table && m_recordCount > 0;
    CopyCellItem1->setEnabled(rows);
    const QString field = CurrentField();
    // The fill needs records, the key fields and a current column as its source. For a column NAME
    // the item ends in "из поля NAME"; otherwise it has the plain caption and is greyed.
    const bool fill = rows && m_hasKey && !field.isEmpty();
    FillFieldTSTPItem1->setEnabled(fill);
    FillFieldTSTPItem1->setText(fill ? kFillCaption + QStringLiteral(" из поля ") + field : kFillCaption);
}

void TViewDbfFileDialog1::FillFieldTSTPItem1Click()
{
    const QString field = CurrentField();
    if (!m_table || !m_hasKey || field.isEmpty() || !m_table->FindField(field))
        return;
    // Rows are turned into record numbers while the model is still open; after CloseFile it could
    // not be asked. The current cell is noted here for the same reason.
    std::vector<quint32> recNos;
    for (const int row : ChosenRows())
        recNos.push_back(m_model->RecNo(row));
    const int row = CurrentRow();
    const int column = DBGrid1->currentIndex().column();
    const QString path = m_path;
    // The file is rewritten whole when it is not the base's: no handle of
    // ours may hold it meanwhile.
    CloseFile();
    TViewDbfFile(m_form).FillFieldTSTP(path, field, recNos, Oem(), windowTitle());
    if (!m_files.Open(m_table, path, 1)) {
        m_table.reset();
        ShowTableControls(false);
        return;
    }
    m_model->Open(*m_table);
    SetColumns();
    // The row is checked against the new count, in case the file has come back with fewer rows.
    if (row >= 0 && row < m_model->rowCount())
        DBGrid1->setCurrentIndex(m_model->index(row, std::max(column, 0)));
    // The code is made from the key fields just filled, so the panel is refreshed even if the
    // current cell is the same as before.
    TableAfterScroll();
}

void TViewDbfFileDialog1::CopyCellItem1Click()
{
    const QString field = CurrentField();
    const int row = CurrentRow();
    if (field.isEmpty() || row < 0)
        return;
    QString text;
    m_model->ReadRecord(row, [&](dbf::Table& r) {
        const QByteArray bytes = r.FieldByName(field).AsString();
        // The bytes are read in the chosen code page, as the grid does. For a memo field this
        // copies the field's own content, not the "memo" or "MEMO" mark on the screen.
        text = Oem() ? CodePage::fromOem(bytes) : CodePage::fromAnsi(bytes);
    });
    WMessage::CopyToClipboard(text);
}

void TViewDbfFileDialog1::CopyItem1Click()
{
    // The trim removes the space TableAfterScroll puts in front; an empty code leaves the
    // clipboard as it was.
    const QString code = KodPanel1->text().trimmed();
    if (!code.isEmpty())
        WMessage::CopyToClipboard(code);
}

void TViewDbfFileDialog1::TableInfoButton1Click()
{
    TTableInfoDialog1 dialog(this);
    // The table is only lent and has to be set before the dialog runs, since the list is filled at
    // its first show.
    dialog.SetTable(m_table.get());
    ui::execDialog(dialog);
}

void TViewDbfFileDialog1::CodeConverterButton1Click()
{
    TKodConverterDialog1 dialog(m_form, this);
    ui::execDialog(dialog);
}

// Gets the keys the focused control has not used up. F1, F3 and F8 end here; the rest, Esc among
// them, goes to QDialog, which rejects on Esc and so closes the file through done.
void TViewDbfFileDialog1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F3:
        // The box is enabled only while a file is open; without one F3 is taken and does nothing.
        if (FindEdit1->isEnabled())
            FindEdit1->setFocus();
        return;
    case Qt::Key_F8:
        SwitchCodePage();
        return;
    case Qt::Key_F1:
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
