// What the editor does not do yet, as a person finds it in the window over
// the demo base G, and the README's list of it: every command without its
// code is named there, as an item, or by its menu together with the items
// the menu does have.

#include "support/OpenBaseWindowFixture.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include <algorithm>

using namespace testing_support;

namespace {

// A caption as the README quotes it: no marked letter, single spaces, no "...".
QString plain(QString text)
{
    text.remove(u'&');
    text = text.simplified();
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text;
}

// The texts in double quotes of the README's section on what is missing.
QStringList readmeQuotes()
{
    QFile file(sourceDir() + "/README.md");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("## What the editor does not do"));
    EXPECT_GE(from, 0);
    const QString section = text.mid(from, text.indexOf(QStringLiteral("\n## "), from + 1) - from).simplified();
    // A quote ends at a mark followed by a blank, a comma, a stop or a bracket.
    QStringList quotes;
    const QRegularExpression quoted(QStringLiteral("\"(.+?)\"(?=[\\s,.;:)]|$)"));
    for (auto m = quoted.globalMatch(section); m.hasNext();)
        quotes << plain(m.next().captured(1));
    return quotes;
}

class MissingCommandsWindow : public OpenBaseWindow {
protected:
    // The items of a menu and its submenus that have a command, and those that have none.
    std::pair<QStringList, QStringList> items(const QMenu& menu)
    {
        QStringList with, without;
        for (QAction* a : menu.findChildren<QAction*>())
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && a->isVisible())
                (window->hasCommand(a->objectName()) ? with : without) << plain(a->text());
        return {with, without};
    }
};

TEST_F(MissingCommandsWindow, TheReadmeNamesEveryCommandThatIsNotThere)
{
    openDemoShown();
    const QStringList quotes = readmeQuotes();
    ASSERT_FALSE(quotes.isEmpty());
    const auto named = [&quotes](const QString& caption) { return quotes.contains(caption); };

    // The menus of the menu bar.
    for (QAction* top : window->menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        const auto [with, without] = items(*top->menu());
        const QString title = plain(top->text());
        // Each missing item named, or the menu named with each item it has.
        const bool eachNamed = std::all_of(without.begin(), without.end(), named);
        const bool menuNamed = named(title) && std::all_of(with.begin(), with.end(), named);
        EXPECT_TRUE(eachNamed || menuNamed) << title.toStdString() << " lacks " << without.join(u'|').toStdString()
                                            << " and has " << with.join(u'|').toStdString();
    }
    // The context menus and the tool bar.
    for (QMenu* menu : window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        for (const QString& c : items(*menu).second) {
            EXPECT_TRUE(named(c)) << menu->objectName().toStdString() << ": " << c.toStdString();
        }
    for (QToolButton* b : window->Panel1->findChildren<QToolButton*>())
        if (!window->hasCommand(b->objectName())) {
            EXPECT_TRUE(named(plain(b->text()))) << b->objectName().toStdString();
        }

    // The keyword search is connected; undo is off as the README says.
    for (const char* search : {"FindNaimItem1", "FindButton1", "FindItem1"}) {
        EXPECT_TRUE(window->hasCommand(QString::fromLatin1(search))) << search;
    }
    EXPECT_FALSE(window->action("UseUndoItem1")->isChecked()) << "undo is off on a first start";
    EXPECT_TRUE(named(QStringLiteral("Использовать режим Отменить/Вернуть")));
    window->close();
}

} // namespace
