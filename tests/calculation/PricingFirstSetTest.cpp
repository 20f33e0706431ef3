// The first set alone of price index 2 or 3, priced without the norm's Calc
// where the rate allows it: every rate of demo bases G, M and "4" in every
// region gives the bits of the rate calculated whole.

#include "calculation/PricingCore.h"
#include "calculation/TForm1Pricing.h"
#include "calculation/TForm1ZakrNormaCena.h"
#include "ground/RegionState.h"
#include "regions/model/TForm1Rayon.h"
#include "support/DemoBaseFixture.h"

#include "core/CcExc.h"
#include "core/WResurs.h"
#include "platform/base/CodePage.h"
#include "pricing/PricingTestSupport.h"

#include <cstdio>
#include <functional>
#include <string>

using namespace testing_support;

namespace {

// The technical indicators and why they failed.
std::string indicatorBits(const PricingResult& r)
{
    std::string text;
    for (const TTechPokazatel::stPokazateli& p : r.indicators)
        text += ' ' + p.ID.toStdString() + '=' + p.VALUE_TEK.toStdString();
    return text + ' ' + r.indicatorFailure.toStdString();
}

// Every field a caller of the first set reads.
std::string bits(const PricingResult& r)
{
    std::string text;
    for (const LocalSmetaCalculation::CcPrices& set : r.prices)
        text += pricing_test::setBits(set);
    char item[64];
    for (const long double v : r.overheads) {
        std::snprintf(item, sizeof item, " %La", v);
        text += item;
    }
    text += "\nexpenses " + std::to_string(r.otherExpenses.Count());
    for (const QString& t : r.texts)
        text += '|' + t.toStdString();
    text += "\nmeasure " + (r.measure ? r.measure->toStdString() : std::string("none"));
    text += r.enlarged ? " enlarged" : " ordinary";
    return text + indicatorBits(r);
}

// A rate priced region after region, the results or the engine's error of each.
class RegionByRegion {
public:
    RegionByRegion(PricingRate::Sets sets, bool alwaysCalc) : m_sets(sets), m_alwaysCalc(alwaysCalc) {}
    std::string Price(const PricingInput& in)
    {
        try {
            if (m_rate) {
                m_rate->SetRegion(in);
            } else {
                m_rate = std::make_unique<PricingRate>(in, m_sets);
                m_rate->AlwaysCalc(m_alwaysCalc);
            }
            std::string text = bits(m_rate->Price(in, true));
            withoutCalc += m_rate->PricedWithoutCalc();
            return text;
        } catch (const CcExc& e) {
            m_rate.reset(); // built afresh for the next region, as the callers do
            return std::string("error ") + e.what();
        }
    }
    int withoutCalc = 0;

private:
    PricingRate::Sets m_sets;
    bool m_alwaysCalc;
    std::unique_ptr<PricingRate> m_rate;
};

class FirstSetOnDemoBases : public DemoBaseFixture, public ::testing::WithParamInterface<char> {
protected:
    // Each norm of each collection at price indexes 2 and 3 (priceKind 1 and
    // 2), its collection open, with the request's key, code and price kind.
    template <class Each> void forEachRate(Each&& each)
    {
        for (int c = 0; c < plan.collections.size(); ++c) {
            openCollection(c);
            const std::vector<RegionState::sRayon> regions = TForm1Rayon(*form).GetRayonList();
            ASSERT_GE(regions.size(), 2u);
            const basegen::Collection& collection = plan.collections[c];
            for (const basegen::Position& p : plan.positions) {
                if (p.role != basegen::Role::Norm || p.key.left(4) != collection.tip + collection.sbor)
                    continue;
                for (const int priceKind : {1, 2}) {
                    TForm1Pricing::Request request;
                    request.key = {p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)};
                    request.kod = p.code;
                    request.priceKind = priceKind;
                    each(p, regions, priceKind, request);
                }
            }
        }
    }
};

TEST_P(FirstSetOnDemoBases, EveryRateInEveryRegionGivesTheBitsOfTheWholeCalculation)
{
    const char kind = GetParam();
    make(kind);
    int compared = 0, withoutCalc = 0;
    forEachRate([&](const basegen::Position& p, const std::vector<RegionState::sRayon>& regions, const int priceKind,
                    TForm1Pricing::Request& request) {
        TForm1PricingRayons inputs(*form, nullptr, request, regions);
        // As the closing builds the rate and as the card does; with
        // the stored values as read, as the closing clears them, and
        // with labour stored (the demo bases store none).
        const std::pair<const char*, std::function<void(PricingInput&)>> stored[] = {
            {"as read", [](PricingInput&) {}},
            {"cleared",
             [](PricingInput& in) { in.stored[0] = in.stored[1] = in.stored[2] = in.stored[3] = in.stored[4] = 0; }},
            {"with labour", [](PricingInput& in) {
                 in.stored[5] = 12.375L;
                 in.stored[6] = -0.0L;
                 in.stored[4] = 3.5L;
             }}};
        for (const PricingRate::Sets sets : {PricingRate::Sets::All, PricingRate::Sets::FirstOnly}) {
            for (const auto& [name, change] : stored) {
                RegionByRegion fast(sets, false), whole(sets, true);
                for (size_t i = 0; i < regions.size(); ++i) {
                    PricingInput in = inputs.For(i);
                    change(in);
                    EXPECT_EQ(fast.Price(in), whole.Price(in))
                        << p.code.toStdString() << " price kind " << priceKind << " region "
                        << regions[i].RAYON.toStdString() << ' ' << name;
                    ++compared;
                }
                EXPECT_EQ(whole.withoutCalc, 0);
                withoutCalc += fast.withoutCalc;
            }
        }
    });
    std::printf("base %c: %d prices compared, %d without the Calc\n", kind, compared, withoutCalc);
    EXPECT_GT(compared, 0);
    // Only an ordinary rate of a base "G" leaves the Calc out.
    if (kind == 'G')
        EXPECT_GT(withoutCalc, compared / 4);
    else
        EXPECT_EQ(withoutCalc, 0);
}

// A rate built once and given region after region, as the closing and the
// card price it, against a rate built afresh for each region: the first set
// alone and then every set, every field to the bit, also with an enlarged
// rate's sets after the first left out as the closing asks. The enlarged
// rates of demo base G are given their further regions' values in place.
TEST_P(FirstSetOnDemoBases, EveryRateRepricedRegionAfterRegionGivesTheBitsOfAFreshBuild)
{
    const char kind = GetParam();
    make(kind);
    int compared = 0, refilled = 0, enlarged = 0;
    const auto priced = [](PricingRate& rate, const PricingInput& in, bool firstSetOnly) {
        try {
            return bits(rate.Price(in, firstSetOnly));
        } catch (const CcExc& e) {
            return std::string("error ") + e.what();
        }
    };
    forEachRate([&](const basegen::Position& p, const std::vector<RegionState::sRayon>& regions, const int priceKind,
                    TForm1Pricing::Request& request) {
        request.listOrder = priceKind == 1;
        request.storedOverheads = priceKind == 1;
        TForm1PricingRayons inputs(*form, nullptr, request, regions);
        for (const auto& [sets, closingAsks] : {std::pair{PricingRate::Sets::All, false},
                                                {PricingRate::Sets::FirstOnly, false},
                                                {PricingRate::Sets::All, true}}) {
            std::unique_ptr<PricingRate> rate;
            for (size_t i = 0; i < regions.size(); ++i) {
                PricingInput in;
                try {
                    in = inputs.For(i);
                } catch (const CcExc&) {
                    continue;
                }
                in.enlargedFirstSetOnly = closingAsks;
                if (priceKind == 1)
                    in.stored[0] = in.stored[1] = in.stored[2] = in.stored[3] = in.stored[4] = 0;
                std::string once, again;
                try {
                    if (rate) {
                        rate->SetRegion(in);
                        refilled += !rate->Rebuilt() && WResurs::IsKodU(in.kod);
                    } else {
                        rate = std::make_unique<PricingRate>(in, sets);
                    }
                    once = priced(*rate, in, true);
                    again = priced(*rate, in, false);
                } catch (const CcExc& e) {
                    rate.reset();
                    once = again = std::string("error ") + e.what();
                }
                std::string freshOnce, freshAgain;
                try {
                    PricingRate fresh(in, sets);
                    freshOnce = priced(fresh, in, true);
                    freshAgain = priced(fresh, in, false);
                } catch (const CcExc& e) {
                    freshOnce = freshAgain = std::string("error ") + e.what();
                }
                const std::string where = p.code.toStdString() + " price kind " + std::to_string(priceKind) +
                                          " region " + regions[i].RAYON.toStdString();
                EXPECT_EQ(once, freshOnce) << where;
                EXPECT_EQ(again, freshAgain) << where << ", every set";
                ++compared;
                enlarged += WResurs::IsKodU(in.kod);
            }
        }
    });
    std::printf("base %c: %d rates and regions compared, %d enlarged, %d of them in place\n", kind, compared, enlarged,
                refilled);
    EXPECT_GT(compared, 0);
    if (enlarged > 0) {
        EXPECT_GT(refilled, enlarged / 2);
    }
}

// What the closing writes of an enlarged rate: the first set, the
// overheads record, the other expenses as their limit rows and the texts.
std::string closingBits(const PricingResult& r)
{
    std::string text = pricing_test::setBits(r.prices[0]);
    char item[64];
    for (const long double v : r.overheads) {
        std::snprintf(item, sizeof item, " %La", v);
        text += item;
    }
    for (const TLimitZatrat::stLimitZatrat& l : TForm1ZakrNormaCena::LimitRowsOf(r.otherExpenses))
        for (const QString* f :
             {&l.ID_LIMIT, &l.NAIM_W, &l.LIMITVALUE, &l.ED_IZ_W, &l.LIMIT_FORM, &l.LIMIT_CALC, &l.LIMVAL_TEK,
              &l.EDIZ_TEK_W, &l.LIMFRM_TEK, &l.LIMCAL_TEK, &l.OBOSNOV_W, &l.COMMENT_W})
            text += '/' + f->toStdString();
    for (const QString& t : r.texts)
        text += '|' + t.toStdString();
    return text;
}

// An enlarged rate priced for the closing, its later sets and indicators
// left out, region after region on one build: what the closing writes has
// the bits of the whole calculation, and so have the indicators when it
// asks for them; without the other expenses taken before the sets
// (parameter 46 off) every set is priced as before. In base "G" the
// closing's way leaves the norm's Calc out.
TEST_P(FirstSetOnDemoBases, EnlargedRatesPricedForTheClosingWriteTheBitsOfTheWholeCalculation)
{
    const char kind = GetParam();
    make(kind);
    int compared = 0, left = 0, withoutCalc = 0;
    forEachRate([&](const basegen::Position& p, const std::vector<RegionState::sRayon>& regions, const int priceKind,
                    TForm1Pricing::Request& request) {
        if (priceKind != 1 || !WResurs::IsKodU(p.code))
            return;
        for (const bool listOrder : {true, false}) {
            request.listOrder = listOrder;
            request.storedOverheads = true;
            TForm1PricingRayons inputs(*form, nullptr, request, regions);
            std::unique_ptr<PricingRate> closing, told, whole;
            for (size_t i = 0; i < regions.size(); ++i) {
                const std::string where = p.code.toStdString() + " region " + regions[i].RAYON.toStdString() +
                                          " list order " + std::to_string(listOrder);
                PricingInput in;
                try {
                    in = inputs.For(i);
                } catch (const CcExc&) {
                    continue;
                }
                in.stored[0] = in.stored[1] = in.stored[2] = in.stored[3] = in.stored[4] = 0;
                PricingInput cut = in;
                cut.enlargedFirstSetOnly = true;
                cut.indicatorsWanted = false;
                PricingInput withIndicators = cut;
                withIndicators.indicatorsWanted = true;
                const auto price = [](std::unique_ptr<PricingRate>& rate, const PricingInput& of) {
                    if (rate)
                        rate->SetRegion(of);
                    else
                        rate = std::make_unique<PricingRate>(of);
                    return rate->Price(of, true);
                };
                PricingResult a, b;
                try {
                    b = price(whole, in);
                } catch (const CcExc& e) {
                    EXPECT_THROW(price(closing, cut), CcExc) << where;
                    EXPECT_THROW(price(told, withIndicators), CcExc) << where;
                    closing.reset();
                    told.reset();
                    whole.reset();
                    continue;
                }
                a = price(closing, cut);
                withoutCalc += closing->PricedWithoutCalc();
                EXPECT_EQ(closingBits(a), closingBits(b)) << where;
                EXPECT_TRUE(a.indicators.empty()) << where;
                const PricingResult c = price(told, withIndicators);
                EXPECT_EQ(closingBits(c) + indicatorBits(c), closingBits(b) + indicatorBits(b))
                    << where << " with indicators";
                if (listOrder) {
                    EXPECT_TRUE(a.prices[1].Count() == 0 && a.prices[2].Count() == 0 && a.prices[3].Count() == 0)
                        << where;
                    left += b.prices[1].Count() > 0;
                } else {
                    for (size_t k = 1; k < a.prices.size(); ++k)
                        EXPECT_EQ(pricing_test::setBits(a.prices[k]), pricing_test::setBits(b.prices[k]))
                            << where << " set " << k;
                }
                ++compared;
            }
        }
    });
    std::printf("base %c: %d enlarged rates and regions compared, %d with later sets left out, %d without the Calc\n",
                kind, compared, left, withoutCalc);
    if (kind == 'G') {
        EXPECT_GT(compared, 0);
        EXPECT_GT(left, 0);
        EXPECT_GT(withoutCalc, 0);
    } else {
        EXPECT_EQ(withoutCalc, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FirstSetOnDemoBases, ::testing::Values('G', 'M', '4'),
                         [](const ::testing::TestParamInfo<char>& info) { return std::string(1, info.param); });

} // namespace
