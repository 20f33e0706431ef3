// The estimate and release prices compared over the regions chosen, on demo
// base G with its planted faults. golden/release_base.txt and
// release_nodes.txt are written by golden/region_prices.py from the base's
// tables (python3-dbfread): the materials whose TN5 of regions 01, 02, 03
// differ, over the whole base and under the nodes of С102-0002 and
// С103-0001. No material of the base is priced in some of 01, 02, 03 and not
// in others (С101-0012 is 0 and С101-0015 0.00000000005 in all of them), so
// the estimate cases below are the prices the tests write.
#include "pricechecks/RayonPriceCheck.h"

#include "ground/PositionState.h"
#include "support/DemoBaseFixture.h"
#include "support/ScriptedProtocols.h"

#include "RegionPricesSupport.h"

namespace {

using testing_support::fileBytes;

class RayonPriceChecks : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        options.plantFaults = true;
        make('G');
    }
    void openBase()
    {
        openCollection(0);
        const std::vector<RegionState::sRayon>& all = part<RegionState>().RayonList;
        ASSERT_GE(all.size(), 3u);
        dialogs.regions = {all[0], all[1], all[2]};
        ASSERT_EQ(all[1].RAYON.trimmed(), QStringLiteral("02"));
        ASSERT_EQ(all[2].RAYON.trimmed(), QStringLiteral("03"));
    }
    // Prices of a material in regions 01, 02, 03 (empty: kept).
    void price(const QString& code, const char* field, std::array<const char*, 3> texts)
    {
        const QString path = testing_support::baseTable(root + QStringLiteral("/NB/DEMO_G"), schema::TableId::ZPozC);
        std::vector<std::pair<QByteArray, QByteArray>> fields;
        const char* regions[] = {"01", "02", "03"};
        for (size_t i = 0; i < 3; ++i)
            if (*texts[i])
                fields.push_back({QByteArray(field) + regions[i], QByteArray(texts[i])});
        testing_support::writePrices(path, testing_support::positionOf(plan, code).key, fields);
    }
    std::vector<QByteArray> nodesOf(std::initializer_list<const char16_t*> codes) const
    {
        std::vector<QByteArray> nodes;
        for (const char16_t* c : codes)
            nodes.push_back(plan.nodes[size_t(testing_support::positionOf(plan, QString::fromUtf16(c)).node)].id);
        return nodes;
    }
    RayonPriceCheck::Outcome run(int kind, bool useNodes = false, const std::vector<QByteArray>& nodes = {})
    {
        return RayonPriceCheck(*form).CheckCenaRayonsForMPS(kind, dialogs, useNodes, nodes, &protocols);
    }
    QString protocol() const { return CodePage::fromAnsi(fileBytes(form->ProtocolFile())); }
    QByteArray golden(const char* name) const
    {
        return fileBytes(testing_support::sourceDir() + QStringLiteral("/tests/pricechecks/golden/") +
                         QString::fromLatin1(name));
    }
    testing_support::ScriptedRegionPrices dialogs;
    testing_support::RecordingProtocols protocols;
};

// The release prices over the whole base and under two nodes: the protocols
// of the tables' own reading; the region and the record stay.
TEST_F(RayonPriceChecks, ReleasePricesMatchTheGoldenProtocolsForTwoScopes)
{
    openBase();
    const RegionState::sRayon region = part<RegionState>().CurRayon;
    const PositionRecords::stNormativ record = part<PositionState>().Normativ;
    const std::array<long double, 10> values = part<PositionState>().CurValues;
    EXPECT_EQ(run(1), RayonPriceCheck::Outcome::Text);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), golden("release_base.txt"));
    EXPECT_EQ(run(1, true, nodesOf({u"С102-0002", u"С103-0001"})), RayonPriceCheck::Outcome::Text);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), golden("release_nodes.txt"));
    EXPECT_EQ(protocols.shown, QStringList(2, form->ProtocolFile()));
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, region.RAYON);
    EXPECT_EQ(part<PositionState>().Normativ.TIP, record.TIP);
    EXPECT_EQ(part<PositionState>().Normativ.POZ, record.POZ);
    EXPECT_TRUE(part<PositionState>().CurValues == values);
}

// The estimate prices of the base as generated: nothing to report, the
// success note.
TEST_F(RayonPriceChecks, EstimatePricesOfTheBaseGiveTheSuccessNote)
{
    openBase();
    ui.messages.expect(RayonPriceCheck::Done(0));
    EXPECT_EQ(run(0), RayonPriceCheck::Outcome::Success);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), CodePage::toAnsi(RayonPriceCheck::Heading(0)) + "\r\n");
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The edge cases, each on a material of the node of С101-0009..0013 in
// regions 01, 02, 03.
TEST_F(RayonPriceChecks, TheCasesOfZeroAndDifferingPrices)
{
    price(QStringLiteral("С101-0009"), "C5_R", {"10", "0", "0"});          // two lines, 02 and 03
    price(QStringLiteral("С101-0010"), "C5_R", {"0", "0", "0"});           // no price anywhere: none
    price(QStringLiteral("С101-0011"), "C5_R", {"10", "0.0000005", "12"}); // 0.0000005 is zero: 02
    price(QStringLiteral("С101-0009"), "TN5_R", {"5", "5", "5.0000001"});  // equal within 1e-6
    price(QStringLiteral("С101-0010"), "TN5_R", {"5", "5", "5.01"});       // differing
    openBase();
    const std::vector<QByteArray> node = nodesOf({u"С101-0009"});
    ASSERT_EQ(node, nodesOf({u"С101-0011"}));
    EXPECT_EQ(run(0, true, node), RayonPriceCheck::Outcome::Text);
    EXPECT_EQ(protocol(),
              RayonPriceCheck::Heading(0) + QStringLiteral("\r\n1: С101-0009 у района 02 нулевая сметная цена.\r\n"
                                                           "2: С101-0009 у района 03 нулевая сметная цена.\r\n"
                                                           "3: С101-0011 у района 02 нулевая сметная цена.\r\n"));
    EXPECT_EQ(run(1, true, node), RayonPriceCheck::Outcome::Text);
    const QString text = protocol();
    EXPECT_FALSE(text.contains(QStringLiteral("С101-0009 ")));
    EXPECT_TRUE(text.contains(QStringLiteral(": С101-0010 разная отпускная цена.\r\n")));
    // С101-0013 has 12.5 in every region.
    EXPECT_FALSE(text.contains(QStringLiteral("С101-0013 ")));
}

// More regions than any fixed array held: the same three regions 40 times
// each give a line for every choice of 02 and of 03.
TEST_F(RayonPriceChecks, OneHundredTwentyRegionsChosen)
{
    price(QStringLiteral("С101-0009"), "C5_R", {"10", "0", "7"});
    openBase();
    std::vector<RegionState::sRayon> many;
    for (int i = 0; i < 40; ++i)
        many.insert(many.end(), dialogs.regions.begin(), dialogs.regions.end());
    dialogs.regions = many;
    EXPECT_EQ(run(0, true, nodesOf({u"С101-0009"})), RayonPriceCheck::Outcome::Text);
    EXPECT_EQ(protocol().count(QStringLiteral(" С101-0009 у района 02 нулевая сметная цена.")), 40);
    EXPECT_EQ(protocol().count(QStringLiteral("нулевая сметная цена.")), 40);
    EXPECT_EQ(run(1), RayonPriceCheck::Outcome::Text);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), golden("release_base.txt"));
}

// Fewer than two regions: the box, no protocol; the chooser cancelled:
// nothing; a cancel in the walk: nothing shown.
TEST_F(RayonPriceChecks, TooFewRegionsCancelsAndAnIncompleteRead)
{
    openBase();
    const QByteArray old = "old";
    QDir().mkpath(QFileInfo(form->ProtocolFile()).absolutePath());
    {
        QFile f(form->ProtocolFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    const std::vector<RegionState::sRayon> three = dialogs.regions;
    dialogs.regions = {three[0]};
    ui.messages.expect(RayonPriceCheck::kTwoRayons);
    EXPECT_EQ(run(0), RayonPriceCheck::Outcome::NotStarted);
    dialogs.regions.clear();
    EXPECT_EQ(run(1), RayonPriceCheck::Outcome::NotStarted);
    EXPECT_EQ(fileBytes(form->ProtocolFile()), old);

    dialogs.regions = three;
    ui.progress.cancelNextAt(3);
    EXPECT_EQ(run(1), RayonPriceCheck::Outcome::Cancelled);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, three[0].RAYON);

    // The positions table gone: the box of an incomplete check naming it,
    // neither the success note nor the protocol.
    const QString table = testing_support::baseTable(root + QStringLiteral("/NB/DEMO_G"), schema::TableId::OPoz);
    const QString kept = table + QStringLiteral(".kept");
    ASSERT_TRUE(QFile::rename(table, kept));
    ui.messages.expect(QStringLiteral("Проверка не завершена."));
    EXPECT_EQ(run(0), RayonPriceCheck::Outcome::Failed);
    EXPECT_TRUE(ui.messages.texts().last().contains(QStringLiteral("o_poz.dbf"), Qt::CaseInsensitive));
    EXPECT_TRUE(protocols.shown.isEmpty());
    QFile::rename(kept, table);
}

} // namespace
