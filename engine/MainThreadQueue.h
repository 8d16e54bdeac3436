#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work handed to the main thread from any thread; drained once per frame by Engine::Step.
class MainThreadQueue {
public:
    void Post(std::function<void()> work) { PostAfter(1, std::move(work)); }
    // Runs the work in the frames-th drain from now (at least 1). It hops one drain at a time, so it
    // keeps its place among work posted meanwhile as a chain of posts would, and no hop allocates.
    void PostAfter(int frames, std::function<void()> work);
    // Runs (or moves on a hop) everything posted before the call, in order; work posted while
    // draining waits a frame.
    std::size_t Drain();
    std::size_t Pending() const;

    struct Item {
        std::function<void()> work;
        int frames = 1;  // drains left, this one included
    };

private:
    void RunOrHop(Item& item);

    mutable std::mutex mutex;
    std::vector<Item> queue;
};
