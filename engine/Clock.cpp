#include "engine/Clock.h"

namespace {
bool fixed = false;
Clock::Instant fixedNow{};
std::chrono::seconds offset{0};
}  // namespace

Clock::Instant Clock::UtcNow() {
    if (fixed) return fixedNow;
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

Clock::LocalInstant Clock::LocalNow() { return ToLocal(UtcNow()); }

Clock::LocalInstant Clock::ToLocal(Instant utc) {
    return LocalInstant{utc.time_since_epoch() + offset};
}

Clock::Instant Clock::FromLocal(LocalInstant local) { return Instant{local.time_since_epoch() - offset}; }

std::chrono::seconds Clock::UtcOffset() { return offset; }
void Clock::SetUtcOffset(std::chrono::seconds value) { offset = value; }

void Clock::Set(Instant now) {
    fixed = true;
    fixedNow = now;
}

void Clock::Advance(std::chrono::seconds by) {
    if (!fixed) Set(UtcNow());
    fixedNow += by;
}

void Clock::UseSystemClock() { fixed = false; }
bool Clock::IsFixed() { return fixed; }

void Clock::ResetForTests() {
    using namespace std::chrono;
    Set(sys_days{year{2026} / January / 1});
    offset = seconds{0};
}
