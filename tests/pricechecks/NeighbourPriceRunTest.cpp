// The neighbour and the regional mean price checks run on demo base G with
// its planted faults and three prices written first: С102-0004 estimate 5000
// and release 5100 in region 03 (its pairs with С102-0003 and С102-0005
// inverted), С103-0002 estimate 99999 in region 53. The golden protocols are
// written by golden/neighbour_prices.py from the base's tables
// (python3-dbfread) with the same prices.
#include "pricechecks/MeanPriceCheck.h"
#include "pricechecks/NeighbourPriceCheck.h"

#include "ground/PositionState.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include "RegionPricesSupport.h"

namespace {

using testing_support::fileBytes;
using Outcome = ResursPriceRun::Outcome;

class NeighbourPriceRuns : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        make('G');
        const QString path = testing_support::baseTable(root + QStringLiteral("/NB/DEMO_G"), schema::TableId::ZPozC);
        testing_support::writePrices(path, testing_support::positionOf(plan, QStringLiteral("С102-0004")).key,
                                     {{"C5_R03", "5000"}, {"TN5_R03", "5100"}});
        testing_support::writePrices(path, testing_support::positionOf(plan, QStringLiteral("С103-0002")).key,
                                     {{"C5_R53", "99999"}});
        openCollection(0);
        all = part<RegionState>().RayonList;
        ASSERT_EQ(all.size(), 6u);
        ASSERT_EQ(part<RegionState>().CurRayon.RAYON.trimmed(), QStringLiteral("01"));
        for (const QString& c : {QStringLiteral("С102-0002"), QStringLiteral("С103-0001")})
            nodes.push_back(plan.nodes[size_t(testing_support::positionOf(plan, c).node)].id);
    }
    Outcome neighbour(bool useNodes)
    {
        return NeighbourPriceCheck(*form).CheckCenaSosedResursForMPS(
            dialogs, useNodes, useNodes ? nodes : std::vector<QByteArray>(), &protocols);
    }
    QByteArray golden(const QString& name) const
    {
        return fileBytes(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") + name);
    }
    std::vector<RegionState::sRayon> all;
    std::vector<QByteArray> nodes;
    testing_support::ScriptedRegionPrices dialogs;
    testing_support::RecordingProtocols protocols;
};

// Both price kinds, each percentage on and off, over the whole base and the
// two nodes; the region and the record of the window stay.
TEST_F(NeighbourPriceRuns, TheProtocolsMatchTheGoldenFiles)
{
    const RegionState::sRayon region = part<RegionState>().CurRayon;
    const PositionRecords::stNormativ record = part<PositionState>().Normativ;
    dialogs.regions = {all[1], all[2]};
    const struct {
        const char* name;
        bool vertical, gorizont;
    } settings[] = {
        {"plain", false, false}, {"vertical", true, false}, {"gorizont", false, true}, {"both", true, true}};
    for (const bool useNodes : {false, true})
        for (const int vid : {1, 2})
            for (const auto& s : settings) {
                dialogs.answer = {vid, s.vertical, QStringLiteral("1"), s.gorizont, QStringLiteral(" 20 ")};
                const QString name = QStringLiteral("neighbour_%1_%2_%3.txt")
                                         .arg(vid == 1 ? "estimate" : "release", s.name, useNodes ? "nodes" : "base");
                EXPECT_EQ(neighbour(useNodes), Outcome::Text) << name.toStdString();
                EXPECT_EQ(fileBytes(form->ProtocolFile()), golden(name)) << name.toStdString();
            }
    EXPECT_EQ(protocols.shown.size(), 16);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(part<PositionState>().Normativ.TIP, record.TIP);
    EXPECT_EQ(part<PositionState>().Normativ.POZ, record.POZ);
}

// The five settings come back at the next showing; a cancel writes none and
// runs nothing; no node in book variant 2: the box and nothing else.
TEST_F(NeighbourPriceRuns, TheSettingsAreRememberedAndCancelsRunNothing)
{
    dialogs.regions = {all[1], all[2]};
    EXPECT_EQ(neighbour(true), Outcome::Text); // the defaults answered
    ASSERT_EQ(dialogs.shownParams.size(), 1u);
    const VidCenaParams defaults = dialogs.shownParams[0];
    EXPECT_EQ(defaults.vidCena, 1);
    EXPECT_FALSE(defaults.checkVertical || defaults.checkGorizont);
    EXPECT_TRUE(defaults.vertical.isEmpty() && defaults.gorizont.isEmpty());

    dialogs.answer = {2, true, QStringLiteral("7.5"), true, QStringLiteral("abc")};
    neighbour(true);
    dialogs.vidCenaOk = false;
    EXPECT_EQ(neighbour(true), Outcome::NotStarted);
    EXPECT_EQ(dialogs.regionRuns, 2);
    const VidCenaParams& back = dialogs.shownParams.back();
    EXPECT_EQ(back.vidCena, 2);
    EXPECT_TRUE(back.checkVertical);
    EXPECT_EQ(back.vertical, QStringLiteral("7.5"));
    EXPECT_TRUE(back.checkGorizont);
    EXPECT_EQ(back.gorizont, QStringLiteral("abc"));

    ui.messages.expect(RegionPriceScope::kNoNodes);
    EXPECT_EQ(NeighbourPriceCheck(*form).CheckCenaSosedResursForMPS(dialogs, true, {}, &protocols),
              Outcome::NotStarted);
    EXPECT_EQ(dialogs.shownParams.size(), 3u);

    // A cancel in the reading: nothing shown, the region as it was.
    dialogs.vidCenaOk = true;
    dialogs.regions = {all[1], all[2]};
    protocols.shown.clear();
    ui.progress.cancelNextAt(2);
    EXPECT_EQ(neighbour(false), Outcome::Cancelled);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON.trimmed(), QStringLiteral("01"));

    // One region chosen runs; no region: nothing.
    dialogs.vidCenaOk = true;
    dialogs.answer = {1, false, QString(), false, QString()};
    dialogs.regions = {all[2]};
    EXPECT_EQ(neighbour(true), Outcome::Text);
    dialogs.regions.clear();
    EXPECT_EQ(neighbour(true), Outcome::NotStarted);
}

// A run without findings: only the heading, the success note.
TEST_F(NeighbourPriceRuns, NoFindingGivesTheSuccessNote)
{
    dialogs.regions = {all[0]}; // the reference region itself
    dialogs.answer = {1, true, QString(), true, QString()};
    ui.messages.expect(ResursPriceRun::Done(ResursPriceRun::Mode::Neighbour, 1, part<RegionState>().CurRayon));
    EXPECT_EQ(neighbour(false), Outcome::Success);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(CodePage::fromAnsi(fileBytes(form->ProtocolFile())),
              ResursPriceRun::Heading(ResursPriceRun::Mode::Neighbour, 1, part<RegionState>().CurRayon) +
                  QStringLiteral("\r\n"));
}

// The regional mean over five regions, the percentage asked for again until
// it lies in 0..100 and kept; fewer than three regions: the box.
TEST_F(NeighbourPriceRuns, TheRegionalMean)
{
    dialogs.regions = {all[1], all[2], all[3], all[4], all[5]};
    dialogs.percents = {QStringLiteral("150"), QStringLiteral("-1"), QStringLiteral("20")};
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, false, {}, &protocols), Outcome::Text);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), golden(QStringLiteral("mean_base.txt")));
    EXPECT_EQ(dialogs.shownPercents, (QStringList{QStringLiteral("20"), QStringLiteral("150"), QStringLiteral("-1")}));
    dialogs.percents = {QStringLiteral("20")};
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, true, nodes, &protocols), Outcome::Text);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), golden(QStringLiteral("mean_nodes.txt")));

    // The input cancelled: nothing; 12.5 kept as typed.
    dialogs.percents = {QStringLiteral("12.5")};
    MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, true, nodes, &protocols);
    dialogs.percents.clear();
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, true, nodes, &protocols), Outcome::NotStarted);
    EXPECT_EQ(dialogs.shownPercents.last(), QStringLiteral("12.5"));

    // The reference region three times: equal prices, the mean's own success text.
    dialogs.regions = {all[0], all[0], all[0]};
    dialogs.percents = {QStringLiteral("abc")};
    ui.messages.expect(QStringLiteral(
        "Проверка соответствия цен ресурсов по среднему арифметическому для выбранных районов успешно закончена."));
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, true, nodes, &protocols), Outcome::Success)
        << CodePage::fromAnsi(fileBytes(form->ProtocolFile())).toStdString();

    dialogs.regions = {all[1], all[2]};
    ui.messages.expect(ResursPriceRun::kThreeRayons);
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, false, {}, &protocols), Outcome::NotStarted);
    ui.messages.expect(RegionPriceScope::kNoNodes);
    EXPECT_EQ(MeanPriceCheck(*form).CheckCenaRayonResursForMPS(dialogs, true, {}, &protocols), Outcome::NotStarted);
}

} // namespace
