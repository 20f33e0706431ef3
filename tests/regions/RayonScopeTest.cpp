#include "regions/model/RayonScope.h"

#include "ground/RecordingView.h"
#include "ground/TForm1.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class RayonScopeFixture : public ::testing::Test {
protected:
    RayonScopeFixture() : form(QStringLiteral("/nonexistent/bin"))
    {
        form.Install.PathNB = "K:\\NB\\OPEN\\";
        form.Install.TipNB = "G";
        form.CurRayon.RAYON = "01";
        form.CurRayon.Row = 4;
        form.CurRayon.PERIOD_W = "период";
        other.PathNB = "K:\\NB\\OTHER\\";
        other.TipNB = "M";
    }

    void expectOpenBaseBack()
    {
        EXPECT_EQ(form.Install.PathNB, "K:\\NB\\OPEN\\");
        EXPECT_EQ(form.Install.TipNB, "G");
        EXPECT_EQ(form.CurRayon.RAYON, "01");
        EXPECT_EQ(form.CurRayon.Row, 4);
        EXPECT_EQ(form.CurRayon.PERIOD_W, "период");
    }

    RecordingView view;
    testing_support::ScriptedDialogs dialogs;
    TForm1 form;
    TForm1::stInstall other;
};

TEST_F(RayonScopeFixture, AChosenRegionOfAnotherBaseIsHandedOutAndTheOpenBaseComesBack)
{
    QString pathDuringRun;
    dialogs.rayonAnswers = {{1, [&] {
                                 pathDuringRun = form.Install.PathNB;
                                 form.CurRayon = {};
                                 form.CurRayon.RAYON = "07";
                                 form.CurRayon.Row = 2;
                             }}};
    TForm1::sRayon chosen;
    EXPECT_EQ(prices::SelectRayonOfBase(form, dialogs, other, chosen), 1);
    EXPECT_EQ(pathDuringRun, "K:\\NB\\OTHER\\");
    EXPECT_EQ(chosen.RAYON, "07");
    EXPECT_EQ(chosen.Row, 2);
    expectOpenBaseBack();
}

TEST_F(RayonScopeFixture, WithoutAChoiceNothingIsHandedOut)
{
    for (int result : {0, -1}) {
        dialogs.rayonAnswers = {{result, [&] { form.CurRayon.RAYON = "07"; }}};
        TForm1::sRayon chosen;
        chosen.RAYON = "kept";
        EXPECT_EQ(prices::SelectRayonOfBase(form, dialogs, other, chosen), result);
        EXPECT_EQ(chosen.RAYON, "kept");
        expectOpenBaseBack();
    }
}

TEST_F(RayonScopeFixture, AnExceptionStillPutsTheRecordsBack)
{
    dialogs.rayonAnswers = {{1, [&] {
                                 form.CurRayon.RAYON = "07";
                                 throw std::runtime_error("broken");
                             }}};
    TForm1::sRayon chosen;
    EXPECT_THROW(prices::SelectRayonOfBase(form, dialogs, other, chosen), std::runtime_error);
    expectOpenBaseBack();

    {
        TForm1::sRayon another;
        another.RAYON = "09";
        const prices::CurRayonScope scope(form, another);
        EXPECT_EQ(form.CurRayon.RAYON, "09");
    }
    expectOpenBaseBack();
}

} // namespace
