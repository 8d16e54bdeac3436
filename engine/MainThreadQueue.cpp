#include "engine/MainThreadQueue.h"

void MainThreadQueue::PostAfter(int frames, std::function<void()> work) {
    std::lock_guard<std::mutex> lock(mutex);
    queue.push_back(Item{std::move(work), frames < 1 ? 1 : frames});
}

void MainThreadQueue::RunOrHop(Item& item) {
    if (item.frames > 1) PostAfter(item.frames - 1, std::move(item.work));
    else item.work();
}

namespace {
// The batch being run, swapped with a queue so both keep their storage from frame to frame. Drains
// happen on the main thread; each thread has its own.
thread_local std::vector<MainThreadQueue::Item> running;
thread_local bool draining = false;
}  // namespace

std::size_t MainThreadQueue::Drain() {
    if (draining) {
        // Drained from inside a work item: a batch of its own, so the running one stays intact.
        std::vector<Item> batch;
        {
            std::lock_guard<std::mutex> lock(mutex);
            batch.swap(queue);
        }
        for (Item& item : batch) RunOrHop(item);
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
    for (Item& item : running) RunOrHop(item);
    return running.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard<std::mutex> lock(mutex);
    return queue.size();
}
