/*
 * Connects the window's menu items, keys and clicks to TForm1OglavlCommands. A commands object is
 * made for each call by one factory, while the dialogs, the clipboard and the controls are kept by
 * the window and lent by reference, so what one call cuts a later call can paste. Items that
 * change the book are connected through connectWritingItem, the others through connectItem. One
 * event filter takes the keys and clicks and decides by the current book tab which command they
 * mean.
 */
#include "contents/commands/ui/InstallOglavlCommands.h"

#include "collections/ui/TSelectSbornikDialogID.h"
#include "contents/TForm1KnigaTabs.h"
#include "contents/WKnigaID.h"
#include "contents/commands/InstallOglavlCommands.h"
#include "contents/commands/TForm1OglavlCommands.h"
#include "contents/commands/ui/OglavlDialogs.h"
#include "ground/KnigaState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "ground/TForm1Controls.h"
#include "platform/grid/TableModel.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>

namespace {

// What the commands keep between calls.
struct OglavlCommandState {
    OglavlDialogs Dialogs;
    TSelectSbornikIDOps::stCopyItem Clipboard;
    OglavlCommandState(TForm1Window& w, const ContentsChooserPorts& chooser) : Dialogs(w.form(), &w, chooser) {}
};

bool onVariant2(TForm1Window& w)
{
    return w.KnigaPageControl1->currentWidget() == w.KnigaIDTabSheet1;
}

// Declared ahead because OglavlKeys below calls it before its definition.
std::vector<quint32> selectedGridRows(TForm1Window& w);

// F10 in the tree, a click on the name panel and Enter in the name memo, on
// variant 2; F10 in the positions grid of variant 1.
class OglavlKeys : public QObject {
public:
    // The window is the parent, so the filter is destroyed with it. The factory is held by value,
    // but what it refers to belongs to the window.
    OglavlKeys(TForm1Window& w, std::function<TForm1OglavlCommands()> commands)
        : QObject(&w), m_w(w), m_commands(std::move(commands))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only these events are looked at (others come while the window is taken apart).
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::MouseButtonRelease && type != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        // Worked out at each focus-in, from the node selected at that moment. The event is passed
        // on, since the memo still has to take the focus.
        if (watched == m_w.Memo1 && type == QEvent::FocusIn) {
            // The name of a contents node can be edited here; a category's or a position's cannot.
            m_w.Memo1->setReadOnly(!(onVariant2(m_w) && renameable()));
            return QObject::eventFilter(watched, event);
        }
        // The grid's F10 belongs to variant 1. It is consumed here so the grid does not see it
        // too; Alt+F10 and other keys go on as usual.
        if (watched == m_w.DBGrid1 && type == QEvent::KeyPress && !onVariant2(m_w)) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && !(key->modifiers() & Qt::AltModifier)) {
                m_commands().SetOglavlForPositions(selectedGridRows(m_w));
                return true;
            }
            return QObject::eventFilter(watched, event);
        }
        // From here on variant 2 is current. A click on the name panel in variant 1 leaves through
        // this return, which lets the panel's other event filter answer it.
        if (!onVariant2(m_w))
            return QObject::eventFilter(watched, event);
        if (watched == m_w.KnigaIDTreeView1 && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F10 && !(key->modifiers() & Qt::AltModifier)) {
                m_commands().SelectOglavlenieForPosition();
                return true;
            }
        } else if (watched == m_w.PanelForName1 && event->type() == QEvent::MouseButtonRelease) {
            // The release is consumed even when no positions table is open; in that case the click
            // simply does nothing.
            if (PartOf<MainWindowState>(m_w.form()).O_POZ_Table.Active())
                m_commands().SelectOglavlenieForPosition();
            return true;
        } else if (watched == m_w.Memo1 && event->type() == QEvent::KeyPress && renameable()) {
            // Return and the keypad's Enter both rename, whatever modifiers are held. Consuming
            // the key keeps a line break out of the memo's text.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_commands().Memo1KeyUp(m_w.Memo1->toPlainText());
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // True for a selected node that is neither of kind 'N' nor a category; false without a tree or
    // a selection. It decides both the memo's read-only state and whether Enter renames, so the
    // two must keep using the same test.
    bool renameable() const
    {
        const WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(m_w.form());
        const WKnigaID::Node* node = kniga ? kniga->Selected() : nullptr;
        return node && node->Rec.Vid != 'N' && !kniga->IsCategoryNode(node);
    }

    TForm1Window& m_w;
    std::function<TForm1OglavlCommands()> m_commands;
};

// The name may belong to a menu itself or to an action that carries a submenu. Null when it is
// neither, or when the action has no submenu, so callers have to check.
QMenu* menuOf(TForm1Window& w, const QString& name)
{
    QObject* o = w.control(name);
    if (auto* menu = qobject_cast<QMenu*>(o))
        return menu;
    auto* item = qobject_cast<QAction*>(o);
    return item ? item->menu() : nullptr;
}

// The record numbers of the rows selected in DBGrid1.
std::vector<quint32> selectedGridRows(TForm1Window& w)
{
    std::vector<quint32> rows;
    // Without the expected model or a selection model the list is empty, which
    // SetOglavlForPositions takes as the current row.
    auto* model = dynamic_cast<grid::TableModel*>(w.DBGrid1->model());
    if (!model || !w.DBGrid1->selectionModel())
        return rows;
    // Qt reports a row here only when all its columns are selected, and in no promised order.
    // Record numbers are returned because a view row stops naming the same record once the grid is
    // reordered.
    for (const QModelIndex& i : w.DBGrid1->selectionModel()->selectedRows())
        rows.push_back(model->RecNo(i.row()));
    return rows;
}

} // namespace

void InstallOglavlCommandsWindow(TForm1Window& w, TransportServices& transport, Protocols& protocols,
                                 const KnigaPorts& kniga)
{
    TForm1& form = w.form();
    InstallOglavlCommands(w.installation());
    // Kept by the window because the lambdas below hold a reference to it for as long as the menu
    // items exist.
    auto& state = w.keep(std::make_unique<OglavlCommandState>(
        w, ContentsChooserPorts{protocols, ChooserWindow{w.view(), kniga.navigator}}));
    state.Dialogs.Transport = &transport;
    auto& controls = w.keep(std::make_unique<TForm1Controls>(form, w.view()));
    // The ports are captured by copy, since the caller's reference need not outlive this function;
    // state and controls are captured by reference, since the window keeps them.
    const std::function<TForm1OglavlCommands()> commands = [&w, &state, &controls, kniga] {
        return TForm1OglavlCommands(w.form(), w.view(), controls, state.Dialogs, state.Clipboard, kniga);
    };
    // Reads the clipboard when asked, so a menu that calls it sees the result of the latest cut.
    PartOf<KnigaState>(form).OglavlClipboardFull = [&state] { return !state.Clipboard.Items.empty(); };

    // Only the member pointer is stored; the commands object it runs on is made when the item is
    // triggered and is gone when the command returns.
    const auto item = [&w, commands](const char* name, void (TForm1OglavlCommands::*run)()) {
        w.connectItem(QString::fromLatin1(name), [commands, run] { (commands().*run)(); });
    };
    const auto writingItem = [&w, commands](const char* name, void (TForm1OglavlCommands::*run)()) {
        w.connectWritingItem(QString::fromLatin1(name), [commands, run] { (commands().*run)(); });
    };
    item("FilterSettingsItem1", &TForm1OglavlCommands::FilterSettingsItem1Click);
    item("FindInOglavlenieItem1", &TForm1OglavlCommands::FindInOglavlenieItem1Click);
    item("FindInOglavlenieItem2", &TForm1OglavlCommands::FindInOglavlenieItem1Click);
    writingItem("PrivOtherItem1", &TForm1OglavlCommands::PrivOtherItem1Click);
    writingItem("CancelPrivItem1", &TForm1OglavlCommands::CancelPrivItem1Click);
    writingItem("DeletePosInOglavlItem1", &TForm1OglavlCommands::DeletePosInOglavlItem1Click);
    writingItem("OglavlParametersItem1", &TForm1OglavlCommands::OglavlParametersItem1Click);
    writingItem("CutOglavlItem1", &TForm1OglavlCommands::CutOglavlItem1Click);
    writingItem("PasteOglavlItem1", &TForm1OglavlCommands::PasteOglavlItem1Click);
    writingItem("EditTableItem1", &TForm1OglavlCommands::EditTableItem1Click);
    writingItem("SortNodeByCodeItem1", &TForm1OglavlCommands::SortNodeByCodeItem1Click);
    // Does nothing without a tree or a selection, or when IsSelectedNorma holds for the selected
    // node.
    w.connectItem(QStringLiteral("StatisticItem1"), [&form] {
        WKnigaID* kniga = TForm1KnigaTabs::ActiveTree(form);
        if (kniga && kniga->Selected() && !kniga->IsSelectedNorma())
            TSelectSbornikDialogID::ShowStatistic(form, PartOf<MainWindowState>(form).Install.PathNB,
                                                  kniga->GetSelectedID());
    });
    // The selected rows are read at the click, not when the item is connected.
    w.connectWritingItem(QStringLiteral("InputEdIzmItem1"),
                         [&w, commands] { commands().InputEdIzmItem1Click(selectedGridRows(w)); });
    // The modification job comes with the maintenance jobs; until then the item stays off.
    w.connectWritingItem(QStringLiteral("ModifOglavItem1"),
                         [commands, &protocols] { commands().ModifOglavItem1Click(protocols); });
    // This can only switch the item off. When MakeUpgradeContents is set the item keeps whatever
    // state it was given elsewhere.
    const auto modifAvailable = [&w] {
        if (QAction* a = w.action(QStringLiteral("ModifOglavItem1"));
            a && !PartOf<KnigaState>(w.form()).MakeUpgradeContents)
            a->setEnabled(false);
    };
    if (QMenu* menu = menuOf(w, QStringLiteral("Action1")))
        QObject::connect(menu, &QMenu::aboutToShow, &w, modifAvailable);
    // Run once now as well, so the item is already off before the menu is first opened.
    modifAvailable();

    // The kinds of the add submenu, rebuilt each time the tree's menu opens
    // (the view's menu state runs first); a table node is not added here.
    w.markWritingMenu(QStringLiteral("AddPosInOglavlItem1"));
    // Each opening connects the actions again, with the action itself as context, so a connection
    // ends with its action. This relies on fresh actions for every opening: one left from the
    // previous time would be connected twice and add two nodes.
    if (QMenu* menu = menuOf(w, QStringLiteral("PopupMenu2")))
        QObject::connect(menu, &QMenu::aboutToShow, &w, [&w, commands] {
            QMenu* add = menuOf(w, QStringLiteral("AddPosInOglavlItem1"));
            if (!add)
                return;
            const std::vector<char>& kinds = PartOf<KnigaState>(w.form()).NodeChars;
            const QList<QAction*> actions = add->actions();
            // Actions and kinds are paired by index, and the shorter list ends the loop. If
            // NodeChars holds 'T' at index 3, the fourth action is the one disabled. Changing the
            // order of one list without the other would make an item add the wrong kind.
            for (int i = 0; i < actions.size() && size_t(i) < kinds.size(); ++i) {
                const char kind = kinds[size_t(i)];
                actions[i]->setEnabled(kind != 'T');
                QObject::connect(actions[i], &QAction::triggered, actions[i],
                                 [commands, kind] { commands().AddPosInOglavlItem1Click(kind); });
            }
        });

    // One filter serves all four widgets and tells them apart by the watched pointer, so a widget
    // added here also needs its own branch in eventFilter.
    auto* keys = new OglavlKeys(w, commands);
    w.KnigaIDTreeView1->installEventFilter(keys);
    w.PanelForName1->installEventFilter(keys);
    w.Memo1->installEventFilter(keys);
    w.DBGrid1->installEventFilter(keys);
}
