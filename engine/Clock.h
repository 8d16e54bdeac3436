#pragma once
#include <chrono>
#include <optional>
#include <string>

#include "engine/TestResets.h"

// The wall clock. Stored instants are always absolute UTC; local time is derived through the offset
// for display and day boundaries only. Tests and the headless program fix and move it.
// The clock only ever holds instants from the start of 1970 to the end of 3000 (UTC): an instant or
// offset from outside (a cache, a save, the command line, a script) is checked against that range
// before any arithmetic, so no sum can overflow and the clock never runs backwards by wrapping.
class Clock {
public:
    using Instant = std::chrono::sys_seconds;
    using LocalInstant = std::chrono::local_seconds;

    static constexpr Instant Earliest() { return std::chrono::sys_days{std::chrono::year{1970} / std::chrono::January / 1}; }
    static constexpr Instant Latest() {
        return std::chrono::sys_days{std::chrono::year{3001} / std::chrono::January / 1} - std::chrono::seconds{1};
    }
    // The largest step between two instants of the range, in either direction.
    static constexpr std::chrono::seconds MaxSpan() { return Latest() - Earliest(); }
    // Local time differs from UTC by less than a day.
    static constexpr std::chrono::seconds MaxUtcOffset() { return std::chrono::hours{24}; }
    static constexpr bool InRange(Instant instant) { return instant >= Earliest() && instant <= Latest(); }
    // The instant of unix seconds, or nullopt outside the range.
    static std::optional<Instant> FromUnixSeconds(long long seconds);
    // "1970-3000", for messages.
    static std::string RangeText();

    static Instant UtcNow();
    static LocalInstant LocalNow();
    static LocalInstant ToLocal(Instant utc);
    static Instant FromLocal(LocalInstant local);
    // Seconds since the unix epoch, UTC.
    static long long UnixSeconds() { return UtcNow().time_since_epoch().count(); }

    static std::chrono::seconds UtcOffset();
    // False (offset unchanged, the reason in `error` and the log) beyond MaxUtcOffset either way.
    static bool SetUtcOffset(std::chrono::seconds offset, std::string* error = nullptr);

    // Freezes the clock at the instant; it then moves only through Advance. An instant outside the
    // range is refused: false, clock unchanged, the reason (naming the value) in `error` and the log.
    static bool Set(Instant now, std::string* error = nullptr);
    // Moves the fixed clock; refused likewise when the result would leave the range.
    static bool Advance(std::chrono::seconds by, std::string* error = nullptr);
    // Back to the system clock (the default outside tests), offset unchanged.
    static void UseSystemClock();
    static bool IsFixed();

    // Fixed at 2026-01-01 00:00:00 UTC with offset 0.
    static void ResetForTests();
};
HOPLARK_TEST_RESET(Engine, Clock, &Clock::ResetForTests);
