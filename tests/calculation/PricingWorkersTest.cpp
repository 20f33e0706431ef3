// Tasks run in the order given: one that wakes no thread runs before the
// next one given, on the thread that wakes for it; without threads a task
// runs at once on the caller's thread; a caller that runs until a task ends
// runs the tasks no thread has taken, and their CPU time is the callers'.

#include "calculation/PricingWorkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

TEST(PricingWorkers, RunUntilRunsOnTheCallerTheTasksNoThreadHasTaken)
{
    PricingWorkers workers(1);
    const std::thread::id caller = std::this_thread::get_id();
    // The only worker is held until every task below has run; a watchdog lets
    // it go after a while, so a caller that only waits fails instead of hanging.
    std::atomic<bool> held{false}, released{false};
    workers.Submit([&] {
        held.store(true, std::memory_order_release);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!released.load(std::memory_order_acquire) && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    });
    while (!held.load(std::memory_order_acquire))
        std::this_thread::yield();
    std::thread::id ran[3];
    std::atomic<int> left{3};
    // Each task works 10 ms of the CPU: the caller's share counts them.
    const double before = PricingWorkers::CallerTaskSeconds();
    for (std::thread::id& at : ran)
        workers.Submit(
            [&] {
                at = std::this_thread::get_id();
                const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(10);
                while (std::chrono::steady_clock::now() < until) {
                }
                left.fetch_sub(1, std::memory_order_acq_rel);
            },
            false);
    workers.RunUntil([&] { return left.load(std::memory_order_acquire) == 0; });
    released.store(true, std::memory_order_release);
    for (const std::thread::id& at : ran)
        EXPECT_EQ(at, caller);
    // Time on the CPU, at most the wall time of the three.
    EXPECT_GT(PricingWorkers::CallerTaskSeconds() - before, 0.0);
}

TEST(PricingWorkers, RunUntilReturnsWhenTheThreadsEndTheTasks)
{
    // Nothing left in the queue: the caller waits for the running task.
    PricingWorkers workers(2);
    std::atomic<bool> started{false}, done{false};
    workers.Submit([&] {
        started.store(true, std::memory_order_release);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        done.store(true, std::memory_order_release);
    });
    while (!started.load(std::memory_order_acquire))
        std::this_thread::yield();
    const double before = PricingWorkers::CallerTaskSeconds();
    workers.RunUntil([&] { return done.load(std::memory_order_acquire); });
    EXPECT_TRUE(done.load());
    EXPECT_EQ(PricingWorkers::CallerTaskSeconds(), before) << "the caller took no task";
}

} // namespace
