// The navigation as the window wires it: keys typed into the code box, the
// "Поиск" menu and the norm list menu taking their state when they open.

#include "app/CompositionRoot.h"
#include "ground/ui/TForm1Window.h"
#include "support/TestUiWidgets.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

TEST(NavigationWindow, TheCodeBoxTakesTypedKeysAsCodes)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    ASSERT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);
    QLineEdit* edit = window.FindKodComboBox1->lineEdit();
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "e01,cx");
    EXPECT_EQ(edit->text(), QStringLiteral("Е01.сх"));
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("ж1"));
    EXPECT_EQ(edit->text(), QStringLiteral("Ж1")) << "a Cyrillic first letter is upper-cased too";
    EXPECT_EQ(window.FindKodComboBox1->count(), 0);
    EXPECT_EQ(window.action("ExternalDocItem1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}

TEST(NavigationWindow, MenusTakeTheirStateWhenTheyOpen)
{
    TempDir dir;
    ScopedScriptedWidgets ui;
    ASSERT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
    TForm1Window window(dir.file("bin"));
    InstallSubsystems(window);

    auto* find = qobject_cast<QMenu*>(window.control("Find1"));
    ASSERT_NE(find, nullptr);
    emit find->aboutToShow();
    QAction* bookmark1 = window.action("GotoBookmarkItem1");
    EXPECT_FALSE(bookmark1->isEnabled());
    EXPECT_EQ(bookmark1->text(), QStringLiteral("Перейти на закладку книги 1"));
    window.form().Bookmark.Mark.Text[0] = QStringLiteral("Е01-01-001-01");
    emit find->aboutToShow();
    EXPECT_TRUE(bookmark1->isEnabled());
    EXPECT_EQ(bookmark1->text(), QStringLiteral("Перейти на закладку книги 1: Е01-01-001-01"));
    EXPECT_FALSE(window.action("InputSpisokSborForResursItem1")->isEnabled()) << "its command is not built";

    // No base open: the norm list menu is all disabled.
    auto* popup = qobject_cast<QMenu*>(window.control("PopupMenu2"));
    ASSERT_NE(popup, nullptr);
    emit popup->aboutToShow();
    for (QAction* a : popup->actions())
        if (!a->isSeparator())
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}
