// The operators' dialog driven as a person drives it: counts typed into the
// grid (a comma entered as a point), the totals on the panels, "Принять"
// storing the machine's row and handing the totals back (for a machine not
// created yet only handing them back), "Отменить" and Esc leaving the rank
// table byte for byte; the dialog kept on the screen.

#include "attributes/ui/TCalcTrud4Dialog1.h"
#include "attributes/SideTablesFixture.h"
#include "attributes/TCalcTrud4.h"
#include "core/Rounding.h"
#include "core/WString.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "support/TestUiWidgets.h"
#include "support/WindowInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

namespace {

using namespace testing_support;

// Opens the operators' dialog through its port for a machine of the generated plan and acts on it
// with clicks and keys. One helper queues the script, calls the port and passes on the number, the
// wage and the counts handed back. The tests then compare these with the rank table, read either
// through a fresh calculator or as raw file bytes, and with the window's change counter. The store
// flag decides whether accepting writes the table or only returns the values.
class CalcTrud4Dialog : public SideTablesFixture {
protected:
    void SetUp() override
    {
        SideTablesFixture::SetUp();
        QDir().mkpath(root + QStringLiteral("/bin/DLL"));
        // The library must lie in the form's program folder before BindMainWindow looks for it.
        QFile::copy(QStringLiteral(KALMORA_COMMON_DLL), root + QStringLiteral("/bin/DLL/common.so"));
        form = MakeTForm1(root + QStringLiteral("/bin/"));
        state = &PartOf<MainWindowState>(*form);
        state->CommonDll = TCommonDLL::BindMainWindow();
        state->Base.SetFolders(folder, root + QStringLiteral("/NB"));
        state->Install.TipNB = QStringLiteral("G");
    }
    void TearDown() override
    {
        // The form goes before the base fixture clears up, since its state refers to the folders
        // made there.
        form.reset();
        SideTablesFixture::TearDown();
    }

    PositionKey machine(int i) const
    {
        // The plan's machine list holds indexes into its positions, hence the double lookup. The
        // key is then cut into 1, 3, 3 and 3 characters.
        const QByteArray k = plan.positions[size_t(plan.machines[size_t(i)])].key;
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    }

    // Shows the dialog for a machine through the port; `steps` act on it.
    bool run(const PositionKey& key, const std::function<void(TCalcTrud4Dialog1&)>& steps, long double& number,
             long double& wage, bool store = true, QPoint anchor = QPoint(400, 300))
    {
        // The script has to be queued before the port is called, as the port returns only once the
        // dialog is finished.
        widgets.dialogs.expect(QStringLiteral("TCalcTrud4Dialog1"), [&](QDialog& d) {
            auto& dialog = static_cast<TCalcTrud4Dialog1&>(d);
            showActive(dialog);
            QApplication::processEvents();
            steps(dialog);
            QApplication::processEvents();
            return int(dialog.result());
        });
        const bool ok = CalcTrud4Dialogs(*form, nullptr).CalcTrud4Dialog(key, anchor, store, number, wage, counts);
        EXPECT_EQ(widgets.dialogs.pending(), 0);
        return ok;
    }

    static void typeCount(TCalcTrud4Dialog1& d, int row, const QString& text)
    {
        // Column 1 holds the counts. The cell's rectangle is in viewport coordinates, so the click
        // goes to the viewport, and Return ends the editing so that the totals are made anew.
        const QRect cell = d.StringGrid1->visualItemRect(d.StringGrid1->item(row, 1));
        clickOn(d.StringGrid1->viewport(), cell.center());
        typeText(text);
        pressKey(Qt::Key_Return);
    }

    ScopedScriptedWidgets widgets;
    TForm1Ptr form;
    MainWindowState* state = nullptr;
    // Kept between runs of one test, so a second run starts with the counts that the first one
    // handed back.
    QStringList counts;
};

} // namespace

TEST_F(CalcTrud4Dialog, TypedCountsMakeTheTotalsAndAcceptStoresThem)
{
    TCalcTrud4::Ranks ranks;
    {
        // The calculator lives in its own block and is closed before the dialog works on the same
        // table.
        TCalcTrud4 calc(state->Base);
        ASSERT_TRUE(calc.LoadRazryady(machine(3), ranks));
        calc.Close();
    }
    // The machine must have no row of its own yet; otherwise the later check could not show that
    // accepting added one.
    ASSERT_FALSE(ranks.machineRow);
    // Index 0 is rank 01 and index 2 is rank 03, the same rows that the counts are typed into
    // below.
    const long double t1 = WString::StrToFloat(ranks.tariffs[0]), t3 = WString::StrToFloat(ranks.tariffs[2]);
    long double number = 0, wage = 0;
    const bool ok = run(
        machine(3),
        [&](TCalcTrud4Dialog1& d) {
            ASSERT_EQ(d.StringGrid1->rowCount(), 10);
            EXPECT_EQ(d.StringGrid1->item(0, 0)->text(), QStringLiteral("01"));
            EXPECT_EQ(d.Trud4Panel1->text(), QStringLiteral(" Кол. мех.=0"));
            EXPECT_EQ(d.C4Panel1->text(), QStringLiteral(" З/п=0"));
            typeCount(d, 0, QStringLiteral("1,5"));
            EXPECT_EQ(d.StringGrid1->item(0, 1)->text(), QStringLiteral("1.5"));
            typeCount(d, 2, QStringLiteral("2"));
            EXPECT_EQ(d.Trud4Panel1->text(), QStringLiteral(" Кол. мех.=3.5"));
            clickOn(d.OkButton1);
        },
        number, wage);
    ASSERT_TRUE(ok);
    EXPECT_NEAR(double(number), 3.5, 1e-12);
    // Each rank's product is rounded to two places by itself, and the rounded amounts are then
    // added.
    const long double expected = rounding::halfAwayDecimal(1.5L * t1, 2) + rounding::halfAwayDecimal(2 * t3, 2);
    EXPECT_NEAR(double(wage), double(expected), 1e-9);
    // The generated base's row К/1: R01 100.21, R03 118.85. 1.5 × 100.21 =
    // 150.315, a half kopeck up: 150.32; 2 × 118.85 = 237.70; together 388.02.
    ASSERT_EQ(ranks.tariffs[0].trimmed(), QStringLiteral("100.21"));
    ASSERT_EQ(ranks.tariffs[2].trimmed(), QStringLiteral("118.85"));
    EXPECT_NEAR(double(wage), 388.02, 1e-9);
    TCalcTrud4 calc(state->Base);
    ASSERT_TRUE(calc.LoadRazryady(machine(3), ranks));
    EXPECT_TRUE(ranks.machineRow) << "appended by Принять";
    // The rank left untouched between the two comes back as an empty string, not as a zero.
    EXPECT_EQ(ranks.counts.mid(0, 3), QStringList({"1.5", "", "2"}));
    EXPECT_EQ(state->ChangeCount, 1);
}

TEST_F(CalcTrud4Dialog, CancelAndEscLeaveTheTableByteForByte)
{
    const FileBytes before = files();
    for (bool esc : {false, true}) {
        long double number = 0, wage = 0;
        EXPECT_FALSE(run(
            machine(3),
            [&](TCalcTrud4Dialog1& d) {
                // A count is really entered first, so that leaving the dialog has something to
                // discard.
                typeCount(d, 1, QStringLiteral("4"));
                if (esc)
                    pressKey(Qt::Key_Escape);
                else
                    clickOn(d.CancelButton1);
            },
            number, wage));
        EXPECT_EQ(files(), before);
    }
    EXPECT_EQ(state->ChangeCount, 0);
}

TEST_F(CalcTrud4Dialog, ForAMachineNotCreatedYetAcceptOnlyHandsTheCountsBack)
{
    const FileBytes before = files();
    long double number = 0, wage = 0;
    ASSERT_TRUE(run(
        machine(3),
        [&](TCalcTrud4Dialog1& d) {
            typeCount(d, 0, QStringLiteral("1,5"));
            typeCount(d, 2, QStringLiteral("2"));
            clickOn(d.OkButton1);
        },
        number, wage, false));
    EXPECT_NEAR(double(number), 3.5, 1e-12);
    // With the store flag false the counts list is the only carrier of the typed values.
    EXPECT_EQ(counts.mid(0, 3), QStringList({"1.5", "", "2"}));
    EXPECT_EQ(files(), before) << "the machine's save writes its row";
    EXPECT_EQ(state->ChangeCount, 0);

    // F8 again before the save: the counts taken are shown, the totals made of them.
    ASSERT_TRUE(run(
        machine(3),
        [&](TCalcTrud4Dialog1& d) {
            EXPECT_EQ(d.StringGrid1->item(0, 1)->text(), QStringLiteral("1.5"));
            EXPECT_EQ(d.StringGrid1->item(2, 1)->text(), QStringLiteral("2"));
            EXPECT_EQ(d.Trud4Panel1->text(), QStringLiteral(" Кол. мех.=3.5"));
            clickOn(d.OkButton1);
        },
        number, wage, false));
    EXPECT_EQ(files(), before);
}

TEST_F(CalcTrud4Dialog, BelowAButtonNearTheScreenEdgeItStaysWhollyOnTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // The button's lower left corner near the bottom right of the screen.
    for (const QPoint anchor : {QPoint(available.right() - 20, available.bottom() - 30),
                                QPoint(available.left() + 20, available.top() + 40)}) {
        long double number = 0, wage = 0;
        QRect placed;
        run(
            machine(3),
            [&](TCalcTrud4Dialog1& d) {
                // The frame geometry counts the title bar and borders too, so these must also fit.
                placed = d.frameGeometry();
                clickOn(d.CancelButton1);
            },
            number, wage, true, anchor);
        // If the script never ran, the rectangle would still be null, which contains() does not
        // accept, so the check would fail rather than pass unnoticed.
        EXPECT_TRUE(available.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height() << " on "
            << available.width() << "x" << available.height();
    }
}
