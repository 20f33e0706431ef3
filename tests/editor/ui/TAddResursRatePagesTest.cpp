// The unit-rate, enlarged-norm and labour pages of the position editor on the
// demo base G, the editor run through the modal runner: accepting a position
// unchanged leaves its price file byte for byte, a changed page is written,
// the direct-cost sum and the colour of C6, overhead and profit following
// their percentages, the expected C1 by kind, the price block pasted in a
// later pass and the enlarged norm priced by a fake engine.

#include "editor/ui/CostPageFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "core/WString.h"
#include "editor/Pricing.h"
#include "edits/EditingFixture.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/DialogRunner.h"
#include "regions/model/RayonFields.h"
#include "support/FailEachWrite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

using namespace testing_support;

namespace {

// Drives the position editor's cost pages through the dialog itself. A test puts the window on a
// position with openOn(), queues a script with expectEditor() and then calls edit(), which runs
// the script inside the dialog and tells whether it was accepted; the script has to be queued
// before edit(). Tests of how one box follows another cancel at the end, while tests of saving
// click OK and read the price row back from the table. Numbers are typed with a comma in some
// places and a point in others, and both have to be read alike.
bool isRed(const QLineEdit* e)
{
    return e->palette().color(QPalette::Text) == QColor(Qt::red);
}

// Adds a run of the editor that ends in Cancel and two readers of the price file. Both readers
// leave the price table standing on the row they looked up, so its cursor can't be relied on
// across a call.
class RatePages : public cost_pages_test::CostPageFixture {
protected:
    // Runs the script in an editor opened on the first position of the kind
    // and cancels it.
    void inEditor(char priceKind, const std::function<void(TAddResursDialog1&)>& script)
    {
        openOn(priceKind);
        // The script is copied into the queued callable, which runs later, inside edit(). An
        // ASSERT that fails in it returns from the script alone, so the Cancel below is still
        // clicked and the dialog closes.
        expectEditor([script](TAddResursDialog1& d) {
            script(d);
            d.CancelButton1->click();
            return d.result();
        });
        edit();
    }
    // Field -> bytes of a position's price row.
    std::map<QString, QByteArray> priceRow(char kind, const QByteArray& key)
    {
        dbf::Table& t = priceFile(kind);
        // A key is ten bytes cut at 0, 1, 4 and 7: one part of one byte and three parts of three.
        // EXPECT is used because ASSERT can't stand in a function that returns a value; a missing
        // key marks the test failed and the reading goes on.
        EXPECT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        return rowBytes(t);
    }
    // The number stored in a packed field of a position's price row.
    long double storedNumber(char kind, const QByteArray& key, QByteArrayView field)
    {
        dbf::Table& t = priceFile(kind);
        EXPECT_TRUE(t.FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        // Decoded by the program's own reader, so the tests compare numbers and not their packed
        // bytes.
        return TForm1Normativ(*form).ReadFloatField(t, QLatin1String(field), true);
    }
};

TEST_F(RatePages, AcceptingUnchangedLeavesThePriceRowByteForByte)
{
    // The kinds use different pages, so each gets its own round. A loaded value that OK rounds or
    // formats anew would show here as changed bytes, even if its number stayed equal.
    for (char kind : {'e', 'z', 'u', 't', 'l'}) {
        SCOPED_TRACE(kind);
        const basegen::Position& p = openOn(kind);
        const auto before = priceRow(kind, p.key);
        expectEditor([](TAddResursDialog1& d) {
            d.OkButton1->click();
            return d.result();
        });
        EXPECT_TRUE(edit());
        const auto after = priceRow(kind, p.key);
        // at() throws for a field that is gone after the save, so a lost column fails the test
        // instead of being skipped.
        for (const auto& [field, bytes] : before)
            EXPECT_EQ(after.at(field), bytes) << field.toStdString();
    }
}

TEST_F(RatePages, TheEnlargedNormAndLabourPagesLoadAndAChangedPageIsWritten)
{
    const basegen::Position u = openOn('u');
    expectEditor([](TAddResursDialog1& d) {
        // isHidden() tells whether the box itself was hidden. isVisible() would also be false for
        // a box whose parent page is not on show, and could not tell the two cases apart.
        EXPECT_FALSE(d.Costs.UkrKoeffNREdit1->isHidden());
        EXPECT_TRUE(d.Costs.K_MAS_N_B_Edit1->isHidden());
        EXPECT_TRUE(d.Costs.LimitZatratPrcEdit1->isHidden());
        d.Costs.UkrNR_PRC_Edit1->setText(QStringLiteral("12,5"));
        d.OkButton1->click();
        return d.result();
    });
    EXPECT_TRUE(edit());
    // The column name is built from the current region, so the check follows whichever region the
    // base was opened with. 12.5 has an exact binary form, which lets the test compare with
    // EXPECT_EQ.
    EXPECT_EQ(storedNumber('u', u.key, prices::RegionFieldName(part<RegionState>().CurRayon, "NR_PRC_R")), 12.5L);

    const basegen::Position l = openOn('l');
    expectEditor([](TAddResursDialog1& d) {
        EXPECT_TRUE(d.Costs.RazryadEdit1->isEnabled());
        d.Costs.RazryadEdit1->setText(QStringLiteral("4,2"));
        d.OkButton1->click();
        return d.result();
    });
    EXPECT_TRUE(edit());
    dbf::Table& t = priceFile('l');
    ASSERT_TRUE(t.FindKey({l.key.left(1), l.key.mid(1, 3), l.key.mid(4, 3), l.key.mid(7, 3)}));
    // The grade is kept as text and not as a number, so the comma comes back as typed. The field
    // holds OEM bytes padded with blanks, hence the decoding and the trimming.
    EXPECT_EQ(CodePage::fromOem(t.FieldByName("RAZRYAD").AsString()).trimmed(), QStringLiteral("4,2"));
}

TEST_F(RatePages, ATransportPositionSavesItsIncludedFlagAndMassCoefficient)
{
    const basegen::Position t = openOn('t');
    expectEditor([](TAddResursDialog1& d) {
        // Turned over rather than set to a fixed state, so that the flag changes whatever the demo
        // position holds.
        d.Costs.Vkl_NR_SPCheckBox1->setChecked(!d.Costs.Vkl_NR_SPCheckBox1->isChecked());
        d.Costs.K_MAS_N_B_Edit1->setText(QStringLiteral("1,25"));
        d.OkButton1->click();
        return d.result();
    });
    EXPECT_TRUE(edit());
    EXPECT_EQ(storedNumber('t', t.key, "K_MAS_N_B"), 1.25L);
    // Reads the position again from the files into PositionState. The flag is copied out before
    // the next editor runs, and the script takes that copy by value.
    TForm1Normativ(*form).ReadNormativ({t.key.left(1), t.key.mid(1, 3), t.key.mid(4, 3), t.key.mid(7, 3)}, true);
    const bool saved = part<PositionState>().Normativ.EdRaszenka.VKL_NR_SP;
    // Opened again, the page shows what was saved.
    expectEditor([saved](TAddResursDialog1& d) {
        EXPECT_EQ(d.Costs.Vkl_NR_SPCheckBox1->isChecked(), saved);
        // Typed as 1,25 and stored as a number, the coefficient is written with a point when the
        // page is loaded again.
        EXPECT_EQ(d.Costs.K_MAS_N_B_Edit1->text(), QStringLiteral("1.25"));
        d.CancelButton1->click();
        return d.result();
    });
    edit();
}

TEST_F(RatePages, CancelAfterChangingThePagesLeavesEveryFileAsItWas)
{
    for (char kind : {'u', 'l'}) {
        SCOPED_TRACE(kind);
        openOn(kind);
        // Starts from the folder of the position table and goes one level up, so the snapshot
        // takes in the DBF files of the neighbouring folders as well as the price files.
        QDir zen = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
        zen.cdUp();
        const FileBytes before = dbfFilesUnder(zen.path());
        expectEditor([](TAddResursDialog1& d) {
            // The same four boxes are filled for both kinds. setText() works on a hidden box too,
            // so the list need not follow what each page shows.
            for (QLineEdit* e :
                 {d.Costs.UkrNR_PRC_Edit1, d.Costs.UkrSP_PRC_Edit1, d.Costs.TarifKoeffEdit1, d.Costs.RazryadEdit1})
                e->setText(QStringLiteral("7"));
            d.CancelButton1->click();
            return d.result();
        });
        EXPECT_FALSE(edit());
        EXPECT_EQ(dbfFilesUnder(zen.path()), before);
    }
    // A cancelled edit must not leave an undo step either, as there would be nothing for it to
    // take back.
    EXPECT_TRUE(undo.isEmpty());
}

TEST_F(RatePages, ATransportPositionShowsItsMassCoefficientAndComputesItsOverhead)
{
    inEditor('t', [](TAddResursDialog1& d) {
        EXPECT_TRUE(d.Costs.UkrKoeffNREdit1->isHidden());
        EXPECT_TRUE(d.Costs.OborudEdit1->isHidden());
        EXPECT_FALSE(d.Costs.K_MAS_N_B_Edit1->isHidden());
        EXPECT_FALSE(d.Costs.Vkl_NR_SPCheckBox1->isHidden());
        // The index is one less than the column number: C_Edit[0] is C1, C_Edit[1] is C2 and so on
        // up to C_Edit[5], which is C6.
        d.C_Edit[1]->setText(QStringLiteral("100"));
        d.C_Edit[3]->setText(QStringLiteral("20"));
        // The coefficient box is hidden for this kind, yet its value still enters the overhead.
        d.Costs.UkrKoeffNREdit1->setText(QStringLiteral("1,5"));
        d.Costs.UkrNR_PRC_Edit1->setText(QStringLiteral("10"));
        EXPECT_EQ(d.Costs.UkrNREdit1->text(), QStringLiteral("18.00")); // (100 + 20) × 10% × 1.5
        // An empty coefficient counts as 0 and not as 1, so the overhead drops to nothing.
        d.Costs.UkrKoeffNREdit1->clear();
        EXPECT_EQ(d.Costs.UkrNREdit1->text(), QStringLiteral("0.00"));
        // т: each part rounded, overhead and profit added when included.
        d.C_Edit[1]->setText(QStringLiteral("10.004"));
        // Empty boxes count as 0, which leaves C2 alone: 10.004 is rounded to 10.00. C4 still
        // holds 20 and does not enter C1.
        d.C_Edit[2]->setText(QString());
        d.C_Edit[4]->setText(QString());
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("10.00"));
        // The values tell the two ways of rounding apart. Part by part the sum is 10.00 + 1.00 +
        // 2.00 = 13.00; rounding only the total, 10.004 + 1.004 + 2 = 13.008, would give 13.01.
        d.Costs.UkrNREdit1->setText(QStringLiteral("1.004"));
        d.Costs.UkrSPEdit1->setText(QStringLiteral("2"));
        d.Costs.Vkl_NR_SPCheckBox1->setChecked(true);
        // Going from empty to 0 adds nothing to the sum but is a real change of text. QLineEdit
        // reports no change when the same text is set again.
        d.C_Edit[2]->setText(QStringLiteral("0"));
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("13.00"));
    });
}

TEST_F(RatePages, TheDirectCostSumAndTheExpectedC6OfAUnitRate)
{
    inEditor('e', [](TAddResursDialog1& d) {
        d.ResursPrc1 = 3;  // н11
        d.ResursPrc2 = 12; // н17
        d.C_Edit[1]->setText(QStringLiteral("10,5"));
        d.C_Edit[2]->setText(QStringLiteral("5"));
        d.C_Edit[4]->setText(QStringLiteral("20"));
        // 10.5 + 5 + 20: C2, C3 and C5. C1 is filled in as they are typed, with no button pressed.
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("35.50"));
        d.C_Edit[3]->setText(QStringLiteral("7"));
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("35.50")) << "C4 is part of C3";

        // With C2 = 100 and C5 = 50 the expected C6 is 12% of C2 plus 3% of C5: 12 + 1.5 = 13.5.
        // C3 and C4 still hold 5 and 7 and have no part in it.
        d.C_Edit[1]->setText(QStringLiteral("100"));
        d.C_Edit[4]->setText(QStringLiteral("50"));
        EXPECT_EQ(d.CalcC6(), 13.5L);
        const struct {
            const char* c6;
            bool red;
        } cases[] = {{"13,5", false}, {"13.50", false}, {"13,6", true}, {"", true}};
        // The comparison is by number, so 13,5 and 13.50 both match 13.5. An empty C6 is a
        // mismatch and not a box left unchecked.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.c6);
            d.C_Edit[5]->setText(QString::fromLatin1(c.c6));
            // A wrong C6 colours the background of the box, while the other checks colour its
            // text, so isRed() can't be used here.
            EXPECT_EQ(d.C_Edit[5]->palette().color(QPalette::Base) == QColor(Qt::red), c.red);
        }
    });
}

TEST_F(RatePages, OutsideBaseGTheC6StaysUncoloured)
{
    inEditor('e', [this](TAddResursDialog1& d) {
        MainWindowState& state = part<MainWindowState>();
        // Changed while the editor is open, so the kind of base has to be looked up at each check
        // and not remembered from the opening. It is put back before the script ends, so that the
        // Cancel that follows runs in base G again.
        state.Install.TipNB = QStringLiteral("4");
        d.C_Edit[5]->setText(QStringLiteral("13,6"));
        EXPECT_NE(d.C_Edit[5]->palette().color(QPalette::Base), QColor(Qt::red));
        EXPECT_EQ(d.CalcC6(), 0.0L);
        state.Install.TipNB = QStringLiteral("G");
    });
}

TEST_F(RatePages, OverheadAndProfitOfAMachineFollowTheirPercentages)
{
    inEditor('x', [](TAddResursDialog1& d) {
        EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("NR_Label1")), nullptr);
        EXPECT_NE(d.findChild<QWidget*>(QStringLiteral("SP_Label1")), nullptr);
        d.C_Edit[1]->setText(QStringLiteral("120"));
        d.Costs.NR_PRC_Edit1->setText(QStringLiteral("10"));
        // 10% of the C2 of 120. The next steps move the amount by 0.01, which is enough to turn it
        // red and to put the expected 12.00 into the hint.
        EXPECT_EQ(d.Costs.NR_Edit1->text(), QStringLiteral("12.00"));
        EXPECT_FALSE(isRed(d.Costs.NR_Edit1));
        EXPECT_EQ(d.Costs.NR_Edit1->toolTip(), QStringLiteral("НР, руб."));
        d.Costs.NR_Edit1->setText(QStringLiteral("12.01"));
        EXPECT_TRUE(isRed(d.Costs.NR_Edit1));
        EXPECT_TRUE(d.Costs.NR_Edit1->toolTip().contains(QStringLiteral("12.00 руб.")));
        // The percentage replaces the amount whatever the toggle.
        d.Costs.ProcentNRButton1->setChecked(false);
        d.Costs.NR_PRC_Edit1->setText(QStringLiteral("5,5"));
        // 5.5% of 120, written over the 12.01 typed by hand.
        EXPECT_EQ(d.Costs.NR_Edit1->text(), QStringLiteral("6.60"));
        // A changed C2 recomputes both amounts.
        d.Costs.SP_PRC_Edit1->setText(QStringLiteral("50"));
        d.C_Edit[1]->setText(QStringLiteral("200"));
        // With C2 = 200 the overhead is 5.5%, 11.00, and the profit 50%, 100.00. Both are taken
        // from C2 itself, so neither amount enters the other.
        EXPECT_EQ(d.Costs.NR_Edit1->text(), QStringLiteral("11.00"));
        EXPECT_EQ(d.Costs.SP_Edit1->text(), QStringLiteral("100.00"));
        // With no percentage an amount is never red.
        d.Costs.SP_PRC_Edit1->setText(QString());
        d.Costs.SP_Edit1->setText(QStringLiteral("99"));
        EXPECT_FALSE(isRed(d.Costs.SP_Edit1));
        EXPECT_EQ(d.Costs.SP_Edit1->toolTip(), QStringLiteral("СП, руб."));
    });
}

// The calculation front end's pricing: a first-grade rate of 100, and an
// enlarged norm priced as the test says.
struct EnginePricing final : Pricing {
    bool RecalcTarifGrid(QString&) override { return false; }
    long double GetCenaTarifZ0_0001() override { return 100.0L; }
    // Without a cost function the norm counts as not priced. The test of cost comes first because
    // calling an empty std::function throws.
    bool CalcNormaCost(const NormaCostInput& in, NormaCostTables& out) override { return cost && cost(in, out); }
    std::function<bool(const NormaCostInput&, NormaCostTables&)> cost;
};

TEST_F(RatePages, TheExpectedC1ByKind)
{
    MainWindowState& state = part<MainWindowState>();
    EnginePricing pricing;
    // The engine is a local that the editors opened below call into, so it has to live until the
    // end of the test.
    handPricing(pricing);
    // е: the sum of C2, C3 and C5.
    inEditor('e', [](TAddResursDialog1& d) {
        d.C_Edit[1]->setText(QStringLiteral("10"));
        d.C_Edit[2]->setText(QStringLiteral("5"));
        d.C_Edit[4]->setText(QStringLiteral("20"));
        // value_or(-1) turns a missing expectation into a failed comparison; dereferencing an
        // empty optional would be undefined.
        EXPECT_EQ(d.CalcC1().value_or(-1), 35.0L);
    });
    // з in base G of sub-type 1: the coefficient times the first-grade rate.
    state.Install.SubTypeNB = QStringLiteral("1");
    inEditor('l', [](TAddResursDialog1& d) {
        d.Kod_Edit1->setText(QStringLiteral("З1-0001"));
        // C1 starts from 1 so that the 150.00 below, 1.5 × 100, can only come from the coefficient
        // just typed.
        d.C_Edit[0]->setText(QStringLiteral("1"));
        d.Costs.TarifKoeffEdit1->setText(QStringLiteral("1,5"));
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("150.00"));
        EXPECT_FALSE(isRed(d.C_Edit[0]));
        d.Costs.TarifKoeffEdit1->clear();
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("150.00")) << "an empty coefficient leaves C1";
        d.Costs.TarifKoeffEdit1->setText(QStringLiteral("2"));
        // The coefficient 2 has already set C1 to 200. Putting 150 back makes the next change
        // visible: the grade alone has to bring 2 × 100 in again.
        d.C_Edit[0]->setText(QStringLiteral("150"));
        d.Costs.RazryadEdit1->setText(QStringLiteral("3"));
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("200.00")) << "the grade recomputes C1";
        // The machinists' labour keeps its C1.
        d.Kod_Edit1->setText(QStringLiteral("З1000-0001"));
        d.C_Edit[0]->setText(QStringLiteral("7"));
        d.Costs.TarifKoeffEdit1->setText(QStringLiteral("3"));
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("7"));
    });
    // A material in base G of sub-type 1: release price, storage and transport.
    for (const char* subType : {"1", "0"}) {
        SCOPED_TRACE(subType);
        state.Install.SubTypeNB = QString::fromLatin1(subType);
        inEditor('c', [subType](TAddResursDialog1& d) {
            d.C_Edit[1]->setText(QStringLiteral("100"));
            d.Pages.SkladRashEdit1->setText(QStringLiteral("2,16"));
            d.Pages.TransportRashEdit1->setText(QStringLiteral("7.84"));
            // The view compares the characters; == between two char pointers would compare
            // addresses. The expected sum is 100 + 2.16 + 7.84 = 110, taken with a tolerance
            // because 2.16 and 7.84 have no exact binary form. In sub-type 0 there is no
            // expectation at all, which differs from an expected 0.
            if (QByteArrayView(subType) == "1")
                EXPECT_NEAR(double(d.CalcC1().value_or(-1)), 110.0, 1e-9);
            else
                EXPECT_FALSE(d.CalcC1().has_value());
        });
    }
    // с and х are checked only in base G of sub-type 1.
    for (const char* subType : {"1", "0"}) {
        SCOPED_TRACE(subType);
        state.Install.SubTypeNB = QString::fromLatin1(subType);
        inEditor('x', [subType](TAddResursDialog1& d) {
            d.C_Edit[1]->setText(QStringLiteral("10"));
            d.Costs.NR_PRC_Edit1->setText(QStringLiteral("10"));
            d.Costs.SP_PRC_Edit1->setText(QStringLiteral("0"));
            if (QByteArrayView(subType) == "1") {
                // Leaves the script before the dereference below if there is no value. 10 plus 10%
                // gives 11, and it is a lower bound because the demo position may bring further
                // parts of its own.
                ASSERT_TRUE(d.CalcC1().has_value());
                EXPECT_GE(*d.CalcC1(), 11.0L); // C2 + overhead + the stored parts
            } else {
                EXPECT_FALSE(d.CalcC1().has_value());
            }
        });
    }
}

TEST_F(RatePages, C1IsRedWithTheExpectedValueInTheHintAndTheButtonPutsItIn)
{
    inEditor('e', [this](TAddResursDialog1& d) {
        d.C_Edit[1]->setText(QStringLiteral("10"));
        d.C_Edit[2]->setText(QStringLiteral("5"));
        d.C_Edit[4]->setText(QStringLiteral("20"));
        // The sum 10 + 5 + 20 has just been filled into C1, so the two agree until C1 is typed
        // over.
        EXPECT_FALSE(isRed(d.C_Edit[0]));
        d.C_Edit[0]->setText(QStringLiteral("35.01"));
        EXPECT_TRUE(isRed(d.C_Edit[0]));
        EXPECT_TRUE(d.C_Edit[0]->toolTip().contains(QStringLiteral("35.00 руб.")));
        // The answer is queued before the button's handler runs, since the question is asked
        // inside it. No keeps the typed 35.01, Yes replaces it by the sum.
        ui.messages.expect(QStringLiteral("Рассчитать: "), ui::MsgResult::No);
        d.C1_Button1Click();
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("35.01"));
        ui.messages.expect(QStringLiteral("Рассчитать: "), ui::MsgResult::Yes);
        d.C1_Button1Click();
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("35.00"));
        EXPECT_FALSE(isRed(d.C_Edit[0]));
    });
}

TEST_F(RatePages, APriceBlockCopiedIsPastedInALaterPass)
{
    inEditor('c', [](TAddResursDialog1& d) {
        // The paste item is switched on or off when the menu pops up, so the handler has to run
        // before the item is looked at.
        d.CopyPopupMenu1Popup();
        EXPECT_FALSE(d.Costs.PasteCenaItem1->isEnabled());
        // The blanks around the value must be gone after the paste, where 110.00 is expected.
        d.C_Edit[0]->setText(QStringLiteral(" 110.00 "));
        d.C_Edit[1]->setText(QStringLiteral("100"));
        d.Pages.TransportRashEdit1->setText(QStringLiteral("7.84"));
        d.Pages.SkladRashEdit1->setText(QStringLiteral("2.16"));
        d.Pages.MassaNettoEdIzmComboBox1->setCurrentIndex(2);
        // The editor is cancelled right after copying, so the block has to be kept outside the
        // dialog and can't come from a saved position.
        d.CopyCenaItem1Click();
    });
    inEditor('c', [](TAddResursDialog1& d) {
        d.CopyPopupMenu1Popup();
        EXPECT_TRUE(d.Costs.PasteCenaItem1->isEnabled());
        d.PasteCenaItem1Click();
        EXPECT_EQ(d.C_Edit[0]->text(), QStringLiteral("110.00"));
        EXPECT_EQ(d.C_Edit[1]->text(), QStringLiteral("100"));
        EXPECT_EQ(d.Pages.TransportRashEdit1->text(), QStringLiteral("7.84"));
        EXPECT_EQ(d.Pages.SkladRashEdit1->text(), QStringLiteral("2.16"));
        EXPECT_EQ(d.Pages.MassaNettoEdIzmComboBox1->currentText(), QStringLiteral("т"));
    });
}

TEST_F(RatePages, AnEnlargedNormIsPricedByTheEngine)
{
    int calls = 0;
    Pricing::NormaCostInput seen;
    EnginePricing pricing;
    handPricing(pricing);
    pricing.cost = [&](const Pricing::NormaCostInput& in, Pricing::NormaCostTables& out) {
        ++calls;
        seen = in;
        // The checks below show where the rows go: 9070 to the cost limit, 9003 and 9004 to the
        // first two price boxes, 301 of the first table to the overhead and row 1 of the fourth to
        // C1. The second table holds the values compared against: 301 differs by 0.5, 302 is
        // equal, so overhead turns red and profit does not.
        out.first = {{301, 12.0L}, {302, 5.0L}, {9070, 3.0L}, {9003, 0.0L}, {9004, 1.25L}};
        out.second = {{301, 12.5L}, {302, 5.0L}};
        out.fourth = {{1, 777.0L}};
        return true;
    };
    inEditor('u', [&](TAddResursDialog1& d) {
        // With no tolerance the difference between 12 and 12.5 counts.
        d.RashozhdenieTolerance = 0;
        d.C_Edit[1]->setText(QStringLiteral("40"));
        d.Costs.UkrNR_PRC_Edit1->setText(QStringLiteral("10"));
        long double c1 = 0;
        ASSERT_TRUE(d.CalcUkrupnenka(c1));
        EXPECT_EQ(c1, 777.0L);
        // The engine gets what stands in the boxes at the moment of the call, not what the
        // position has stored.
        EXPECT_EQ(seen.c2, 40.0L);
        EXPECT_EQ(seen.nrPrc, 10.0L);
        EXPECT_EQ(d.Costs.LimitZatratEdit1->text(), QStringLiteral("3"));
        EXPECT_EQ(d.Pages.PR_Edit[0]->text(), QString()) << "0 leaves its box empty";
        EXPECT_EQ(d.Pages.PR_Edit[1]->text(), QStringLiteral("1.25"));
        EXPECT_EQ(d.Costs.UkrNREdit1->text(), QStringLiteral("12"));
        EXPECT_TRUE(isRed(d.Costs.UkrNREdit1));
        EXPECT_TRUE(d.Costs.UkrNREdit1->toolTip().contains(QStringLiteral("12.50")));
        EXPECT_FALSE(isRed(d.Costs.UkrSPEdit1));
        // A percentage of 0 is never a mismatch; a tolerance covering the difference neither.
        d.Costs.UkrNR_PRC_Edit1->setText(QStringLiteral("0"));
        ASSERT_TRUE(d.CalcUkrupnenka(c1));
        EXPECT_FALSE(isRed(d.Costs.UkrNREdit1));
        // The percentage is put back to 10 so that only the tolerance can explain the missing red.
        // The difference 12.5 - 12 equals the tolerance of 0.5, so the limit itself still passes.
        d.Costs.UkrNR_PRC_Edit1->setText(QStringLiteral("10"));
        d.RashozhdenieTolerance = 0.5L;
        ASSERT_TRUE(d.CalcUkrupnenka(c1));
        EXPECT_FALSE(isRed(d.Costs.UkrNREdit1));
        // A code that does not split: nothing priced, the boxes kept.
        const int before = calls;
        // The code is refused before the engine is asked, so the count of calls stands still. c1
        // is set to 0 and does not keep the 777 of the last pass, while the 9 typed into the limit
        // shows that the boxes are not cleared.
        d.Kod_Edit1->setText(QStringLiteral("У?"));
        d.Costs.LimitZatratEdit1->setText(QStringLiteral("9"));
        EXPECT_FALSE(d.CalcUkrupnenka(c1));
        EXPECT_EQ(c1, 0.0L);
        EXPECT_EQ(calls, before);
        EXPECT_EQ(d.Costs.LimitZatratEdit1->text(), QStringLiteral("9"));
    });
}

TEST_F(RatePages, WithoutAnEngineAnEnlargedNormGetsNoCheck)
{
    inEditor('u', [](TAddResursDialog1& d) {
        // No engine is handed over in this test. The button then has no value to offer and returns
        // without asking.
        long double c1 = 1;
        EXPECT_FALSE(d.CalcUkrupnenka(c1));
        EXPECT_FALSE(d.CalcC1().has_value());
        d.C1_Button1Click(); // no question
    });
}

TEST_F(RatePages, AFailedWriteOfAChangedPageLeavesEveryFileAsItWas)
{
    const basegen::Position l = openOn('l');
    QDir base = QFileInfo(part<MainWindowState>().O_POZ_Table2->FilePath()).dir();
    base.cdUp();
    // Each attempt types another grade, 5,1 then 5,2 and so on, so the page differs from the
    // stored one even after an attempt that was saved.
    int n = 0;
    ui.messages.onUnexpected = [](const QString&) {}; // the box of a failed write
    testing_support::failEachWrite([&] { return dbfFilesUnder(base.path()); },
                                   [&] {
                                       // An attempt starts from a freshly opened base, as the one
                                       // before it may have ended in the middle of a failed write.
                                       if (!reopenOn(l.key))
                                           return false;
                                       TForm1Normativ(*form).ReadNormativ(
                                           {l.key.left(1), l.key.mid(1, 3), l.key.mid(4, 3), l.key.mid(7, 3)}, true);
                                       // The dialog is built by hand here, because AcceptAndSave()
                                       // is called directly and its result is the answer of the
                                       // attempt. The norm, the edit mode and the code are set
                                       // before FormActivate(), and the grade is typed after it,
                                       // as a change to the page already loaded.
                                       TAddResursDialog1 d(*form, view, editorPorts(), {});
                                       d.SetNormativ(part<PositionState>().Normativ, 0);
                                       d.EditMode = true;
                                       d.Kod_Edit1->setText(l.code);
                                       d.FormActivate();
                                       d.Costs.RazryadEdit1->setText(QStringLiteral("5,%1").arg(++n));
                                       return d.AcceptAndSave();
                                   });
}

} // namespace
