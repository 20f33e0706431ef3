/*
 * Wires the book page to TForm1KnigaTabs: tab changes, opened tree nodes and menu items each call
 * a tabs object made for that call. It also gives KnigaState two callbacks, one that builds the
 * tree's view for a WKnigaID and one that prints the path of variant 2. The ports are dereferenced
 * only when a handler runs, so they may be filled after this function returns, but the holder
 * itself must outlive the handlers.
 */
#include "contents/ui/InstallKniga.h"

#include "contents/InstallKniga.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/TForm1ResursGoto.h"
#include "contents/WKnigaID.h"
#include "contents/ui/KnigaDialogs.h"
#include "contents/ui/WKnigaIDView.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Hooks.h"
#include "platform/ui/ColorRef.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeView>

namespace {

// A click on the name panel (the first click of a double-click opens it
// already): on variant 1 the collection chooser. On variant 2 the contents
// commands choose a contents node for the position (InstallOglavlCommands).
class NamePanelClicks : public QObject {
public:
    explicit NamePanelClicks(TForm1Window& w) : QObject(&w), m_w(w) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The release is consumed on variant 1 even when the chooser's action is disabled. On
        // another tab, or with no positions table open, it is passed on so that other filters can
        // answer it.
        if (event->type() == QEvent::MouseButtonRelease && PartOf<MainWindowState>(m_w.form()).O_POZ_Table.Active() &&
            m_w.KnigaPageControl1->currentWidget() == m_w.KnigaTabSheet1) {
            if (QAction* open = m_w.action(QStringLiteral("OpenSbornik1")); open && open->isEnabled())
                open->trigger();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TForm1Window& m_w;
};

} // namespace

void InstallKnigaWindow(TForm1Window& w, const HandedLater<KnigaPorts>& ports)
{
    TForm1& form = w.form();
    KnigaState& book = PartOf<KnigaState>(form);
    InstallKniga(w.installation(), ports);
    // Shared, so that copies of the callback work on the same view. The QPointer turns null if the
    // view is destroyed elsewhere, which keeps the delete below from hitting it a second time.
    auto binding = std::make_shared<QPointer<WKnigaIDView>>();
    const auto tabs = [&w, &ports] { return TForm1KnigaTabs(w.form(), w.view(), *ports); };
    book.BindKnigaIDView = [&w, binding, tabs](WKnigaID& kniga) -> kniga::TreeViewPort* {
        // The previous view goes before the next is built on the same tree widget, so two never
        // drive it at once. On the first call the pointer is null and the delete does nothing. The
        // returned view stays owned here and is valid until the next binding.
        delete binding->data();
        *binding = new WKnigaIDView(*w.KnigaIDTreeView1, kniga, {});
        (*binding)->KeyDown = [tabs](int key) { return tabs().KnigaIDTreeView1KeyDown(key); };
        return binding->data();
    };
    // The path of variant 2, a line a level in its node kind's colour.
    book.ShowOglavlLines = [&w](const std::vector<KnigaState::stPathLine>& lines) {
        QTextEdit& box = *w.OglavlRichEdit1;
        box.clear();
        for (const auto& line : lines) {
            box.setTextColor(ui::fromColorRef(line.Color));
            box.append(line.Text);
        }
        // Appending leaves the cursor position to the box; moving it to the start brings the first
        // line of a long path into sight.
        box.moveCursor(QTextCursor::Start);
    };

    // Pages are compared by widget, not by index, so reordering the tabs does no harm. Any other
    // page is ignored.
    QObject::connect(w.KnigaPageControl1, &QTabWidget::currentChanged, &w, [&w, tabs](int index) {
        if (w.KnigaPageControl1->widget(index) == w.KnigaIDTabSheet1)
            tabs().KnigaIDTabSheet1Show();
        else if (w.KnigaPageControl1->widget(index) == w.KnigaTabSheet1)
            tabs().KnigaTabSheet1Show();
    });
    // Queued: the tree marks the node open on the same signal.
    QObject::connect(
        w.KnigaIDTreeView1, &QTreeView::expanded, &w, [tabs] { tabs().ShowKnigaIDChildCount(); }, Qt::QueuedConnection);
    w.connectItem(QStringLiteral("GotoKnigaVariantItem1"), [tabs] { tabs().GotoKnigaVariantItem1Click(); });
    w.PanelForName1->installEventFilter(new NamePanelClicks(w));
    w.connectItem(QStringLiteral("ShowVariantKnigaItem1"), [tabs] { tabs().ShowVariantKnigaItem1Click(); });
    w.connectItem(QStringLiteral("CloseAllNodesItem1"), [tabs] { tabs().CloseAllNodesItem1Click(); });
    // The tree is repainted whether or not the colours were changed, since the dialog's outcome is
    // not returned here.
    w.connectItem(QStringLiteral("NodesColorItem1"), [&w, tabs] {
        KnigaDialogs dialogs(&w);
        tabs().NodesColorItem1Click(dialogs);
        w.KnigaIDTreeView1->viewport()->update();
    });

    // The history grid's cell is the widget's; data rows count from 1.
    const auto historyCell = [&w] {
        // The widget's first row, 0, becomes 1. Without a current cell the pair is 0 and -1, which
        // no real cell can give.
        const QModelIndex at = w.ZamenaResursStringGrid1->currentIndex();
        return at.isValid() ? std::pair{at.row() + 1, at.column()} : std::pair{0, -1};
    };
    // The item's state is worked out at each opening, from the cell that is current then.
    if (auto* menu = qobject_cast<QMenu*>(w.control(QStringLiteral("ZamenaResursPopupMenu1"))))
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w, historyCell] {
            const auto [row, column] = historyCell();
            w.action(QStringLiteral("GotoInResursPartyItem1"))
                ->setEnabled(TForm1ResursGoto(w.view()).GotoInResursPartyEnabled(row, column));
        });
    w.connectItem(QStringLiteral("GotoInResursPartyItem1"), [&w, historyCell] {
        const auto [row, column] = historyCell();
        TForm1ResursGoto(w.view()).GotoInResursPartyItem1Click(row, column);
    });

    // Every start shows both books, whatever the settings file holds; the
    // command alone writes the choice there.
    PartOf<TForm1Hooks>(form).FirstActivation.push_back(
        [&w] { w.view().setChecked(QStringLiteral("ShowVariantKnigaItem1"), true); });
}
