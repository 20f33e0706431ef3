// The position editor's values and the rules between its boxes, without a window.

#include "editor/PositionEditorModel.h"

#include "core/TypedNumber.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace {

using Mark = PositionEditorModel::Mark;
using Values = std::vector<std::pair<const char*, const char*>>;

// A model of the base kind with the boxes given as loaded and the rules on.
void prepare(PositionEditorModel& m, const char* base, bool sub1, const Values& given)
{
    // The context stands in for what the window would supply. Callers that need other settings,
    // such as currentPrices, change them after this function returns and before their first edit.
    m.context.baseType = QString::fromLatin1(base);
    m.context.gesnSubType1 = sub1;
    m.context.moneyUnit = QStringLiteral("руб.");
    m.context.n11 = 20;
    m.context.n17 = 10;
    // A fixed price of 100 for the tariff grid makes labour C1 easy to follow: coefficient 1.5
    // gives 150.
    m.context.tarifZ0 = [] { return 100.0L; };
    for (const auto& [name, text] : given) {
        const QString n = QString::fromUtf8(name);
        // The box name decides how its text is read: for a name with "Button" or "CheckBox", "1"
        // means down and any other text up. The remaining boxes take the text as it is.
        if (n.contains(QLatin1String("Button")) || n.contains(QLatin1String("CheckBox")))
            m.SetDown(n, QString::fromUtf8(text) == u"1");
        else
            m.Set(n, QString::fromUtf8(text));
    }
    // Marking comes after the fill, since it makes the texts now in the boxes the loaded state
    // that Changed() and SaveValues() measure later edits against. Marked earlier, the given
    // values would count as the user's changes.
    m.MarkLoaded(PositionEditorModel::FieldNames());
    m.CanRecalc = true;
}

// Goes through Edit and EditDown, which run the rules while CanRecalc is on, whereas prepare()
// uses Set and SetDown. The name test is the same as there, so a table row can name either sort of
// box.
void edit(PositionEditorModel& m, const char* name, const char* text)
{
    const QString n = QString::fromUtf8(name);
    if (n.contains(QLatin1String("Button")) || n.contains(QLatin1String("CheckBox")))
        m.EditDown(n, QString::fromUtf8(text) == u"1");
    else
        m.Edit(n, QString::fromUtf8(text));
}

// A box holds the text, or the number when the text is one.
void expectText(const PositionEditorModel& m, const char* name, const char* want)
{
    // A wanted text that parses as a number is compared by value, so "2.2" does not depend on how
    // many decimals or which separator the box shows. An empty wanted text does not parse and is
    // compared as text.
    const QString w = QString::fromUtf8(want), got = m.text(QString::fromUtf8(name));
    bool number = false;
    const double value = w.toDouble(&number);
    if (number)
        EXPECT_NEAR(double(m.number(QString::fromUtf8(name))), value, 1e-9) << name << " holds " << got.toStdString();
    else
        EXPECT_EQ(got, w) << name;
}

// Each case loads some boxes, types into one and looks at what the rules did to the others. The
// cases differ in base kind, sub-type and the first letter of the code, which together pick the
// rules that apply.
TEST(PositionEditorModel, EveryRuleBetweenTheBoxesOfEachKindPage)
{
    // An empty expect or marks list means that side is not checked for the case, not that nothing
    // may change there.
    const struct Case {
        const char* what;
        const char* base;
        // The same edit can have two outcomes by sub-type: coefficient 1.5 turns labour C1 into
        // 150 with it set and leaves the loaded 7 without it.
        bool sub1;
        // Loaded without running rules, so the values need not agree with each other. "machine C1
        // off its parts" loads C1 as 110, which is exactly 100 + 10, and the typed 0.5 then makes
        // the parts 110.5.
        Values given;
        // The typed box is the trigger, and it need not be the one that gets marked or recomputed.
        // For the transport case with the check box down, typing C2 as 10 gives C1 = 10 + 2 + 1 +
        // 3 + 4 = 20; with it up the sum stops at 13.
        const char* box;
        const char* typed;
        // Values worked by hand from the given boxes: storage is 2 percent of 100 + 10, so 2.2,
        // and transport overhead is (100 + 50) * 10 percent * 1.5, so 22.5.
        Values expect;
        // Mark::None is listed on purpose: it covers both a value that agrees, such as C1 121 for
        // parts 100 + 10 + 5 + 3 + 2 + 1, and a box that the rules leave unchecked in that kind of
        // base.
        std::vector<std::pair<const char*, Mark>> marks;
    } cases[] = {
        // Unit rates: C2, C3 and C5 make C1; a GESN base checks C6 against C2 and C5.
        {"unit rate C1 from its parts",
         "G",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "10"}, {"C5_Edit1", "1"}},
         "C3_Edit1",
         "2.5",
         {{"C1_Edit1", "13.5"}},
         {}},
        {"C4 is no part of C1",
         "G",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "10"}, {"C1_Edit1", "10"}},
         "C4_Edit1",
         "7",
         {{"C1_Edit1", "10"}},
         {}},
        {"C6 as expected in base G",
         "G",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "100"}, {"C5_Edit1", "50"}},
         "C6_Edit1",
         "20",
         {{"C1_Edit1", "150"}},
         {{"C6_Edit1", Mark::None}}},
        {"C6 off the expected one in base G",
         "G",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "100"}, {"C5_Edit1", "50"}},
         "C6_Edit1",
         "21",
         {},
         {{"C6_Edit1", Mark::RedBox}}},
        {"C6 unchecked outside base G",
         "S",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "100"}, {"C5_Edit1", "50"}},
         "C6_Edit1",
         "21",
         {},
         {{"C6_Edit1", Mark::None}}},
        {"another unit-rate letter",
         "G",
         false,
         {{"Kod_Edit1", "ц1-1-1"}, {"C2_Edit1", "1.25"}},
         "C5_Edit1",
         "1",
         {{"C1_Edit1", "2.25"}},
         {}},
        // Transport positions: C1 takes the overhead and profit when they are included.
        {"transport C1 with overhead and profit",
         "G",
         false,
         {{"Kod_Edit1", "т1-1-1"},
          {"C3_Edit1", "2"},
          {"C5_Edit1", "1"},
          {"UkrNREdit1", "3"},
          {"UkrSPEdit1", "4"},
          {"Vkl_NR_SPCheckBox1", "1"}},
         "C2_Edit1",
         "10",
         {{"C1_Edit1", "20"}},
         {}},
        {"transport C1 without them",
         "G",
         false,
         {{"Kod_Edit1", "т1-1-1"}, {"C3_Edit1", "2"}, {"C5_Edit1", "1"}, {"UkrNREdit1", "3"}, {"UkrSPEdit1", "4"}},
         "C2_Edit1",
         "10",
         {{"C1_Edit1", "13"}},
         {}},
        {"transport overhead from C2 + C4, percentage and coefficient",
         "G",
         false,
         {{"Kod_Edit1", "т1-1-1"}, {"C2_Edit1", "100"}, {"C4_Edit1", "50"}, {"UkrKoeffNREdit1", "1.5"}},
         "UkrNR_PRC_Edit1",
         "10",
         {{"UkrNREdit1", "22.5"}},
         {}},
        {"transport profit follows its coefficient",
         "G",
         false,
         {{"Kod_Edit1", "т1-1-1"}, {"C2_Edit1", "100"}, {"C4_Edit1", "50"}, {"UkrSP_PRC_Edit1", "4"}},
         "UkrKoeffSPEdit1",
         "2",
         {{"UkrSPEdit1", "12"}},
         {}},
        {"a unit rate's overhead percentage sets no amount",
         "G",
         false,
         {{"Kod_Edit1", "е1-1-1"}, {"C2_Edit1", "100"}, {"UkrNREdit1", "5"}},
         "UkrNR_PRC_Edit1",
         "10",
         {{"UkrNREdit1", "5"}},
         {}},
        // Enlarged norms: C1 is the engine's; typing C1 marks nothing.
        {"enlarged norm C1 unchecked",
         "G",
         true,
         {{"Kod_Edit1", "у1-1-1"}, {"C2_Edit1", "100"}},
         "C1_Edit1",
         "1",
         {},
         {{"C1_Edit1", Mark::None}}},
        // Machines: overhead and profit follow their percentages of C2; C1 is checked in base G of sub-type 1.
        {"machine overhead from its percentage",
         "G",
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "200"}},
         "NR_PRC_Edit1",
         "10",
         {{"NR_Edit1", "20"}},
         {{"NR_Edit1", Mark::None}}},
        {"machine profit off its percentage",
         "G",
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "200"}, {"SP_PRC_Edit1", "5"}},
         "SP_Edit1",
         "11",
         {},
         {{"SP_Edit1", Mark::RedText}}},
        {"machine profit without a percentage",
         "G",
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "200"}},
         "SP_Edit1",
         "11",
         {},
         {{"SP_Edit1", Mark::None}}},
        {"machine C2 recomputes both amounts",
         "G",
         false,
         {{"Kod_Edit1", "х1-1"}, {"NR_PRC_Edit1", "10"}, {"SP_PRC_Edit1", "5"}},
         "C2_Edit1",
         "300",
         {{"NR_Edit1", "30"}, {"SP_Edit1", "15"}},
         {}},
        {"machine C1 as its parts sum",
         "G",
         true,
         {{"Kod_Edit1", "х1-1"},
          {"C2_Edit1", "100"},
          {"AmortEdit1", "10"},
          {"RTOEdit1", "5"},
          {"BenzinCenaEdit1", "3"},
          {"NR_Edit1", "2"},
          {"SP_Edit1", "1"}},
         "C1_Edit1",
         "121",
         {},
         {{"C1_Edit1", Mark::None}}},
        {"machine C1 off its parts",
         "G",
         true,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "100"}, {"AmortEdit1", "10"}, {"C1_Edit1", "110"}},
         "GidravlGidkostCenaEdit1",
         "0.5",
         {},
         {{"C1_Edit1", Mark::RedText}}},
        {"machine C1 unchecked outside sub-type 1",
         "G",
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "100"}, {"AmortEdit1", "10"}},
         "C1_Edit1",
         "1",
         {},
         {{"C1_Edit1", Mark::None}}},
        // Materials: storage from its percentage of C2 and transport; C1 checked in base G of sub-type 1.
        {"storage from its percentage",
         "G",
         false,
         {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "100"}, {"TransportRashEdit1", "10"}},
         "SkladRashProcentComboBox1",
         "2",
         {{"SkladRashEdit1", "2.2"}},
         {}},
        {"material C1 off C2, storage and transport",
         "G",
         true,
         {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "100"}, {"SkladRashEdit1", "2"}, {"TransportRashEdit1", "8"}},
         "C1_Edit1",
         "100",
         {},
         {{"C1_Edit1", Mark::RedText}}},
        {"material C1 as expected",
         "G",
         true,
         {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "100"}, {"SkladRashEdit1", "2"}, {"TransportRashEdit1", "8"}},
         "C1_Edit1",
         "110",
         {},
         {{"C1_Edit1", Mark::None}}},
        // Labour of the tariff grid: C1 is the coefficient times the price of З0-0001.
        {"labour C1 from the tariff coefficient",
         "G",
         true,
         {{"Kod_Edit1", "З1-1"}, {"C1_Edit1", "1"}},
         "TarifKoeffEdit1",
         "1.5",
         {{"C1_Edit1", "150"}},
         {{"C1_Edit1", Mark::None}}},
        {"labour grade rechecks C1",
         "G",
         true,
         {{"Kod_Edit1", "З1-1"}, {"TarifKoeffEdit1", "2"}},
         "RazryadEdit1",
         "4",
         {{"C1_Edit1", "200"}},
         {}},
        {"labour outside sub-type 1",
         "G",
         false,
         {{"Kod_Edit1", "З1-1"}, {"C1_Edit1", "7"}},
         "TarifKoeffEdit1",
         "1.5",
         {{"C1_Edit1", "7"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new model for each case, so no mark, text or read-only state carries over from the one
        // before.
        PositionEditorModel m;
        prepare(m, c.base, c.sub1, c.given);
        edit(m, c.box, c.typed);
        for (const auto& [name, want] : c.expect)
            expectText(m, name, want);
        for (const auto& [name, mark] : c.marks) {
            const PositionEditorModel::Field& f = m.field(QString::fromUtf8(name));
            EXPECT_EQ(int(f.mark), int(mark)) << name;
            // Red text means a mismatch with a calculated value and has to explain itself in the
            // hint. For RedBox, used by the C6 check, the mark alone is tested.
            if (mark == Mark::RedText) {
                EXPECT_TRUE(f.hint.contains(QStringLiteral("не совпадает"))) << name;
            }
        }
    }
}

TEST(PositionEditorModel, TheMismatchHintNamesTheExpectedValue)
{
    PositionEditorModel m;
    // No transport is given, so the expected C1 is 100 + 2.5 = 102.5, which the hint prints with
    // two decimals and the money unit from the context.
    prepare(m, "G", true, {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "100"}, {"SkladRashEdit1", "2.5"}});
    m.Edit(QStringLiteral("C1_Edit1"), QStringLiteral("1"));
    EXPECT_EQ(m.field(QStringLiteral("C1_Edit1")).hint,
              QStringLiteral("Рассчитанное значение: 102.50 руб., не совпадает с базовым."));
    // The comma is read as a decimal separator, so the value now agrees and the mark from the edit
    // before has to go.
    m.Edit(QStringLiteral("C1_Edit1"), QStringLiteral("102,5"));
    EXPECT_EQ(int(m.field(QStringLiteral("C1_Edit1")).mark), int(Mark::None));
}

// A toggle that is down means the percentage is typed and the amount is locked; up is the reverse.
// The table also covers when switching may recompute the amount and when it has to leave it alone.
TEST(PositionEditorModel, TheToggleOfEachPairDecidesWhichBoxIsTyped)
{
    const struct {
        const char* what;
        // Bundles the names of the three boxes that belong together, so one loop can serve
        // machine, transport and material pairs.
        PositionEditorModel::Pair pair;
        // In a region with current prices both boxes are locked and nothing is recomputed: the
        // amount stays 3 although 10 percent of C2 would be 10.
        bool currentPrices;
        // The amount is often loaded out of step with its percentage, so a recompute shows:
        // machine overhead 9 becomes 50 * 10 percent = 5. Without a percentage, or with the toggle
        // going up, the 9 stays.
        Values given;
        bool down;
        // Exactly one of these is true in every case except the current-price one, where both are.
        bool amountReadOnly, percentageReadOnly;
        const char* amount; // what the amount holds after the toggle
    } cases[] = {
        {"machine overhead down follows its percentage",
         PositionEditorModel::kNR,
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "50"}, {"NR_PRC_Edit1", "10"}, {"NR_Edit1", "9"}},
         true,
         true,
         false,
         "5"},
        {"machine profit up keeps its amount",
         PositionEditorModel::kSP,
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "50"}, {"SP_PRC_Edit1", "10"}, {"SP_Edit1", "9"}},
         false,
         false,
         true,
         "9"},
        {"machine overhead down without a percentage",
         PositionEditorModel::kNR,
         false,
         {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "50"}, {"NR_Edit1", "9"}},
         true,
         true,
         false,
         "9"},
        {"transport overhead down",
         PositionEditorModel::kUkrNR,
         false,
         {{"Kod_Edit1", "т1-1-1"}, {"C2_Edit1", "100"}, {"UkrNR_PRC_Edit1", "10"}, {"UkrKoeffNREdit1", "1"}},
         true,
         true,
         false,
         "10"},
        {"overhead of a current-price region",
         PositionEditorModel::kUkrNR,
         true,
         {{"Kod_Edit1", "т1-1-1"}, {"C2_Edit1", "100"}, {"UkrNR_PRC_Edit1", "10"}, {"UkrNREdit1", "3"}},
         true,
         true,
         true,
         "3"},
        {"material transport down",
         PositionEditorModel::kTransport,
         false,
         {{"Kod_Edit1", "с101-0001"}, {"TransportRashEdit1", "4"}, {"TransportRashProcentEdit1", "3"}},
         true,
         true,
         false,
         "4"},
        {"material transport up",
         PositionEditorModel::kTransport,
         false,
         {{"Kod_Edit1", "с101-0001"}, {"TransportRashEdit1", "4"}},
         false,
         false,
         true,
         "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PositionEditorModel m;
        prepare(m, "G", false, c.given);
        // prepare() does not set this, so it has to be in place before the toggle below runs its
        // rule.
        m.context.currentPrices = c.currentPrices;
        m.EditDown(QString::fromLatin1(c.pair.toggle), c.down);
        EXPECT_EQ(m.field(QString::fromLatin1(c.pair.amount)).readOnly, c.amountReadOnly);
        EXPECT_EQ(m.field(QString::fromLatin1(c.pair.percentage)).readOnly, c.percentageReadOnly);
        expectText(m, c.pair.amount, c.amount);
    }
}

// Storage differs from the other pairs in that its percentage box is enabled and disabled instead
// of made read-only.
TEST(PositionEditorModel, TheStorageToggleEnablesItsPercentageAndTheAmountFollows)
{
    PositionEditorModel m;
    prepare(
        m, "G", false,
        {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "100"}, {"SkladRashProcentComboBox1", "2"}, {"SkladRashEdit1", "1"}});
    // Going down recomputes at once: 2 percent of C2 100, with no transport, replaces the loaded 1
    // by 2.
    m.EditDown(QStringLiteral("SkladRashProcentButton1"), true);
    EXPECT_TRUE(m.field(QStringLiteral("SkladRashEdit1")).readOnly);
    EXPECT_TRUE(m.field(QStringLiteral("SkladRashProcentComboBox1")).enabled);
    expectText(m, "SkladRashEdit1", "2");
    // Going up hands the amount back for typing and shuts the percentage off.
    m.EditDown(QStringLiteral("SkladRashProcentButton1"), false);
    EXPECT_FALSE(m.field(QStringLiteral("SkladRashEdit1")).readOnly);
    EXPECT_FALSE(m.field(QStringLiteral("SkladRashProcentComboBox1")).enabled);
    // A toggle the base leaves disabled never enables the percentage.
    m.SetEnabled(QStringLiteral("SkladRashProcentButton1"), false);
    m.EditDown(QStringLiteral("SkladRashProcentButton1"), true);
    EXPECT_FALSE(m.field(QStringLiteral("SkladRashProcentComboBox1")).enabled);
}

// Works backwards from C1 to the two amounts hidden in it, using C2 and the storage percentage.
// Storage is charged on C2 plus transport, so both unknowns follow from one equation.
TEST(PositionEditorModel, TransportAndStorageSplitOutOfTheEstimatePrice)
{
    PositionEditorModel m;
    prepare(
        m, "G", false,
        {{"Kod_Edit1", "с101-0001"}, {"C1_Edit1", "112.2"}, {"C2_Edit1", "100"}, {"SkladRashProcentComboBox1", "2"}});
    EXPECT_TRUE(m.CanSplitTransportSklad());
    // 112.2 / 1.02 = 110 is C2 plus transport, which leaves 10 for transport and 2 percent of 110,
    // or 2.2, for storage.
    ASSERT_TRUE(m.SplitTransportSklad());
    expectText(m, "SkladRashEdit1", "2.2");
    expectText(m, "TransportRashEdit1", "10");
    // A stored transport amount still in its box: nothing to split.
    m.opening.normativ.Material.TR_R = 10;
    EXPECT_FALSE(m.CanSplitTransportSklad());

    // A storage share not below C1 - C2 does not split and changes nothing.
    PositionEditorModel small;
    // C1 exceeds C2 by 1, while 2 percent of C2 alone is already 2, so transport would come out
    // negative. The loaded 7 shows that a refused split writes nothing.
    prepare(small, "G", false,
            {{"C1_Edit1", "101"}, {"C2_Edit1", "100"}, {"SkladRashProcentComboBox1", "2"}, {"SkladRashEdit1", "7"}});
    EXPECT_FALSE(small.SplitTransportSklad());
    expectText(small, "SkladRashEdit1", "7");
}

// Compares the boxes with the transport amount and percentage of the opened record. The result
// tells whether they agree; the number of the transport calculation is emptied only when they do
// not and the mode is mandatory.
TEST(PositionEditorModel, ATransportAmountOffTheRecordDropsTheCalculationInTheMandatoryMode)
{
    const struct {
        const char *amount, *percentage;
        // The two flags are separate: "5" against a stored 4 reports a disagreement even outside
        // the mandatory mode, but there the number stays.
        bool mandatory, agrees;
        // What the panel with the calculation's number holds after the check; empty means the link
        // was dropped.
        const char* ktr;
    } cases[] = {
        {"", "9", true, true, "К-1"},    // an empty amount always agrees
        {"4", "3", true, true, "К-1"},   // as stored
        {"5", "3", false, false, "К-1"}, // off, but not in the mandatory mode
        {"4", "3.5", true, false, ""},   // off in the mandatory mode
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.amount) + " " + c.percentage);
        PositionEditorModel m;
        // The stored amount 4 and percentage 3 are what the check measures against. Going off in
        // either one is enough, as the 3.5 case shows with its amount unchanged.
        m.opening.normativ.Material.TR_R = 4;
        m.opening.normativ.Material.TR_PRC_R = 3;
        prepare(m, "G", false,
                {{"TransportRashEdit1", c.amount},
                 {"TransportRashProcentEdit1", c.percentage},
                 {"NumberTransportCalcPanel1", "К-1"}});
        EXPECT_EQ(m.CheckTransportRash(c.mandatory), c.agrees);
        EXPECT_EQ(m.text(QStringLiteral("NumberTransportCalcPanel1")), QString::fromUtf8(c.ktr));
    }
}

TEST(PositionEditorModel, NoRuleRunsWhileLoading)
{
    PositionEditorModel m;
    prepare(m, "G", true, {{"Kod_Edit1", "х1-1"}, {"C2_Edit1", "200"}, {"C1_Edit1", "1"}});
    // With the flag off an edit still stores its text, but nothing follows from it: overhead stays
    // empty instead of becoming 200 * 10 percent = 20, and C1 of 1 stays unmarked though its parts
    // come to far more.
    m.CanRecalc = false;
    m.Edit(QStringLiteral("NR_PRC_Edit1"), QStringLiteral("10"));
    m.Edit(QStringLiteral("AmortEdit1"), QStringLiteral("10"));
    EXPECT_EQ(m.text(QStringLiteral("NR_Edit1")), QString());
    EXPECT_EQ(int(m.field(QStringLiteral("C1_Edit1")).mark), int(Mark::None));
    // Loading checks the loaded amounts without recomputing them.
    m.CanRecalc = true;
    m.Set(QStringLiteral("NR_Edit1"), QStringLiteral("7"));
    // The argument true asks for a check without a recompute. 10 percent of C2 200 would be 20, so
    // the 7 is kept and marked red, where a typed C2 would have overwritten it.
    m.C2Change(true);
    EXPECT_EQ(m.text(QStringLiteral("NR_Edit1")), QStringLiteral("7"));
    EXPECT_EQ(int(m.field(QStringLiteral("NR_Edit1")).mark), int(Mark::RedText));
}

// Follows one model through a change of kind and then a change of region. The kind is read from
// the first letter of the code box, so the code has to be edited before SwitchKind() is called.
TEST(PositionEditorModel, AKindSwitchToLabourEnablesC1AndTheCoefficientAndARegionSwitchDropsTheMarks)
{
    PositionEditorModel m;
    prepare(m, "G", true, {{"Kod_Edit1", "с101-0001"}, {"C2_Edit1", "1"}, {"SkladRashEdit1", "1"}});
    // Both boxes start disabled so that the two calls can be told apart: for a material code
    // SwitchKind() leaves C1 off, and for a labour code, here in lower case, it turns both on.
    m.SetEnabled(QStringLiteral("C1_Edit1"), false);
    m.SetEnabled(QStringLiteral("TarifKoeffEdit1"), false);
    m.SwitchKind();
    EXPECT_FALSE(m.field(QStringLiteral("C1_Edit1")).enabled);
    m.Edit(QStringLiteral("Kod_Edit1"), QStringLiteral("з1-1"));
    m.SwitchKind();
    EXPECT_TRUE(m.field(QStringLiteral("C1_Edit1")).enabled);
    EXPECT_TRUE(m.field(QStringLiteral("TarifKoeffEdit1")).enabled);

    m.Edit(QStringLiteral("Kod_Edit1"), QStringLiteral("с101-0001"));
    // Back on a material, C1 should be 1 + 1 = 2, so 5 is marked. The two asserts make sure there
    // is a mark and a change to drop before the region is switched.
    m.Edit(QStringLiteral("C1_Edit1"), QStringLiteral("5"));
    ASSERT_EQ(int(m.field(QStringLiteral("C1_Edit1")).mark), int(Mark::RedText));
    ASSERT_TRUE(m.Changed(QStringLiteral("C1_Edit1")));
    // Switching the region makes the present texts the loaded state and turns the rules off, so
    // the values of the new region can be filled in quietly. A caller has to set CanRecalc again
    // before edits take effect on other boxes.
    m.SwitchRegion();
    EXPECT_EQ(int(m.field(QStringLiteral("C1_Edit1")).mark), int(Mark::None));
    EXPECT_FALSE(m.Changed(QStringLiteral("C1_Edit1")));
    EXPECT_FALSE(m.CanRecalc);
}

// For this kind the expected C1 is not summed from the boxes but asked of a callback in the
// context. Without the callback there is no expected value, which is different from an expected
// value of zero.
TEST(PositionEditorModel, AnEnlargedNormTakesItsC1FromTheEngine)
{
    PositionEditorModel m;
    prepare(m, "G", true, {{"Kod_Edit1", "у1-1-1"}});
    EXPECT_FALSE(m.ExpectedC1());
    m.context.ukrupnenka = [] { return std::optional<long double>(42.5L); };
    ASSERT_TRUE(m.ExpectedC1());
    EXPECT_EQ(double(*m.ExpectedC1()), 42.5);
}

// ---- what the save reads ----

TEST(PositionEditorModel, AnUnchangedOpeningSavesNoPageAndKeepsTheName)
{
    PositionEditorModel m;
    // In edit mode the save compares with the opened record, so parts the user did not touch can
    // be left out.
    m.opening.editMode = true;
    m.opening.normativ.TIP = "e";
    prepare(m, "G", false,
            {{"Kod_Edit1", "е1-1-1"},
             {"Memo1", "Кладка"},
             {"C1_Edit1", "3"},
             {"UkrNREdit1", "1"},
             {"TarifKoeffEdit1", "2"},
             {"AmortEdit1", "5"},
             {"KlassGruzaComboBox1", "I"}});
    // Boxes of several kinds are filled here, labour, machine and material among them, yet no part
    // is set, since a filled box is not a changed one.
    const TAddResursSave::Values v = m.SaveValues();
    EXPECT_TRUE(v.costsUnchanged);
    EXPECT_TRUE(v.nameKept);
    EXPECT_FALSE(v.edRaszenka);
    EXPECT_FALSE(v.zatratyTruda);
    EXPECT_FALSE(v.mashine);
    EXPECT_FALSE(v.material);
    EXPECT_EQ(v.kod, QStringLiteral("е1-1-1"));
    // The cost text is handed over even when unchanged, so a reader of these values has to go by
    // costsUnchanged and not by an empty text.
    EXPECT_EQ(v.c[0], QStringLiteral("3"));
}

// Opens a record, changes one box and looks at what SaveValues() hands over. A changed part starts
// as a copy of the stored record with the edited box laid over it, so its other fields keep what
// was stored; parts without a change stay unset.
TEST(PositionEditorModel, ASaveTakesOnlyTheBoxesTheUserChanged)
{
    const struct {
        const char* what;
        // The first letter of the code picks the part that a changed box can reach: т and е the
        // unit-rate part, з labour, х the machine, с and п the material.
        const char* kod;
        const char* box;
        const char* typed;
        // The check begins with an assert wherever it goes on to read a part, because the parts
        // are optional and reading an unset one is undefined.
        std::function<void(const TAddResursSave::Values&)> check;
    } cases[] = {
        {"the enlarged-norm overhead", "т1-1-1", "UkrNREdit1", "7",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.edRaszenka);
             EXPECT_EQ(double(v.edRaszenka->NR_R), 7.0);
             EXPECT_EQ(double(v.edRaszenka->SP_R), 2.0); // stored, untouched
             EXPECT_FALSE(v.zatratyTruda);
             EXPECT_TRUE(v.costsUnchanged);
         }},
        {"the labour grade", "з1-1", "RazryadEdit1", "5",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.zatratyTruda);
             EXPECT_EQ(v.zatratyTruda->RAZRYAD, QStringLiteral("5"));
         }},
        {"a machine cost part", "х1-1", "AmortEdit1", "12",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.mashine);
             EXPECT_EQ(double(v.mashine->AMORT_X), 12.0);
             EXPECT_EQ(double(v.mashine->RTO_X), 3.0);
             EXPECT_FALSE(v.trud4);
         }},
        {"a fuel code", "х1-1", "DizToplivoKodEdit1", "с101-0002",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.mashine);
             // The code was typed with a small с and is saved with a capital one.
             EXPECT_EQ(v.mashine->DT.KOD, QStringLiteral("С101-0002"));
         }},
        {"the machinists' labour", "х1-1", "Trud_Edit1", "2",
         [](const TAddResursSave::Values& v) {
             // The machinists' labour travels in a field of its own next to the machine part, and
             // unlike a machine cost part it also counts as a change of the costs.
             ASSERT_TRUE(v.trud4);
             EXPECT_EQ(double(*v.trud4), 2.0);
             EXPECT_TRUE(v.mashine);
             EXPECT_FALSE(v.costsUnchanged);
         }},
        {"a material's storage", "с101-0001", "SkladRashEdit1", "3,5",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.material);
             // Typed as "3,5": the comma is read as the decimal separator.
             EXPECT_EQ(double(v.material->STORE_R), 3.5);
             EXPECT_EQ(v.material->CLASS, QStringLiteral("II")); // stored
         }},
        {"a material's cargo class", "п101-0001", "KlassGruzaComboBox1", "III",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.material);
             EXPECT_EQ(v.material->CLASS, QStringLiteral("III"));
             // The class goes out twice, in the material part and as a value of its own, and both
             // have to follow the box.
             EXPECT_EQ(v.klassGruza, QStringLiteral("III"));
         }},
        {"one cost column: the others keep what they hold", "т1-1-1", "C2_Edit1", "9",
         [](const TAddResursSave::Values& v) {
             EXPECT_FALSE(v.costsUnchanged);
             // costChanged counts from 0, so index 1 is C2. The flags for the other columns must
             // stay down, or the save would treat them as typed by the user.
             for (int i = 0; i < 6; ++i)
                 EXPECT_EQ(v.costChanged[i], i == 1) << "C" << i + 1;
         }},
        {"the mass of a unit rate outside kind M is its part's", "е1-1-1", "X_Edit1", " 4.5 ",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.edRaszenka);
             // Kept as text with the blanks around it trimmed.
             EXPECT_EQ(v.edRaszenka->MAS, QStringLiteral("4.5"));
             EXPECT_EQ(double(v.edRaszenka->NR_R), 1.0); // stored, untouched
             EXPECT_TRUE(v.costsUnchanged) << "no price-row column";
         }},
        {"the other materials of an enlarged norm", "у1-1-1", "PR_C5_Edit1", "6",
         [](const TAddResursSave::Values& v) {
             ASSERT_TRUE(v.prC5);
             EXPECT_EQ(double(*v.prC5), 6.0);
             // The other materials have their own value, so changing them does not bring in the
             // unit-rate part.
             EXPECT_FALSE(v.edRaszenka);
         }},
        {"no other materials outside enlarged norms", "е1-1-1", "PR_C5_Edit1", "6",
         [](const TAddResursSave::Values& v) { EXPECT_FALSE(v.prC5); }},
        {"the name", "е1-1-1", "Memo1", "Кладка стен",
         [](const TAddResursSave::Values& v) {
             EXPECT_FALSE(v.nameKept);
             EXPECT_EQ(v.nameEnd, QStringLiteral("Кладка стен"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PositionEditorModel m;
        m.opening.editMode = true;
        // These stored values match the texts given to the boxes below. The checks rely on it: an
        // untouched field such as SP_R must come out as the stored 2.
        m.opening.normativ.EdRaszenka.NR_R = 1;
        m.opening.normativ.EdRaszenka.SP_R = 2;
        m.opening.normativ.Mashine.RTO_X = 3;
        m.opening.normativ.Material.CLASS = QStringLiteral("II");
        prepare(m, "G", false,
                {{"Kod_Edit1", c.kod},
                 {"Memo1", "Кладка"},
                 {"UkrNREdit1", "1"},
                 {"UkrSPEdit1", "2"},
                 {"RTOEdit1", "3"},
                 {"KlassGruzaComboBox1", "II"}});
        // With the rules on, typing C2 of the transport position would also recompute C1, and the
        // case for a single cost column would see two changes. Off, the edit touches its own box
        // and nothing else.
        m.CanRecalc = false;
        edit(m, c.box, c.typed);
        c.check(m.SaveValues());
    }
}

// A base of kind M uses some boxes differently: the product code and the electricity are saved as
// values of their own, and X belongs to the price row. The model is edited step by step and read
// three times to show which change brings in which value.
TEST(PositionEditorModel, ABaseOfKindMSavesTheProductCodePaddedAndTheElectricityWhenChanged)
{
    PositionEditorModel m;
    m.opening.editMode = true;
    // The width to which the product code is filled up with zeros on the right: "1234" becomes
    // "1234000000".
    m.opening.kodOkpWidth = 10;
    prepare(m, "M", false, {{"Kod_Edit1", "х1-1"}, {"KodOKPEdit1", "123"}, {"ElEnergRashEdit1", "4"}});
    TAddResursSave::Values v = m.SaveValues();
    // Loaded but untouched, so neither value is handed over, even though both boxes hold
    // something.
    EXPECT_FALSE(v.uKod);
    EXPECT_FALSE(v.energ);
    m.Edit(QStringLiteral("KodOKPEdit1"), QStringLiteral("1234"));
    m.Edit(QStringLiteral("ElEnergRashEdit1"), QStringLiteral(" 5 "));
    // The values are a snapshot, so they are taken again after the edits.
    v = m.SaveValues();
    EXPECT_EQ(v.uKod, QStringLiteral("1234000000"));
    EXPECT_EQ(v.energ, QStringLiteral("5"));
    // The electricity of a base of kind "M" is no part of the machine row.
    EXPECT_FALSE(v.mashine);
    EXPECT_TRUE(v.costsUnchanged);
    // X is a price-row column here, not the unit-rate part's mass.
    m.Edit(QStringLiteral("X_Edit1"), QStringLiteral("3"));
    v = m.SaveValues();
    // The same box left costsUnchanged true in the case of a unit rate in base G, where it is the
    // mass.
    EXPECT_FALSE(v.costsUnchanged);
    EXPECT_FALSE(v.edRaszenka);
    EXPECT_EQ(v.x, QStringLiteral("3"));
}

// SaveValues() checks typed numbers while it collects them and throws ETypedNumber at a bad one.
// The table pairs a box and a text with the expected reason, and shows that whether a minus sign
// is allowed depends on the box.
TEST(PositionEditorModel, ASaveRefusesANumberItsFieldCannotTakeNamingTheBox)
{
    using Why = ETypedNumber::Why;
    const struct {
        const char* kod;
        const char* box;
        const char* typed;
        // Empty means the text has to be taken without an exception.
        std::optional<Why> refused;
        // The name the exception should carry. It normally comes from the context's boxName, but
        // the storage percentage has a fixed name of its own, which the one-answer callback below
        // brings out.
        const char* named;
    } cases[] = {
        {"т1-1-1", "UkrNREdit1", "-1", {}, ""},                       // an amount may be negative
        {"т1-1-1", "UkrKoeffNREdit1", "-1", Why::Negative, "Коэфф."}, // a coefficient may not
        {"т1-1-1", "C2_Edit1", "1а", Why::NotNumber, "Коэфф."},       // saved as typed, still checked
        {"т1-1-1", "C2_Edit1", "-4", {}, ""},
        {"т1-1-1", "X_Edit1", "-4", Why::Negative, "Коэфф."},
        {"х1-1", "AmortEdit1", "-3", {}, ""},
        {"х1-1", "DizToplivoRashEdit1", "-1", Why::Negative, "Коэфф."},
        {"х1-1", "NR_PRC_Edit1", "5%", Why::NotNumber, "Коэфф."},
        {"х1-1", "Trud_Edit1", "-2", Why::Negative, "Коэфф."},
        {"с101-0001", "SkladRashEdit1", "-2", {}, ""},
        {"с101-0001", "SkladRashProcentComboBox1", "-2", Why::Negative, "Заготовительно-складские расходы, %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        PositionEditorModel m;
        m.opening.editMode = true;
        // The same answer for any box, so a different name in the exception cannot have come from
        // here.
        m.context.boxName = [](const QString&) { return QStringLiteral("Коэфф."); };
        prepare(m, "G", false, {{"Kod_Edit1", c.kod}, {"KlassGruzaComboBox1", "II"}});
        // Off so that no rule reacts to the bad text first and the save is the one to judge it.
        m.CanRecalc = false;
        edit(m, c.box, c.typed);
        try {
            m.SaveValues();
            // Reached when nothing was thrown, so it fails a case that expected a refusal. The
            // assert in the handler covers the reverse and also guards the reading of the optional
            // after it.
            EXPECT_FALSE(c.refused) << "taken";
        } catch (const ETypedNumber& e) {
            ASSERT_TRUE(c.refused) << "refused";
            EXPECT_EQ(e.Reason(), *c.refused);
            EXPECT_EQ(e.Field(), QString::fromUtf8(c.named));
        }
    }
}

} // namespace
