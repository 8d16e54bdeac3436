#pragma once
#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThreadQueue.h"

// The outcome of a worker task as the main thread sees it.
template <typename T>
struct TaskResult {
    std::optional<T> value;
    std::string error;  // set when the work threw
    bool ok() const { return value.has_value(); }
};

// A small worker pool. Work runs on a worker thread; its result or error comes back through the
// main-thread queue, so `done` runs on the main thread during a later Engine::Step. Work must not
// touch game state: it takes its inputs by value and returns its result.
class Tasks {
public:
    Tasks(int workers, MainThreadQueue& mainThread);
    ~Tasks();  // joins the workers; continuations of unfinished work are dropped
    Tasks(const Tasks&) = delete;
    Tasks& operator=(const Tasks&) = delete;

    template <typename T>
    void Run(std::function<T()> work, std::function<void(TaskResult<T>)> done) {
        auto result = std::make_shared<TaskResult<T>>();
        MainThreadQueue* queue = &mainQueue;
        const bool injectedFailure = TakeInjectedFailure();
        Enqueue([work = std::move(work), done = std::move(done), result, queue, injectedFailure]() mutable {
            try {
                if (injectedFailure) throw std::runtime_error("injected task failure");
                result->value.emplace(work());
            } catch (const std::exception& e) {
                result->error = e.what();
            } catch (...) {
                result->error = "unknown error";
            }
            if (done) queue->Post([done = std::move(done), result] { done(std::move(*result)); });
        });
    }

    // Blocks until every queued job has run on a worker (their continuations are then posted).
    void WaitIdle();
    // Tests: the next `count` tasks handed to Run fail as if their work had thrown, without running it.
    void FailNextTasksForTests(int count) { injectedFailures.store(count); }
    std::size_t Busy() const;

private:
    bool TakeInjectedFailure() {
        int left = injectedFailures.load();
        while (left > 0 && !injectedFailures.compare_exchange_weak(left, left - 1)) {
        }
        return left > 0;
    }
    void Enqueue(std::function<void()> job);
    void WorkerLoop();

    MainThreadQueue& mainQueue;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::queue<std::function<void()>> jobs;
    std::size_t active = 0;
    bool stopping = false;
    std::atomic<int> injectedFailures{0};
    std::vector<std::thread> threads;
};
