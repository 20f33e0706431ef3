// The order of the resource grid, the number texts of the display and the
// price panels' colouring.

#include "basefiles/TForm1Texts.h"
#include "ground/PositionRecords.h"
#include "ground/StateParts.h"
#include "positions/CcSortKey.h"
#include "positions/TForm1CenaPanels.h"
#include "support/TablesFixture.h"

using namespace testing_support;

namespace {

// Only the code is set and the other members keep their defaults, so the order these rows come out
// in can depend on nothing but code and input position.
std::vector<PositionRecords::RV> rows(const QStringList& codes)
{
    std::vector<PositionRecords::RV> out;
    for (const QString& c : codes) {
        PositionRecords::RV r;
        r.Kod = c;
        out.push_back(r);
    }
    return out;
}

// The way back from rows to codes, so that a whole order is compared as one list and a failure
// prints it in full.
QStringList codes(const std::vector<PositionRecords::RV>& list)
{
    QStringList out;
    for (const auto& r : list)
        out << r.Kod;
    return out;
}

TEST(SortResursRows, GroupsByPlaceThenCodeThenReadingOrder)
{
    // Shuffled on purpose, with one code twice and first letters in both cases. Case counts before
    // the number: с100-0001 comes after С101-0001 although 100 is the smaller. Numbers sort within
    // a letter, as З1-0040 before З1000-0040.
    const QStringList part = {"С101-0001", "З1-0040",    "с100-0001", "Х91-0002",  "н11",    "О3611000004",
                              "а020007",   "З1000-0040", "Х91-0001",  "С101-0001", "п1-0001"};
    // Each case changes only the settings it names. The codes starting with а and п belong to none
    // of the kinds that can be switched, so they stay in every expected list.
    const struct {
        const char* name;
        std::function<void(PositionRecords::stResursOrder&)> set;
        QStringList expected;
    } cases[] = {
        {"default places: labour, machines, materials, product codes; other kinds first by letter",
         [](auto&) {},
         {"а020007", "н11", "п1-0001", "З1-0040", "З1000-0040", "Х91-0001", "Х91-0002", "С101-0001", "С101-0001",
          "с100-0001", "О3611000004"}},
        {"materials moved first",
         [](auto& o) {
             // Places 0, 1 and 2 put С before З before Х. The other kinds still come ahead of
             // place 0, and the product code stays last.
             o.PosMaterials = 0;
             o.PosZatratyTruda = 1;
             o.PosMashine = 2;
         },
         {"а020007", "н11", "п1-0001", "С101-0001", "С101-0001", "с100-0001", "З1-0040", "З1000-0040", "Х91-0001",
          "Х91-0002", "О3611000004"}},
        {"open resources first",
         [](auto& o) { o.ShowFirstNeuchtenResurs = true; },
         {"с100-0001", "а020007", "н11", "п1-0001", "З1-0040", "З1000-0040", "Х91-0001", "Х91-0002", "С101-0001",
          "С101-0001", "О3611000004"}},
        {"kinds switched off",
         [](auto& o) {
             // Switching materials off hides с100-0001 as well, so asking for open resources first
             // has nothing to bring forward. The line н11 goes with bShowNachisl.
             o.ShowMaterials = false;
             o.bShowNachisl = false;
             o.ShowFirstNeuchtenResurs = true;
         },
         {"а020007", "п1-0001", "З1-0040", "З1000-0040", "Х91-0001", "Х91-0002", "О3611000004"}},
        {"every kind off shows only the others",
         [](auto& o) { o.ShowZatratyTruda = o.ShowMaterials = o.ShowMashine = o.bShowNachisl = o.ShowOKP = false; },
         {"а020007", "п1-0001"}},
        {"two groups on one place keep labour, materials, machines, product codes",
         [](auto& o) { o.PosMashine = o.PosMaterials = o.PosZatratyTruda = o.PosOKP = 5; },
         {"а020007", "н11", "п1-0001", "З1-0040", "З1000-0040", "С101-0001", "С101-0001", "с100-0001", "Х91-0001",
          "Х91-0002", "О3611000004"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh order for each case, so the settings of one do not carry over into the next.
        PositionRecords::stResursOrder order;
        c.set(order);
        EXPECT_EQ(codes(SortResursRows(order, rows(part))), c.expected);
    }
}

TEST(SortResursRows, EqualCodesComeInReverseReadingOrder)
{
    auto part = rows({"С101-0001", "С101-0001", "С101-0001"});
    // The codes are equal, so Rashod serves as a tag holding the reading position. Tags 0, 1, 2
    // must come back as 2, 1, 0.
    for (size_t i = 0; i < part.size(); ++i)
        part[i].Rashod = i;
    const auto sorted = SortResursRows(PositionRecords::stResursOrder{}, part);
    ASSERT_EQ(sorted.size(), 3u);
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i].Rashod, (long double)(2 - i)) << "the later row above";
    EXPECT_TRUE(SortResursRows(PositionRecords::stResursOrder{}, {}).empty());
}

TEST(SortResursRows, EveryShownRowAppearsOnce)
{
    // Letters the key ranks alike (н, п), kinds sharing a place and repeated
    // codes: nothing is lost or doubled.
    auto part = rows({"п1-0001", "н11", "н11", "п1-0001", "х9-1", "Х9-1", "с1-1", "С1-1", "з1-1", "З1-1", "о1", "О1",
                      "х9-1", "а1", "Е01-01-001-01"});
    // The tag tells apart even rows with the same code, which the comparison below depends on.
    for (size_t i = 0; i < part.size(); ++i)
        part[i].Rashod = i;
    for (const bool first : {false, true}) {
        for (const int place : {0, 3}) {
            // Machines and materials share place 0 or place 3, and product codes are shown only in
            // the first case, so hiding and sharing are both tried, each with open resources first
            // and not.
            PositionRecords::stResursOrder order;
            order.ShowFirstNeuchtenResurs = first;
            order.PosMashine = order.PosMaterials = place;
            order.ShowOKP = place == 0;
            const auto sorted = SortResursRows(order, part);
            std::vector<long double> seen;
            for (const auto& r : sorted)
                seen.push_back(r.Rashod);
            // Sorting the tags sets the order aside: a lost row leaves a gap and a doubled one
            // repeats a number.
            std::sort(seen.begin(), seen.end());
            std::vector<long double> wanted;
            // Builds the expected tags in ascending order, as they follow the index. Without
            // product codes о1 and О1 drop out, whatever the case of the letter, which leaves 13
            // of the 15 rows.
            for (const auto& r : part)
                if (order.ShowOKP || !(r.Kod.startsWith(u'о') || r.Kod.startsWith(u'О')))
                    wanted.push_back(r.Rashod);
            EXPECT_EQ(seen, wanted) << first << ' ' << place;
        }
    }
}

TEST(TForm1Texts, NumberTexts)
{
    // At least two decimals are written and further ones are kept: 3 gives 3.00, while 1.2345
    // stays whole. A value as small as 0.0000004 comes out as 0.00.
    const struct {
        long double value;
        const char* text;
    } floats[] = {{100, "100.00"},  {0.125L, "0.125"}, {-2.5L, "-2.50"},    {0.0000004L, "0.00"},
                  {12.5L, "12.50"}, {3, "3.00"},       {1.2345L, "1.2345"}, {0.123456L, "0.123456"}};
    for (const auto& f : floats)
        EXPECT_EQ(TForm1Texts::FloatToStr2(f.value), f.text) << f.text;
    // One digit always stays after the point, so 3.000 becomes 3.0 and not 3. A text without a
    // point is left as it is.
    const struct {
        const char* in;
        const char* out;
    } zeros[] = {{"12.500", "12.5"}, {"3.000", "3.0"}, {"2.0", "2.0"}, {"7", "7"}, {"0.25", "0.25"}, {"1.500", "1.5"}};
    for (const auto& z : zeros)
        EXPECT_EQ(TForm1Texts::TrimZeros(z.in), z.out) << z.in;
    for (const char* blank : {"", " ", "  ", "\x11\x11"})
        EXPECT_TRUE(TForm1Texts::IsBlankText(QByteArray(blank)));
    // Length matters as well as content: two spaces are blank but three are not, and two 0x11
    // bytes are blank but one is not.
    for (const char* value : {"   ", "\t", "a", "\x11"})
        EXPECT_FALSE(TForm1Texts::IsBlankText(QByteArray(value)));
    // Rounds to the decimals asked for, 12.3456 to 12.35, but writes a whole number without a
    // point. A value of 5e-9 gives an empty text instead of a zero.
    EXPECT_EQ(TForm1Texts::ResultText(12.3456L, 2), "12.35");
    EXPECT_EQ(TForm1Texts::ResultText(5.0L, 2), "5");
    EXPECT_EQ(TForm1Texts::ResultText(0.000000005L, 2), "");
}

class Panels : public TablesFixture {};

TEST_F(Panels, ACalculatedValueIsMarkedBeyondTheTolerance)
{
    TForm1CenaPanels panels(*form, view);
    // The tolerance itself is still allowed, above or below the base: 0.05 off passes and 0.06 is
    // marked. An empty tolerance counts as zero, so 0.01 is enough. Two empty panels are not
    // marked even when the tolerance is not a number.
    const struct {
        const char* base;
        const char* calc;
        const char* tolerance;
        bool marked;
    } cases[] = {{"100.00", "100.05", "0.05", false}, {"100.00", "100.06", "0.05", true},
                 {"100.00", "99.95", "0.05", false},  {"100", "100", "", false},
                 {"100", "100.01", "", true},         {"", "", "x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " " + c.calc + " " + c.tolerance);
        view.texts["C1_Panel"] = c.base;
        view.texts["C1_CalcPanel"] = c.calc;
        view.texts["ResCalcParamEdit1"] = c.tolerance;
        panels.MarkCalcPanelDifference("C1_Panel", "C1_CalcPanel");
        // Both colours are compared. The view is shared by the cases, so the unmarked third case,
        // coming after a marked one, also shows that the panel is set back to its plain colours.
        const auto expected = c.marked ? qMakePair(TForm1CenaPanels::clWhite, TForm1CenaPanels::clRed)
                                       : qMakePair(TForm1CenaPanels::clBlack, TForm1CenaPanels::clCream);
        EXPECT_EQ(view.colors["C1_CalcPanel"], expected);
    }
}

TEST_F(Panels, HintsFollowTheKindOfTheCode)
{
    TForm1CenaPanels panels(*form, view);
    // A code with a small first letter gets the hints of its kind too. The same object then takes
    // a machine's and a rate's code, so each call has to replace what the one before it set.
    panels.SetCenaPanelHints("с101-0001");
    EXPECT_EQ(view.hints["C1_Panel"], "С1 - прямые затраты");
    EXPECT_EQ(view.hints["C2_Panel"], "");
    EXPECT_EQ(view.hints["C3_Panel"], "");
    EXPECT_EQ(view.hints["C4_Panel"], "С4 - отпускная цена");
    EXPECT_EQ(view.hints["C4_CalcPanel"], "С4 - отпускная цена");
    panels.SetCenaPanelHints("Х91-0001");
    EXPECT_EQ(view.hints["C3_Panel"], "С3 - стоимость эксплуатации машин");
    // The hint depends on the kind of code: C5 has none for a machine but gets one for the rate
    // that follows.
    EXPECT_EQ(view.hints["C5_Panel"], "");
    panels.SetCenaPanelHints("Е01-01-001-01");
    EXPECT_EQ(view.hints["C5_Panel"], "С5 - стоимость материалов");
    panels.ClearCenaPanelHints();
    EXPECT_EQ(view.hints["C5_CalcPanel"], "");
}

TEST_F(Panels, TheBaseRowWithTwoDecimals)
{
    const QByteArray rate = key("Е01-01-001-01");
    // The table has no C1 field at all, while C2 holds a packed zero. The two must stay distinct:
    // the first shows nothing and the second 0.00.
    adoptPrice(
        'e',
        makeTable(
            "z_poz_e.dbf", {"TIP:1", "SBOR:3", "TABL:3", "POZ:3", "C2:7", "C3:7", "C4:7", "C5:7"},
            {with(keyFields(rate),
                  {{"C2", pack("0", 7)}, {"C3", pack("1.5", 7)}, {"C4", pack("2", 7)}, {"C5", pack("3.456", 7)}})}));
    // The key is cut into one byte and three groups of three, the widths of TIP, SBOR, TABL and
    // POZ in the table above.
    TForm1CenaPanels(*form, view).ShowCenaPanelsBase({rate.left(1), rate.mid(1, 3), rate.mid(4, 3), rate.mid(7, 3)});
    EXPECT_EQ(view.texts["C1_Panel"], "") << "an absent C1";
    EXPECT_EQ(view.texts["C2_Panel"], "0.00");
    EXPECT_EQ(view.texts["C3_Panel"], "1.50");
    EXPECT_EQ(view.texts["C5_Panel"], "3.46");
    // Runs on the same row and the same view, so C2 has to go from 0.00 to empty. The two methods
    // differ on a zero but round 3.456 to 3.46 alike.
    TForm1CenaPanels(*form, view).ShowCenaPanels({rate.left(1), rate.mid(1, 3), rate.mid(4, 3), rate.mid(7, 3)});
    EXPECT_EQ(view.texts["C2_Panel"], "") << "a result below 1e-8 shows nothing";
    EXPECT_EQ(view.texts["C5_Panel"], "3.46");
    EXPECT_EQ(view.texts["NR_Panel"], "") << "no overheads";
}

} // namespace
