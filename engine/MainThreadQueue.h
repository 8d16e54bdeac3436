#pragma once
#include <functional>
#include <mutex>
#include <vector>

// Work handed to the main thread from any thread; drained once per frame by Engine::Step.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call, in order; work posted while draining waits a frame.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> queue;
};
