/*
 * Connects the positions grid, the contents tree and the price panels of the main window to the
 * commands that edit a position. One state object, kept by the window, holds the dialogs; the
 * event filter and the services offered to the editor both work through it. Grid events go through
 * the key map and the action it returns is run, while the tree and the panels call the edit
 * command directly. Command objects are built for a single call and hold references, so whatever
 * they refer to has to live in the state or the window.
 */
#include "editor/ui/InstallPositionEditing.h"

#include "contents/TForm1KnigaServices.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "editor/TForm1EditNormativ.h"
#include "editor/TForm1PositionGridKeys.h"
#include "editor/ui/PositionEditorDialogs.h"
#include "editor/ui/TEditResursDialog1.h"
#include "edits/TForm1Attributes.h"
#include "edits/TForm1RedaktInfo.h"
#include "edits/ui/EditingDialogs.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "navigation/TForm1Navigation.h"
#include "openbase/ui/OpenBaseDialogs.h"
#include "platform/dbf/Table.h"
#include "platform/ui/DialogRunner.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

namespace {

// The event filter, the services and the menu command keep references to this object, so it must
// outlive them. The ports are held by value and do not depend on the caller's copy.
struct PositionEditingState {
    PositionEditorDialogs Editor;
    EditingDialogs Dialogs;
    OpenBaseDialogs BaseDialogs;
    const KnigaPorts kniga;
    PositionEditingState(TForm1Window& w, const EditingBooks& books, const EditorPorts& ports,
                         const PositionEditorAids& aids, const KnigaPorts& kniga)
        : Editor(w.form(), w.view(), &w, ports, aids), Dialogs(w.form(), &w, books), BaseDialogs(w.form(), &w),
          kniga(kniga)
    {
    }
};

// A table that is absent, closed or empty counts as having no rows.
bool hasRows(TForm1& form)
{
    const dbf::Table* t = PartOf<MainWindowState>(form).O_POZ_Table.get();
    return t && t->Active() && const_cast<dbf::Table*>(t)->RecordCount() > 0;
}

// Rows marked from the current one to the first (or last); the grid goes there.
void selectToEnd(QTableView& grid, bool toFirst)
{
    QAbstractItemModel* model = grid.model();
    QItemSelectionModel* selection = grid.selectionModel();
    if (!model || !selection || model->rowCount() == 0)
        return;
    // With no current cell the row is -1, which is taken as the first row.
    const int current = std::max(grid.currentIndex().row(), 0);
    const int end = toFirst ? 0 : model->rowCount() - 1;
    const int columns = std::max(model->columnCount() - 1, 0);
    // With row 4 current out of 10, going to the last marks rows 4 to 9 and going to the first
    // marks rows 0 to 4. The Select flag adds to rows already marked instead of clearing them.
    selection->select(
        QItemSelection(model->index(std::min(current, end), 0), model->index(std::max(current, end), columns)),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current cell without touching the marks just made.
    selection->setCurrentIndex(model->index(end, 1), QItemSelectionModel::NoUpdate);
}

// The physical Ctrl and Shift keys as a double click sees them.
std::pair<bool, bool> ctrlShift()
{
    const Qt::KeyboardModifiers m = QGuiApplication::queryKeyboardModifiers();
    const bool ctrl = m & Qt::ControlModifier;
    // Ctrl wins over Shift: with both held the result is {true, false}, so a double click on the
    // tree then counts as Ctrl alone. The Enter key there passes both modifiers as they are.
    return {ctrl, !ctrl && (m & Qt::ShiftModifier)};
}

// One filter serves several widgets and tells them apart by the watched object. True from it
// consumes the event, false lets the widget handle it as usual.
class PositionEvents : public QObject {
public:
    PositionEvents(TForm1Window& w, PositionEditingState& state) : QObject(&w), m_w(w), m_state(state) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonDblClick)
            return false;
        TForm1& f = m_w.form();
        if (watched == m_w.DBGrid1 && type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers m = key->modifiers();
            // A key without an action gives false, so the arrows or a plain Home still work in the
            // grid.
            return run(TForm1PositionGridKeys::DBGrid1KeyDown(key->key(), m & Qt::ShiftModifier,
                                                              m & Qt::ControlModifier, hasRows(f)),
                       QString());
        }
        // Qt delivers mouse events of an item view to its viewport and key events to the view
        // itself, which is why both are watched.
        if (watched == m_w.DBGrid1->viewport() && type == QEvent::MouseButtonDblClick) {
            // This is the column at the left edge of the visible part, or -1 when there is none,
            // which becomes 0 below. The horizontal position comes from the stored bookmark and
            // not from this event.
            const int left = m_w.DBGrid1->columnAt(0);
            const QString title =
                TForm1Navigation(f, m_w.view(), m_w.controls(), m_state.kniga)
                    .GetDBGrid1ColumnTitleAt(PartOf<MainWindowState>(f).Bookmark.MouseX, std::max(left, 0));
            // The action runs first and its result is then overridden, so the grid's own
            // double-click handling does not follow even when there was nothing to run.
            return run(TForm1PositionGridKeys::DBGrid1DblClick(title, hasRows(f)), title) || true;
        }
        if (watched == m_w.KnigaIDTreeView1 && type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
            // Enter is taken over only on a position while the table has rows; on other nodes it
            // stays with the tree.
            if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || !kniga || !kniga->IsSelectedNorma() ||
                !hasRows(f))
                return false;
            const Qt::KeyboardModifiers m = key->modifiers();
            editOrGoto(m & Qt::ControlModifier, m & Qt::ShiftModifier);
            return true;
        }
        if (watched == m_w.KnigaIDTreeView1->viewport() && type == QEvent::MouseButtonDblClick) {
            WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(f);
            // A double click on a node that is not a position is left to the tree, which can then
            // expand or collapse it.
            if (!kniga || !kniga->IsSelectedNorma())
                return false;
            const auto [ctrl, shift] = ctrlShift();
            editOrGoto(ctrl, shift);
            return true;
        }
        // Any watched label leads to the same command, so a label must be given this filter only
        // if it is a price panel.
        if (type == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(watched)) {
            editor().C1_PanelDblClick();
            return true;
        }
        return false;
    }

private:
    TForm1EditNormativ editor() { return TForm1EditNormativ(m_w.form(), m_w.view(), m_state.Editor, m_state.kniga); }
    void editOrGoto(bool ctrl, bool shift)
    {
        editor().EditOrGotoSelected(
            ctrl, shift, [this] { TForm1Attributes(m_w.form(), m_w.view()).EditDopParameters(m_state.Dialogs); });
    }

    // The result tells the filter whether the key was used. The title matters only for the
    // statistic; keys pass an empty one, since no key maps to that action.
    bool run(TForm1PositionGridKeys::Action action, const QString& title)
    {
        using A = TForm1PositionGridKeys::Action;
        switch (action) {
        case A::None:
            return false;
        case A::DopParameters:
            TForm1Attributes(m_w.form(), m_w.view()).EditDopParameters(m_state.Dialogs);
            return true;
        case A::Edit: {
            // The call needs both flags, but the grid makes no use of what they report.
            bool moved = false, prefix = false;
            editor().EditNormativ(moved, prefix);
            return true;
        }
        case A::FocusFindKod:
            m_w.view().setFocus(QStringLiteral("FindKodComboBox1"));
            return true;
        case A::SelectToFirst:
        case A::SelectToLast:
            selectToEnd(*m_w.DBGrid1, action == A::SelectToFirst);
            return true;
        case A::CopyNorma:
            // Going through the menu action lets its enabled state decide. The key is consumed
            // even when the action is missing or disabled.
            if (QAction* copy = m_w.action(QStringLiteral("CopyNorma1")); copy && copy->isEnabled())
                copy->trigger();
            return true;
        case A::RedaktInfo:
            TForm1RedaktInfo(m_w.form()).EditRedaktInfo(m_state.BaseDialogs);
            return true;
        case A::Statistic:
            TForm1RedaktInfo(m_w.form()).ShowResursStatisticByColumn(title);
            return true;
        }
        return false;
    }

    TForm1Window& m_w;
    PositionEditingState& m_state;
};

// The editor's dialogs and commands the commands below it ask for.
class EditorServices final : public PositionEditorServices {
public:
    // The line editor is a member, so one instance serves every call and the unit list is filled
    // in the same object that later runs.
    EditorServices(TForm1Window& w, PositionEditingState& state) : m_w(w), m_state(state), m_lineEditor(w.form()) {}

    bool EditResursDialog(EditResursValues& values) override { return m_lineEditor.Run(values); }
    void EditOrGotoSelected(bool ctrl, bool shift) override
    {
        TForm1EditNormativ(m_w.form(), m_w.view(), m_state.Editor, m_state.kniga)
            .EditOrGotoSelected(
                ctrl, shift, [this] { TForm1Attributes(m_w.form(), m_w.view()).EditDopParameters(m_state.Dialogs); });
    }
    void EditRedaktInfo() override { TForm1RedaktInfo(m_w.form()).EditRedaktInfo(m_state.BaseDialogs); }

    TEditResursDialog1& LineEditor() { return m_lineEditor; }

private:
    TForm1Window& m_w;
    PositionEditingState& m_state;
    TEditResursDialog1 m_lineEditor;
};

} // namespace

void InstallPositionEditingWindow(TForm1Window& w, const EditingBooks& books, const EditorPorts& ports,
                                  const PositionEditorAids& aids, const KnigaPorts& kniga)
{
    TForm1& form = w.form();
    // The state has to exist before the services and the filter, which take references to it.
    auto& state = w.keep(std::make_unique<PositionEditingState>(w, books, ports, aids, kniga));
    const auto editor = [&w, &state] { return TForm1EditNormativ(w.form(), w.view(), state.Editor, state.kniga); };
    auto& services = w.installation().provide<PositionEditorServices>(std::make_unique<EditorServices>(w, state));
    // The units of the opened base in the resource-line editor.
    w.installation().keep(PartOf<MainWindowState>(form).Base.Subscribe([&services](const BaseNotice& n) {
        // Other notices from the base leave the unit list as it is.
        if (n.kind == BaseNotice::Kind::Opened)
            services.LineEditor().FillEdIzmList();
    }));
    w.connectWritingItem(QStringLiteral("NewResurs1"), [editor] { editor().NewResurs1Click(); });
    w.connectItem(QStringLiteral("CopyKodItem1"), [&w] {
        const int row = w.ProtocolStringGrid1->currentRow();
        // Without a current row or a cell in its first column, an empty string is passed on.
        const QTableWidgetItem* cell = row >= 0 ? w.ProtocolStringGrid1->item(row, 0) : nullptr;
        TForm1KnigaServices::CopyTextToClipboard(cell ? cell->text().trimmed() : QString(), false);
    });

    // The window is the filter's parent and deletes it, so nothing here has to.
    auto* events = new PositionEvents(w, state);
    for (QObject* o : std::initializer_list<QObject*>{w.DBGrid1, w.DBGrid1->viewport(), w.KnigaIDTreeView1,
                                                      w.KnigaIDTreeView1->viewport()})
        o->installEventFilter(events);
    for (QLabel* panel :
         {w.C1_Panel, w.C2_Panel, w.C3_Panel, w.C4_Panel, w.C5_Panel, w.NR_Panel, w.SP_Panel, w.C1_CalcPanel,
          w.C2_CalcPanel, w.C3_CalcPanel, w.C4_CalcPanel, w.C5_CalcPanel, w.NR_CalcPanel, w.SP_CalcPanel})
        panel->installEventFilter(events);
}
