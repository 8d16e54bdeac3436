#include "engine/LocalTimeZone.h"

#include <algorithm>
#include <ctime>

#include "engine/Log.h"

namespace {
bool fixedOffset = false;

std::string Minutes(std::chrono::seconds offset) {
    const long long minutes = std::chrono::duration_cast<std::chrono::minutes>(offset).count();
    return (minutes < 0 ? "" : "+") + std::to_string(minutes) + " min";
}
}  // namespace

std::optional<std::chrono::seconds> LocalTimeZone::MachineOffsetAt(Clock::Instant at) {
    const std::time_t when = static_cast<std::time_t>(at.time_since_epoch().count());
    std::tm local{};
    // tzset picks up a zone changed since the last read (the TZ variable or the system's setting).
    tzset();
    if (!localtime_r(&when, &local)) return std::nullopt;
    const std::chrono::seconds offset{local.tm_gmtoff};
    if (offset > Clock::MaxUtcOffset() || offset < -Clock::MaxUtcOffset()) return std::nullopt;
    return offset;
}

void LocalTimeZone::FollowMachine() {
    fixedOffset = false;
    Refresh();
}

bool LocalTimeZone::Fix(std::chrono::seconds offset, std::string* error) {
    if (!Clock::SetUtcOffset(offset, error)) return false;
    fixedOffset = true;
    return true;
}

Clock::Instant LocalTimeZone::FromLocalDate(Clock::LocalInstant local) {
    // A fixed offset, or a clock whose offset was set apart from the machine's, converts with the clock.
    if (fixedOffset || MachineOffsetAt(Clock::UtcNow()) != Clock::UtcOffset()) return Clock::FromLocal(local);
    // The offsets a day either side: a change between them makes the time ambiguous or skipped.
    const Clock::Instant asUtc{local.time_since_epoch()};
    const std::optional<std::chrono::seconds> before = MachineOffsetAt(asUtc - std::chrono::days{1});
    const std::optional<std::chrono::seconds> after = MachineOffsetAt(asUtc + std::chrono::days{1});
    if (!before || !after) return Clock::FromLocal(local);
    const Clock::Instant early = std::min(asUtc - *before, asUtc - *after);
    const Clock::Instant late = std::max(asUtc - *before, asUtc - *after);
    const auto reads = [&](Clock::Instant at) {
        const std::optional<std::chrono::seconds> offset = MachineOffsetAt(at);
        return offset && at + *offset == asUtc;
    };
    // Repeated (autumn) or skipped (spring): the earlier reading.
    if (reads(early) || !reads(late)) return early;
    return late;
}

bool LocalTimeZone::IsFixed() { return fixedOffset; }

void LocalTimeZone::Refresh() {
    if (fixedOffset) return;
    const std::optional<std::chrono::seconds> machine = MachineOffsetAt(Clock::UtcNow());
    if (!machine || *machine == Clock::UtcOffset()) return;
    Log::Info("LocalTimeZone: the machine's UTC offset is now " + Minutes(*machine));
    Clock::SetUtcOffset(*machine);
}

std::string LocalTimeZone::Describe() {
    return Minutes(Clock::UtcOffset()) + (fixedOffset ? " (fixed)" : " (machine)");
}

void LocalTimeZone::ResetForTests() { fixedOffset = false; }
