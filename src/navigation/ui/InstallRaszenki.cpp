/*
 * Binds the grid object TForm1RaszenkiGrid to a table view, so that the grid holds the data and
 * the current cell while the view paints them. Changes in the grid reach the view through the
 * Changed and CurrentMoved callbacks, and the user's moves, resizes and clicks go back through
 * signals and an event filter. Grid row 0 is the heading, so a view row is always one less than
 * its grid row. Guards on both paths keep an update made by the program from coming back as if the
 * user had made it. The context menu takes its commands and states from items of another menu.
 */
#include "navigation/ui/InstallRaszenki.h"

#include "contents/TForm1KnigaTabs.h"
#include "ground/KnigaState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "navigation/TForm1RaszenkiGrid.h"
#include "navigation/ui/RaszenkiGridModel.h"
#include "openbase/ui/TRaszenkiSettingsDialog1.h"
#include "platform/base/CodePage.h"
#include "platform/ui/DialogRunner.h"
#include "positions/TNormRes.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

namespace {

// "Настройка таблицы с нормативами" over the grid's lists.
bool RunSettingsDialog(QWidget* owner, int page, TForm1RaszenkiGrid::Columns& columns)
{
    // The dialog works on a copy of the lists. After Cancel the grid's columns are untouched, and
    // after OK just the Show flags are copied back, by position, so widths, captions and numbers
    // keep their values and the order of the lists must not change in between.
    TRaszenkiSettingsDialog1 dialog(owner);
    TRaszenkiSettingsDialog1::Columns lists;
    for (size_t p = 0; p < columns.size(); ++p)
        for (const auto& c : columns[p])
            lists[p].push_back({c.Show, c.Caption, c.Width, c.Number});
    dialog.SetColumns(page, lists);
    if (ui::execDialog(dialog) != QDialog::Accepted)
        return false;
    lists = dialog.GetColumns();
    for (size_t p = 0; p < columns.size(); ++p)
        for (size_t i = 0; i < columns[p].size() && i < lists[p].size(); ++i)
            columns[p][i].Show = lists[p][i].Show;
    return true;
}

// Keys and mouse of the grid: Enter acts on the current row, Left and Right
// wrap, a double click on the heading opens the settings.
class GridEvents : public QObject {
public:
    // The editor ports are kept by reference and read only when an event needs them, so they may
    // be handed over after installation but must be there before the first Enter or double click
    // on a row.
    GridEvents(QTableView& view, TForm1RaszenkiGrid& grid, TForm1RaszenkiGrid::SettingsDialog dialog,
               const HandedLater<ViewEditorPorts>& editor)
        : QObject(&view), m_view(view), m_grid(grid), m_dialog(std::move(dialog)), m_editor(editor)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // One filter serves the view and two viewports, so the watched object decides the meaning;
        // keys count only when they reach the view itself.
        if (event->type() == QEvent::KeyPress && watched == &m_view) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_grid.RaszenkiStringGrid1DblClick(m_grid.CurrentRow(), m_dialog, m_editor->editor);
                return true;
            }
            // One column on (hidden ones too), then the wrap and the skip.
            if (key == Qt::Key_Left || key == Qt::Key_Right) {
                // For example, Right in column 3 asks for 4, while Left in column 0 gives -1,
                // which is raised to 0 before the key handler takes over. The event is consumed,
                // or the view would make a second move of its own.
                const int column = m_grid.CurrentColumn() + (key == Qt::Key_Right ? 1 : -1);
                m_grid.SetCurrentCell(m_grid.CurrentRow(), std::max(column, 0));
                m_grid.RaszenkiStringGrid1KeyUp(key);
                return true;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
            if (watched == m_view.horizontalHeader()->viewport()) {
                m_grid.RaszenkiSettingsItem1Click(m_dialog);
                return true;
            }
            if (watched == m_view.viewport()) {
                // A double click on view row 4 is passed on as grid row 5. Below the last row the
                // index is invalid and 0 is passed.
                const QModelIndex i = m_view.indexAt(p);
                const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
                const bool ctrl = held & Qt::ControlModifier;
                // Ctrl takes precedence: with Ctrl and Shift both held, the Shift argument is
                // false.
                m_grid.RaszenkiStringGrid1DblClick(i.isValid() ? i.row() + 1 : 0, m_dialog, m_editor->editor, ctrl,
                                                   !ctrl && (held & Qt::ShiftModifier));
                return true;
            }
        }
        return false;
    }

private:
    QTableView& m_view;
    TForm1RaszenkiGrid& m_grid;
    TForm1RaszenkiGrid::SettingsDialog m_dialog;
    const HandedLater<ViewEditorPorts>& m_editor;
};

// Room beside a column's text: the cell's margins and the grid line.
constexpr int kTextPadding = 8;

// Looks the columns up by key at each call rather than by fixed numbers, so the answer follows the
// grid's own column layout.
bool IsCodeColumn(const TForm1RaszenkiGrid& grid, int column)
{
    for (const char16_t* key : {u"eRaszenkiKod", u"eRaszenkiKodAlter", u"eRaszenkiKodSource"})
        if (grid.GetRaszenkiColumn(key) == column)
            return true;
    return false;
}

} // namespace

void InstallRaszenkiWindow(TForm1Window& w, TForm1RaszenkiGrid& grid, const HandedLater<ViewEditorPorts>& editor)
{
    TForm1& form = w.form();
    QTableView* view = w.RaszenkiStringGrid1;
    // Painting reads through the position display's own handles and records.
    auto rowLook = [&w, &grid](int row) {
        // The two menu options are read at each call, so a changed check mark takes effect at the
        // next repaint without rebuilding the model.
        codecell::Options options{w.view().isChecked(QStringLiteral("ShowZakrNormaItem1")),
                                  w.view().isChecked(QStringLiteral("ShowInfoResursPredstavitelItem1"))};
        options.upperCaseResursOnly = true;
        // The four parts of the key are converted to the OEM code page before the lookup, whereas
        // the status is passed as it is.
        auto key = [&grid, row](const char16_t* k) { return CodePage::toOem(grid.Cell(row, k)); };
        return codecell::OfKey(
            w.form(), {key(u"eRaszenkiTIP"), key(u"eRaszenkiSBOR"), key(u"eRaszenkiTABL"), key(u"eRaszenkiPOZ")},
            grid.Cell(row, u"eRaszenkiStatus"), options);
    };
    auto* model = new RaszenkiGridModel(grid, rowLook, view);
    auto* header = new RaszenkiGridHeader(*model, view);
    view->setHorizontalHeader(header);
    view->setModel(model);
    view->setItemDelegate(new RaszenkiGridDelegate(view));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->verticalHeader()->setDefaultSectionSize(21);
    // The font must be set before the first applyWidths call, which measures the codes with the
    // view's font.
    QFont font = view->font();
    font.setPixelSize(13);
    view->setFont(font);

    // Held through a shared pointer because two lambdas that outlive this function use the same
    // flag. Hiding a column or setting its width emits sectionResized at once, and without the
    // flag those sizes would be recorded as the user's.
    auto applying = std::make_shared<bool>(false);
    // The grid's widths and current cell onto the view, its resize signals
    // held back; a column is never narrower than its heading, nor a code
    // column than its codes.
    auto applyWidths = [view, &grid, model, applying] {
        *applying = true;
        const QFontMetrics heading = view->horizontalHeader()->fontMetrics();
        const QFontMetrics cells = view->fontMetrics();
        for (int c = 0; c < TForm1RaszenkiGrid::kColumns; ++c) {
            view->setColumnHidden(c, grid.Hidden(c));
            if (grid.Hidden(c))
                continue;
            // Starts from the stored width and only grows. With a stored width of 50 and a caption
            // whose longest line measures 55, the column gets 55 + 8 = 63; if it holds codes and
            // the longest measures 70, it gets 78.
            int width = grid.Width(c);
            for (const QString& line : grid.Caption(c).split(u'|'))
                width = std::max(width, heading.horizontalAdvance(line) + kTextPadding);
            // Reads the text of each row in the code columns, so the cost of every Changed call
            // grows with the number of rows.
            if (IsCodeColumn(grid, c))
                for (int r = 0; r < model->rowCount(); ++r)
                    width =
                        std::max(width, cells.horizontalAdvance(model->index(r, c).data().toString()) + kTextPadding);
            view->setColumnWidth(c, width);
        }
        *applying = false;
    };
    auto moveCurrent = [view, &grid, model] {
        // With only the heading row there is no view row to select.
        if (grid.RowCount() <= 1)
            return;
        // Blocking the selection model stops currentChanged from reporting the grid's own move
        // back to the grid. The view misses the signals too, which is why the viewport is
        // repainted by hand below.
        const QSignalBlocker block(view->selectionModel());
        const QModelIndex i = model->index(grid.CurrentRow() - 1, grid.CurrentColumn());
        view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
        view->scrollTo(i);
        view->viewport()->update();
    };
    // The order matters: the widths are measured from the model's new rows, and the current cell
    // comes last because a model reset drops the view's current index.
    grid.Changed = [model, applyWidths, moveCurrent] {
        model->Reset();
        applyWidths();
        moveCurrent();
    };
    grid.CurrentMoved = moveCurrent;
    grid.GridWidth = [view] { return view->width(); };
    applyWidths();

    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the wrong one. Moves by mouse and keyboard arrive here and are
    // turned back into grid rows by adding 1.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentChanged, view,
                     [&grid](const QModelIndex& current) {
                         if (current.isValid())
                             grid.RaszenkiStringGrid1SelectCell(current.column(), current.row() + 1);
                     });
    QObject::connect(header, &QHeaderView::sectionResized, view, [&grid, view, applying](int column, int, int size) {
        if (!*applying)
            grid.ColumnResized(column, size, view->width());
    });

    const TForm1RaszenkiGrid::SettingsDialog dialog = [&w](int page, TForm1RaszenkiGrid::Columns& columns) {
        return RunSettingsDialog(&w, page, columns);
    };
    // The view delivers the keys, its viewport the double clicks on rows, and the header's
    // viewport those on the heading.
    auto* events = new GridEvents(*view, grid, dialog, editor);
    view->installEventFilter(events);
    view->viewport()->installEventFilter(events);
    header->viewport()->installEventFilter(events);

    PartOf<TForm1Hooks>(form).FirstActivation.push_back([&w, &grid, view] {
        // The stored width goes to the second pane and the first takes the rest: of a total of
        // 1000, a width of 300 gives 700 and 300. If the width is not positive, does not fit or
        // the splitter has other than two panes, the sizes stay as they are.
        const int width = grid.ReadRaszenkiSettings(w.KnigaPageControl1->width());
        if (width > 0) {
            const QList<int> sizes = w.Splitter7->sizes();
            const int total = sizes.size() == 2 ? sizes[0] + sizes[1] : 0;
            if (total > width)
                w.Splitter7->setSizes({total - width, width});
        }
    });
    // The grid's width is kept with the columns when the bar beside it moves.
    QObject::connect(w.Splitter7, &QSplitter::splitterMoved, view,
                     [&grid, view] { grid.SaveRaszenkiSettings(view->width()); });

    // The context menu mirrors three items of the positions list's menu.
    w.connectItem(QStringLiteral("RaszenkiSettingsItem1"),
                  [&grid, dialog] { grid.RaszenkiSettingsItem1Click(dialog); });
    // The flag is raised before the refill, so that it is already set while the grid is being
    // filled.
    w.connectItem(QStringLiteral("RaszenkiRefreshItem1"), [&grid, &form] {
        PartOf<KnigaState>(form).PositionsChanged = true;
        grid.FillRaszenkiStringGrid();
    });
    struct Mirror {
        const char* own;
        const char* mirror;
        bool writes;
    };
    // Each item triggers its counterpart instead of repeating its work, and does nothing if that
    // is absent or disabled. Pasting is connected as a writing item. A pair added here also
    // belongs in the list of the menu handler below, or its caption and state will not follow.
    for (const Mirror& m : {Mirror{"GotoKnigaVariantItem2", "GotoKnigaVariantItem1", false},
                            Mirror{"CopyNorma3", "CopyNorma2", false}, Mirror{"PasteNorma3", "PasteNorma2", true}}) {
        QAction* source = w.action(QString::fromLatin1(m.mirror));
        auto command = [source] {
            if (source && source->isEnabled())
                source->trigger();
        };
        if (m.writes)
            w.connectWritingItem(QString::fromLatin1(m.own), command);
        else
            w.connectItem(QString::fromLatin1(m.own), command);
    }
    if (QAction* del = w.action(QStringLiteral("DeleteResursFromNB3")))
        del->setVisible(false);
    if (auto* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("RaszenkiPopupMenu1"))))
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w] {
            // Emitting the signal runs the other menu's preparation without opening it. This has
            // to precede the copying below, which would otherwise take over states left from the
            // last time that menu was shown.
            if (auto* list = qobject_cast<QMenu*>(w.control(QStringLiteral("PopupMenu2"))))
                emit list->aboutToShow();
            for (const auto& [own, mirror] :
                 {std::pair{"GotoKnigaVariantItem2", "GotoKnigaVariantItem1"}, std::pair{"CopyNorma3", "CopyNorma2"},
                  std::pair{"PasteNorma3", "PasteNorma2"}}) {
                QAction* a = w.action(QString::fromLatin1(own));
                const QAction* m = w.action(QString::fromLatin1(mirror));
                if (!a || !m)
                    continue;
                a->setText(m->text());
                a->setVisible(m->isVisible());
                a->setEnabled(m->isEnabled());
            }
        });
}
