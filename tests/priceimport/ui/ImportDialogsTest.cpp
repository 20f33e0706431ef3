// The region list of the current-price import as a person uses it: the
// caption, the items, the item of the default key chosen first, the size,
// and the index of the item accepted.

#include "priceimport/ui/ImportDialogs.h"

#include "ground/StateParts.h"
#include "platform/ui/TListBoxDialog1.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <gtest/gtest.h>

#include <QListWidget>

using namespace testing_support;

namespace {

TEST(ImportDialogs, TheRegionListPreselectsTheDefaultKeyAndGivesTheChosenIndex)
{
    TempDir dir;
    // The form is built after the directory and before the dialogs that refer to it, so they are
    // destroyed in the reverse order.
    TForm1Ptr form = MakeTForm1(dir.path());
    ImportDialogs dialogs(*form, nullptr, nullptr);
    ImportDialogPort::ListChoice choice;
    choice.caption = QStringLiteral("Список районов файла текущих цен (для загрузки в текущий район НБ)");
    choice.items = {QStringLiteral("01: \"Первый\""), QStringLiteral("02: \"Второй\""), QStringLiteral("77")};
    // Items and keys run in parallel: key "02" at index 1 selects the second item.
    choice.keys = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("77")};
    const struct {
        const char* what;
        QString defaultKey;
        int preselected;
        std::function<void()> steps;
        std::optional<int> result;
    } cases[] = {
        {"the default key's item, accepted with Enter", QStringLiteral("02"), 1, [] { pressKey(Qt::Key_Return); }, 1},
        {"no default: the first, one down", QString(), 0,
         [] {
             pressKey(Qt::Key_Down);
             pressKey(Qt::Key_Return);
         },
         1},
        {"an unknown key: the first", QStringLiteral("99"), 0, [] { pressKey(Qt::Key_Return); }, 0},
        {"Esc", QStringLiteral("77"), 2, [] { pressKey(Qt::Key_Escape); }, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedScriptedWidgets ui;
        // The script must be registered before the dialog runs, because the call below returns
        // once the dialog has closed.
        ui.dialogs.expect("TListBoxDialog1", [&](QDialog& d) {
            EXPECT_TRUE(showActive(d));
            // The cast relies on the class name expected above.
            auto& list = static_cast<TListBoxDialog1&>(d);
            EXPECT_EQ(list.windowTitle(), choice.caption);
            EXPECT_EQ(list.ListBox1->count(), 3);
            EXPECT_EQ(list.ListBox1->currentRow(), c.preselected);
            EXPECT_EQ(list.size(), QSize(800, 500));
            c.steps();
            // The key presses have already closed the dialog, so its own result is passed on:
            // Enter gives the current row's index, Esc gives nullopt.
            return d.result();
        });
        choice.defaultKey = c.defaultKey;
        EXPECT_EQ(dialogs.runListBoxDialog(choice), c.result);
        // Nothing pending proves that the dialog did open; otherwise the checks inside the script
        // would be skipped unnoticed.
        EXPECT_EQ(ui.dialogs.pending(), 0);
    }
}

} // namespace
