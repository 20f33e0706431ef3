// Every ordinary rate of the demo bases G, M and 4, built for one region and
// priced again for each other one (its region's inputs replaced, Calc with
// force), gives the bits of the rate built afresh for that region.

#include "support/DemoBaseFixture.h"
#include "support/RateInputs.h"

#include <cstdio>

using namespace testing_support;
using namespace LocalSmetaCalculation;

namespace {

// The results to the bit (hexadecimal).
std::string bits(const RateResults& r)
{
    std::string text;
    char item[64];
    for (const CcPrices* set : {&r.first, &r.second, &r.third}) {
        for (const auto& [key, value] : set->items()) {
            std::snprintf(item, sizeof item, " %d=%La", key, value);
            text += item;
        }
        text += '\n';
    }
    std::snprintf(item, sizeof item, "labour %La", r.labour);
    return text + item;
}

class RepriceDemoBases : public DemoBaseFixture, public ::testing::WithParamInterface<char> {};

TEST_P(RepriceDemoBases, EveryPairOfRegionsGivesTheBitsOfAFreshBuild)
{
    open(GetParam());
    RateInputsLoader loader(*form);
    const RateDictionaries dictionaries = loader.Dictionaries();
    std::vector<std::pair<QByteArray, QString>> norms;
    for (const basegen::Position& p : plan.positions)
        if (p.role == basegen::Role::Norm)
            norms.emplace_back(p.key, p.code);
    const std::vector<RateKey> rates = OrdinaryRates(norms);
    std::vector<int> regions;
    for (int i = 0; i < plan.regions.size(); ++i)
        regions.push_back(i);
    ASSERT_GE(regions.size(), 2u);
    // Rates inside regions.
    const std::vector<RateInput> inputs = loader.Load(rates, regions);
    ASSERT_EQ(inputs.size(), rates.size() * regions.size());
    const auto input = [&](size_t rate, size_t region) -> const RateInput& {
        return inputs[region * rates.size() + rate];
    };

    int priced = 0, differing = 0;
    for (size_t rate = 0; rate < rates.size(); ++rate) {
        std::vector<std::string> fresh;
        for (size_t region = 0; region < regions.size(); ++region) {
            BuiltRate built = BuildRate(dictionaries, input(rate, region));
            fresh.push_back(bits(PriceRate(built, dictionaries)));
        }
        for (size_t from = 0; from < regions.size(); ++from) {
            BuiltRate built = BuildRate(dictionaries, input(rate, from));
            PriceRate(built, dictionaries);
            for (size_t to = 0; to < regions.size(); ++to) {
                if (to == from)
                    continue;
                FillRegion(built, dictionaries, input(rate, to));
                built.norma->Calc(true);
                const std::string again = bits(PriceRate(built, dictionaries));
                ASSERT_EQ(again, fresh[to]) << rates[rate].kod.toStdString() << ": built for region row " << from
                                            << ", priced again for row " << to;
                ++priced;
                differing += fresh[to] != fresh[from];
            }
        }
    }
    EXPECT_GT(differing, priced / 2) << "the regions' prices differ";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RepriceDemoBases, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
