// The work-kinds dialog as a person uses it, run through its port and the
// modal runner: ticks by keys, "Далее" storing them, the ways out that store
// nothing, and the list's group colours.

#include "pricing/ui/TVariantRabotDialog1.h"

#include "core/TWriteGuard.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Drives the work-kinds dialog against a four-row table in a temporary folder. The table is
// written first, then the dialog is opened through its port with a script that plays the user, and
// the callback it is handed for writing runs under the write guard and is counted. What comes back
// is judged by the return code, the variant text, the file's bytes and the ticks that a later
// opening shows. The drawing of the list is checked by reading pixels while the dialog is up.
class VariantDialog : public ::testing::Test {
protected:
    QString path() const { return dir.file("nrsp_var.dbf"); }
    void makeKinds()
    {
        dbf::createTable(path(), {{"NUM", 'C', 2}, {"VAR", 'C', 1}, {"NAIM", 'C', 40}, {"DA_NET", 'C', 1}});
        dbf::Table t;
        t.SetTableName(path());
        t.Open();
        // Two groups of two kinds. The stored tick is on the second kind of group 1 and the first
        // of group 2, so both can be moved. Group 2 has A and C but no B, which shows that the
        // result letter comes from VAR and not from the place within the group.
        const struct {
            const char *num, *var, *naim;
            bool chosen;
        } rows[] = {{"1", "A", "Строительство", false},
                    {"1", "B", "Ремонт", true},
                    {"2", "A", "Монтаж", true},
                    {"2", "C", "Демонтаж", false}};
        for (const auto& r : rows) {
            t.Append();
            t.FieldByName("NUM").SetAsString(r.num);
            t.FieldByName("VAR").SetAsString(r.var);
            t.FieldByName("NAIM").SetAsText(u8(r.naim));
            // A star in DA_NET is a stored tick, a blank is none; these four rows open as false,
            // true, true, false.
            t.FieldByName("DA_NET").SetAsString(r.chosen ? "*" : " ");
            t.Post();
        }
    }
    // Runs the dialog through the port; `steps` act on it while it is shown.
    int run(QString& variant, const QString& baseType, const std::function<void(TVariantRabotDialog1&)>& steps)
    {
        // The script must be registered before the port is called below, because the dialog is run
        // and closed inside that call.
        ui.dialogs.expect(QStringLiteral("TVariantRabotDialog1"), [&](QDialog& d) {
            auto& dialog = static_cast<TVariantRabotDialog1&>(d);
            showActive(dialog); // a dialog that closes itself at once is not active
            QApplication::processEvents();
            // With the table missing the dialog has already closed here, and the steps must not
            // press keys on a hidden window.
            if (dialog.isVisible())
                steps(dialog);
            return int(dialog.result());
        });
        const int code = VariantRabotDialogs().runVariantRabotDialog(variant, dir.path(), baseType, [this](auto& w) {
            // Counted before the guard runs, so the number is that of writes asked for, and zero
            // means the dialog never tried.
            ++commands;
            return TWriteGuard::Run(u8("Расчёт индексов"), w);
        });
        // A script still waiting means that the port returned without opening the dialog.
        EXPECT_EQ(ui.dialogs.pending(), 0);
        return code;
    }
    static QList<bool> ticks(const TVariantRabotDialog1& d)
    {
        QList<bool> t;
        for (int i = 0; i < d.CheckListBox1->count(); ++i)
            t.append(d.CheckListBox1->item(i)->checkState() == Qt::Checked);
        return t;
    }

    TempDir dir;
    ScopedScriptedWidgets ui;
    int commands = 0;
};

// Three openings over one table: the first stores new ticks, the second shows that a text passed
// in outweighs them, the third that an empty text brings them back.
TEST_F(VariantDialog, TicksByKeysAndNextStoresThem)
{
    makeKinds();
    QString variant;
    const int code = run(variant, "G", [](TVariantRabotDialog1& d) {
        EXPECT_EQ(ticks(d), (QList<bool>{false, true, true, false}));
        EXPECT_EQ(d.Memo1->toPlainText(), u8("Строительство"));
        // One kind per group: ticking row 0 clears row 1, and row 2 in the other group stays.
        pressKey(Qt::Key_Space); // the first item: group 1's other kind goes
        EXPECT_EQ(ticks(d), (QList<bool>{true, false, true, false}));
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Down);
        pressKey(Qt::Key_Space); // ticking the ticked kind keeps it
        EXPECT_EQ(ticks(d), (QList<bool>{true, false, true, false}));
        pressKey(Qt::Key_Down);
        EXPECT_EQ(d.Memo1->toPlainText(), u8("Демонтаж"));
        pressKey(Qt::Key_Space);
        EXPECT_EQ(ticks(d), (QList<bool>{true, false, false, true}));
        clickOn(d.NextButton1);
    });
    EXPECT_EQ(code, 1);
    // One letter per group, then A up to twenty: row 0 gives A, row 3 gives C, and 18 more fill
    // the rest.
    EXPECT_EQ(variant, "AC" + QString(18, u'A'));
    EXPECT_EQ(commands, 1);

    // Z names no kind of either group, so no row is ticked although the table holds two stars.
    QString again = "ZZ";
    run(again, "G", [](TVariantRabotDialog1& d) {
        EXPECT_EQ(ticks(d), (QList<bool>{false, false, false, false})) << "a starting text decides";
        pressKey(Qt::Key_Escape);
    });
    QString stored;
    run(stored, "G", [](TVariantRabotDialog1& d) {
        EXPECT_EQ(ticks(d), (QList<bool>{true, false, false, true}));
        pressKey(Qt::Key_Return); // "Далее" is the default button; nothing changed, nothing written
    });
    EXPECT_EQ(stored, "AC" + QString(18, u'A'));
    EXPECT_EQ(commands, 1);
}

TEST_F(VariantDialog, TheWaysOutStoreNothing)
{
    makeKinds();
    // The whole file is compared, so a change to any field or to the header would show.
    const QByteArray before = readFile(path());
    struct Case {
        const char* name;
        std::function<void(TVariantRabotDialog1&)> leave;
        int code;
    };
    const Case cases[] = {
        {"Назад", [](TVariantRabotDialog1& d) { clickOn(d.PrevButton1); }, 0},
        {"Отменить", [](TVariantRabotDialog1& d) { clickOn(d.CancelButton1); }, -1},
        {"Esc", [](TVariantRabotDialog1&) { pressKey(Qt::Key_Escape); }, 0},
        {"Справка, then Esc",
         [](TVariantRabotDialog1& d) {
             clickOn(d.HelpButton1);
             pressKey(Qt::Key_F1);
             EXPECT_TRUE(d.isVisible());
             pressKey(Qt::Key_Escape);
         },
         0},
    };
    // Before leaving, three steps down and a blank move group 2's tick from row 2 to row 3.
    // Without such a pending change an untouched file would prove nothing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString variant = "BA";
        const int code = run(variant, "G", [&c](TVariantRabotDialog1& d) {
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Down);
            pressKey(Qt::Key_Space);
            c.leave(d);
        });
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(variant, "BA");
        EXPECT_EQ(readFile(path()), before);
    }
    EXPECT_EQ(commands, 0);
}

TEST_F(VariantDialog, AnMBaseGivesAnEmptyTextAndAMissingTableClosesWithOne)
{
    makeKinds();
    QString variant = "BA";
    EXPECT_EQ(run(variant, "M", [](TVariantRabotDialog1& d) { clickOn(d.NextButton1); }), 1);
    // QString compares null and empty as equal, so either passes.
    EXPECT_EQ(variant, QString());

    QFile::remove(path());
    variant = "BA";
    bool shown = false;
    // The code is 1, as after "Далее", but here the text passed in stays as it was.
    EXPECT_EQ(run(variant, "G", [&shown](TVariantRabotDialog1&) { shown = true; }), 1);
    EXPECT_FALSE(shown) << "the dialog closes itself";
    EXPECT_EQ(variant, "BA");
}

TEST_F(VariantDialog, GroupsAreShadedInTurnAndLinedAbove)
{
    makeKinds();
    QString variant;
    run(variant, "G", [](TVariantRabotDialog1& d) {
        QListWidget* list = d.CheckListBox1;
        // With no current row, no selection colour covers the pixels read below.
        list->setCurrentRow(-1);
        QApplication::processEvents();
        const QImage image = list->viewport()->grab().toImage();
        // Samples near the right edge, clear of tick box and text. In a row 16 high, dy 0 is the
        // top line and dy 8 the middle.
        const auto at = [&](int row, int dy) {
            const QRect r = list->visualItemRect(list->item(row));
            return image.pixelColor(r.right() - 4, r.top() + dy).rgb();
        };
        EXPECT_EQ(at(0, 0), qRgb(100, 100, 100)) << "a group's first item is lined above";
        EXPECT_EQ(at(1, 0), qRgb(230, 230, 230)) << "the next of its group is not";
        EXPECT_EQ(at(1, 8), qRgb(230, 230, 230));
        EXPECT_EQ(at(2, 0), qRgb(100, 100, 100));
        EXPECT_EQ(at(3, 8), qRgb(255, 255, 255)) << "the second group is white";
        EXPECT_EQ(list->visualItemRect(list->item(0)).height(), 16);
        pressKey(Qt::Key_Escape);
    });
}

} // namespace
