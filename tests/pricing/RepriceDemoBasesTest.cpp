// Every ordinary rate of the demo bases G, M and 4, built for one region and
// priced again for each other one (PricingRate::SetRegion: its region's
// inputs replaced, Calc with force), gives the bits of the rate built afresh
// for that region.

#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include <cstdio>

using namespace testing_support;
using namespace LocalSmetaCalculation;

namespace {

// The results to the bit (hexadecimal).
std::string bits(const PricingResult& r)
{
    std::string text;
    char item[64];
    for (const CcPrices* set : {&r.prices[0], &r.prices[1], &r.prices[2]}) {
        for (const auto& [key, value] : set->items()) {
            // %La writes the exact binary value, so two texts match only if the amounts agree to
            // the last bit, the sign of a zero included.
            std::snprintf(item, sizeof item, " %d=%La", key, value);
            text += item;
        }
        // The line break keeps the three sets apart, so an amount that lands in the wrong set
        // changes the text.
        text += '\n';
    }
    std::snprintf(item, sizeof item, "labour %La", r.builderLabour);
    return text + item;
}

class RepriceDemoBases : public DemoBaseFixture, public ::testing::WithParamInterface<char> {};

TEST_P(RepriceDemoBases, EveryPairOfRegionsGivesTheBitsOfAFreshBuild)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    std::vector<std::pair<QByteArray, QString>> norms;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm)
            norms.emplace_back(p.key, p.code);
    const std::vector<RateKey> rates = OrdinaryRates(norms);
    std::vector<int> regions;
    for (int i = 0; i < plan.regions.size(); ++i)
        regions.push_back(i);
    // With a single region the inner loop would skip its one pair and the comparison below would
    // check nothing.
    ASSERT_GE(regions.size(), 2u);
    // Rates inside regions.
    const std::vector<RateInput> inputs = loader.Load(rates, regions);
    ASSERT_EQ(inputs.size(), rates.size() * regions.size());
    const auto input = [&](size_t rate, size_t region) -> const RateInput& {
        // Inputs lie region by region: with 100 rates, rate 7 of region 2 is at 2 * 100 + 7 = 207.
        return inputs[region * rates.size() + rate];
    };

    int priced = 0, differing = 0, inPlace = 0;
    for (size_t rate = 0; rate < rates.size(); ++rate) {
        std::vector<std::string> fresh;
        for (size_t region = 0; region < regions.size(); ++region)
            fresh.push_back(bits(PricingCore::CalcNormaCost(input(rate, region).input)));
        for (size_t from = 0; from < regions.size(); ++from) {
            // One object serves all targets of the loop below: with three regions and from = 0 it
            // goes 0, 1, 2, so the step to 2 starts from the inputs of 1. A leftover of an earlier
            // region shows as a difference from the fresh text.
            PricingRate built(input(rate, from).input);
            built.Price(input(rate, from).input);
            for (size_t to = 0; to < regions.size(); ++to) {
                if (to == from)
                    continue;
                built.SetRegion(input(rate, to).input);
                inPlace += !built.Rebuilt();
                const std::string again = bits(built.Price(input(rate, to).input));
                ASSERT_EQ(again, fresh[to]) << rates[rate].kod.toStdString() << ": built for region row " << from
                                            << ", priced again for row " << to;
                ++priced;
                // Counts the pairs whose fresh results differ, since a SetRegion that replaced
                // nothing would still pass on equal ones.
                differing += fresh[to] != fresh[from];
            }
        }
    }
    // Both bounds are strict, so a base that yields no rates fails here: 0 is not above 0.
    EXPECT_GT(differing, priced / 2) << "the regions' prices differ";
    EXPECT_GT(inPlace, priced / 2) << "most pairs are priced again in place";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepriceDemoBases, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
