#include "engine/LocalTimeZone.h"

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
