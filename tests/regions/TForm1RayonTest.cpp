/*
 * Checks how TForm1Rayon reads the region table rayon.dbf and answers questions about it. Each
 * test that needs the table writes it into a temporary base folder, to which the fixture points
 * the form's PathNB. LoadRayonList fills the RayonList shared through RegionState, and the index
 * look-ups work on that list, so they need it loaded first. GetRayonList, FindRayon and the
 * full-name methods are used without that step and take their answers from the table. Rows with
 * empty codes continue the name of the region above them and are never regions themselves.
 */
#include "regions/model/TForm1Rayon.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/RegionFixture.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace region_fixture;
using testing_support::ScopedScriptedUi;
using testing_support::TempDir;

namespace {

class RayonFixture : public ::testing::Test {
protected:
    RayonFixture() : owned(MakeTForm1(dir.file("bin"))), rayon(form)
    {
        // The table is written to this same folder. The closing slash belongs to the value, as the
        // path is used as a prefix.
        PartOf<MainWindowState>(form).Install.PathNB = dir.file("base") + u'/';
    }

    // Members are built in the order declared here, so the folder exists before the form that
    // takes a path in it, and the form before the TForm1Rayon that works on it.
    TempDir dir;
    ScopedScriptedUi ui;
    TForm1Ptr owned;
    TForm1& form = *owned;
    TForm1Rayon rayon;
};

TEST_F(RayonFixture, LoadRayonListSkipsContinuationRowsAndKeepsThePeriodAsStored)
{
    RegionState& regions = PartOf<RegionState>(form);
    QList<RayonRow> rows = usualRegions();
    // The usual table has four rows for three regions: row 2 continues the name of region 02, so
    // region 51 is row 3 but entry 2 of the list.
    rows[3].period = QStringLiteral("  1 квартал 2024 г.");
    writeRayon(dir.file("base"), rows);
    // A leftover entry: the size of 3 below shows that loading replaces the list and does not add
    // to it.
    regions.RayonList.push_back({});

    ASSERT_EQ(rayon.LoadRayonList(), 3);
    ASSERT_EQ(regions.RayonList.size(), 3u);
    const RegionState::sRayon& current = regions.RayonList[2];
    EXPECT_EQ(current.RAYON, "51");
    EXPECT_EQ(current.RAYON_X, "51");
    EXPECT_EQ(current.POYAS, "51");
    EXPECT_EQ(current.RAYON_BASE, "01");
    EXPECT_EQ(current.Naim, "Москва (текущие)");
    EXPECT_EQ(current.KOD_RAYON, "77T");
    EXPECT_EQ(current.PERIOD_W, "  1 квартал 2024 г.") << "leading blanks kept";
    // This field is filled by GetRayonList and FindRayon, not by LoadRayonList.
    EXPECT_TRUE(current.SRC_RAYON.isEmpty());
    EXPECT_EQ(regions.RayonList[1].Naim, "Московская") << "a row's own name only";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(RayonFixture, NamesComeFromTheWindowsFieldWhenTheTableHasIt)
{
    for (bool naimW : {false, true}) {
        // The table of the previous pass has other fields, so it is removed before the next one is
        // written.
        QFile::remove(dir.file("base/rayon.dbf"));
        writeRayon(dir.file("base"), usualRegions(), {.naimW = naimW});
        ASSERT_EQ(rayon.LoadRayonList(), 3);
        EXPECT_EQ(PartOf<RegionState>(form).RayonList[0].Naim, "Москва") << naimW;
        EXPECT_EQ(rayon.GetRayonFullNameByCode("02"), "Московская область") << naimW;
    }
}

TEST_F(RayonFixture, OptionalFieldsMissingReadEmpty)
{
    RegionState& regions = PartOf<RegionState>(form);
    // The columns themselves are left out of the table here, which is a different case from blank
    // values in them.
    writeRayon(dir.file("base"), usualRegions(), {.rayonBase = false, .periodW = false, .srcRayon = false});
    ASSERT_EQ(rayon.LoadRayonList(), 3);
    EXPECT_TRUE(regions.RayonList[2].RAYON_BASE.isEmpty());
    EXPECT_TRUE(regions.RayonList[2].PERIOD_W.isEmpty());
    const auto list = rayon.GetRayonList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[2].SRC_RAYON.isEmpty());
}

TEST_F(RayonFixture, MissingTableGivesAnEmptyListAndTheOpenersMessage)
{
    RegionState& regions = PartOf<RegionState>(form);
    regions.RayonList.push_back({});
    ui.messages.expect("не найден");
    EXPECT_EQ(rayon.LoadRayonList(), 0);
    EXPECT_TRUE(regions.RayonList.empty());
    // Each call tries to open the table and reports on its own, so the message has to be expected
    // a second time.
    ui.messages.expect("не найден");
    EXPECT_TRUE(rayon.GetRayonList().empty());
}

TEST_F(RayonFixture, GetRayonListFillsTheSourceCodeAndNotThePeriod)
{
    writeRayon(dir.file("base"), usualRegions());
    const auto list = rayon.GetRayonList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].SRC_RAYON, "S51");
    EXPECT_TRUE(list[2].PERIOD_W.isEmpty());
    EXPECT_EQ(list[2].RAYON_BASE, "01");
    EXPECT_TRUE(PartOf<RegionState>(form).RayonList.empty()) << "the window's list is left alone";
}

TEST_F(RayonFixture, BaseRegionIndexPairsCurrentPriceRegions)
{
    // After loading, the entries are 01, 02, 51, 52, 53 and the repeated 01, at indexes 0 to 5.
    QList<RayonRow> rows = usualRegions();
    rows.append({"52", "52", "52", "Область (текущие)", "50T", "02", "", ""});
    rows.append({"53", "53", "53", "Без базы", "99", "99", "", ""});
    rows.append({"01", "01", "01", "Повтор", "77", "", "", ""});
    writeRayon(dir.file("base"), rows);
    ASSERT_EQ(rayon.LoadRayonList(), 6);

    // GetBaseRayon copies the whole record of the pair, or leaves its output.
    const struct {
        const char* code;
        int expected;
        bool paired;
    } cases[] = {
        {"51", 0, true},                     // base "01" is the first region
        {"52", 1, true},   {"53", 0, false}, // its base is not listed
        {"02", 0, false},                    // a base-price region
        {"77", 0, false},                    // not listed
        {"51 ", 0, false},                   // codes are compared exactly
        {"", 0, false},
    };
    for (const auto& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(rayon.GetBaseRayonIndex(code), c.expected) << c.code;
        RegionState::sRayon out;
        // A marker value: without a pair it must still be there after the call.
        out.RAYON = QStringLiteral("kept");
        EXPECT_EQ(rayon.GetBaseRayon(code, out), c.paired) << c.code;
        if (c.paired) {
            const RegionState::sRayon& expected = PartOf<RegionState>(form).RayonList[size_t(c.expected)];
            EXPECT_EQ(out.RAYON, expected.RAYON) << c.code;
            EXPECT_EQ(out.KOD_RAYON, expected.KOD_RAYON) << c.code;
            EXPECT_EQ(out.Naim, expected.Naim) << c.code;
            EXPECT_FALSE(out.Naim.isEmpty()) << c.code;
        } else {
            EXPECT_EQ(out.RAYON, QStringLiteral("kept")) << c.code;
        }
    }
}

TEST_F(RayonFixture, GetRayonIndexFindsTheFirstRegionOfTheCodeAndAnswersZeroWithoutOne)
{
    QList<RayonRow> rows = usualRegions();
    rows.append({"01", "01", "01", "Повтор", "77", "", "", ""});
    writeRayon(dir.file("base"), rows);
    ASSERT_EQ(rayon.LoadRayonList(), 4);

    const struct {
        const char* code;
        int expected;
    } cases[] = {
        {"51", 2},  {"02", 1}, {"01", 0}, // the first of two rows with the code
        {"77", 0},                        // no region: also 0
        {"51 ", 0},                       // blanks count
        {" 51", 0}, {"", 0},
    };
    for (const auto& c : cases) {
        RegionState::sRayon region;
        region.RAYON = QString::fromLatin1(c.code);
        // The other fields point elsewhere on purpose: a match on RAYON_X "02" would answer 1
        // where "51" must give 2.
        region.KOD_RAYON = QStringLiteral("50"); // only the code is compared
        region.RAYON_X = QStringLiteral("02");
        EXPECT_EQ(rayon.GetRayonIndex(region), c.expected) << '"' << c.code << '"';
    }
}

TEST_F(RayonFixture, IsRayonBaseSetFollowsTheCurrentRegion)
{
    RegionState& regions = PartOf<RegionState>(form);
    // Only CurRayon is read, so no table is written. A value of blanks counts as not set.
    regions.CurRayon.RAYON_BASE = "  ";
    EXPECT_FALSE(rayon.IsRayonBaseSet());
    regions.CurRayon.RAYON_BASE = "01";
    EXPECT_TRUE(rayon.IsRayonBaseSet());
}

TEST_F(RayonFixture, FindRayonMatchesAllThreeCodes)
{
    QList<RayonRow> rows = usualRegions();
    rows.append({"03", "13", "23", "Другие коды", "33", "", "2 квартал", "S03"});
    writeRayon(dir.file("base"), rows);

    // Blanks around the codes are ignored here, while the index look-ups compare them exactly.
    const RegionState::sRayon found = rayon.FindRayon(" 03", "13 ", "23");
    EXPECT_EQ(found.RAYON, "03");
    EXPECT_EQ(found.RAYON_X, "13");
    EXPECT_EQ(found.POYAS, "23");
    EXPECT_EQ(found.SRC_RAYON, "S03");
    EXPECT_EQ(found.PERIOD_W, "2 квартал");
    EXPECT_EQ(found.Row, 0) << "not filled";

    // RAYON alone matches; the row's other codes are 13 and 23, so the result is an empty record.
    EXPECT_TRUE(rayon.FindRayon("03", "03", "03").RAYON.isEmpty());
    EXPECT_TRUE(rayon.FindRayon("", "", "").RAYON.isEmpty()) << "a continuation row is no region";
    EXPECT_EQ(rayon.GetRayonFullName("03", "13", "23"), "Другие коды");
    EXPECT_TRUE(rayon.GetRayonFullName("03", "03", "03").isEmpty());
}

TEST_F(RayonFixture, FullNamesJoinTheContinuationRowsRightAfterTheRegion)
{
    // The blank that separates the words is the first character of each continuation row: "Первая"
    // + " часть" + " и конец". Joining stops at the row of region 02, whose own continuation must
    // not reach region 01.
    QList<RayonRow> rows = {
        {"01", "01", "01", "Первая", "1", "", "", ""}, {"", "", "", " часть", "", "", "", ""},
        {"", "", "", " и конец", "", "", "", ""},      {"02", "02", "02", "Вторая", "2", "", "", ""},
        {"", "", "", " не первой", "", "", "", ""},
    };
    writeRayon(dir.file("base"), rows);
    EXPECT_EQ(rayon.GetRayonFullNameByCode("01"), "Первая часть и конец");
    EXPECT_EQ(rayon.GetRayonFullName("02", "02", "02"), "Вторая не первой");
    EXPECT_TRUE(rayon.GetRayonFullNameByCode("09").isEmpty());
    // Five rows, but only two with codes.
    ASSERT_EQ(rayon.LoadRayonList(), 2);
}

} // namespace
