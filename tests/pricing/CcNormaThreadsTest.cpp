// Rates priced for every region on 8 threads give the bits of one thread:
// each worker owns its estimates, norms and lines; the tables are shared.
// scripts/tsan.sh runs this program under ThreadSanitizer.

#include "RateFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace norma_threads_test {

using namespace rate_fixture;

struct Work {
    SharedTables tables;
    std::vector<RateShape> shapes;
    std::vector<std::vector<RegionInputs>> regions; // by rate, then region

    Work()
    {
        for (int copies = 1; copies <= 4; ++copies) {
            for (const Kind& kind : kKinds) {
                shapes.push_back(shapeOf(kind, copies));
                std::vector<RegionInputs> inputs;
                for (int r = 0; r < 5; ++r)
                    inputs.push_back(region(static_cast<int>(shapes.back().lines.size()), 1 + r * 0.37L));
                regions.push_back(std::move(inputs));
            }
        }
    }

    // The hash of every region's results of the rates the worker is dealt.
    void Price(int worker, int workers, std::vector<std::uint64_t>& hashes) const
    {
        for (std::size_t i = worker; i < shapes.size(); i += workers) {
            PricedRate rate(shapes[i], tables);
            std::uint64_t h = PricedRate::Hash("");
            for (const RegionInputs& in : regions[i]) {
                rate.Apply(in);
                rate.Price(true);
                h = PricedRate::Hash(rate.Bits(), h);
            }
            hashes[i] = h;
        }
    }
};

TEST(CcNormaThreads, EightWorkersGiveTheBitsOfOne)
{
    const Work work;
    std::vector<std::uint64_t> one(work.shapes.size());
    work.Price(0, 1, one);

    constexpr int kWorkers = 8;
    std::vector<std::uint64_t> eight(work.shapes.size());
    std::vector<std::thread> threads;
    for (int w = 0; w < kWorkers; ++w)
        threads.emplace_back([&, w] { work.Price(w, kWorkers, eight); });
    for (std::thread& t : threads)
        t.join();
    for (std::size_t i = 0; i < one.size(); ++i)
        EXPECT_EQ(eight[i], one[i]) << "rate " << i;
}

} // namespace norma_threads_test
