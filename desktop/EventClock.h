#pragma once
#include <cstdint>

// Window events in the game's real-clock base (Time::realtimeSinceStartupAsDouble, which the audio
// clock follows): SDL stamps each event in whole milliseconds of its own tick count.
class EventClock {
public:
    // The real-clock second an event stamped `eventTicks` happened at, given that SDL's ticks read
    // `nowTicks` when the real clock read `realNow`. Both readings are whole milliseconds, so the
    // result is within a millisecond of the event. A stamp after now, or older than a minute (a
    // wrapped or foreign stamp), is taken as now.
    static double RealTime(std::uint32_t eventTicks, std::uint32_t nowTicks, double realNow);
};
