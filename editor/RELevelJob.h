#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/TestResets.h"

// One file job of the editor (the open or the save of the level pair): `work` runs on its own
// thread and may touch nothing the frame thread changes; `apply` runs later on the frame thread,
// once, when the frame loop sees the work done. The work reports its progress (0 to 1) and reads
// the cancel flag through the job it is handed. The destructor waits for the work.
class RELevelJob {
public:
    enum class Kind { Open, Save };

    RELevelJob(Kind kind, std::function<void(RELevelJob&)> work, std::function<void()> apply);
    ~RELevelJob();
    RELevelJob(const RELevelJob&) = delete;
    RELevelJob& operator=(const RELevelJob&) = delete;

    Kind GetKind() const { return kind; }
    // "Opening level..." or "Saving level...".
    const char* Title() const;
    // Worker side.
    void SetProgress(float fraction) { progress.store(fraction, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled.load(std::memory_order_acquire); }

    // Frame side.
    float Progress() const { return progress.load(std::memory_order_relaxed); }
    bool Done() const { return done.load(std::memory_order_acquire); }
    // The result is dropped: `apply` never runs. The work stops at its next check.
    void Cancel() { cancelled.store(true, std::memory_order_release); }
    // Blocks until the work has ended.
    void Wait();
    // Waits, then runs `apply` unless cancelled; false when it did not run.
    bool Apply();

    // Tests: while held, new work waits before it starts, so that a job stays out across frames.
    static void HoldForTests(bool hold);
    static void ResetForTests() { HoldForTests(false); }

private:
    static void WaitWhileHeld();
    static inline std::mutex holdMutex;
    static inline std::condition_variable holdReleased;
    static inline bool held = false;

    Kind kind;
    std::function<void()> apply;
    std::atomic<float> progress{0.0f};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::thread worker;
};
HOPLARK_TEST_RESET(Game, RELevelJob, &RELevelJob::ResetForTests);
