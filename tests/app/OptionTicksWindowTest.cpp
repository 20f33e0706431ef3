// The ticked items of the window's menus as a person switches them, over the
// demo base G: each chosen with the mouse from its menu turns over once and
// stays so, and the settings file says the same; chosen again, it turns back.

#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/OpenBaseWindowFixture.h"

#include <QAbstractScrollArea>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <functional>
#include <optional>

using namespace testing_support;

namespace {

struct Tick {
    const char* item;
    const char* section;
    const char* key;
};

// Where each tick of the main menu is kept in kalmora.ini.
const Tick kMenuTicks[] = {
    {"SortForNPItem1", "SpisokNormativov", "SortForNPItem"},
    {"ShowNPItem1", "SpisokNormativov", "ShowNP"},
    {"ShowZakrNormaItem1", "SpisokNormativov", "ShowZakrNormaItem"},
    {"ShowInfoResursForEdNormaItem1", "SpisokNormativov", "ShowInfoResursForEdNormaItem"},
    {"ShowInfoResursPredstavitelItem1", "SpisokNormativov", "ShowInfoResursPredstavitelItem"},
    {"ExtendedModeForSbornikItem1", "SelectTable", "ExtendedModeForSbornikItem"},
    {"ShowVariantKnigaItem1", "Kniga", "ShowVariantKniga"},
    {"UseUndoItem1", "NB", "UseUndo"},
    {"ObyazatelAttributModeItem1", "NB", "ObyazatelAttributMode"},
    {"AutoChangeDateTimeInNBIniItem1", "NB", "AutoChangeDateTimeInNBIni"},
    {"T9Item1", "Smeta", "T9"},
};

// The ticks of context menus, with the control whose menu holds them.
struct PopupTick {
    Tick tick;
    const char* page;    // the page of PageControl1 that shows the control
    const char* subpage; // its page of ProtocolPageControl1
    const char* control;
};
const PopupTick kPopupTicks[] = {
    {{"SmallFontForProtocolItem1", "Protocol", "SmallFontForProtocol"},
     "ProtocolTabSheet1",
     "ProtocolProverkaTabSheet1",
     "ProtocolRichEdit1"},
    {{"ProtocolNamePanelItem1", "ProtocolNamePanel", "Checked"},
     "ProtocolTabSheet1",
     "ProtocolFindTabSheet1",
     "ProtocolStringGrid1"},
};

class OptionTicksWindow : public OpenBaseWindow {
protected:
    std::optional<bool> stored(const Tick& t) const
    {
        const QString file = PartOf<MainWindowState>(window->form()).IniFileName;
        bool on = false, off = true;
        WIniFile().ReadBool(file, QString::fromLatin1(t.section), QString::fromLatin1(t.key), on);
        WIniFile().ReadBool(file, QString::fromLatin1(t.section), QString::fromLatin1(t.key), off);
        if (on != off)
            return std::nullopt; // not written
        return on;
    }
    void clickTab(const char* tabsName, const char* pageName)
    {
        auto* tabs = qobject_cast<QTabWidget*>(window->control(QString::fromLatin1(tabsName)));
        ASSERT_NE(tabs, nullptr);
        const int i = tabs->indexOf(qobject_cast<QWidget*>(window->control(QString::fromLatin1(pageName))));
        ASSERT_GE(i, 0) << pageName;
        clickOn(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
        ASSERT_EQ(tabs->currentIndex(), i) << pageName;
    }
    // Switches a tick with the mouse and sees it turned over, on screen and in the file.
    void switchAndCheck(const Tick& t, const std::function<bool()>& choose)
    {
        QAction* a = window->action(QString::fromLatin1(t.item));
        ASSERT_NE(a, nullptr) << t.item;
        ASSERT_TRUE(a->isCheckable()) << t.item;
        const bool before = a->isChecked();
        for (const bool expected : {!before, before}) {
            ASSERT_TRUE(choose()) << t.item;
            EXPECT_EQ(a->isChecked(), expected) << t.item;
            EXPECT_EQ(stored(t), std::optional<bool>(expected)) << t.item << ": the settings file";
            EXPECT_EQ(shownPopup(), nullptr) << t.item << ": the menu closed";
        }
    }
};

TEST_F(OptionTicksWindow, EachTickOfTheMenusTurnsOverOnceAndTheSettingsAgree)
{
    openDemoShown();
    for (const Tick& t : kMenuTicks) {
        QAction* a = window->action(QString::fromLatin1(t.item));
        ASSERT_NE(a, nullptr) << t.item;
        ASSERT_TRUE(a->isEnabled()) << t.item;
        switchAndCheck(t, [this, a] { return chooseMenuItem(*window, a); });
    }
    for (const PopupTick& p : kPopupTicks) {
        clickTab("PageControl1", p.page);
        clickTab("ProtocolPageControl1", p.subpage);
        auto* control = qobject_cast<QWidget*>(window->control(QString::fromLatin1(p.control)));
        ASSERT_NE(control, nullptr);
        auto* area = qobject_cast<QAbstractScrollArea*>(control);
        QWidget* target = area ? area->viewport() : control;
        QAction* a = window->action(QString::fromLatin1(p.tick.item));
        switchAndCheck(p.tick, [target, a] {
            rightClickOn(target, QPoint(10, 10));
            return clickMenuItem(shownPopup(), a);
        });
    }

    // The small font of the replacement-history grid, on the lower page control.
    const Tick smallFont{"SmallFontZamenaResursItem1", "TableZamenaResurs", "SmallFont"};
    {
        clickTab("PageControl2", "ZamenaResursTabSheet1");
        auto* grid = qobject_cast<QAbstractScrollArea*>(window->control(QStringLiteral("ZamenaResursStringGrid1")));
        ASSERT_NE(grid, nullptr);
        QAction* a = window->action(QString::fromLatin1(smallFont.item));
        switchAndCheck(smallFont, [grid, a] {
            rightClickOn(grid->viewport(), QPoint(10, 10));
            return clickMenuItem(shownPopup(), a);
        });
    }
    // Every other tick of every menu waits, disabled, for its command.
    QStringList ticks{QString::fromLatin1(smallFont.item)};
    for (const Tick& t : kMenuTicks)
        ticks << QString::fromLatin1(t.item);
    for (const PopupTick& p : kPopupTicks)
        ticks << QString::fromLatin1(p.tick.item);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        for (QAction* a : menu->actions())
            if (a->isCheckable() && !ticks.contains(a->objectName())) {
                EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString() << " is switched nowhere above";
            }
    }
    window->close();
}

} // namespace
