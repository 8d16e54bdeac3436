#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/Clock.h"
#include "engine/TestResets.h"

// Where the clock's UTC offset comes from: the machine's time zone, followed as it changes (a trip,
// daylight saving), or an offset fixed by the command line or a script. The only code that reads
// the system's zone. Main thread.
class LocalTimeZone {
public:
    // The machine zone's offset at that instant; nullopt when the system cannot tell.
    static std::optional<std::chrono::seconds> MachineOffsetAt(Clock::Instant at);
    // Follows the machine again and takes its offset now.
    static void FollowMachine();
    // Fixes the clock's offset; refused (false, the reason in `error`) beyond a day either way.
    static bool Fix(std::chrono::seconds offset, std::string* error = nullptr);
    static bool IsFixed();
    // The instant of a local wall-clock time, with the offset the zone has at that date (not today's,
    // so a date past a daylight-saving change keeps its hour). A fixed offset, a machine that cannot
    // tell, or a clock whose offset is not the machine's now, converts with the clock's offset. A time the autumn change repeats, or the spring change
    // skips, gives the earlier of its two readings.
    static Clock::Instant FromLocalDate(Clock::LocalInstant local);
    // While following the machine: takes its offset at the clock's now, with a log line on a change.
    // A machine that cannot tell leaves the offset as it was.
    static void Refresh();
    // The offset in use, as "+180 min (machine)" or "-480 min (fixed)".
    static std::string Describe();
    // Back to following the machine, without reading it (the clock's own reset sets the offset).
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, LocalTimeZone, &LocalTimeZone::ResetForTests);
