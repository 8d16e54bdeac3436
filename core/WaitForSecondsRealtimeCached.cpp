/*
 * Holds a routine until a real-time deadline, which Start sets and awaiting passes on to
 * RoutineWaits.
 */
#include "core/WaitForSecondsRealtimeCached.h"

#include "engine/Time.h"

WaitForSecondsRealtimeCached& WaitForSecondsRealtimeCached::Start() {
    waitUntilTime = Time::realtimeSinceStartupAsDouble() + waitTime;
    return *this;
}

bool WaitForSecondsRealtimeCached::keepWaiting() const {
    return Time::realtimeSinceStartupAsDouble() < waitUntilTime;
}

void WaitForSecondsRealtimeCached::await_suspend(Routine::Handle h) const {
    Routine::Wait wait;
    wait.kind = Routine::WaitKind::RealSeconds;
    // Awaiting again without Start reuses the old deadline, which has already passed after a
    // finished wait.
    wait.until = waitUntilTime;
    RoutineWaits::Suspend(h, std::move(wait));
}
