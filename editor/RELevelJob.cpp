/*
 * Runs a job's work on its own thread, which sets `done` last; Apply joins that thread before
 * calling `apply`, so the callback sees everything the work wrote.
 */
#include "editor/RELevelJob.h"

#include <exception>

#include "engine/Log.h"

RELevelJob::RELevelJob(Kind kind_, std::function<void(RELevelJob&)> work, std::function<void()> apply_)
    : kind(kind_), apply(std::move(apply_)) {
    worker = std::thread([this, work = std::move(work)]() mutable {
        {
            // The work and what it holds end on this thread, before the frame thread hears of it.
            std::function<void(RELevelJob&)> run = std::move(work);
            WaitWhileHeld();
            // An exception leaving the thread would end the program; a caught one still leads to
            // `done`, and Apply can still run `apply`.
            try {
                run(*this);
            } catch (const std::exception& e) {
                Log::Error(std::string("Editor file job failed: ") + e.what());
            } catch (...) {
                Log::Error("Editor file job failed");
            }
        }
        progress.store(1.0f, std::memory_order_relaxed);
        done.store(true, std::memory_order_release);
    });
}

RELevelJob::~RELevelJob() { Wait(); }

const char* RELevelJob::Title() const { return kind == Kind::Open ? "Opening level..." : "Saving level..."; }

void RELevelJob::Wait() {
    // After Apply has joined, the destructor's call finds nothing left to join.
    if (worker.joinable()) worker.join();
}

bool RELevelJob::Apply() {
    Wait();
    if (Cancelled() || !apply) return false;
    // Emptied before the call, so a second Apply returns false.
    std::function<void()> once = std::move(apply);
    apply = nullptr;
    once();
    return true;
}

void RELevelJob::HoldForTests(bool hold) {
    {
        // Changed under the lock, or a waiter about to sleep could miss the notify.
        std::lock_guard<std::mutex> lock(holdMutex);
        held = hold;
    }
    holdReleased.notify_all();
}

void RELevelJob::WaitWhileHeld() {
    std::unique_lock<std::mutex> lock(holdMutex);
    holdReleased.wait(lock, [] { return !held; });
}
