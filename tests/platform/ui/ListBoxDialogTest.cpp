// The choice list: at every showing the first item, then the first equal to
// the preset text (SetItemsAndCaption) or the item of the first key equal to
// the preset key (SetKeys, keys parallel to the items, a shorter list covering
// only its items); an empty list gives -1. Enter and a double click accept
// with the item, Esc cancels, "Справка" does nothing.

#include "platform/ui/TListBoxDialog1.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Preselect {
    const char* name;
    QStringList items;
    QString text; // SetItemsAndCaption when not null
    QStringList keys;
    QString key; // SetKeys when not null
    int expected;
};

TEST(ListBoxDialog, EachShowingSelectsThePresetItem)
{
    const QStringList abc = {QStringLiteral("Район 1"), QStringLiteral("Район 2"), QStringLiteral("Район 3")};
    const Preselect cases[] = {
        {"nothing preset", abc, {}, {}, {}, 0},
        {"a text", abc, QStringLiteral("Район 3"), {}, {}, 2},
        {"a text not listed", abc, QStringLiteral("Район"), {}, {}, 0},
        {"a key", abc, {}, {"k1", "k2", "k3"}, QStringLiteral("k2"), 1},
        {"the first equal key", abc, {}, {"k1", "k3", "k3"}, QStringLiteral("k3"), 1},
        {"a key not listed", abc, {}, {"k1", "k2", "k3"}, QStringLiteral("k"), 0},
        {"a key past the items", abc, {}, {"k1", "k2", "k3", "k4"}, QStringLiteral("k4"), 0},
        {"a shorter key list, covered", abc, {}, {"k1", "k2"}, QStringLiteral("k2"), 1},
        {"a shorter key list, not covered", abc, {}, {"k1"}, QStringLiteral("k3"), 0},
        {"an empty list", {}, {}, {"k1"}, QStringLiteral("k1"), -1},
    };
    for (const Preselect& c : cases) {
        SCOPED_TRACE(c.name);
        TListBoxDialog1 d;
        d.SetCaption(QStringLiteral("Выбор района"));
        if (c.text.isNull())
            d.SetItems(c.items);
        else
            d.SetItemsAndCaption(c.items, c.text);
        if (!c.key.isNull())
            d.SetKeys(c.keys, c.key);
        d.show();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор района"));
        EXPECT_EQ(d.GetItemIndex(), c.expected);
        EXPECT_EQ(d.ListBox1->count(), c.items.size());
        if (c.items.size() > 2) {
            // Another showing selects the preset item again.
            d.ListBox1->setCurrentRow(c.expected == 2 ? 0 : 2);
            d.hide();
            d.show();
            EXPECT_EQ(d.GetItemIndex(), c.expected);
        }
        d.hide();
    }
}

TEST(ListBoxDialog, EnterAndADoubleClickAcceptTheItemEscCancels)
{
    const QStringList items = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    {
        TListBoxDialog1 d;
        d.SetItems(items);
        d.show();
        QListWidgetItem* c = d.ListBox1->item(2);
        const QRect rect = d.ListBox1->visualItemRect(c);
        QTest::mouseClick(d.ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(d.ListBox1->viewport(), Qt::LeftButton, {}, rect.center());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.GetItemIndex(), 2);
    }
    {
        TListBoxDialog1 d;
        d.SetItems(items);
        d.show();
        QTest::keyClick(d.ListBox1, Qt::Key_Down);
        QTest::keyClick(d.ListBox1, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.GetItemIndex(), 1);
    }
    {
        TListBoxDialog1 d;
        d.SetItems(items);
        d.show();
        d.HelpButton1->click();
        EXPECT_TRUE(d.isVisible()) << "Справка does nothing";
        QTest::keyClick(d.ListBox1, Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    }
}

} // namespace
