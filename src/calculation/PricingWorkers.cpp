/*
 * Runs queued tasks on a small pool of threads, with one mutex guarding both the queue and the
 * stop flag. Submit puts a task at the back; a worker, or a caller inside RunUntil, takes the
 * front one and runs it with the mutex released. Workers signal m_done after each task, so that
 * callers blocked in WaitFor or RunUntil test their condition again.
 */
#include "calculation/PricingWorkers.h"

#include <algorithm>
#include <atomic>
#include <ctime>

#ifdef __linux__
#include <sched.h>
#endif

namespace {

int processorsToRunOn()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
#endif
    return int(std::thread::hardware_concurrency());
}

std::atomic<int64_t> callerTaskNanoseconds{0};

int64_t threadCpuNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

double PricingWorkers::CallerTaskSeconds()
{
    return double(callerTaskNanoseconds.load(std::memory_order_relaxed)) / 1e9;
}

PricingWorkers::PricingWorkers(int threads)
{
    // 8 processors give 7 threads and 32 give 16; a count of 1, or the 0 hardware_concurrency may
    // return, gives none, and Submit then runs each task itself.
    if (threads < 0)
        threads = std::clamp(processorsToRunOn() - 1, 0, kMaxThreads);
    for (int i = 0; i < std::min(threads, kMaxThreads); ++i)
        m_threads.emplace_back([this] { work(); });
}

PricingWorkers::~PricingWorkers()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex, so that a worker between its test and its wait cannot miss it.
        m_stop = true;
        m_queue.clear();
    }
    m_work.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void PricingWorkers::Submit(std::function<void()> task, bool wake)
{
    if (m_threads.empty()) {
        task();
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
    }
    if (wake)
        m_work.notify_one();
}

void PricingWorkers::WaitFor(const std::function<bool()>& ready)
{
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, ready);
}

void PricingWorkers::RunUntil(const std::function<bool()>& ready)
{
    std::unique_lock lock(m_mutex);
    while (!ready()) {
        if (m_queue.empty()) {
            m_done.wait(lock);
            continue;
        }
        std::function<void()> task = std::move(m_queue.front());
        m_queue.pop_front();
        // Released while the task runs, so that workers can take tasks and Submit can add them;
        // `ready` is asked again under the lock.
        lock.unlock();
        const int64_t start = threadCpuNanoseconds();
        task();
        callerTaskNanoseconds.fetch_add(threadCpuNanoseconds() - start, std::memory_order_relaxed);
        lock.lock();
    }
}

void PricingWorkers::work()
{
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        task();
        {
            // Taken so that a waiter between its test and its wait sees the end.
            const std::lock_guard lock(m_mutex);
        }
        m_done.notify_all();
    }
}
