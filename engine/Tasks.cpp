/*
 * Runs queued jobs on a fixed set of threads, which take them in order from one mutex-guarded
 * queue and run them outside the lock.
 */
#include "engine/Tasks.h"

Tasks::Tasks(int workers, MainThreadQueue& mainThread) : mainQueue(mainThread) {
    for (int i = 0; i < workers; ++i) threads.emplace_back([this] { WorkerLoop(); });
}

Tasks::~Tasks() {
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex, so a worker about to sleep cannot miss the wake-up; a job already
        // running finishes before the join.
        stopping = true;
        while (!jobs.empty()) jobs.pop();
    }
    wake.notify_all();
    for (auto& t : threads) t.join();
}

void Tasks::Enqueue(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        jobs.push(std::move(job));
    }
    wake.notify_one();
}

void Tasks::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return jobs.empty() && active == 0; });
}

std::size_t Tasks::Busy() const {
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.size() + active;
}

void Tasks::WorkerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop();
            // Counted under the same lock as the pop, so WaitIdle cannot see an empty queue and
            // zero active with this job still to run.
            ++active;
        }
        job();
        {
            std::lock_guard<std::mutex> lock(mutex);
            --active;
        }
        idle.notify_all();
    }
}
