/*
 * Connects the main window's widgets to the headless views: it builds the positions grid over
 * DBGrid1, then hooks menu items, buttons and edits to short-lived command objects. InstallView
 * comes first, because the grid, the norms grid and kniga used by the rest come out of it. Table
 * and grid follow each other in both directions: a scroll of O_POZ_Table moves the current row,
 * and a row chosen by the user moves the table, with one shared flag stopping the echo. The
 * handlers run long after the installing function has returned, so what they refer to must live as
 * long as the window. Saved view settings are read later, in a hook run at the first activation.
 */
#include "navigation/ui/InstallView.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "navigation/InstallView.h"
#include "navigation/ui/InstallNavigation.h"
#include "navigation/ui/InstallRaszenki.h"

#include "basefiles/TForm1Lookups.h"
#include "contents/commands/TForm1OglavlNumbers.h"
#include "core/WEdIzm.h"
#include "ground/TForm1Settings.h"
#include "navigation/TForm1Navigation.h"
#include "navigation/ui/InstallProtocols.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/grid/ui/GridView.h"
#include "positions/PositionsCodeColumn.h"
#include "positions/PositionsGrid.h"
#include "positions/TForm1Card.h"
#include "positions/TForm1ListOptions.h"
#include "positions/TForm1Panels.h"
#include "positions/TForm1PositionsView.h"
#include "positions/TForm1ViewCommands.h"
#include "positions/ui/KodColor.h"
#include "positions/ui/PositionsCodeDelegate.h"
#include "positions/ui/ViewDialogs.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The code column of the norm grid: its look (status and representative
// colours, icons) in the decoration role, painted by PositionsCodeDelegate.
void setCodeColumnLook(TForm1Window& w, grid::TableModel& model)
{
    // Columns are taken as a copy, changed and set back, so a later SetColumns with a fresh list
    // would lose this callback. It has to run after the grid has its columns, since columns[1]
    // must exist.
    QList<grid::Column> columns = model.Columns();
    columns[1].icon = [&w](dbf::Table& r) -> QVariant {
        // The two menu items are read each time the callback runs, not when it is installed, so
        // after a toggle a repaint is enough to show the new look.
        const codecell::Options options{w.view().isChecked(QStringLiteral("ShowZakrNormaItem1")),
                                        w.view().isChecked(QStringLiteral("ShowInfoResursPredstavitelItem1"))};
        return QVariant::fromValue(codecell::Of(w.form(), r, options));
    };
    model.SetColumns(columns);
    // A view does not take ownership of an item delegate; the DBGrid1 parent is what deletes it.
    w.DBGrid1->setItemDelegateForColumn(1, new PositionsCodeDelegate(w.DBGrid1));
}

// Sets the protocol text to 8 points when the small font item is checked, else to 10. It reads the
// item itself, so the check state must be settled before the call.
void applyProtocolFont(TForm1Window& w)
{
    QFont font = w.ProtocolRichEdit1->font();
    font.setPointSize(w.view().isChecked(QStringLiteral("SmallFontForProtocolItem1")) ? 8 : 10);
    w.ProtocolRichEdit1->setFont(font);
    w.ProtocolRichEdit1->document()->setDefaultFont(font);
}

} // namespace

// Handlers capture form, view, controls and grid by reference; these are references to
// longer-lived objects, not locals of this function. Locals such as parts must not be captured
// that way. The editor is just passed on here, as its services may not have been handed over yet.
void InstallViewWindow(TForm1Window& w, const ViewPorts& ports, const HandedLater<ViewEditorPorts>& editor)
{
    TForm1& form = w.form();
    TForm1View& view = w.view();
    TForm1Controls& controls = w.controls();
    // The window takes ownership and gives back a reference, which keeps dialogs valid in the
    // handlers below.
    auto& dialogs = w.keep(std::make_unique<ViewDialogs>(&w));
    const ViewParts parts = InstallView(w.installation(), ports.chooser);
    PositionsGrid& grid = parts.grid;

    // The norm grid over the positions file; several rows may be selected.
    grid.SetColumns(form, QColor(Qt::red));
    // The view needs its model before the connections further down: selectionModel() is null on a
    // table view that has none.
    grid::SetUpView(*w.DBGrid1, grid.Model());
    setCodeColumnLook(w, grid.Model());
    w.DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view's column numbers equal the indexes in PositionColumns(). Column 0 is also switched
    // separately, by ShowNPItem1.
    for (int c = 0; c < int(PositionColumns().size()); ++c)
        if (PositionColumns()[size_t(c)].shown == PositionColumn::Shown::Never)
            w.DBGrid1->setColumnHidden(c, true);
    // Guards the two-way link between table and grid. Say the user picks row 7: currentRowChanged
    // sets the flag, GotoRow moves the table, and the scroll handler refreshes the card but
    // returns before touching the grid. The flag is shared because both handlers need the same
    // value after this function has ended.
    auto syncing = std::make_shared<bool>(false);

    // The card of the row O_POZ_Table stands on, and the grid following it.
    PartOf<MainWindowState>(form).Base.SetScrollHandler(
        {schema::TableId::OPoz}, [&w, &grid, syncing](dbf::Table& positions) {
            // The card is refreshed before the tests below, so it also follows moves that began in
            // the grid.
            TForm1Card(w.form(), w.view()).O_POZ_TableAfterScroll(positions);
            if (positions.ControlsDisabled() || *syncing)
                return;
            // A negative row leaves the grid as it is. A row that is already current is skipped
            // too, because ClearAndSelect would collapse a multiple selection to one row.
            const int row = grid.RowOf(positions);
            if (row >= 0 && row != grid::CurrentRow(*w.DBGrid1)) {
                *syncing = true;
                // The Rows flag widens the selection from this one cell to the whole row. Column 1
                // carries the current cell; column 0 can be hidden.
                w.DBGrid1->selectionModel()->setCurrentIndex(
                    grid.Model().index(row, 1), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
                *syncing = false;
            }
        });
    // A row chosen in the grid moves the table, whose scroll refreshes the card.
    QObject::connect(w.DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, &w,
                     [&w, &grid, syncing](const QModelIndex& current) {
                         TForm1& f = w.form();
                         MainWindowState& state = PartOf<MainWindowState>(f);
                         // The current index is invalid when the view has no current row, for
                         // example after a model reset, and an inactive table has no record to go
                         // to.
                         if (*syncing || !current.isValid() || !state.O_POZ_Table.Active())
                             return;
                         *syncing = true;
                         grid.GotoRow(*state.O_POZ_Table, current.row());
                         *syncing = false;
                     });
    QObject::connect(w.DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, &w, [&w, &grid] {
        QList<int> rows;
        for (const QModelIndex& i : w.DBGrid1->selectionModel()->selectedRows())
            rows.append(i.row());
        // selectedRows() promises no order. Rows picked as 9, 3, 5 are passed to RecNos as 3, 5,
        // 9.
        std::sort(rows.begin(), rows.end());
        // The list is filled from two rows upwards. With one row or none it is emptied, so readers
        // must not take an empty list to mean that no row is current.
        PartOf<MainWindowState>(w.form()).SelectedRecNos = rows.size() > 1 ? grid.RecNos(rows) : std::vector<quint32>{};
    });

    w.connectWritingItem(QStringLiteral("InputNNPoryadokItem1"), [&form, &view, &dialogs] {
        TForm1OglavlNumbers(form, view).InputNNPoryadokItem1Click(dialogs);
    });
    InstallNavigationWindow(w, grid, ports.findWords, parts.kniga);
    InstallRaszenkiWindow(w, parts.raszenki, editor);

    w.connectItem(QStringLiteral("SelectAllItem1"), [&w, &grid] {
        TForm1PositionsView(w.form(), w.view(), w.controls(), grid).SelectAllItem1Click();
        // selectAll raises selectionChanged, so with more than one row the handler above refills
        // SelectedRecNos after the command has run.
        if (PartOf<MainWindowState>(w.form()).O_POZ_Table.Active())
            w.DBGrid1->selectAll();
    });
    w.connectItem(QStringLiteral("RefreshItem1"), [&w, &grid] {
        // Does nothing unless page 0 of KnigaPageControl1 is active.
        if (w.view().activePage(QStringLiteral("KnigaPageControl1")) == 0) {
            grid.Model().Invalidate();
            w.DBGrid1->viewport()->update();
        }
    });

    // Panels.
    auto panels = [&form, &view, &controls] { return TForm1Panels(form, view, controls); };
    // The panels factory is a local, so handlers hold it by value. It contains just references,
    // and each call builds a new TForm1Panels, so nothing can be kept in that object between
    // clicks.
    w.connectButton(QStringLiteral("PanelWindowButton1"), [panels] { panels().PanelWindowButton1Click(); });
    // clicked reports the user's action and, unlike toggled, stays silent when code calls
    // setChecked. Setting the box from code therefore does not run the command.
    QObject::connect(w.ResursPanelCheckBox1, &QCheckBox::clicked, &w,
                     [panels] { panels().ResursPanelCheckBox1Click(); });
    QObject::connect(w.AttributPanelCheckBox1, &QCheckBox::clicked, &w,
                     [panels] { panels().AttributPanelCheckBox1Click(); });
    QObject::connect(w.CenaPanelCheckBox1, &QCheckBox::clicked, &w, [panels] { panels().CenaPanelCheckBox1Click(); });
    w.connectWritingItem(QStringLiteral("ClearFieldTRUD_2"),
                         [panels, &dialogs] { panels().ClearFieldTRUD_2Click(dialogs); });
    w.connectWritingItem(QStringLiteral("ClearFieldTRUD_4"),
                         [panels, &dialogs] { panels().ClearFieldTRUD_4Click(dialogs); });

    // The options of the positions list.
    auto listOptions = [&form, &view, &controls, &grid] { return TForm1ListOptions(form, view, controls, grid); };
    w.connectItem(QStringLiteral("SortForNPItem1"), [listOptions] { listOptions().SortForNPItem1Click(); });
    w.connectItem(QStringLiteral("ShowNPItem1"), [&w, listOptions] {
        // The column is hidden when the item is unchecked, before the list command runs.
        w.DBGrid1->setColumnHidden(0, !w.view().isChecked(QStringLiteral("ShowNPItem1")));
        listOptions().ShowNPItem1Click();
    });
    w.connectItem(QStringLiteral("ShowZakrNormaItem1"), [&w, listOptions] {
        listOptions().ShowZakrNormaItem1Click();
        // The code column's callback reads the item while painting, so no change to the model is
        // needed here.
        w.DBGrid1->viewport()->update();
    });

    // Options and the price panels.
    auto commands = [&form, &view] { return TForm1ViewCommands(form, view); };
    w.connectItem(QStringLiteral("AutoChangeDateTimeInNBIniItem1"),
                  [commands] { commands().AutoChangeDateTimeInNBIniItem1Click(); });
    w.connectItem(QStringLiteral("SmallFontForProtocolItem1"), [commands, &w] {
        commands().SmallFontForProtocolItem1Click();
        // Must follow the command, so that the font is chosen from the state the command leaves
        // behind.
        applyProtocolFont(w);
    });
    w.connectButton(QStringLiteral("CalcResPanelSpeedButton1"),
                    [commands] { commands().CalcResPanelSpeedButton1Click(); });
    // textEdited is not emitted by setText, so putting the filtered text back does not call this
    // handler again.
    QObject::connect(w.ResCalcParamEdit1, &QLineEdit::textEdited, &w, [&w](const QString& typed) {
        const QString kept = TForm1ViewCommands::ResCalcParamText(typed);
        if (kept != typed) {
            // setText moves the cursor to the end, so its place is worked out beforehand, less the
            // characters dropped. With 5 characters typed, 4 kept and the cursor at 3, it returns
            // to 3 - (5 - 4) = 2; a negative result becomes 0.
            const int cursor = w.ResCalcParamEdit1->cursorPosition() - int(typed.size() - kept.size());
            w.ResCalcParamEdit1->setText(kept);
            w.ResCalcParamEdit1->setCursorPosition(std::max(0, cursor));
        }
    });
    QObject::connect(w.ResCalcParamEdit1, &QLineEdit::returnPressed, &w,
                     [commands] { commands().ResCalcParamEdit1Enter(); });

    // The name text's edit menu.
    QPlainTextEdit* memo = w.Memo1;
    // textCursor() returns a copy, but removing text through it still edits the memo's document,
    // and does nothing without a selection.
    const QList<std::pair<const char*, std::function<void()>>> edit = {
        {"UndoItem3", [memo] { memo->undo(); }},
        {"CutItem3", [memo] { memo->cut(); }},
        {"CopyItem3", [memo] { memo->copy(); }},
        {"PasteItem3", [memo] { memo->paste(); }},
        {"DeleteItem3", [memo] { memo->textCursor().removeSelectedText(); }},
        {"SelectAllItem3", [memo] { memo->selectAll(); }},
    };
    for (const auto& [name, action] : edit)
        w.connectItem(QString::fromLatin1(name), action);
    // If the control is not a QMenu the cast gives null and just the enabling is left out; the
    // edit commands stay connected.
    if (QMenu* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("PopupMenu4")))) {
        // States are worked out anew each time the menu is about to open, so selection and
        // clipboard need no watching in between. SelectAllItem3 is left alone.
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w, memo] {
            const bool selected = memo->textCursor().hasSelection();
            // The clipboard may return null, hence the test before hasText().
            const QMimeData* clip = QApplication::clipboard()->mimeData();
            w.action(QStringLiteral("CutItem3"))->setEnabled(selected);
            w.action(QStringLiteral("CopyItem3"))->setEnabled(selected);
            w.action(QStringLiteral("DeleteItem3"))->setEnabled(selected);
            w.action(QStringLiteral("PasteItem3"))->setEnabled(clip && clip->hasText());
            w.action(QStringLiteral("UndoItem3"))->setEnabled(memo->document()->isUndoAvailable());
        });
    }

    // Protocols; a code chosen in them is gone to in the book shown.
    InstallProtocolsWindow(
        w,
        [&form, &view, &controls, kniga = parts.kniga](const QString& kod) {
            // kniga is captured by value because parts is gone when this runs. The bookmark
            // command comes before GotoKod, while the view is still at the place being left.
            TForm1Navigation navigation(form, view, controls, kniga);
            navigation.MakeBookmarkItem1Click();
            navigation.GotoKod(kod, 1);
        },
        [&form, &view, &controls, &grid, kniga = parts.kniga](const QString& kod) {
            TForm1PositionsView(form, view, controls, grid).GotoKodInKniga(kod, kniga);
        },
        ports.search, ports.library, parts.kniga);

    // The view settings of the first activation.
    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&w, commands, panels] {
        TForm1View& v = w.view();
        // The settings file name is looked up when the hook runs, not at installation.
        const TForm1Settings settings(PartOf<MainWindowState>(w.form()).IniFileName);
        const TForm1Settings::SpisokNormativov list = settings.ReadSpisokNormativov();
        v.setChecked(QStringLiteral("SortForNPItem1"), list.SortForNPItem);
        v.setChecked(QStringLiteral("ShowZakrNormaItem1"), list.ShowZakrNormaItem);
        v.setChecked(QStringLiteral("ShowInfoResursPredstavitelItem1"), list.ShowInfoResursPredstavitelItem);
        v.setChecked(QStringLiteral("ShowInfoResursForEdNormaItem1"), list.ShowInfoResursForEdNormaItem);
        v.setChecked(QStringLiteral("ShowNPItem1"), list.ShowNP);
        // The column is switched here directly, without going through the menu command.
        w.DBGrid1->setColumnHidden(0, !list.ShowNP);
        // For this button and the next, the saved state is set first and its effect applied
        // second. In the reverse order the panels would be laid out from the old state.
        v.setChecked(QStringLiteral("CalcResPanelSpeedButton1"), settings.ReadCalcResPanelDown());
        commands().ApplyCalcResPanelHeight();
        v.setChecked(QStringLiteral("PanelWindowButton1"), settings.ReadPanelWindowDown());
        panels().PanelWindowButton1Click();
        v.setChecked(QStringLiteral("SmallFontForProtocolItem1"), settings.ReadSmallFontForProtocol());
        applyProtocolFont(w);
    });
}
