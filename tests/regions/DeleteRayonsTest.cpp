// Deleting regions: the fields that go with them, the refusal of deleting
// every region, and the change as a whole on demo base G (rows with their
// continuation rows, links, fields, transport calculations; all or nothing;
// one undo step).

#include "RegionChangeFixture.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "regions/TForm1DeleteRayons.h"
#include "regions/model/RayonFields.h"
#include "regions/model/TForm1Rayon.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;

// Only the names matter to the choice of fields; type and width are filler.
QList<dbf::FieldDef> named(const QStringList& names)
{
    QList<dbf::FieldDef> out;
    for (const QString& n : names) {
        dbf::FieldDef d;
        d.name = n;
        d.type = 'C';
        d.width = 4;
        out << d;
    }
    return out;
}

// Checks the choice of fields on lists of names alone, with no base.
TEST(RayonFieldsToDelete, OnlyTheFieldsNoRemainingRegionReads)
{
    // The names in gone are expected in the header's order and spelling, so c2_r02 comes back in
    // lower case.
    struct Case {
        const char* name;
        QStringList fields;
        QList<RegionState::sRayon> deleted;
        std::vector<RegionState::sRayon> remaining;
        QStringList gone;
    };
    // The belt case deletes region("02", "02", "01") while 01 stays. Both read C5_P01, so it is
    // kept, and C5_P02 is kept because the deleted region does not read it. In the machine price
    // case the deleted region reads C3 and C4 by 09 but AMORT by 02, so C3_X02 and AMORT_X09 stay
    // although the remaining region does not read them either.
    const QList<Case> cases = {
        {"a code that is the start of others'",
         {"C2_R1", "NR_PRC_R1", "C2_R11", "C2_RT1", "AMORT_X1", "C3_X1", "C5_P1"},
         {region("1", "1", "1")},
         {region("11", "11", "11"), region("T1", "T1", "T1")},
         {"C2_R1", "NR_PRC_R1", "AMORT_X1", "C3_X1", "C5_P1"}},
        {"a belt another region uses stays",
         {"C2_R02", "C5_P01", "C5_P02"},
         {region("02", "02", "01")},
         {region("01", "01", "01")},
         {"C2_R02"}},
        {"machine prices go by RAYON_X, cost parts by RAYON",
         {"C3_X09", "C4_X09", "C3_X02", "AMORT_X02", "AMORT_X09"},
         {region("02", "09", "02")},
         {region("01", "01", "01")},
         {"C3_X09", "C4_X09", "AMORT_X02"}},
        {"lower-case names", {"c2_r02", "texekpok02"}, {region("02", "02", "02")}, {}, {"c2_r02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TForm1DeleteRayons::RayonFieldsToDelete(named(c.fields), c.deleted, c.remaining), c.gone);
    }
}

// The base has five regions on six rows: one region has a continuation row, whose RAYON is blank.
class DeleteRayons : public SixRows {};

// Counting rows would let all five regions go, since five out of six looks as if one were left.
TEST_F(DeleteRayons, EveryRegionChosenIsRefusedCountingRegionsNotRows)
{
    RegionState& regions = part<RegionState>();
    TForm1DeleteRayons d(*form);
    // A copy, so that shortening it leaves the program's own list whole.
    QList<RegionState::sRayon> all(regions.RayonList.begin(), regions.RayonList.end());
    EXPECT_EQ(d.CheckDeleteRayons(all), QStringLiteral("Нельзя удалить из нормативной базы все районы!"));
    all.removeLast();
    // An empty text means that the deletion is allowed.
    EXPECT_EQ(d.CheckDeleteRayons(all), QString()) << "five regions on six rows: one is left";
}

// Deletes region 01 and follows it through the region file, three price files and the transport
// calculations.
TEST_F(DeleteRayons, ARegionGoesWithItsRowsLinksFieldsAndCalculations)
{
    RegionState& regions = part<RegionState>();
    const std::map<char, QStringList> before = {{'c', fieldsOf('c')}, {'g', fieldsOf('g')}, {'x', fieldsOf('x')}};
    const Rows calcs = readRows(ktr());
    // Both fields must exist beforehand; otherwise finding one kept and the other gone would prove
    // nothing.
    ASSERT_TRUE(before.at('g').contains("C5_P01"));
    ASSERT_TRUE(before.at('c').contains("C5_R01"));

    // The braces copy the region into a new list, so the argument does not depend on the program's
    // list, which shrinks during the call.
    ASSERT_TRUE(TForm1DeleteRayons(*form).DeleteRayons({regions.RayonList.front()}));

    const QString rayon = rayonFile();
    // No blank code is left, so the continuation row did not stay behind and attach itself to the
    // region above it.
    EXPECT_EQ(region_fixture::column(rayon, "RAYON"), (QStringList{"02", "03", "51", "52"}));
    EXPECT_EQ(region_fixture::column(rayon, "NAIM"),
              (QStringList{"Второй", "Третий", "Первый (тек.)", "Второй (тек.)"}))
        << "the continuation row went with its region";
    // Region 51 ends up with no base region, while 52 keeps its link because 02 is still there.
    EXPECT_EQ(region_fixture::column(rayon, "RAYON_BASE"), (QStringList{"", "", "", "02"}));
    EXPECT_EQ(regions.RayonList.size(), 4u);
    for (const auto& [kind, fields] : before) {
        SCOPED_TRACE(kind);
        QStringList expected;
        // Builds the expected header from the old one, so the order of the remaining fields is
        // checked too. Looking at the ending is enough here because the codes in this base have
        // two characters.
        for (const QString& f : fields)
            if (!f.endsWith("01") || f == "C5_P01")
                expected << f;
        EXPECT_EQ(fieldsOf(kind), expected);
    }
    EXPECT_TRUE(fieldsOf('g').contains("C5_P01")) << "region 03 reads it";
    const Rows after = readRows(ktr());
    int own = 0;
    for (int r = 0; r < calcs.rows.size(); ++r)
        own += calcs.at(r, "RAYON").trimmed() == "01";
    EXPECT_EQ(own, 15) << "three calculations of five rows";
    // Together with the loop below, this shows that the 15 rows of region 01 went and no other
    // region lost any.
    EXPECT_EQ(after.rows.size(), calcs.rows.size() - own);
    for (int r = 0; r < after.rows.size(); ++r)
        EXPECT_NE(after.at(r, "RAYON").trimmed(), "01");
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
}

// Deletes two regions under failing writes, then undoes the deletion and compares the files with
// the first snapshot.
TEST_F(DeleteRayons, AFailedWriteLeavesEveryFileAsItWasAndUndoPutsEveryByteBack)
{
    RegionState& regions = part<RegionState>();
    const auto files = tablesUnder(base());
    // Copied once ahead of all runs, because the list has other entries after a successful one.
    const QList<RegionState::sRayon> chosen = {regions.RayonList[0], regions.RayonList[1]};
    ui.messages.onUnexpected = [](const QString&) {};
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       const qsizetype boxes = ui.messages.shown().size();
                                       const bool done = TForm1DeleteRayons(*form).DeleteRayons(chosen);
                                       EXPECT_EQ(ui.messages.shown().size(), boxes + (done ? 0 : 1));
                                       EXPECT_TRUE(part<MainWindowState>().O_POZ_Table.Active());
                                       // Unlike cloning, deleting changes the list: five regions
                                       // stay after a failure and three after success.
                                       EXPECT_EQ(regions.RayonList.size(), done ? 3u : 5u);
                                       return done;
                                   });
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Удаление районов"));
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), files);
}

// Drives the menu command with scripted choices and answers. The cases share one base, so their
// order matters: the first three must leave all five regions for the last.
TEST_F(DeleteRayons, TheCommandAsksRefusesAndThenLetsTheUserChooseTheRegion)
{
    RegionState& regionState = part<RegionState>();
    // The boxes are listed in the order in which the command shows them. The refusal for every
    // region comes without a question before it.
    struct Case {
        const char* name;
        std::vector<int> chosen; // indices in the region list
        QList<std::pair<QString, ui::MsgResult>> boxes;
        bool deleted;
    };
    const QList<Case> cases = {
        {"cancelled", {}, {}, false},
        {"every region",
         {0, 1, 2, 3, 4},
         {{"Нельзя удалить из нормативной базы все районы!", ui::MsgResult::Ok}},
         false},
        {"No", {0}, {{"Удалить выбранный район?", ui::MsgResult::No}}, false},
        {"two, Yes",
         {1, 4},
         {{"Удалить выбранные районы?", ui::MsgResult::Yes},
          {"Процедура удаления районов закончена.", ui::MsgResult::Ok}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set of dialogs for each case; an empty choice stands for a cancelled dialog.
        ScriptedRegionDialogs dialogs;
        for (int i : c.chosen)
            dialogs.chosen.push_back(regionState.RayonList[size_t(i)]);
        for (const auto& [text, answer] : c.boxes)
            ui.messages.expect(text, answer);
        const qsizetype shown = ui.messages.shown().size();
        const size_t regions = regionState.RayonList.size();
        int switched = 0;
        // The callback must run once after a completed deletion and not at all after a refusal, a
        // No or a cancelled choice.
        TForm1DeleteRayons(*form).DeleteRayonItem1Click(dialogs, [&] { ++switched; });
        EXPECT_EQ(ui.messages.shown().size(), shown + c.boxes.size());
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(switched, c.deleted ? 1 : 0);
        EXPECT_EQ(regionState.RayonList.size(), c.deleted ? regions - 2 : regions);
    }
    // Indices 1 and 4 were regions 02 and 52. The blank entry is the continuation row of 01, which
    // stays with its region.
    EXPECT_EQ(region_fixture::column(rayonFile(), "RAYON"), (QStringList{"01", "", "03", "51"}));
}

} // namespace
