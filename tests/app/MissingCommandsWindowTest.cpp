// What the editor does not do yet, as a person finds it in the window over
// the demo base G, and the README's list of it, both ways: every item without
// its command is disabled and named in the list, and every text the list
// quotes is such an item or a menu that holds one.

#include "support/OpenBaseWindowFixture.h"

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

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

// The texts in double quotes of the README's section on what is missing, or
// of its list alone (up to "Beyond the menus:").
QStringList readmeQuotes(bool listOnly = false)
{
    QFile file(sourceDir() + "/README.md");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("## What the editor does not do"));
    EXPECT_GE(from, 0);
    QString section = text.mid(from, text.indexOf(QStringLiteral("\n## "), from + 1) - from);
    if (listOnly) {
        const qsizetype beyond = section.indexOf(QStringLiteral("Beyond the menus:"));
        EXPECT_GT(beyond, 0);
        section.truncate(beyond);
    }
    section = section.simplified();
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
            if (!a->isSeparator() && !a->menu() && !a->objectName().isEmpty() && a->isVisible()) {
                const bool has = window->hasCommand(a->objectName());
                (has ? with : without) << plain(a->text());
                EXPECT_TRUE(has || !a->isEnabled())
                    << "an item without its command is disabled: " << a->text().toStdString();
            }
        return {with, without};
    }
};

TEST_F(MissingCommandsWindow, TheReadmeListsExactlyTheCommandsThatAreNotThere)
{
    openDemoShown();
    const QStringList quotes = readmeQuotes();
    ASSERT_FALSE(quotes.isEmpty());
    const auto named = [&quotes](const QString& caption) { return quotes.contains(caption); };

    // Each item without its command is named in the list, and each text the
    // list quotes is one of them or a menu that holds one.
    const QStringList listed = readmeQuotes(true);
    QStringList missing, menusWithMissing;
    const std::function<void(QMenu&)> walk = [&](QMenu& menu) {
        const QStringList without = items(menu).second;
        missing << without;
        if (!without.isEmpty())
            menusWithMissing << plain(menu.title());
        for (QAction* a : menu.actions())
            if (a->menu() && a->menu() != &menu)
                walk(*a->menu());
    };
    for (QAction* top : window->menuBar()->actions()) {
        ASSERT_NE(top->menu(), nullptr);
        walk(*top->menu());
    }
    for (QMenu* menu : window->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        missing << items(*menu).second;
    for (QToolButton* b : window->Panel1->findChildren<QToolButton*>())
        if (!window->hasCommand(b->objectName())) {
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
            missing << plain(b->text());
        }
    for (const QString& item : missing) {
        EXPECT_TRUE(listed.contains(item)) << "the README's list lacks " << item.toStdString();
    }
    for (const QString& quote : listed) {
        EXPECT_TRUE(missing.contains(quote) || menusWithMissing.contains(quote))
            << "the README's list names " << quote.toStdString() << ", which the window has";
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
