/*
 * Checks that a region can be chosen from another base while the open base stays as it was.
 * SelectRayonOfBase puts the other base's install record in place, runs the region dialog, hands
 * out the choice and restores both Install and CurRayon. The scripted dialog runs a callback while
 * that record is in place, so a test can look at the state or spoil it.
 */
#include "regions/model/RayonScope.h"

#include "ground/MainWindowState.h"
#include "ground/RecordingView.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RayonScopeFixture : public ::testing::Test {
protected:
    RayonScopeFixture() : owned(MakeTForm1(QStringLiteral("/nonexistent/bin")))
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        state.Install.PathNB = "K:\\NB\\OPEN\\";
        state.Install.TipNB = "G";
        regions.CurRayon.RAYON = "01";
        regions.CurRayon.Row = 4;
        regions.CurRayon.PERIOD_W = "период";
        other.PathNB = "K:\\NB\\OTHER\\";
        other.TipNB = "M";
    }

    void expectOpenBaseBack()
    {
        MainWindowState& state = PartOf<MainWindowState>(form);
        RegionState& regions = PartOf<RegionState>(form);
        EXPECT_EQ(state.Install.PathNB, "K:\\NB\\OPEN\\");
        EXPECT_EQ(state.Install.TipNB, "G");
        EXPECT_EQ(regions.CurRayon.RAYON, "01");
        EXPECT_EQ(regions.CurRayon.Row, 4);
        EXPECT_EQ(regions.CurRayon.PERIOD_W, "период");
    }

    RecordingView view;
    testing_support::ScriptedDialogs dialogs;
    TForm1Ptr owned;
    // Bound to *owned, so it has to be declared after owned: members are initialised in the order
    // of declaration.
    TForm1& form = *owned;
    MainWindowState::stInstall other;
};

TEST_F(RayonScopeFixture, AChosenRegionOfAnotherBaseIsHandedOutAndTheOpenBaseComesBack)
{
    RegionState& regions = PartOf<RegionState>(form);
    QString pathDuringRun;
    dialogs.rayonAnswers = {{1, [&] {
                                 pathDuringRun = PartOf<MainWindowState>(form).Install.PathNB;
                                 // Clears Row and PERIOD_W as well, so the final check proves that
                                 // the whole CurRayon record came back and not just its code.
                                 regions.CurRayon = {};
                                 regions.CurRayon.RAYON = "07";
                                 regions.CurRayon.Row = 2;
                             }}};
    RegionState::sRayon chosen;
    EXPECT_EQ(prices::SelectRayonOfBase(form, dialogs, other, chosen), 1);
    EXPECT_EQ(pathDuringRun, "K:\\NB\\OTHER\\");
    EXPECT_EQ(chosen.RAYON, "07");
    EXPECT_EQ(chosen.Row, 2);
    expectOpenBaseBack();
}

TEST_F(RayonScopeFixture, WithoutAChoiceNothingIsHandedOut)
{
    // Both results leave chosen untouched even though the dialog has already changed CurRayon. The
    // second pass uses the same form and so also relies on the first having restored it.
    for (int result : {0, -1}) {
        dialogs.rayonAnswers = {{result, [&] { PartOf<RegionState>(form).CurRayon.RAYON = "07"; }}};
        RegionState::sRayon chosen;
        chosen.RAYON = "kept";
        EXPECT_EQ(prices::SelectRayonOfBase(form, dialogs, other, chosen), result);
        EXPECT_EQ(chosen.RAYON, "kept");
        expectOpenBaseBack();
    }
}

TEST_F(RayonScopeFixture, AnExceptionStillPutsTheRecordsBack)
{
    RegionState& regions = PartOf<RegionState>(form);
    // The callback changes CurRayon before it throws, so the records must be restored while the
    // exception passes through to the caller.
    dialogs.rayonAnswers = {{1, [&] {
                                 regions.CurRayon.RAYON = "07";
                                 throw std::runtime_error("broken");
                             }}};
    RegionState::sRayon chosen;
    EXPECT_THROW(prices::SelectRayonOfBase(form, dialogs, other, chosen), std::runtime_error);
    expectOpenBaseBack();

    {
        RegionState::sRayon another;
        another.RAYON = "09";
        // The scope needs a name: an unnamed temporary would end with its own statement, and
        // CurRayon would be back before the check below.
        const prices::CurRayonScope scope(form, another);
        EXPECT_EQ(regions.CurRayon.RAYON, "09");
    }
    expectOpenBaseBack();
}

} // namespace
