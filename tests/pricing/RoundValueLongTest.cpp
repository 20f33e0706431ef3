/*
 * Compares RoundValue with RoundValueLiteral on random long doubles spread over several threads.
 * Each worker counts its mismatches locally and adds them to the shared atomic once, and the total
 * is read after every thread has been joined.
 */
#include "core/Rounding.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

using rounding::RoundValue;
using rounding::RoundValueLiteral;

// 10^9 random values, three workers with their own generators: the fast form
// gives the literal form's bits for every one.
TEST(RoundValueLong, FastEqualsLiteralOnAThousandMillionValues)
{
    constexpr long kValues = 1000000000;
    constexpr int kWorkers = 3;
    std::atomic<long> mismatches{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([w, &mismatches] {
            std::mt19937_64 random(1000 + w);
            long found = 0;
            // The strides interleave: worker 0 takes 0, 3, 6 and worker 1 takes 1, 4, 7, so each
            // index is used once.
            for (long i = w; i < kValues; i += kWorkers) {
                const std::uint64_t bits = random();
                const int magnitude = static_cast<int>(bits % 16); // 1e-4 .. 1e11
                long double scale = 1e-4L;
                for (int m = 0; m < magnitude; ++m)
                    scale *= 10;
                // The top 53 bits over 2^53 give [0, 1); less 0.5, both signs occur.
                const long double value = (static_cast<long double>(bits >> 11) / 9007199254740992.0L - 0.5L) * scale;
                const int n = static_cast<int>((bits >> 4) % 18);
                const bool significant = ((bits >> 9) & 1) != 0;
                const long double fast = RoundValue(value, n, significant);
                const long double literal = RoundValueLiteral(value, n, significant);
                // Ten bytes hold the x87 extended value; the padding after them is unspecified.
                found += std::memcmp(&fast, &literal, 10) != 0;
            }
            mismatches += found;
        });
    }
    for (std::thread& t : workers)
        t.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace
