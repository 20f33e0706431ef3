/*
 * Checks what the technology viewer command hands to its dialog. The fixture opens the demo base,
 * copies its first norm into the current position and passes the command a port that records
 * parameters instead of showing a window. One test changes the KodAlter setting and the position
 * between clicks, the other closes the base first.
 */
#include "calculation/TForm1TechT.h"

#include "collections/TForm1Sbornik.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "support/DemoBaseFixture.h"
#include "support/NoCalculationDialogs.h"

namespace {

class RecordingDialogs : public testing_support::NoCalculationDialogs {
public:
    // Copies the parameters, so they can be examined after the command has returned.
    void runTechTDialog(const TechTParams& params) override { shown.push_back(params); }
    std::vector<TechTParams> shown;
};

class TechTCommand : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        PositionState& position = PartOf<PositionState>(*form);
        open('G');
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm) {
                // Points into plan.positions, so the plan must stay unchanged while a test uses
                // it.
                norm = &p;
                break;
            }
        ASSERT_NE(norm, nullptr);
        auto& n = position.Normativ;
        n.TIP = norm->key.left(1);
        n.SBOR = norm->key.mid(1, 3);
        n.TABL = norm->key.mid(4, 3);
        n.POZ = norm->key.mid(7, 3);
        // Two trailing spaces are added on purpose; the test trims the code received before
        // comparing it.
        n.Kod = norm->code + QStringLiteral("  ");
    }
    void setKodAlter(bool on)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The setting goes through nb.ini in the base's folder, the way the command is expected to
        // find it at each click.
        WIniFile().WriteBool(state.Install.PathNB + QStringLiteral("nb.ini"), QStringLiteral("Version"),
                             QStringLiteral("KodAlter"), on);
    }

    const basegen::Position* norm = nullptr;
    RecordingDialogs port;
};

TEST_F(TechTCommand, TheViewerGetsTheCodesOfTheCurrentPosition)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    PositionState& positionState = PartOf<PositionState>(*form);
    // The edit below applies to the current record of O_POZ_Table, so the table must stand on the
    // norm first.
    goToPosition(norm->key);
    dbf::Table& t = *state.O_POZ_Table;
    t.Edit();
    t.FieldByName("ALT_NORM").SetAsText(QStringLiteral("12.3-4"));
    t.Post();
    const QString sbornik = TForm1Sbornik(*form).MakeKodSbornikaByType(norm->key.left(1), norm->key.mid(1, 3),
                                                                       norm->key.mid(4, 3), QStringLiteral("G"));
    struct Case {
        const char* name;
        bool kodAlter, position;
        QString kodSbornik, kodNorma;
    };
    // The case without a position has to stay last: it clears TIP, and nothing puts it back. The
    // dialog is still shown then, with both codes empty but with the flag and the path filled.
    const Case cases[] = {
        {"display code", false, true, sbornik, norm->code},
        {"alternative code", true, true, sbornik, QStringLiteral("12.3-4")},
        {"no position", true, false, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setKodAlter(k.kodAlter);
        if (!k.position)
            positionState.Normativ.TIP.clear();
        // Emptied before each click, so that the size of one proves this click showed exactly one
        // dialog.
        port.shown.clear();
        TForm1TechT(*form).TechTButton1Click(port);
        ASSERT_EQ(port.shown.size(), 1u);
        const CalculationDialogPort::TechTParams& p = port.shown[0];
        EXPECT_EQ(p.sKodSbornik, k.kodSbornik);
        EXPECT_EQ(p.sKodNorma.trimmed(), k.kodNorma);
        EXPECT_EQ(p.bKodAlter, k.kodAlter);
        EXPECT_EQ(p.sTipNB, QStringLiteral("G"));
        EXPECT_EQ(p.sPathNB, state.Install.PathNB);
    }
    // Were this code empty, the first two cases could not be told from the one without a position.
    EXPECT_FALSE(sbornik.isEmpty());
}

TEST_F(TechTCommand, WithoutAnOpenBaseNothingIsShown)
{
    // A closed base gives no dialog at all, unlike a missing position, which gives one with empty
    // codes.
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    TForm1TechT(*form).TechTButton1Click(port);
    EXPECT_TRUE(port.shown.empty());
}

} // namespace
