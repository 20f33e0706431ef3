/*
 * Turns keys and clicks into window-level events for the QWindow that would get them from the
 * platform. Keys go to the focus window, clicks to the top-level window of the target widget, with
 * the point mapped into its coordinates. Both wrap the event in presses and releases of the
 * modifier keys. The menu helpers are built on the clicks, so a menu must be open before an item
 * in it can be chosen. An event may destroy its window, which is why windows are held by QPointer
 * across it.
 */
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <iterator>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace testing_support {

namespace {

QWindow* activeWindow()
{
    QWindow* w = QGuiApplication::focusWindow();
    if (!w)
        ADD_FAILURE() << "no active window to take the key";
    return w;
}

// The point of `target` in the coordinates of its top-level window.
QPoint windowPoint(QWidget* target, QPoint at)
{
    // The default point (-1, -1) is outside the widget and stands for its middle.
    if (at == QPoint(-1, -1))
        at = target->rect().center();
    QWindow* w = target->window()->windowHandle();
    return w->mapFromGlobal(target->mapToGlobal(at));
}

constexpr struct {
    Qt::KeyboardModifier modifier;
    Qt::Key key;
} kModifierKeys[] = {
    {Qt::ShiftModifier, Qt::Key_Shift},
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier, Qt::Key_Alt},
    {Qt::MetaModifier, Qt::Key_Meta},
};

void pressModifiers(QWindow* w, Qt::KeyboardModifiers modifiers)
{
    Qt::KeyboardModifiers held;
    for (const auto& m : kModifierKeys)
        if (modifiers & m.modifier) {
            // Each press carries only the modifiers already down: for Ctrl+Shift, Shift goes with
            // none and Control with Shift. The releases run backwards through the same table.
            QTest::simulateEvent(w, true, m.key, held, QString(), false);
            held |= m.modifier;
        }
}

// Each release carries the modifiers still held after it, as the keyboard's
// state is once the key is up: the offscreen platform answers
// queryKeyboardModifiers() from the last event, so a release that carried
// its own modifier would leave it held for every later test.
void releaseModifiers(QWindow* w, Qt::KeyboardModifiers modifiers)
{
    // The key or click may have closed the window it went to; the releases then go to whichever
    // window has the focus.
    if (!w)
        w = QGuiApplication::focusWindow();
    if (!w)
        return;
    Qt::KeyboardModifiers held = modifiers;
    for (auto m = std::rbegin(kModifierKeys); m != std::rend(kModifierKeys); ++m)
        if (modifiers & m->modifier) {
            held &= ~m->modifier;
            QTest::simulateEvent(w, false, m->key, held, QString(), false);
        }
}

void mouse(QWidget* target, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool twice)
{
    // A hidden target is a test failure, but not a fatal one: the test goes on without the click.
    if (!target || !target->isVisible()) {
        ADD_FAILURE() << "the widget to click is not shown";
        return;
    }
    QWindow* w = target->window()->windowHandle();
    if (!w) {
        ADD_FAILURE() << "the widget to click has no window";
        return;
    }
    const QPoint p = windowPoint(target, at);
    QPointer<QWindow> held(w);
    pressModifiers(w, modifiers);
    if (twice)
        QTest::mouseDClick(w, button, modifiers, p);
    else
        QTest::mouseClick(w, button, modifiers, p);
    releaseModifiers(held, modifiers);
}

} // namespace

bool showActive(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
    const bool active = QTest::qWaitForWindowActive(&window);
    QCoreApplication::processEvents();
    return active;
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWindow* w = activeWindow();
    if (!w)
        return;
    // The text a keyboard gives with the key.
    QString text;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        text = QStringLiteral("\r");
        break;
    case Qt::Key_Tab:
        text = QStringLiteral("\t");
        break;
    case Qt::Key_Backspace:
        text = QStringLiteral("\b");
        break;
    case Qt::Key_Escape:
        text = QString(QChar(0x1b));
        break;
    default:
        // Key_A is 0x41: alone it gives "a", with Shift "A", with Ctrl or Alt no text. Codes above
        // 0xffff, such as F1, are not characters.
        if (key <= 0xffff && QChar(char16_t(key)).isPrint() && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)))
            text = (modifiers & Qt::ShiftModifier) ? QString(QChar(char16_t(key)))
                                                   : QString(QChar(char16_t(key))).toLower();
    }
    QPointer<QWindow> target(w);
    pressModifiers(w, modifiers);
    QTest::simulateEvent(w, true, key, modifiers, text, false);
    // A press can delete the window, as when Return closes a dialog, and the release is then
    // skipped.
    if (target)
        QTest::simulateEvent(target, false, key, modifiers, text, false);
    releaseModifiers(target, modifiers);
}

void typeText(const QString& text)
{
    for (const QChar c : text) {
        // Looked up for every character, since the one before may have moved the focus to another
        // window.
        QWindow* w = activeWindow();
        if (!w)
            return;
        // Letters carry the code of their capital, as a keyboard gives them.
        const auto key = Qt::Key(c.toUpper().unicode());
        // No Shift is sent for a capital: "A" and "a" share the key code and differ in the text.
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}

void clickOn(QWidget* target, QPoint at, Qt::KeyboardModifiers modifiers)
{
    mouse(target, at, Qt::LeftButton, modifiers, false);
}

void doubleClickOn(QWidget* target, QPoint at)
{
    mouse(target, at, Qt::LeftButton, Qt::NoModifier, true);
}

void rightClickOn(QWidget* target, QPoint at)
{
    mouse(target, at, Qt::RightButton, Qt::NoModifier, false);
}

QMenu* shownPopup()
{
    // Null also when the open popup is not a menu, such as the list of a combo box.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool clickMenuItem(QMenu* menu, QAction* item)
{
    if (!menu || !menu->isVisible() || !menu->actions().contains(item))
        return false;
    // True means the click was sent; a disabled item takes it without being triggered.
    clickOn(menu, menu->actionGeometry(item).center());
    return true;
}

bool chooseMenuItem(QMainWindow& window, QAction* item)
{
    // The chain of menus from the bar down to the item.
    QList<QMenu*> chain;
    // Follows parents, not the menus an action was added to: an item whose parent is the window
    // gives an empty chain and false.
    for (auto* m = qobject_cast<QMenu*>(item ? item->parent() : nullptr); m; m = qobject_cast<QMenu*>(m->parent()))
        chain.prepend(m);
    if (chain.isEmpty())
        return false;
    QMenuBar* bar = window.menuBar();
    clickOn(bar, bar->actionGeometry(chain.first()->menuAction()).center());
    for (int i = 0; i < chain.size(); ++i) {
        QMenu* menu = chain[i];
        if (!menu->isVisible())
            return false;
        // For File > Recent > item the chain is {File, Recent}: the first pass clicks Recent's
        // entry in File, the second the item in Recent.
        QAction* next = i + 1 < chain.size() ? chain[i + 1]->menuAction() : item;
        if (!clickMenuItem(menu, next))
            return false;
    }
    // Work the item queued for the event loop gets a turn before the caller looks at the result.
    QCoreApplication::processEvents();
    return true;
}

} // namespace testing_support
