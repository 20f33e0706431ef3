// The machine page of the position editor on the demo base G, run through
// the modal runner: a machine accepted unchanged keeps its price row, typed
// values reach the price file, a bound fuel row's cost follows the price of
// its material with the unit factor, the chooser fills a code, a failed
// write leaves every table as it was.

#include "editor/ui/TAddResursMashinePage.h"
#include "core/Rounding.h"
#include "editor/ui/CostPageFixture.h"
#include "editor/ui/TAddResursBulkMenus.h"

#include "basefiles/TForm1Texts.h"
#include "editor/TAddResursCalc.h"
#include "editor/TAddResursFuel.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedEditorServices.h"
#include "support/TypedNumberCases.h"

#include <array>
#include <optional>

#include <QLineEdit>
#include <QToolButton>

using namespace testing_support;

namespace {

// Drives the dialog through its own widgets, then compares the boxes and the price file with
// expected values. A test stands on an 'x' position with openOn, hands expectEditor the steps to
// take inside the dialog, and then calls edit, whose result tells an accept from a cancel. The
// steps have to be given before edit is called. Boxes react to one another as text is set, so the
// order of the setText calls inside a lambda matters. The lambdas end the dialog themselves, by
// accept or through CancelButton1; the failed-write test builds its dialog by hand instead.
class MashinePage : public cost_pages_test::CostPageFixture {};

// The amortisation text is read while the dialog is open and compared afterwards. An empty page
// would also leave the file alone, so the non-empty check shows that the row really was loaded
// before it was written back.
TEST_F(MashinePage, AMachineAcceptedUnchangedKeepsItsPriceRowByteForByte)
{
    const basegen::Position& p = openOn('x');
    const QByteArray before = priceFileBytes('x');
    QString amort;
    expectEditor([&](TAddResursDialog1& d) {
        amort = d.MashinePage->AmortEdit1->text();
        return accept(d);
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(amort, TForm1Texts::FloatToStr2(stored('x', p.key, "AMORT_X", true)));
    EXPECT_FALSE(amort.isEmpty());
    // firstDifference gives -1 when the two byte arrays are equal, otherwise the test would name
    // the place where they part.
    EXPECT_EQ(firstDifference(priceFileBytes('x'), before), -1);
}

// C2 sits in C_Edit[1] and has to be typed first, as it is the base of the amounts: 200 at 10
// percent gives 20.00, at 7 percent 14.00. The comma in "12,5" counts as a decimal point and gives
// 25.00.
TEST_F(MashinePage, TheOverheadAndProfitAmountsFollowTheirPercentagesOfC2)
{
    openOn('x');
    expectEditor([&](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        d.C_Edit[1]->setText(QStringLiteral("200"));
        const struct {
            QLineEdit *prc, *amount;
            const char* typed;
            const char* expected;
        } cases[] = {
            {m.NR_PRC_Edit1, m.NR_Edit1, "10", "20.00"},
            {m.NR_PRC_Edit1, m.NR_Edit1, "12,5", "25.00"},
            {m.SP_PRC_Edit1, m.SP_Edit1, "7", "14.00"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            c.prc->setText(QString::fromUtf8(c.typed));
            EXPECT_EQ(c.amount->text(), QString::fromUtf8(c.expected));
        }
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
}

// The typed texts mix a comma and points on purpose of the check: "12,5" and "3.25" both have to
// arrive as numbers. Row 1 of the fuel arrays is the one stored under the DT_ names.
TEST_F(MashinePage, TypedValuesReachThePriceRow)
{
    const basegen::Position& p = openOn('x');
    expectEditor([](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        m.AmortEdit1->setText(QStringLiteral("12,5"));
        m.PerebazEdit1->setText(QStringLiteral("3.25"));
        m.FuelRashEdit[1]->setText(QStringLiteral("7.5"));
        m.FuelCenaEdit[1]->setText(QStringLiteral("40.1"));
        // The click has to precede the typing: while the button is down the amount is read-only
        // and follows the percentage.
        m.ProcentNRButton1->click(); // up: the amount is typed
        m.NR_Edit1->setText(QStringLiteral("9.99"));
        return accept(d);
    });
    EXPECT_TRUE(edit());
    // The regional flag goes to stored as its last argument. The prices and amounts are read with
    // true, the consumption DT_RASH with false, so a new case needs the flag that fits its field.
    const struct {
        const char* stem;
        bool regional;
        long double value;
    } cases[] = {
        {"AMORT_X", true, 12.5L}, {"ZPB_X", true, 3.25L}, {"DT_RASH", false, 7.5L},
        {"DT_X", true, 40.1L},    {"NR_X", true, 9.99L},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stem);
        EXPECT_NEAR(double(stored('x', p.key, c.stem, c.regional)), double(c.value), 1e-9);
    }
    // Five changed fields make one undo step, since the accept is saved as a whole.
    EXPECT_EQ(undo.size(), 1);
}

// The factor turns the row's unit into the unit the material is priced in, so the expected cost is
// price × 500 × factor, rounded to two decimals. A count in the unit text belongs to the factor:
// "100 м3 бетона" against "м3" gives 100.
TEST_F(MashinePage, ABoundRowCostsThePriceTimesTheConsumptionInTheResourceUnit)
{
    openOn('x');
    const struct {
        const char* rowUnit;
        const char* resourceUnit;
        long double factor; // 0: no conversion, the cost box keeps its text
    } cases[] = {
        {"кг", "т", 0.001L},
        {"т", "кг", 1000},
        {"100 м3 бетона", "м3", 100},
        {"шт", "м", 0},
    };
    // The loop skips units for which the base has no material, so these counters keep it from
    // passing without having tested anything. Both hand-worked materials have to turn up, hence
    // worked is compared with 2 exactly.
    int tried = 0, worked = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowUnit);
        const QString code = materialOfUnit(QString::fromUtf8(c.resourceUnit));
        if (code.isEmpty())
            continue;
        ++tried;
        expectEditor([&](TAddResursDialog1& d) {
            TAddResursMashinePage& m = *d.MashinePage;
            const int row = 3;
            // The code is emptied first and typed last. Binding locks the unit box and computes
            // the cost from what the row holds at that moment, so unit and consumption must
            // already be in place.
            m.FuelKodEdit[row]->clear();
            selectUnit(m.FuelComboBox[row], QString::fromUtf8(c.rowUnit));
            m.FuelRashEdit[row]->setText(QStringLiteral("500"));
            // A marker that no computed cost here equals: if it is still there after the code is
            // typed, no conversion took place.
            m.FuelCenaEdit[row]->setText(QStringLiteral("1.11"));
            // Typed in lower case, the code still has to find its material.
            m.FuelKodEdit[row]->setText(code.toLower());
            const long double price = TAddResursFuel(*form).GetMaterialPrice(code);
            EXPECT_GT(price, 0);
            EXPECT_FALSE(m.FuelComboBox[row]->isEnabled());
            EXPECT_EQ(m.FuelKodEdit[row]->palette().color(QPalette::Text), QColor(Qt::black));
            if (c.factor == 0)
                EXPECT_EQ(m.FuelCenaEdit[row]->text(), QStringLiteral("1.11"));
            else
                EXPECT_EQ(m.FuelCenaEdit[row]->text(),
                          TAddResursCalc::LongFormat(rounding::halfAwayTolerant(price * 500 * c.factor, 2)));
            // Worked by hand: С102-0002 at 5663.53 a т, 500 кг: 2831.765, a half
            // kopeck up; С101-0001 at 27610.58 a м3, 500 × 100 м3: 1380529000.
            if (code == QStringLiteral("С102-0002")) {
                EXPECT_DOUBLE_EQ(double(price), 5663.53);
                EXPECT_EQ(m.FuelCenaEdit[row]->text(), QStringLiteral("2831.77"));
                ++worked;
            } else if (code == QStringLiteral("С101-0001")) {
                EXPECT_DOUBLE_EQ(double(price), 27610.58);
                EXPECT_EQ(m.FuelCenaEdit[row]->text(), QStringLiteral("1380529000"));
                ++worked;
            }
            d.CancelButton1->click();
            return d.result();
        });
        edit();
    }
    EXPECT_GE(tried, 2);
    EXPECT_EQ(worked, 2);
}

// An unknown code and a blank one are treated differently. С999-9999 turns red and leaves the cost
// of 5.00 alone, while three spaces count as no code: the colour goes back to black, the unit box
// is free again and the cost is emptied.
TEST_F(MashinePage, CodesThatNameNoPositionTurnRedAndBlanksEmptyTheCost)
{
    openOn('x');
    expectEditor([&](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        m.FuelCenaEdit[0]->setText(QStringLiteral("5.00"));
        m.FuelKodEdit[0]->setText(QStringLiteral("С999-9999"));
        EXPECT_EQ(m.FuelKodEdit[0]->palette().color(QPalette::Text), QColor(Qt::red));
        EXPECT_EQ(m.FuelCenaEdit[0]->text(), QStringLiteral("5.00"));
        m.FuelKodEdit[0]->setText(QStringLiteral("   "));
        EXPECT_EQ(m.FuelKodEdit[0]->palette().color(QPalette::Text), QColor(Qt::black));
        EXPECT_TRUE(m.FuelComboBox[0]->isEnabled());
        EXPECT_EQ(m.FuelCenaEdit[0]->text(), QString());
        // From spaces to an empty text the row stays without a code, and a cost typed in between
        // survives the change.
        m.FuelCenaEdit[0]->setText(QStringLiteral("6.00"));
        m.FuelKodEdit[0]->setText(QString());
        EXPECT_EQ(m.FuelCenaEdit[0]->text(), QStringLiteral("6.00"));
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
}

// Runs the editor three times on one machine: the first binds the row and saves it, the second
// looks at it and cancels, the third accepts it untouched. The snapshot is taken after the first
// save, so the comparison at the end covers the last two.
TEST_F(MashinePage, ABoundRowKeepsItsStoredCostAtOpeningAndTheChooserFillsACode)
{
    const basegen::Position& p = openOn('x');
    const QString tonne = materialOfUnit(QStringLiteral("т"));
    ASSERT_FALSE(tonne.isEmpty());
    // A machine whose electricity row is bound, counted in kg, at a cost that
    // is not the material's price.
    expectEditor([&](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        selectUnit(m.FuelComboBox[2], QStringLiteral("кг"));
        m.FuelRashEdit[2]->setText(QStringLiteral("500"));
        m.FuelKodEdit[2]->setText(tonne);
        // The cost must be typed after the code, because entering the code computes a cost and
        // would overwrite 1.23.
        m.FuelCenaEdit[2]->setText(QStringLiteral("1.23"));
        return accept(d);
    });
    ASSERT_TRUE(edit());
    EXPECT_EQ(storedText('x', p.key, "ELECT_KOD"), tonne);
    const QByteArray before = priceFileBytes('x');
    QStringList searched;
    ScriptedEditorServices chooser;
    // Stands in for the chooser window: it notes the search text, checks that materials alone are
    // asked for, and hands back the code through the reference. Returning true means that
    // something was chosen.
    chooser.chooser = [&](const ResursDialogParams& params, QString& kod) {
        searched << params.Search;
        EXPECT_TRUE(params.TipC);
        EXPECT_FALSE(params.TipX || params.TipZ || params.TipT);
        kod = tonne;
        return true;
    };
    handChooser(chooser);
    expectEditor([&](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        EXPECT_EQ(m.FuelKodEdit[2]->text(), tonne);
        // Had opening the dialog recomputed the row, 1.23 would have given way to the price for
        // 500 кг.
        EXPECT_EQ(m.FuelCenaEdit[2]->text(), QStringLiteral("1.23"));
        EXPECT_EQ(m.FuelComboBox[2]->currentText(), QStringLiteral("кг"));
        EXPECT_FALSE(m.FuelComboBox[2]->isEnabled());
        // The hint names the material's own unit, т, although the row counts in кг.
        EXPECT_TRUE(m.FuelKodEdit[2]->toolTip().contains(QStringLiteral("Ед. изм.: т")));
        m.FuelKodEdit[0]->setText(QStringLiteral("с1"));
        m.FuelButton[0]->click();
        EXPECT_EQ(m.FuelKodEdit[0]->text(), tonne);
        EXPECT_TRUE(m.FuelKodEdit[0]->toolTip().startsWith(u'"'));
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
    // The typed "с1" reaches the chooser in upper case, and the single entry shows that it was
    // called once.
    EXPECT_EQ(searched, QStringList{QStringLiteral("С1")});
    // Opened again and accepted: nothing recomputed, the row as it was.
    expectEditor(accept);
    EXPECT_TRUE(edit());
    EXPECT_EQ(firstDifference(priceFileBytes('x'), before), -1);
}

// The whole save is one callback, run with writes failing; baseFiles supplies the state of the
// tables to compare. The callback reports whether the save went through. The values 77.7 and 2 are
// expected in the file afterwards, so an attempt that succeeds has to come last.
TEST_F(MashinePage, AFailedWriteLeavesEveryTableAsItWas)
{
    const basegen::Position& p = openOn('x');
    // A failed save may show a message, and here that is no error of the test, so an empty handler
    // takes it.
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([this] { return baseFiles(); },
                                   [&] {
                                       // Opened again inside the failing file system, so that every handle
                                       // writes through it.
                                       if (!reopenOn(p.key))
                                           return false;
                                       // The ten-character key is cut into parts of 1, 3, 3 and 3
                                       // characters.
                                       TForm1Normativ(*form).ReadNormativ(
                                           {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)}, true);
                                       // No modal runner here, so the steps of opening are done by
                                       // hand and in order: the position and the edit mode are set
                                       // and the code is filled in before FormActivate, and the
                                       // values are typed after it.
                                       TAddResursDialog1 d(*form, view, editorPorts(), {});
                                       d.SetNormativ(part<PositionState>().Normativ, 0);
                                       d.EditMode = true;
                                       d.Kod_Edit1->setText(p.code);
                                       d.FormActivate();
                                       d.MashinePage->AmortEdit1->setText(QStringLiteral("77.7"));
                                       d.MashinePage->FuelRashEdit[4]->setText(QStringLiteral("2"));
                                       return d.AcceptAndSave();
                                   });
    EXPECT_NEAR(double(stored('x', p.key, "AMORT_X", true)), 77.7, 1e-9);
    EXPECT_NEAR(double(stored('x', p.key, "HYDRA_RASH", false)), 2, 1e-9);
}

// The bulk command writes to the table at once, so the code stays cleared although the dialog is
// cancelled afterwards. It also reloads the page, which is why the 1 typed into the amortisation
// box is lost.
TEST_F(MashinePage, AFuelCodeClearedOverAllMachinesShowsTheMachineAsStored)
{
    const basegen::Position& p = openOn('x');
    const QString tonne = materialOfUnit(QStringLiteral("т"));
    ASSERT_FALSE(tonne.isEmpty());
    expectEditor([&](TAddResursDialog1& d) {
        d.MashinePage->FuelKodEdit[1]->setText(tonne);
        d.MashinePage->NR_PRC_Edit1->setText(QStringLiteral("15"));
        // The amount follows the percentage; typed back to 0, it is stored as 0.
        d.MashinePage->NR_Edit1->setText(QStringLiteral("0"));
        return accept(d);
    });
    ASSERT_TRUE(edit());
    // The command asks before clearing; the check of pending at the end makes sure that the
    // question was really put.
    ui.messages.expect(QStringLiteral("Очистить код"), ui::MsgResult::Yes);
    expectEditor([&](TAddResursDialog1& d) {
        TAddResursMashinePage& m = *d.MashinePage;
        EXPECT_EQ(m.FuelKodEdit[1]->text(), tonne);
        // Amount 0 with a percentage: "%" down, the amount read-only.
        EXPECT_TRUE(m.ProcentNRButton1->isChecked());
        EXPECT_TRUE(m.NR_Edit1->isReadOnly());
        EXPECT_FALSE(m.NR_PRC_Edit1->isReadOnly());
        m.AmortEdit1->setText(QStringLiteral("1"));
        d.findChild<TAddResursBulkMenus*>()->ClearKodInAllMashine(2); // lines count from 1
        EXPECT_EQ(m.FuelKodEdit[1]->text(), QString());
        EXPECT_EQ(m.AmortEdit1->text(), TForm1Texts::FloatToStr2(stored('x', p.key, "AMORT_X", true)));
        d.CancelButton1->click();
        return d.result();
    });
    EXPECT_FALSE(edit());
    EXPECT_EQ(storedText('x', p.key, "DT_KOD"), QString());
    EXPECT_EQ(ui.messages.pending(), 0);
}

} // namespace

namespace {

// Runs over all typed-number cases on the same machine. Accepted values stay in the row for the
// next round, so the snapshot and the counts of undo steps and messages are taken anew in each.
TEST_F(MashinePage, ATypedNumberIsCheckedBeforeTheMachineIsSaved)
{
    // The consumption of a fuel line: no minus, the empty box 0; the value
    // stored with seven decimals at most; a number its field cannot hold is
    // refused by the save, which writes nothing then.
    const std::array<std::optional<long double>, TypedNumberCaseCount> outcomes = {
        std::nullopt, 12.5L,        std::nullopt, std::nullopt, 1.1234568L,
        0.0L,         std::nullopt, 7.0L,         std::nullopt, std::nullopt};
    const basegen::Position& p = openOn('x');
    const auto strict = ui.messages.onUnexpected;
    for (int c = 0; c < TypedNumberCaseCount; ++c) {
        const QString typed = typedNumber(TypedNumberCase(c));
        SCOPED_TRACE(typed.toStdString());
        const QByteArray before = priceFileBytes('x');
        const qsizetype steps = undo.size();
        const qsizetype boxes = ui.messages.shown().size();
        bool saved = false;
        // Messages are let through just for the cases that must be refused; in the others a
        // message still meets the strict handler.
        if (!outcomes[size_t(c)])
            ui.messages.onUnexpected = [](const QString&) {};
        expectEditor([&](TAddResursDialog1& d) {
            d.MashinePage->FuelRashEdit[4]->setText(typed);
            saved = accept(d) == QDialog::Accepted;
            // A refused accept leaves the dialog open, so it has to be cancelled for the modal run
            // to end.
            if (!saved)
                d.CancelButton1->click();
            return d.result();
        });
        edit();
        // The strict handler is put back before anything is checked, so the next case starts with
        // it.
        ui.messages.onUnexpected = strict;
        if (!outcomes[size_t(c)]) {
            EXPECT_FALSE(saved);
            ASSERT_EQ(ui.messages.shown().size(), boxes + 1) << "one box says why";
            // The message quotes the typed text, trimmed, except for LongInteger, where it names
            // the field HYDRA_RASH instead.
            EXPECT_TRUE(ui.messages.shown().last().text.contains(c == LongInteger ? QStringLiteral("HYDRA_RASH")
                                                                                  : typed.trimmed()))
                << ui.messages.shown().last().text.toStdString();
            EXPECT_EQ(firstDifference(priceFileBytes('x'), before), -1) << "nothing written";
            // LongInteger is left out because it is refused by the save itself, at its field, and
            // not by the check of the text before it.
            if (c != LongInteger) {
                EXPECT_EQ(undo.size(), steps) << "refused before the save began";
            }
            continue;
        }
        EXPECT_TRUE(saved);
        EXPECT_NEAR(double(stored('x', p.key, "HYDRA_RASH", false)), double(*outcomes[size_t(c)]), 1e-9);
    }
}

} // namespace
