#include "navigation/ui/InstallNavigation.h"

#include "core/FindKodHistory.h"
#include "edits/TForm1NormResSwitch.h"
#include "menus/TForm1MenuState.h"
#include "navigation/TForm1Documents.h"
#include "navigation/TForm1FindKod.h"
#include "navigation/TForm1FindWords.h"
#include "navigation/TForm1Navigation.h"
#include "positions/PositionDialogPort.h"
#include "positions/PositionsGrid.h"
#include "window/TForm1Window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

namespace {

// The names of a menu's own items (separators with names included).
QStringList itemNames(const QMenu* menu)
{
    QStringList names;
    if (menu)
        for (const QAction* a : menu->actions())
            if (!a->objectName().isEmpty())
                names << a->objectName();
    return names;
}

// A context menu, or the menu of a main-menu or submenu item.
QMenu* menuNamed(TForm1Window& w, const QString& name)
{
    QObject* o = w.control(name);
    if (auto* menu = qobject_cast<QMenu*>(o))
        return menu;
    auto* item = qobject_cast<QAction*>(o);
    return item ? item->menu() : nullptr;
}

void onOpen(TForm1Window& w, const char* menu, std::function<void()> handler)
{
    if (QMenu* m = menuNamed(w, QString::fromLatin1(menu)))
        QObject::connect(m, &QMenu::aboutToShow, &w, std::move(handler));
}

// The code box's keys: typed characters mapped, keys handled on release,
// Enter kept from the box so that it adds no item of its own. The keys come
// to the combo box (its line edit's focus proxy), which hands them to the
// line edit past any filter of the line edit's own.
class CodeBoxKeys : public QObject {
public:
    CodeBoxKeys(QComboBox* combo, QLineEdit* edit, std::function<TForm1FindKod()> box)
        : QObject(combo), m_combo(combo), m_edit(edit), m_box(std::move(box))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_combo || (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease))
            return false;
        auto* key = static_cast<QKeyEvent*>(e);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (e->type() == QEvent::KeyPress) {
            if (enter)
                return true;
            const QString text = key->text();
            if (text.size() == 1 && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
                m_edit->insert(TForm1FindKod::FindKodComboBox1KeyPress(text.at(0), m_edit->cursorPosition(),
                                                                       m_edit->hasSelectedText()));
                return true;
            }
            return false;
        }
        if (key->isAutoRepeat())
            return false;
        using Key = TForm1FindKod::Key;
        const bool paste = (key->key() == Qt::Key_Insert && (key->modifiers() & Qt::ShiftModifier)) ||
                           (key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier));
        Key k = Key::Other;
        if (enter)
            k = Key::Enter;
        else if (key->key() == Qt::Key_Left)
            k = Key::Left;
        else if (key->key() == Qt::Key_Right)
            k = Key::Right;
        else if (key->key() == Qt::Key_Insert || paste)
            k = Key::Insert;
        else if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control)
            return false;
        m_box().FindKodComboBox1KeyUp(k, paste);
        return false;
    }

private:
    QComboBox* m_combo;
    QLineEdit* m_edit;
    std::function<TForm1FindKod()> m_box;
};

// The left mouse button in the norm grid's viewport.
class GridMouse : public QObject {
public:
    GridMouse(QObject* parent, std::function<void(int, int)> down) : QObject(parent), m_down(std::move(down)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
            m_down(at.x(), at.y());
        }
        return false;
    }

private:
    std::function<void(int, int)> m_down;
};

// The main window's key-up handler, seeing the keys released in any of its
// controls first (key preview).
class FormKeys : public QObject {
public:
    FormKeys(TForm1Window& w, PositionDialogPort& dialogs, const KnigaPorts& kniga)
        : QObject(&w), m_w(w), m_dialogs(dialogs), m_kniga(kniga)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyRelease)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(e);
        if (!widget || widget->window() != &m_w || key->isAutoRepeat())
            return false;
        const Qt::KeyboardModifiers held = key->modifiers();
        using Action = TForm1FindWords::KeyAction;
        switch (TForm1FindWords::FormKeyUp(key->key(), held & Qt::AltModifier, held & Qt::ControlModifier,
                                           m_w.view().isChecked(QStringLiteral("ShowInfoResursForEdNormaItem1")))) {
        case Action::Find:
            // Only while the search has its dialog (the button is enabled then).
            if (m_w.FindButton1 && m_w.FindButton1->isEnabled())
                TForm1FindWords(m_w.form(), m_w.view())
                    .FindButton1Click(m_dialogs, QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier,
                                      m_kniga.navigator);
            return true;
        case Action::FocusFindKod:
            m_w.view().setFocus(QStringLiteral("FindKodComboBox1"));
            return true;
        case Action::RefreshNormRes:
            TForm1NormResSwitch(m_w.form(), m_w.view()).RefreshNormRes(m_kniga.views);
            return true;
        case Action::None:
            break;
        }
        return false;
    }

private:
    TForm1Window& m_w;
    PositionDialogPort& m_dialogs;
    KnigaPorts m_kniga;
};

} // namespace

void InstallNavigationWindow(TForm1Window& w, PositionsGrid& grid, PositionDialogPort& findWords,
                             const KnigaPorts& kniga)
{
    const auto navigation = [&w, kniga] { return TForm1Navigation(w.form(), w.view(), w.controls(), kniga); };
    const auto codeBox = [&w, &grid, kniga] { return TForm1FindKod(w.form(), w.view(), w.controls(), grid, kniga); };
    const auto menus = [&w] { return TForm1MenuState(w.form(), w.view()); };

    // Bookmarks and the "Поиск" menu.
    w.connectItem(QStringLiteral("MakeBookmarkItem1"), [navigation] { navigation().MakeBookmarkItem1Click(); });
    w.connectItem(QStringLiteral("GotoBookmarkItem1"), [navigation] { navigation().GotoBookmarkItem1Click(); });
    w.connectItem(QStringLiteral("GotoBookmarkItem2"), [navigation] { navigation().GotoBookmarkItem2Click(); });
    w.connectItem(QStringLiteral("GotoInSootSbornikItem1"),
                  [navigation] { navigation().GotoInSootSbornikItem1Click(); });
    onOpen(w, "Find1", [navigation] { navigation().Find1Click(); });
    w.DBGrid1->viewport()->installEventFilter(
        new GridMouse(w.DBGrid1, [navigation](int x, int y) { navigation().DBGrid1MouseDown(x, y); }));

    // Supporting documents.
    w.connectItem(QStringLiteral("ExternalDocItem1"),
                  [&w] { TForm1Documents(w.form(), w.view()).ExternalDocItem1Click(); });
    if (QAction* documents = w.action(QStringLiteral("ExternalDocItem1")))
        documents->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));

    // The code box.
    QComboBox* box = w.FindKodComboBox1;
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxCount(FindKodHistory::kSize);
    if (QLineEdit* edit = box->lineEdit()) {
        box->installEventFilter(new CodeBoxKeys(box, edit, codeBox));
        // A typed text is no longer the chosen list item; no completion changes what is typed.
        box->setCompleter(nullptr);
        QObject::connect(edit, &QLineEdit::textChanged, box, [box](const QString& text) {
            if (box->currentIndex() >= 0 && box->itemText(box->currentIndex()) != text) {
                const QSignalBlocker block(box);
                box->setCurrentIndex(-1);
                box->setEditText(text);
            }
        });
    }
    QObject::connect(box, &QComboBox::activated, &w, [codeBox] { codeBox().FindKodComboBox1CloseUp(); });

    // The key-up handler of the window (the word search's own commands come
    // with its dialog).
    qApp->installEventFilter(new FormKeys(w, findWords, kniga));

    // The state of the menus when they open.
    onOpen(w, "Edit1", [menus] { menus().Edit1Click(); });
    onOpen(w, "Check1", [menus] { menus().Check1Click(); });
    const auto action = [&w, menus] { menus().Action1Click(itemNames(menuNamed(w, QStringLiteral("Action1")))); };
    onOpen(w, "Action1", action);
    onOpen(w, "VypuskItem1", action);
    onOpen(w, "PopupMenu1",
           [&w, menus] { menus().PopupMenu1Popup(itemNames(menuNamed(w, QStringLiteral("PopupMenu1")))); });
    onOpen(w, "PopupMenu2", [&w, menus] {
        const MenuStates states = menus().PopupMenu2Popup(itemNames(menuNamed(w, QStringLiteral("PopupMenu2"))));
        QMenu* add = menuNamed(w, QStringLiteral("AddPosInOglavlItem1"));
        if (!add || !states.addPosKinds)
            return;
        // Rebuilt, never appended; the contents commands enable theirs.
        add->clear();
        for (const auto& [caption, kind] : *states.addPosKinds)
            add->addAction(caption)->setEnabled(false);
    });
}
