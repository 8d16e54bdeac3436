#include "engine/MainThreadQueue.h"

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(std::move(work));
}

namespace {
// The batch being run, swapped with a queue so both keep their storage from frame to frame. Drains
// happen on the main thread; each thread has its own.
thread_local std::vector<std::function<void()>> running;
thread_local bool draining = false;
}  // namespace

std::size_t MainThreadQueue::Drain() {
    if (draining) {
        // Drained from inside a work item: a batch of its own, so the running one stays intact.
        std::vector<std::function<void()>> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            batch.swap(queue);
        }
        for (auto& work : batch) work();
        return batch.size();
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        running.swap(queue);  // running is empty: the queue takes its storage
    }
    struct Done {
        ~Done() {
            running.clear();
            draining = false;
        }
    } done;
    draining = true;
    for (auto& work : running) work();
    return running.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return queue.size();
}
