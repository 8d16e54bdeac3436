#pragma once
#include <chrono>

// The wall clock. Stored instants are always absolute UTC; local time is derived through the offset
// for display and day boundaries only. Tests and the headless program fix and move it.
class Clock {
public:
    using Instant = std::chrono::sys_seconds;
    using LocalInstant = std::chrono::local_seconds;

    static Instant UtcNow();
    static LocalInstant LocalNow();
    static LocalInstant ToLocal(Instant utc);
    static Instant FromLocal(LocalInstant local);
    // Seconds since the unix epoch, UTC.
    static long long UnixSeconds() { return UtcNow().time_since_epoch().count(); }

    static std::chrono::seconds UtcOffset();
    static void SetUtcOffset(std::chrono::seconds offset);

    // Freezes the clock at the instant; it then moves only through Advance.
    static void Set(Instant now);
    static void Advance(std::chrono::seconds by);
    // Back to the system clock (the default outside tests), offset unchanged.
    static void UseSystemClock();
    static bool IsFixed();

    // Fixed at 2026-01-01 00:00:00 UTC with offset 0.
    static void ResetForTests();
};
