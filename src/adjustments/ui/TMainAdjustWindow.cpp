/*
 * Shows the editor's adjustments as a two-column list with a note below, and turns menu, toolbar
 * and key commands into calls on the editor. The list model holds no rows of its own but asks the
 * editor for each cell. Most commands run through guarded(), which reports a failure and then
 * rebuilds the view from the editor. The editor's current row is the state they share: a move in
 * the list first posts the old row's note, then moves the editor, then shows the new note. Closing
 * settles the adjustment window, pending input and the editor's own question, in that order.
 */
#include "adjustments/ui/TMainAdjustWindow.h"

#include "adjustments/TAdjustGlobalParametrs.h"
#include "adjustments/TDataDriverAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/ui/TAdjImportCfgForm.h"
#include "adjustments/ui/TDockForm.h"
#include "adjustments/ui/TFQuest.h"
#include "adjustments/ui/TImprtDialog.h"
#include "core/ReportLibrary.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/dbf/DbfError.h"
#include "platform/ui/CommandCaption.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "priceimport/CsExcelData.h"
#include "priceimport/ui/TLogForm.h"
#include "reportengine/FormParamsEditing.h"
#include "reportengine/ui/TPrmOutFrm.h"
#include "reportengine/ui/TProgressBarPlanPrForm.h"

#include <algorithm>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using BasAdjust::TMainAdjust;

namespace {

const QString kFilesFilter = QStringLiteral("Файлы с базовыми поправками (*.bpf)");

// The question of each adjustment pasted, asked in "Вставка".
class PasteQuestions final : public BasAdjust::PasteQuestion {
public:
    explicit PasteQuestions(QWidget* parent) : m_dialog(parent) {}
    // Returns false when the question is cancelled, leaving code and placement as the caller
    // passed them. Otherwise code takes the text of the field, and placement is written for the
    // first adjustment only, so the caller's value from that answer holds for the rest of the
    // paste.
    bool Ask(const QString& caption, QString& code, int& placement, bool first) override
    {
        m_dialog.setWindowTitle(caption);
        m_dialog.LEdit->setText(code);
        if (!first)
            m_dialog.HideTypePaste();
        if (ui::execDialog(m_dialog) != QDialog::Accepted)
            return false;
        code = m_dialog.LEdit->text();
        if (first)
            placement = m_dialog.GetTypePaste();
        return true;
    }

private:
    // One dialog serves all questions of a paste: the hidden place group and the ban on cancelling
    // carry over from the second question to the later ones.
    TFQuest m_dialog;
};

} // namespace

// The table is flat: a valid parent is a cell, and cells have no children, so both counts are 0
// for it.
int AdjustListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_editor.RowCount();
}

int AdjustListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant AdjustListModel::data(const QModelIndex& index, int role) const
{
    // Display and edit roles give the same text, so a cell's editor opens with what the cell
    // shows.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return index.column() == 0 ? m_editor.Code(index.row()) : m_editor.Name(index.row());
}

QVariant AdjustListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Код") : QStringLiteral("Наименование");
}

// The code can be edited in every row, the name only once the row is no longer an appended one. A
// row just added therefore takes its code first.
Qt::ItemFlags AdjustListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && (index.column() == 0 || !m_editor.IsAppended(index.row())))
        f |= Qt::ItemIsEditable;
    return f;
}

// Posts one cell to the editor and returns whether it was taken. The row count is compared before
// and after, because a post may also add or drop rows: going from 5 to 4 needs a full reset, as
// the view would keep indexes to rows that are gone. With an equal count both cells of the row are
// announced, since posting one can change the other or its editability.
bool AdjustListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const int rows = m_editor.RowCount();
    const bool ok = index.column() == 0 ? m_editor.PostCode(index.row(), value.toString())
                                        : m_editor.PostName(index.row(), value.toString());
    if (rows != m_editor.RowCount())
        reset();
    else
        emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
    return ok;
}

// Nothing is loaded between the two calls, because the cells are read from the editor on demand.
// The call belongs after the editor's rows have changed; it makes the view drop its indexes,
// selection and current cell.
void AdjustListModel::reset()
{
    beginResetModel();
    endResetModel();
}

TMainAdjustWindow::TMainAdjustWindow(TMainAdjust& editor, const TCommonDLL& dll, ResourcePickers pickers,
                                     QWidget* parent)
    : QDialog(parent), m_editor(editor), m_model(editor), m_dll(dll), m_pickers(pickers)
{
    setObjectName(QStringLiteral("TMainAdjust"));
    setWindowTitle(TMainAdjust::kCaption);
    resize(1000, 720);
    setWindowState(Qt::WindowMaximized);

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("Файл"));
    QMenu* edit = menus->addMenu(QStringLiteral("Правка"));
    QMenu* view = menus->addMenu(QStringLiteral("Вид"));
    QMenu* service = menus->addMenu(QStringLiteral("Сервис"));
    MISave = file->addAction(QStringLiteral("Сохранить"));
    MISave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    file->addSeparator();
    Exit = file->addAction(QStringLiteral("Выход"));
    Exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    TBUndo = edit->addAction(QStringLiteral("Отменить"));
    TBUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    TBAdd = edit->addAction(QStringLiteral("Добавить запись"));
    TBAdd->setShortcut(QKeySequence(Qt::Key_Insert));
    MIFind = edit->addAction(QStringLiteral("Найти..."));
    MIFind->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    NPrimech = view->addAction(QStringLiteral("Примечание"));
    NPrimech->setCheckable(true);
    NPrimech->setChecked(true);
    NResort = service->addAction(QStringLiteral("Отсортировать по коду"));
    TBShowAll = edit->addAction(QStringLiteral("Редактировать"));
    TBShowAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    TBShowAll->setToolTip(QStringLiteral("Редактировать поправку (Ctrl+E)"));
    TBCut = edit->addAction(QStringLiteral("Вырезать поправку"));
    TBCut->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_X));
    TBCopy = edit->addAction(QStringLiteral("Копировать поправку"));
    TBCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    MIPaste = edit->addAction(QStringLiteral("Вставить поправку"));
    MIPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V));
    MIPaste->setEnabled(false);
    // A separate action for the toolbar that runs the same handler as MIPaste. Its enabled state
    // is set by the cut and copy handlers, whereas MIPaste follows the editor's clipboard.
    TBPaste = new QAction(QStringLiteral("Вставить"), this);
    TBPaste->setEnabled(false);
    TBDelete = edit->addAction(QStringLiteral("Удалить"));
    TBDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    TBExport = service->addAction(QStringLiteral("Выгрузка..."));
    // Shown in the menu only: the window's Ctrl+E is TBShowAll's, which exports
    // when the grid does not have the focus.
    TBExport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    TBExport->setShortcutContext(Qt::WidgetShortcut);
    TBImport = service->addAction(QStringLiteral("Загрузка..."));
    TBImport->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    TBExcelImport = service->addAction(QStringLiteral("Загрузить из Excel"));
    TBReportFromDLL = service->addAction(QStringLiteral("Сформировать отчет"));
    TBPrintReport = service->addAction(QStringLiteral("Экспорт в Word"));
    {
        // The collection-issue program B8 (any letter case, with or without ".exe").
        const QStringList b8 = QDir(PartOf<MainWindowState>(m_editor.Form()).ProgramFolder)
                                   .entryList({QStringLiteral("b8"), QStringLiteral("b8.exe")}, QDir::Files);
        // Menu item and tool button show the same action, so this hides both. The search ignores
        // letter case because QDir's name filters do so by default.
        TBPrintReport->setVisible(!b8.isEmpty());
    }
    VersionInfo = new QAction(QStringLiteral("VerDriver"), this);
    VersionInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F12));
    // The action is in no menu or toolbar, so its shortcut works only through being added to the
    // window itself.
    addAction(VersionInfo);

    auto* tools = new QToolBar(this);
    for (auto [action, hint] :
         {std::pair{Exit, "Выход"}, std::pair{MISave, "Сохранить"}, std::pair{TBUndo, "Отменить"},
          std::pair{TBAdd, "Добавить запись"}, std::pair{TBCut, "Вырезать поправку"}, std::pair{TBCopy, "Копировать"},
          std::pair{TBPaste, "Вставить"}, std::pair{TBDelete, "Удалить запись"},
          std::pair{TBExport, "Выгрузить поправки"}, std::pair{TBImport, "Загрузить поправки"},
          std::pair{TBExcelImport, "Загрузить из Excel"}, std::pair{TBReportFromDLL, "Сформировать отчет"},
          std::pair{TBPrintReport, "Экспорт в Word"}}) {
        tools->addAction(action);
        action->setToolTip(QString::fromUtf8(hint));
    }

    DBGList = new QTableView(this);
    DBGList->setObjectName(QStringLiteral("DBGList"));
    DBGList->setAccessibleName(QStringLiteral("Поправки"));
    DBGList->setModel(&m_model);
    DBGList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Double click is left out of the triggers because it opens the adjustment window through
    // EditCurrent(); typing or the edit key starts editing in the cell.
    DBGList->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGList->horizontalHeader()->setStretchLastSection(true);
    DBGList->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: teal; color: white; font-weight: bold; }"));
    DBGList->verticalHeader()->hide();
    DBGList->installEventFilter(this);
    // Used in the context menu, where it shows its key. If its shortcut were active in the window
    // as well, Qt would find Ctrl+E ambiguous with TBShowAll and trigger neither action.
    NEdit = new QAction(QStringLiteral("Редактировать"), this);
    NEdit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    NEdit->setShortcutContext(Qt::WidgetShortcut); // the window's Ctrl+E is TBShowAll's
    NDelRecord = new QAction(QStringLiteral("Удалить"), this);
    NDelRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    NDelRecord->setShortcutContext(Qt::WidgetShortcut); // the grid's key filter runs it
    DBGList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, hence the mapping through the viewport. The
    // temporary menu lives until exec() returns, which is after the choice was made.
    connect(DBGList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1()->exec(DBGList->viewport()->mapToGlobal(at)); });

    Panel2 = new QWidget(this);
    auto* notes = new QVBoxLayout(Panel2);
    notes->setContentsMargins(0, 0, 0, 0);
    auto* noteTitle = new QLabel(QStringLiteral("Примечание"), Panel2);
    PrimMemo = new QPlainTextEdit(Panel2);
    PrimMemo->setObjectName(QStringLiteral("PrimMemo"));
    PrimMemo->setAccessibleName(QStringLiteral("Примечание"));
    PrimMemo->installEventFilter(this);
    notes->addWidget(noteTitle);
    notes->addWidget(PrimMemo);

    FindPanel = new QWidget(this);
    auto* find = new QHBoxLayout(FindPanel);
    find->setContentsMargins(0, 0, 0, 0);
    auto* findLabel = new QLabel(QStringLiteral("Поиск:"), FindPanel);
    LEFind = new QLineEdit(FindPanel);
    LEFind->setObjectName(QStringLiteral("LEFind"));
    findLabel->setBuddy(LEFind);
    BtnCloseFindPanel = new QToolButton(FindPanel);
    BtnCloseFindPanel->setText(QStringLiteral("x"));
    find->addWidget(new QLabel(QStringLiteral("(Ctrl+F)"), FindPanel));
    find->addWidget(findLabel);
    find->addWidget(LEFind, 1);
    find->addWidget(BtnCloseFindPanel);
    FindPanel->hide();
    LEFind->installEventFilter(this);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(DBGList);
    splitter->addWidget(Panel2);
    splitter->setStretchFactor(0, 3);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(tools);
    layout->addWidget(FindPanel);
    layout->addWidget(splitter, 1);

    connect(Exit, &QAction::triggered, this, &QDialog::close);
    connect(MISave, &QAction::triggered, this, [this] { guarded([this] { m_editor.Save(); }); });
    connect(TBUndo, &QAction::triggered, this, [this] { guarded([this] { m_editor.Undo(); }); });
    connect(TBAdd, &QAction::triggered, this, [this] {
        // guarded() ends with a model reset, which invalidates earlier indexes, so the index of
        // the new cell is made only after it.
        guarded([this] { m_editor.Add(); });
        // The new row's code cell being edited.
        const QModelIndex cell = m_model.index(m_editor.CurrentRow(), 0);
        DBGList->setFocus();
        DBGList->setCurrentIndex(cell);
        DBGList->edit(cell);
    });
    connect(NResort, &QAction::triggered, this, [this] { guarded([this] { m_editor.SortByCode(); }); });
    connect(NPrimech, &QAction::toggled, Panel2, &QWidget::setVisible);
    connect(TBShowAll, &QAction::triggered, this, [this] {
        if (DBGList->hasFocus())
            EditCurrent();
        else
            Export();
    });
    connect(TBExport, &QAction::triggered, this, [this] { Export(); });
    connect(TBImport, &QAction::triggered, this, [this] { Import(); });
    connect(TBExcelImport, &QAction::triggered, this, [this] { ExcelImport(); });
    connect(TBPrintReport, &QAction::triggered, this, [this] {
        // The engine's parameter dialog for this run, whatever stood before.
        FormParamsEditor& before = formParamsEditor();
        // The parameter editor in force was noted just before and is put back after the run.
        // guarded() catches the export's standard exceptions, so a failed export reaches the
        // restoring call too.
        installFormParamsDialog();
        const ui::ScopedCommandCaption caption(TBPrintReport->text().remove(u'&'));
        // The progress window is local to the command: when the export throws, it is destroyed
        // before guarded() shows the error box.
        guarded([this] {
            TProgressBarPlanPrForm progress(this);
            m_editor.ExportToWord(m_dll, progress);
        });
        installFormParamsEditor(&before);
        refresh();
    });
    connect(TBReportFromDLL, &QAction::triggered, this, [this] {
        guarded([this] { m_editor.ReportFromLibrary(m_pickers.library, m_dll); });
        refresh();
    });
    connect(TBCopy, &QAction::triggered, this, [this] {
        guarded([this] { m_editor.CopySelection(selectedRows()); });
        TBPaste->setEnabled(false);
        MIPaste->setEnabled(!m_editor.Clipboard.empty());
    });
    connect(TBCut, &QAction::triggered, this, [this] {
        guarded([this] {
            if (m_editor.Cut(selectedRows()))
                TBPaste->setEnabled(true);
        });
        MIPaste->setEnabled(!m_editor.Clipboard.empty());
        // The refresh in guarded() has selected the current cell again. This removes the mark but
        // keeps the current row.
        DBGList->clearSelection();
        UpdateSaveState();
    });
    // The questions object is made anew for each paste, so every paste starts by asking for the
    // place and can be cancelled at that first question.
    const auto paste = [this] {
        guarded([this] {
            PasteQuestions questions(this);
            m_editor.Paste(questions);
        });
        UpdateSaveState();
    };
    connect(TBPaste, &QAction::triggered, this, paste);
    connect(MIPaste, &QAction::triggered, this, paste);
    connect(TBDelete, &QAction::triggered, this, [this] {
        guarded([this] { m_editor.Delete(selectedRows()); });
        DBGList->clearSelection();
        UpdateSaveState();
    });
    // The menu's paste follows the clipboard.
    connect(edit, &QMenu::aboutToShow, this, [this] { MIPaste->setEnabled(!m_editor.Clipboard.empty()); });
    connect(DBGList, &QAbstractItemView::doubleClicked, this, [this] { EditCurrent(); });
    connect(NEdit, &QAction::triggered, this, [this] { EditCurrent(); });
    // The context menu and Ctrl+D go through TBDelete, so there is a single delete handler to
    // maintain.
    connect(NDelRecord, &QAction::triggered, TBDelete, &QAction::trigger);
    connect(VersionInfo, &QAction::triggered, this, [this] {
        try {
            ui::showMessage(m_editor.Driver().GetVersion());
        } catch (...) {
            ui::showMessage(QStringLiteral("Ошибка при получении версии"));
        }
    });
    connect(MIFind, &QAction::triggered, this, [this] {
        FindPanel->show();
        LEFind->setFocus();
    });
    // textEdited comes from the user's typing only, not from text set by code. The list then
    // follows to the row the editor holds as current after the search.
    connect(LEFind, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded([&] {
            m_editor.FindTyped(text);
            DBGList->setCurrentIndex(m_model.index(m_editor.CurrentRow(), 0));
        });
    });
    connect(BtnCloseFindPanel, &QToolButton::clicked, this, [this] { closeFindPanel(); });
    connect(DBGList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // The note must be posted before SetCurrentRow(), because postNote() writes to the
                // editor's current row. Moving from row 2 to row 5 stores the text in row 2, moves
                // the editor to 5 and loads the note of 5; in the other order the text of 2 would
                // land in 5.
                postNote();
                if (current.isValid())
                    m_editor.SetCurrentRow(current.row());
                showCurrent();
            });
    // With an empty list this index is invalid and no row change is signalled, so the note and the
    // buttons are set directly afterwards.
    DBGList->setCurrentIndex(m_model.index(m_editor.CurrentRow(), 0));
    showCurrent();
    UpdateSaveState();
}

// Builds a new menu for each opening from actions that the window keeps; the menu does not own
// them, so they outlive it. The paste item is the one of the "Правка" menu and is brought up to
// date here too, as this menu can open without that one.
std::unique_ptr<QMenu> TMainAdjustWindow::PopupMenu1()
{
    MIPaste->setEnabled(!m_editor.Clipboard.empty());
    auto menu = std::make_unique<QMenu>(); // owned by the caller alone
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    menu->addAction(NEdit);
    menu->addSeparator();
    menu->addAction(TBCut);
    menu->addAction(TBCopy);
    menu->addAction(MIPaste);
    menu->addSeparator();
    menu->addAction(NDelRecord);
    return menu;
}

TMainAdjustWindow::~TMainAdjustWindow() = default;

// Gives the marked rows in ascending order, each once, or an empty list when fewer than two rows
// are marked. Cells marked in rows 7, 3 and 3 give {3, 7}; both cells of row 4 alone give an empty
// list. Commands thus get rows only for a true multiple selection, and the editor knows the
// current row by itself.
std::vector<int> TMainAdjustWindow::selectedRows() const
{
    std::set<int> marked; // Shift with the arrows marks cells of one column, Ctrl+A all of them
    for (const QModelIndex& index : DBGList->selectionModel()->selectedIndexes())
        marked.insert(index.row());
    if (marked.size() < 2)
        return {};
    return std::vector<int>(marked.begin(), marked.end());
}

void TMainAdjustWindow::Export()
{
    QFileDialog dialog(this, QStringLiteral("Выгрузить поправки"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kFilesFilter);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Set only after the file dialog, so that the dialog keeps the normal cursor. Each override
    // must be matched by one restore, which is reached after a failed export too because guarded()
    // catches its standard exceptions.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBGList->setEnabled(false);
    // The printable codes are worked out inside the command, so a failure there is reported in the
    // same way as one of the export.
    guarded([&] {
        m_editor.Export(dialog.selectedFiles().front(),
                        BasAdjust::PrintableCodes(m_dll, BasAdjust::GetAdjustGlobalParametrs().GetTypeNB()));
    });
    DBGList->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

// Several files can be chosen, and the mode is asked once for all of them. Cancelling either
// dialog returns before the editor is touched.
void TMainAdjustWindow::Import()
{
    QFileDialog dialog(this, QStringLiteral("Загрузить поправки"));
    dialog.setObjectName(QStringLiteral("OpenDialog1"));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(kFilesFilter);
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    TImprtDialog modes(this);
    if (ui::execDialog(modes) != QDialog::Accepted)
        return;
    DBGList->setEnabled(false);
    guarded([&] { m_editor.Import(dialog.selectedFiles(), modes.GetMode()); });
    DBGList->setEnabled(true);
    UpdateSaveState();
}

void TMainAdjustWindow::ExcelImport()
{
    QFileDialog dialog(this, QStringLiteral("Загрузить из Excel"));
    dialog.setObjectName(QStringLiteral("OpenExcelDialog"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilters(
        {QStringLiteral("Excel файлы (*.xlsx *.XLSX *.xls *.XLS *.xlsm *.XLSM)"), QStringLiteral("Все файлы (*)")});
    if (ui::execDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Cells and column map are declared outside the form's block because the import needs them
    // after the form is destroyed.
    CsExcelData data;
    BasAdjust::ColumnMap columns;
    {
        TAdjImportCfgForm form(this, dialog.selectedFiles().front(),
                               PartOf<MainWindowState>(m_editor.Form()).GetIniFileName(), data);
        // The dialog's result is not used: GetColumns() decides whether the import goes on. When
        // it returns false the cells are cleared, so the one test below stops the import for a
        // refused map, an empty sheet and an empty map alike.
        ui::execDialog(form);
        if (!form.GetColumns(columns))
            data.Cells.clear();
    }
    if (data.Cells.empty() || columns.empty())
        return;
    DBGList->setEnabled(false);
    guarded([&] {
        m_editor.ImportSheet(data.Cells, columns, m_dll, [this](const QString& caption, const QStringList& lines) {
            TLogForm log(this);
            log.SetLines(lines);
            log.setWindowTitle(caption);
            log.Execute();
        });
    });
    DBGList->setEnabled(true);
    refresh();
}

// Opens the adjustment window for the current row if the editor agrees to edit it. It does not use
// guarded(): there is no list refresh here, and exceptions of any type are turned into a message,
// so the wait cursor is restored on each path.
void TMainAdjustWindow::EditCurrent()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        if (m_editor.EditCurrent()) {
            // The window is created at the first use and kept; later calls only fill it again
            // through Update(). As a child of this window it is destroyed with it. Its Saved
            // callback keeps the save and undo buttons in step with the parts it stores.
            if (!m_dock) {
                m_dock = new TDockForm(m_editor, m_dll, m_pickers, this);
                m_dock->Saved = [this] { UpdateSaveState(); };
            }
            // Read before show(), as it decides on the placing: a window already open stays where
            // the user moved it. A hidden one is aligned with the right edge: for a list at x 0
            // that is 1000 wide and a window of 600, x becomes 400. A window wider than the list
            // starts at the list's left edge.
            const bool first = !m_dock->isVisible();
            m_dock->Update();
            if (first) // beside the list, over its right part
                m_dock->move(geometry().x() + std::max(0, geometry().width() - m_dock->width()), geometry().y() + 40);
            m_dock->show();
            m_dock->raise();
            m_dock->activateWindow();
        }
    } catch (const std::exception& e) {
        ui::messageBox(QStringLiteral("Исключение: ") + QString::fromUtf8(e.what()), windowTitle());
    } catch (...) {
        ui::messageBox(QStringLiteral("Неизвестное исключение"), windowTitle());
    }
    QApplication::restoreOverrideCursor();
}

// Runs one command and shows a database or standard exception in a box; exceptions of other types
// are not caught here. The refresh follows success and failure alike, because a command that
// failed halfway may already have changed rows. Callers must therefore not keep model indexes
// across this call.
void TMainAdjustWindow::guarded(const std::function<void()>& command)
{
    try {
        command();
    } catch (const dbf::DbfError& e) {
        ui::messageBox(e.Message(), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    refresh();
}

// The reset clears the view's current cell, so it is set again from the editor's row, which
// normally sets off the row change handler. For an empty list the index is invalid and that
// handler stays silent, hence the direct call of showCurrent().
void TMainAdjustWindow::refresh()
{
    const int row = m_editor.CurrentRow();
    m_model.reset();
    DBGList->setCurrentIndex(m_model.index(row, 0));
    showCurrent();
    UpdateSaveState();
}

void TMainAdjustWindow::UpdateSaveState()
{
    MISave->setEnabled(!m_editor.Saved());
    TBUndo->setEnabled(!m_editor.Saved());
}

void TMainAdjustWindow::showCurrent()
{
    const int row = m_editor.CurrentRow();
    PrimMemo->setPlainText(m_editor.Note(row));
    // The note is locked for an appended row and when no row exists: in an empty list row 0 is not
    // below the count 0.
    PrimMemo->setReadOnly(m_editor.IsAppended(row) || row >= m_editor.RowCount());
    // Text loaded from the editor is not a change by the user. postNote() relies on this flag to
    // tell the two apart.
    PrimMemo->document()->setModified(false);
}

// Stores the note in the editor's current row if the user changed it. It runs when the memo loses
// the focus, when the row changes and at closing, so repeated calls must be harmless; the flag
// makes the later ones return at once.
void TMainAdjustWindow::postNote()
{
    if (!PrimMemo->document()->isModified())
        return;
    // Cleared before posting: the error box below can take the focus from the memo, and the event
    // filter would then post the same text a second time.
    PrimMemo->document()->setModified(false);
    const QString note = PrimMemo->toPlainText();
    try {
        m_editor.PostNote(m_editor.CurrentRow(), note);
    } catch (const std::exception& e) {
        ui::messageBox(QString::fromUtf8(e.what()), windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Error);
    }
    UpdateSaveState();
}

// Giving the focus back to the list also matters for Ctrl+E, which edits the current adjustment
// only while the list has the focus and exports otherwise.
void TMainAdjustWindow::closeFindPanel()
{
    FindPanel->hide();
    m_editor.FindClosed();
    DBGList->setFocus();
}

bool TMainAdjustWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The event is passed on afterwards, so the memo still handles its loss of focus.
    if (watched == PrimMemo && event->type() == QEvent::FocusOut)
        postNote();
    if (watched == DBGList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // NDelRecord's own shortcut is limited to a widget it was never added to, so this filter
        // is what makes Ctrl+D work in the list.
        if (key->key() == Qt::Key_D && key->modifiers() == Qt::ControlModifier) {
            NDelRecord->trigger();
            return true;
        }
    }
    if (watched == LEFind && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed here. If Escape went on to the window, keyPressEvent() would find
        // the panel already hidden and close the whole window.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            closeFindPanel();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMainAdjustWindow::keyPressEvent(QKeyEvent* event)
{
    // The first Escape closes an open search panel, the next one the window. close() is used
    // instead of the dialog's default, which would hide the window without passing through
    // closeEvent() and its questions.
    if (event->key() == Qt::Key_Escape) {
        if (FindPanel->isVisible())
            closeFindPanel();
        else
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMainAdjustWindow::closeEvent(QCloseEvent* event)
{
    // The adjustment window goes first, since closing it saves its changed parts. If it refuses,
    // this window stays open too.
    if (m_dock && m_dock->isVisible() && !m_dock->close()) {
        event->ignore();
        return;
    }
    // Taken before the pending cell and note are posted, so CloseQuery() is told the state from
    // before these last posts.
    const bool saved = m_editor.Saved();
    // The cell being edited (its editor loses the focus) and the note are posted first.
    if (QWidget* focused = QApplication::focusWidget(); focused && DBGList->isAncestorOf(focused))
        focused->clearFocus();
    postNote();
    // Starts as false, so that an exception in CloseQuery(), which guarded() reports, leaves the
    // window open.
    bool closes = false;
    guarded([&] { closes = m_editor.CloseQuery(saved); });
    if (!closes) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the modal loop that runMainAdjust() waits in; accepting the close event alone would not
    // set the dialog's result.
    QDialog::done(QDialog::Accepted);
}

// Returns only when the window is closed. The window is local, so it and its adjustment window are
// gone by then, while the editor belongs to the caller and lives on.
void AdjustEditorWindows::runMainAdjust(TMainAdjust& editor)
{
    TMainAdjustWindow window(editor, m_dll, m_pickers, m_parent);
    ui::execDialog(window);
}
