/*
 * Tells the time in whole seconds, either from the system clock or from a fixed instant that
 * stands still until it is moved. Local time is that instant plus one stored offset. The setters
 * check their value first, so a refused one is logged and leaves the clock as it was.
 */
#include "engine/Clock.h"

#include "engine/Log.h"

namespace {
bool fixed = false;
Clock::Instant fixedNow{};
std::chrono::seconds offset{0};

// Logs before the move, which would leave the text unspecified. The result is false so that a
// setter can return it directly.
bool Refuse(std::string reason, std::string* error) {
    Log::Error("Clock: " + reason);
    if (error) *error = std::move(reason);
    return false;
}
}  // namespace

std::optional<Clock::Instant> Clock::FromUnixSeconds(long long seconds) {
    // Both ends of the range are accepted.
    if (seconds < Earliest().time_since_epoch().count() || seconds > Latest().time_since_epoch().count()) return std::nullopt;
    return Instant{std::chrono::seconds{seconds}};
}

std::string Clock::RangeText() { return "1970-3000"; }

Clock::Instant Clock::UtcNow() {
    if (fixed) return fixedNow;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

Clock::LocalInstant Clock::LocalNow() { return ToLocal(UtcNow()); }

Clock::LocalInstant Clock::ToLocal(Instant utc) {
    // The offset in force now applies to every date, with no daylight saving: at 3600 s, 23:30 UTC
    // becomes 00:30 the next day. FromLocal undoes this only while the offset is unchanged.
    return LocalInstant{utc.time_since_epoch() + offset};
}

Clock::Instant Clock::FromLocal(LocalInstant local) { return Instant{local.time_since_epoch() - offset}; }

std::chrono::seconds Clock::UtcOffset() { return offset; }

bool Clock::SetUtcOffset(std::chrono::seconds value, std::string* error) {
    if (value > MaxUtcOffset() || value < -MaxUtcOffset()) {
        return Refuse("UTC offset of " + std::to_string(value.count()) + " s is beyond a day", error);
    }
    offset = value;
    return true;
}

bool Clock::Set(Instant now, std::string* error) {
    if (!InRange(now)) {
        return Refuse("instant " + std::to_string(now.time_since_epoch().count()) + " (unix seconds) is outside the years " +
                          RangeText(),
                      error);
    }
    fixed = true;
    fixedNow = now;
    return true;
}

bool Clock::Advance(std::chrono::seconds by, std::string* error) {
    // Checked against the span first, so the sum below cannot overflow.
    Instant from = UtcNow();
    if (by > MaxSpan() || by < -MaxSpan() || !InRange(from + by)) {
        return Refuse("moving the clock by " + std::to_string(by.count()) + " s from " +
                          std::to_string(from.time_since_epoch().count()) + " leaves the years " + RangeText(),
                      error);
    }
    // Advancing a running system clock also stops it at the new instant, until UseSystemClock.
    fixed = true;
    fixedNow = from + by;
    return true;
}

// The UTC offset stays in force.
void Clock::UseSystemClock() { fixed = false; }
bool Clock::IsFixed() { return fixed; }

void Clock::ResetForTests() {
    using namespace std::chrono;
    // Tests start from a standing clock, so their results do not depend on the day they run.
    fixed = true;
    fixedNow = sys_days{year{2026} / January / 1};
    offset = seconds{0};
}
