#pragma once
#include "engine/Routine.h"

// A reusable real-time wait for routines: made once with its length, armed by Start before each
// wait. Real time ignores the time scale and pauses.
//
//     WaitForSecondsRealtimeCached waitForRealFive{5.0f};
//     co_await waitForRealFive.Start();
//
// A routine resumes in the first later frame whose real time has reached waitUntilTime.
class WaitForSecondsRealtimeCached {
public:
    explicit WaitForSecondsRealtimeCached(float seconds) : waitTime(seconds) {}

    // Arms another wait of waitTime seconds from now (real time) and returns this object to await.
    WaitForSecondsRealtimeCached& Start();
    // True while the real time since start-up is before waitUntilTime.
    bool keepWaiting() const;

    float WaitTime() const { return waitTime; }
    double WaitUntilTime() const { return waitUntilTime; }

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float waitTime = 0.0f;
    // Seconds of real time since start-up; held as the engine's double clock so long sessions
    // keep sub-millisecond ends.
    double waitUntilTime = 0.0;
};
