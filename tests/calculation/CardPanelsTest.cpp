// The card's price panels on demo base G with the calculation installed, as
// the card's refresh fills them: every rate stores what its resource part
// prices to, the calculated row is black where it agrees with the stored row
// and white on red where not, and Trud2_Panel shows the machinists' labour
// the engine works out from the resource grid.

#include "ground/PositionState.h"
#include "positions/ViewFixture.h"

#include "calculation/TForm1CardPricing.h"
#include "calculation/TForm1Pricing.h"
#include "core/WString.h"
#include "platform/base/CodePage.h"
#include "positions/TForm1CenaPanels.h"
#include "pricing/PricingTestSupport.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

using namespace testing_support;

namespace {

using Colours = QPair<unsigned, unsigned>;
const Colours kAgrees{TForm1CenaPanels::clBlack, TForm1CenaPanels::clCream};
const Colours kDiffers{TForm1CenaPanels::clWhite, TForm1CenaPanels::clRed};

class CardPanels : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        PortTable& ports = PartOf<PortTable>(*form);
        pricing = std::make_unique<TForm1CardPricing>(*form);
        ports.Provide<PositionPricing>(*pricing);
    }
    void TearDown() override
    {
        PortTable& ports = PartOf<PortTable>(*form);
        ports.Withdraw<PositionPricing>(*pricing);
        ViewFixture::TearDown();
    }

    // The card refreshed on a position.
    void show(const QByteArray& key)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        goToPosition(key);
        state.O_POZ_Table->RunAfterScroll();
    }

    // The ordinary rates (Е, Ц) of the plan.
    std::vector<const basegen::Position*> rates() const
    {
        std::vector<const basegen::Position*> list;
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm && (p.code.startsWith(u'Е') || p.code.startsWith(u'Ц')))
                list.push_back(&p);
        return list;
    }

    Colours colours(int component) const { return view.colors.value(QStringLiteral("C%1_CalcPanel").arg(component)); }

    std::unique_ptr<TForm1CardPricing> pricing;
};

class StoredAsPriced : public CardPanels, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoredAsPriced, EveryRatesStoredC2ToC5IsWhatItsResourcePartPricesTo)
{
    PositionState& position = PartOf<PositionState>(*form);
    make('G');
    openInRegion(QString::fromLatin1(GetParam()), 'e');
    int withLines = 0;
    for (const basegen::Position* p : rates()) {
        SCOPED_TRACE(p->code.toStdString());
        show(p->key);
        const std::array<QString, 4> stored = {view.texts["C2_Panel"], view.texts["C3_Panel"], view.texts["C4_Panel"],
                                               view.texts["C5_Panel"]};
        TForm1Pricing::Request request;
        request.key = {p->key.left(1), p->key.mid(1, 3), p->key.mid(4, 3), p->key.mid(7, 3)};
        request.kod = p->code;
        const PricingResult r = TForm1Pricing(*form).CalcNormaCost(request);
        for (int c = 2; c <= 5; ++c) {
            EXPECT_EQ(pricing_test::decimal(position.CurValues[size_t(c - 1)]),
                      pricing_test::decimal(r.prices[1].GetValue(c)))
                << "stored C" << c << " and the accounted lines priced";
            EXPECT_EQ(stored[size_t(c - 2)], view.texts[QStringLiteral("C%1_CalcPanel").arg(c)]) << c;
            EXPECT_EQ(colours(c), kAgrees) << c;
        }
        // The price file stores no C1: the calculated one agrees with the
        // stored C2 + C3 + C5 (C4 is a part of C3).
        ASSERT_EQ(position.CurValues[0], -1.0L);
        const long double sum = std::max(position.CurValues[1], 0.0L) + std::max(position.CurValues[2], 0.0L) +
                                std::max(position.CurValues[4], 0.0L);
        EXPECT_EQ(pricing_test::decimal(sum), pricing_test::decimal(r.prices[1].GetValue(1))) << "C1 priced";
        EXPECT_EQ(colours(1), kAgrees) << view.texts["C1_CalcPanel"].toStdString();
        withLines += r.prices[1].GetValue(2) > 0 && r.prices[1].GetValue(5) > 0;
    }
    EXPECT_GT(withLines, 100) << "rates priced from labour and materials";
}

INSTANTIATE_TEST_SUITE_P(Regions, StoredAsPriced, ::testing::Values("01", "51"));

// ZEN\r_poz_c.dbf of a base folder: the rate a record belongs to (key as
// stored) and its slots (ten bytes each).
class ResourceParts {
public:
    explicit ResourceParts(const QString& folder)
    {
        m_table.SetTableName(folder + QStringLiteral("/ZEN/r_poz_c.dbf"));
        m_table.Open();
    }

    // The keys of those asked whose resource part has no lower-case
    // (unaccounted) line.
    std::vector<QByteArray> closedOnly(const std::vector<QByteArray>& keys)
    {
        std::map<QByteArray, bool> open;
        for (m_table.First(); !m_table.Eof(); m_table.Next()) {
            const QByteArray kod = m_table.FieldByName("KOD").AsString();
            for (qsizetype at = 0; at < kod.size(); at += 10)
                open[rate()] = open[rate()] || CodePage::fromOem(kod.mid(at, 1)).at(0).isLower();
        }
        std::vector<QByteArray> out;
        for (const QByteArray& key : keys)
            if (open.count(key) && !open[key])
                out.push_back(key);
        return out;
    }

    // The first slot of the rate's resource part that `match` takes becomes
    // what `change` makes of it; false when none matches.
    bool changeSlot(const QByteArray& key, const std::function<bool(const QByteArray&)>& match,
                    const std::function<QByteArray(QByteArray)>& change)
    {
        for (m_table.First(); !m_table.Eof(); m_table.Next()) {
            if (rate() != key)
                continue;
            QByteArray kod = m_table.FieldByName("KOD").AsString().leftJustified(60, ' ');
            for (qsizetype at = 0; at < kod.size(); at += 10) {
                if (!match(kod.mid(at, 10)))
                    continue;
                kod.replace(at, 10, change(kod.mid(at, 10)));
                m_table.Edit();
                m_table.FieldByName("KOD").SetAsString(kod);
                m_table.Post();
                return true;
            }
        }
        return false;
    }

private:
    QByteArray rate()
    {
        return m_table.FieldByName("TIP").AsString() + m_table.FieldByName("SBOR").AsString().leftJustified(3, ' ') +
               m_table.FieldByName("TABL").AsString().leftJustified(3, ' ') +
               m_table.FieldByName("POZ").AsString().leftJustified(3, ' ');
    }

    dbf::Table m_table;
};

TEST_F(CardPanels, TheCalculatedRowIsMarkedWhereItDepartsFromTheStoredOne)
{
    make('G');
    // Two rates of the first collection without unaccounted lines: one
    // gets a material moved to the unaccounted part.
    const basegen::Collection c = plan.collections.at(collectionOfKind('e'));
    std::vector<QByteArray> keys;
    for (const basegen::Position* p : rates())
        if (p->key.left(4) == c.tip + c.sbor)
            keys.push_back(p->key);
    QByteArray untouched, planted;
    {
        ResourceParts parts(root + QStringLiteral("/NB/DEMO_G"));
        const std::vector<QByteArray> closed = parts.closedOnly(keys);
        ASSERT_GE(closed.size(), 2u);
        untouched = closed[0];
        // A material (С) made lower case.
        const QByteArray upper = CodePage::toOem(u"С"), lower = CodePage::toOem(u"с");
        for (size_t i = 1; i < closed.size() && planted.isEmpty(); ++i)
            if (parts.changeSlot(
                    closed[i], [&](const QByteArray& slot) { return slot.startsWith(upper); },
                    [&](QByteArray slot) { return slot.replace(0, 1, lower); }))
                planted = closed[i];
    }
    ASSERT_FALSE(planted.isEmpty());
    openInRegion(QStringLiteral("01"), 'e');

    view.items["Cena_ComboBox1"] = 2; // the closed part and the open part
    show(untouched);
    for (int component = 2; component <= 5; ++component)
        EXPECT_EQ(colours(component), kAgrees) << "untouched C" << component;

    show(planted);
    for (int component = 2; component <= 4; ++component)
        EXPECT_EQ(colours(component), kAgrees) << "planted C" << component;
    EXPECT_EQ(colours(5), kDiffers) << "the material counted twice";
    const double over = view.texts["C5_CalcPanel"].toDouble() - view.texts["C5_Panel"].toDouble();
    ASSERT_GT(over, 0.02);

    // A tolerance just above the difference lets it pass; just below does not.
    view.texts["ResCalcParamEdit1"] = QString::number(over + 0.01, 'f', 2);
    show(planted);
    EXPECT_EQ(colours(5), kAgrees);
    view.texts["ResCalcParamEdit1"] = QString::number(over - 0.01, 'f', 2);
    show(planted);
    EXPECT_EQ(colours(5), kDiffers);

    // The closed part prices the closed lines as they stand: the material
    // moved out is missing from them; hidden, the row is empty in the
    // colours it had.
    view.texts["ResCalcParamEdit1"].clear();
    view.items["Cena_ComboBox1"] = 0;
    show(planted);
    EXPECT_EQ(colours(5), kDiffers);
    EXPECT_LT(view.texts["C5_CalcPanel"].toDouble(), view.texts["C5_Panel"].toDouble());
    for (int component = 2; component <= 4; ++component)
        EXPECT_EQ(colours(component), kAgrees) << "planted C" << component;
    view.items["Cena_ComboBox1"] = 2;
    show(planted);
    view.down["CalcResPanelSpeedButton1"] = false;
    show(planted);
    EXPECT_EQ(view.texts["C5_CalcPanel"], "");
    EXPECT_EQ(colours(5), kDiffers) << "the colours of the last row shown";
}

// The machinists' labour: consumption times TRUD_4 summed over the machines
// of the grid.
long double machinistsLabour(const TForm1& form)
{
    const PositionState& position = PartOf<PositionState>(form);
    long double sum = 0;
    for (const PositionRecords::RV& r : position.ResursRows)
        sum += r.Rashod * r.TRUD_4;
    return sum;
}

TEST_F(CardPanels, Trud2PanelShowsTheMachinistsLabourOfTheResourceGrid)
{
    const PositionState& position = PartOf<PositionState>(*form);
    make('G');
    // The labour "З1000-0001" planted in rates of the first collection in
    // place of a machinists' grade.
    std::set<QByteArray> machinists;
    QByteArray labour;
    for (const basegen::Position& p : plan.positions) {
        if (p.role == basegen::Role::Machinist)
            machinists.insert(p.key);
        if (p.code == u"З1000-0001")
            labour = p.key;
    }
    ASSERT_FALSE(labour.isEmpty());
    const basegen::Collection c = plan.collections.at(collectionOfKind('e'));
    int planted = 0;
    {
        ResourceParts parts(root + QStringLiteral("/NB/DEMO_G"));
        for (const basegen::Position* p : rates())
            if (p->key.left(4) == c.tip + c.sbor && planted < 3)
                planted += parts.changeSlot(
                    p->key, [&](const QByteArray& slot) { return machinists.count(slot) > 0; },
                    [&](const QByteArray&) { return labour; });
    }
    ASSERT_EQ(planted, 3);
    openInRegion(QStringLiteral("01"), 'e');
    int withMachines = 0, withLabourRow = 0;
    QByteArray lastWithMachines;
    for (const basegen::Position* p : rates()) {
        SCOPED_TRACE(p->code.toStdString());
        show(p->key);
        const long double expected = machinistsLabour(*form);
        const QString shown = view.texts["Trud2_Panel"];
        if (position.ResursRows.empty()) {
            EXPECT_EQ(shown, "");
            continue;
        }
        EXPECT_NEAR(double(shown.toDouble()), double(expected), 1e-6) << shown.toStdString();
        withMachines += expected > 0;
        if (expected > 0)
            lastWithMachines = p->key;

        QString labourRow;
        for (const PositionRecords::RV& r : position.ResursRows2)
            if (r.Kod.trimmed() == u"З1000-0001")
                labourRow = r.RashodText;
        EXPECT_EQ(view.texts["Trud2_CalcPanel"], labourRow);
        withLabourRow += !labourRow.isEmpty();
        const bool agrees = std::fabs(shown.toDouble() - labourRow.toDouble()) < 1e-8;
        EXPECT_EQ(view.colors.value("Trud2_CalcPanel"), agrees ? kAgrees : kDiffers);
    }
    EXPECT_GT(withMachines, 20);
    EXPECT_EQ(withLabourRow, planted);

    // An enlarged rate with the resource panel hidden: the grid still shows
    // the rate before, whose labour is not this one's.
    const basegen::Position* enlarged = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm && p.priceKind == 'u' && !enlarged)
            enlarged = &p;
    ASSERT_NE(enlarged, nullptr);
    show(lastWithMachines);
    ASSERT_NE(view.texts["Trud2_Panel"], "");
    view.checked["ResursPanelCheckBox1"] = false;
    show(enlarged->key);
    EXPECT_EQ(view.texts["Trud2_Panel"], "");

    // A machine shows its own labour per machine unit, its TRUD_4 (1 in every
    // generated machine), not its crew's lines.
    for (const basegen::Position& p : plan.positions) {
        if (p.role != basegen::Role::Machine)
            continue;
        show(p.key);
        EXPECT_EQ(view.texts["Trud2_Panel"], QStringLiteral("1")) << p.code.toStdString();
        break;
    }
}

} // namespace
