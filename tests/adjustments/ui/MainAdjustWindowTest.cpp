// The grid menu of "Редактор базовых поправок" on demo base G with generated
// adjustments: its items, the paste on only while the clipboard holds
// adjustments, and Ctrl+D in the grid deleting after the question.

#include "support/DemoBaseFixture.h"

#include "adjustments/AdjustEditorPort.h"
#include "adjustments/TForm1BasAdjust.h"
#include "adjustments/TMainAdjust.h"
#include "adjustments/ui/TMainAdjustWindow.h"

#include <QAction>
#include <QMenu>
#include <QTableView>
#include <QTest>

#include <functional>

using namespace testing_support;
using BasAdjust::TMainAdjust;

namespace {

// Works the adjustment grid as a user would, through the window opened on the editor. A test
// stores its steps in run, and BasePopravkiItem1Click hands the editor to runMainAdjust, so the
// steps run inside that call. Answers to message boxes are queued in ui.messages before the action
// that raises them.
struct WindowScript final : AdjustEditorPort {
    std::function<void(TMainAdjust&)> run;
    void runMainAdjust(TMainAdjust& editor) override { run(editor); }
};

class MainAdjustWindow : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        // Set before open, since the base is generated from these options.
        options.adjustments = 10;
        open('G');
    }
};

TEST_F(MainAdjustWindow, TheGridMenuEditsCutsCopiesPastesAndCtrlDDeletes)
{
    WindowScript script;
    script.run = [&](TMainAdjust& e) {
        TMainAdjustWindow window(e, *part<MainWindowState>().CommonDll, {}, nullptr);
        window.show();
        // Builds the menu anew at each call, so the enabled flags are those of that moment. It
        // returns the captions with shortcuts in menu order, and the flags by caption.
        const auto items = [&] {
            QMap<QString, bool> out;
            QStringList order;
            std::unique_ptr<QMenu> menu = window.PopupMenu1();
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) {
                    out[a->text()] = a->isEnabled();
                    order << a->text() + u' ' + a->shortcut().toString();
                }
            return std::pair{order, out};
        };
        const auto [order, enabled] = items();
        EXPECT_EQ(order, (QStringList{"Редактировать Ctrl+E", "Вырезать поправку Ctrl+Shift+X",
                                      "Копировать поправку Ctrl+Shift+C", "Вставить поправку Ctrl+Shift+V",
                                      "Удалить Ctrl+D"}));
        EXPECT_FALSE(enabled.value(QStringLiteral("Вставить поправку"))) << "nothing copied";
        window.DBGList->setFocus();
        window.DBGList->selectRow(0);
        window.TBCopy->trigger();
        EXPECT_TRUE(items().second.value(QStringLiteral("Вставить поправку")));

        const int rows = e.RowCount();
        // Row 1 is made current so that the deletion is tried on another row than the copied one.
        window.DBGList->clearSelection();
        window.DBGList->setCurrentIndex(window.DBGList->model()->index(1, 0));
        // The answer is queued before the key, because keyClick returns after the question has
        // been dealt with. No must leave the row count alone.
        ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::No);
        QTest::keyClick(window.DBGList, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(e.RowCount(), rows);
        ui.messages.expect(QStringLiteral("Удалить запись?"), ui::MsgResult::Yes);
        QTest::keyClick(window.DBGList, Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(e.RowCount(), rows - 1);
        // Zero here means that Ctrl+D asked both times.
        EXPECT_EQ(ui.messages.pending(), 0);
        // The deletion is still unsaved, so closing raises a question of its own.
        ui.messages.expect(QStringLiteral("Остались несохраненные изменения!"), ui::MsgResult::No);
        window.close();
    };
    // The script set up above runs within this call, while its captured locals are alive.
    TForm1BasAdjust(*form, view).BasePopravkiItem1Click(script);
}

} // namespace
