#pragma once
// Threads for the pure pricing of a run: tasks are taken in the order given
// and run on the first free thread; the window thread, waiting for what it
// needs next, may take tasks too. Without threads a task runs at once on the
// caller's thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class PricingWorkers {
public:
    // threads < 0: one fewer than the processors this process may run on,
    // at most kMaxThreads; 0: none.
    explicit PricingWorkers(int threads = -1);
    // Tasks not started are dropped; the running ones end first.
    ~PricingWorkers();
    PricingWorkers(const PricingWorkers&) = delete;
    PricingWorkers& operator=(const PricingWorkers&) = delete;

    int Threads() const { return int(m_threads.size()); }
    static constexpr int kMaxThreads = 16;

    // The task must not throw; it tells its end through an atomic flag of
    // its own (stored with release), which `ready` reads. A task that can
    // wait (`wake` off) wakes no thread: it is taken with the next one.
    void Submit(std::function<void()> task, bool wake = true);
    // Returns once `ready` holds; it is asked again after each task ends.
    void WaitFor(const std::function<bool()>& ready);
    // The same, but meanwhile the caller runs the tasks no thread has taken
    // yet, so it works instead of waiting (tasks then run side by side in
    // the order they are taken).
    void RunUntil(const std::function<bool()>& ready);
    // The CPU seconds callers of RunUntil spent in the tasks they took, in
    // all (the benchmarks tell the window thread's own work from it).
    static double CallerTaskSeconds();

private:
    void work();

    std::mutex m_mutex;
    std::condition_variable m_work, m_done;
    std::deque<std::function<void()>> m_queue;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
