// Tasks run in the order given: one that wakes no thread runs before the
// next one given, on the thread that wakes for it; without threads a task
// runs at once on the caller's thread.

#include "calculation/PricingWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(PricingWorkers, ATaskThatWakesNoThreadRunsBeforeTheNextOne)
{
    PricingWorkers workers(1);
    ASSERT_EQ(workers.Threads(), 1);
    std::atomic<int> order{0};
    std::atomic<int> first{0}, second{0};
    std::atomic<bool> done{false};
    workers.Submit([&] { first = ++order; }, false);
    workers.Submit([&] {
        second = ++order;
        done.store(true, std::memory_order_release);
    });
    workers.WaitFor([&] { return done.load(std::memory_order_acquire); });
    EXPECT_EQ(first.load(), 1);
    EXPECT_EQ(second.load(), 2);
}

TEST(PricingWorkers, WithoutThreadsATaskRunsAtOnceOnTheCaller)
{
    PricingWorkers workers(0);
    const std::thread::id caller = std::this_thread::get_id();
    for (const bool wake : {true, false}) {
        std::thread::id ran;
        workers.Submit([&] { ran = std::this_thread::get_id(); }, wake);
        EXPECT_EQ(ran, caller) << wake;
    }
}

} // namespace
