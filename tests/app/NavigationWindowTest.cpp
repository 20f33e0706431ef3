// The navigation as the window wires it: the documents' shortcut, the
// "Поиск" menu and the norm list menu taking their state when they open.

#include "app/CompositionRoot.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/Navigator.h"
#include "positions/CardTab.h"
#include "positions/TNormRes.h"
#include "support/TestUiWidgets.h"
#include "window/TForm1Window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <functional>

#include <functional>
#include <memory>

using testing_support::ScopedScriptedWidgets;
using testing_support::TempDir;

namespace {

// Drives a main window that has its subsystems installed but no base open, and checks menus,
// shortcuts, captions, key handling and one grid as a user would meet them. The fixture makes a
// new program directory and window for each test, so state written by one test does not reach the
// next. Tests reach widgets by object name and shared state through PartOf on the window's form.
// No menu is put on screen: emitting aboutToShow runs the handlers that refresh it, so state that
// depends on opening is read only after that signal. menuOf takes the name of an item with a
// submenu or of a popup itself, and gives null when neither fits.
QMenu* menuOf(TForm1Window& w, const char* name)
{
    auto* item = qobject_cast<QAction*>(w.control(QString::fromLatin1(name)));
    return item ? item->menu() : qobject_cast<QMenu*>(w.control(QString::fromLatin1(name)));
}

// A window with every subsystem installed and no base.
class NavigationWindow : public ::testing::Test {
protected:
    // The directory is made before the window, which is given its parent "bin" as the program
    // directory. The check is an EXPECT because gtest's fatal assertions cannot be used in a
    // constructor; a failure is recorded and construction goes on.
    NavigationWindow()
    {
        EXPECT_TRUE(QDir().mkpath(dir.file("bin/Kalmora")));
        window = std::make_unique<TForm1Window>(dir.file("bin"));
        InstallSubsystems(*window);
    }

    // Members are destroyed in reverse order: the window goes first, then the scripted widgets,
    // then the temporary directory, so the window never outlives what it was built on. Keep this
    // order when adding members.
    TempDir dir;
    ScopedScriptedWidgets ui;
    // A pointer, because the window can be built only in the constructor's body, once its
    // directory exists.
    std::unique_ptr<TForm1Window> window;
};

} // namespace

TEST_F(NavigationWindow, TheDocumentsItemHasItsShortcut)
{
    EXPECT_EQ(window->action("ExternalDocItem1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
}

TEST_F(NavigationWindow, MenusTakeTheirStateWhenTheyOpen)
{

    QMenu* find = menuOf(*window, "Find1");
    ASSERT_NE(find, nullptr);
    // First opening, with no bookmark set: the item is disabled and its caption carries the number
    // alone.
    emit find->aboutToShow();
    QAction* bookmark1 = window->action("GotoBookmarkItem1");
    EXPECT_FALSE(bookmark1->isEnabled());
    EXPECT_EQ(bookmark1->text(), QStringLiteral("Перейти на закладку книги 1"));
    // Slot 0 belongs to the item numbered 1. Writing the state does not touch the menu by itself;
    // the second aboutToShow below brings the code into the caption and enables the item.
    PartOf<MainWindowState>(window->form()).Bookmark.Mark.Text[0] = QStringLiteral("Е01-01-001-01");
    emit find->aboutToShow();
    EXPECT_TRUE(bookmark1->isEnabled());
    EXPECT_EQ(bookmark1->text(), QStringLiteral("Перейти на закладку книги 1: Е01-01-001-01"));
    EXPECT_FALSE(window->action("InputSpisokSborForResursItem1")->isEnabled()) << "its command is not built";

    // No base open: the norm list menu is all disabled.
    QMenu* popup = menuOf(*window, "PopupMenu2");
    ASSERT_NE(popup, nullptr);
    emit popup->aboutToShow();
    // Separators are skipped because a QAction is enabled by default, separators included, and
    // they carry no command. Only the popup's direct items are looked at.
    for (QAction* a : popup->actions())
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
        }
}

// "Работа с НБ Ruvudoduv" in its numbered order: captions, submenus (indented)
// and separators ("-"); the items whose command is not built are disabled.
TEST_F(NavigationWindow, TheSourceBaseSubmenuHoldsItsItemsInTheirOrder)
{
    QAction* submenu = window->action("FileSootResItem1");
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu->menu(), nullptr);
    QStringList lines;
    // A std::function rather than auto, since the lambda has to call itself by name through its
    // capture.
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& indent) {
        for (QAction* a : menu->actions()) {
            // A submenu's caption is written before its items, and each level adds two spaces. The
            // indent comes from the real nesting, not from the caption's number: an item two menus
            // down starts with four spaces.
            lines << indent + (a->isSeparator() ? QStringLiteral("-") : a->text());
            if (a->menu())
                walk(a->menu(), indent + QStringLiteral("  "));
        }
    };
    walk(submenu->menu(), QString());
    // The whole list is compared at once, so an added, missing, moved or renamed item fails, and
    // so does a separator out of place.
    EXPECT_EQ(lines, QStringList({
                         "1. Просмотр и редактирование файла соответствия ресурсов...",
                         "-",
                         "2. Внесение цен ресурсов из исходной НБ по файлу соответствия ресурсов",
                         "  2.1 Внести цены заново...",
                         "  2.2 Продолжить внесение цен...",
                         "-",
                         "3. Поиск соответствия ресурсов и перенос цен из другой НБ",
                         "  3.1 Создать протокол...",
                         "  3.2 Просмотр протокола...",
                         "-",
                         "4.1 Рассчитать цены материалов",
                         "  4.1.1 Сметную/отпускную цену материалов...",
                         "  4.1.2 Составные показатели материалов",
                         "4.2 Рассчитать машины",
                         "  4.2.1 Рассчитать цены машин",
                         "  4.2.2 Рассчитать зарплату механизаторов",
                         "-",
                         "5.1 Проверить составные показатели цен",
                         "  5.1.1 Материальных ресурсов",
                         "  5.1.2 Транспортных расходов",
                         "    5.1.1.1 По проценту (вариант 1)",
                         "    5.1.1.2 По проценту (вариант 2)",
                         "    5.1.1.3 По проценту при схожих сметных ценах",
                         "  5.1.3 Транспортные калькуляции",
                         "  -",
                         "  5.2.1 Машин и механизмов",
                         "5.2 Проверить и изменить исходные и альтернативные коды...",
                         "-",
                         "6. Модифицировать поля",
                         "  6.1 С расходом ресурсов...",
                         "-",
                         "7.1 Очистить статус у текущей позиции...",
                         "7.2 Установить всем непривязанным ресурсам (без цен) статус \"Корзиночный\"...",
                         "-",
                         "8.1 Просмотр и редактирование списка заявочных позиций...",
                         "8.2 Просмотр и редактирование списка корзиночных позиций...",
                         "9. Расчитать и внести в НБ процент ЗСР",
                     }));
    QAction* loader = window->action("ImportRuvudoduvItem1");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->text(), "Загрузка из формата Ruvudoduv...");
    // parent() is the QObject owner, so an action merely added to this menu but owned by something
    // else would fail here.
    EXPECT_EQ(loader->parent(), window->action("Action1")->menu()) << "under \"&Действия\"";
    EXPECT_FALSE(loader->isEnabled()) << "no action behind it";
    for (const char* item :
         {"ViewFileSootResursItem1", "SetCenaForOthersNBItem2", "MakeProtokolResursFromOthersNBItem1",
          "ClearStatusIem1", "RunZSRItem1", "CheckSourceKodItem1", "CheckRunMaterialItem1"})
        EXPECT_TRUE(window->action(QString::fromLatin1(item))->isEnabled()) << item << " is connected";
    // The item's state is settled when the "Действия" menu opens, so the signal has to come before
    // the check.
    emit window->action("Action1")->menu()->aboutToShow();
    EXPECT_FALSE(window->action("ReadProtokolResursFromOthersNBItem1")->isEnabled()) << "no list made yet";
}

// The request and basket lists, the adjustments tab and the word search as the
// window wires them.
TEST_F(NavigationWindow, TheSubmenuCarriesTheStatusCommands)
{
    QAction* submenu = window->action("FileSootResItem1");
    ASSERT_NE(submenu, nullptr);
    ASSERT_NE(submenu->menu(), nullptr) << "\"Работа с НБ Ruvudoduv\" is a submenu";
    for (const char* item : {"SetStatusKorzinaItem1", "ViewZayavkaItem1", "ViewKorzinaItem1"}) {
        QAction* a = window->action(QString::fromLatin1(item));
        ASSERT_NE(a, nullptr) << item;
        EXPECT_EQ(a->parent(), submenu->menu()) << item;
        EXPECT_TRUE(a->isEnabled()) << item << " is connected";
    }
    EXPECT_EQ(window->action("ViewKorzinaItem1")->text(),
              "8.2 Просмотр и редактирование списка корзиночных позиций...");
}

TEST_F(NavigationWindow, TheWordSearchWaitsForABase)
{
    // Being wired and being available are separate: the button is disabled here although its
    // command is registered, as the next checks show.
    EXPECT_FALSE(window->FindButton1->isEnabled()) << "no base open";
    EXPECT_TRUE(window->hasCommand("FindNaimItem1"));
    EXPECT_TRUE(window->hasCommand("FindButton1"));
    window->view().setEnabled("FindNaimItem1", true);
    EXPECT_TRUE(window->action("FindNaimItem1")->isEnabled()) << "its command is behind it";
    EXPECT_EQ(window->action("FindNaimItem1")->shortcut(), QKeySequence(Qt::Key_F3));
}

TEST_F(NavigationWindow, TheAdjustmentsTabHasItsHeadingSlotAndPopup)
{
    PortTable& ports = PartOf<PortTable>(window->form());
    EXPECT_EQ(window->BazPopStringGrid1->horizontalHeaderItem(0)->text(), "Код поправки");
    EXPECT_EQ(window->BazPopStringGrid1->horizontalHeaderItem(1)->text(), "Наименование поправки");
    // The count is exact, so registering another CardTab means changing this number and the list
    // in the message.
    EXPECT_EQ(ports.All<CardTab>().size(), 4u)
        << "the adjustments tab, the prices in all regions, the work composition and the replacement history";
    EXPECT_NE(ports.Find<Navigator>(), nullptr);
    auto* popup = qobject_cast<QMenu*>(window->control("BazPopPopupMenu1"));
    ASSERT_NE(popup, nullptr);
    // One opening settles both items: editing depends on the row shown, while the full list does
    // not.
    emit popup->aboutToShow();
    EXPECT_FALSE(window->action("EditPopravkaItem1")->isEnabled()) << "the row shown has no adjustment";
    EXPECT_TRUE(window->action("ListAllPopravkiItem1")->isEnabled()) << "the adjustments editor, always";
}

// Ctrl+F5 anywhere in the window rebuilds the usage counts, only while they
// are shown. Without a base the rebuild leaves no index, which shows it ran.
TEST_F(NavigationWindow, CtrlF5RebuildsTheUsageCountsOnlyWhileTheyAreShown)
{
    PositionState& position = PartOf<PositionState>(window->form());
    for (const bool shown : {false, true}) {
        // A new index for each pass, so that a null afterwards can come only from that pass. The
        // comparison function does not matter, as only the pointer is looked at.
        position.NormRes = std::make_shared<TNormRes>([](const QByteArray&, const QByteArray&) { return 0; });
        window->view().setChecked(QStringLiteral("ShowInfoResursForEdNormaItem1"), shown);
        // A release, not a press, is sent. It can live on the stack because sendEvent delivers it
        // before returning and takes no ownership, unlike postEvent.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_F5, Qt::ControlModifier);
        // The target is the edit inside a combo box, a deeply nested child, which stands for
        // "anywhere in the window".
        QCoreApplication::sendEvent(window->FindKodComboBox1->lineEdit(), &release);
        // One line covers both passes: with shown false the index must survive (false == false),
        // with shown true it must be gone (true == true).
        EXPECT_EQ(position.NormRes == nullptr, shown) << "shown " << shown;
    }
}

// A click in the resource grid shows the row's name in the memo under it, the
// caret after the name and the memo at its top.
TEST_F(NavigationWindow, AClickInTheResourceGridShowsTheNameWithTheCaretAfterIt)
{
    const QString name = QStringLiteral("Бетон тяжелый, крупность заполнителя 20 мм, класс В15 (М200)");
    // With no base open nothing fills the grid, so the test sizes it before writing the cell.
    window->StringGridResurs1->setRowCount(2);
    window->StringGridResurs1->setColumnCount(6);
    window->view().setCellText(QStringLiteral("StringGridResurs1"), 1, 1, name);
    // The slot called next takes no arguments, so the row must already be current.
    window->view().setCurrentRow(QStringLiteral("StringGridResurs1"), 1);
    window->StringGridResurs1Clicked();
    QPlainTextEdit* memo = window->ResursNameMemo1;
    EXPECT_EQ(memo->toPlainText(), name);
    // The position counts UTF-16 units from 0, so the name's size, 60 here, is the place just
    // after its last character.
    EXPECT_EQ(memo->textCursor().position(), name.size());
    // Putting the caret at the end can scroll a text box down to it, so the scroll position is
    // checked apart from the caret.
    EXPECT_EQ(memo->verticalScrollBar()->value(), 0);
}
