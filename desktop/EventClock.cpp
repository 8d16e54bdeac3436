#include "desktop/EventClock.h"

double EventClock::RealTime(std::uint32_t eventTicks, std::uint32_t nowTicks, double realNow) {
    // Unsigned difference: right across the tick count's wrap after 49 days.
    const std::uint32_t age = nowTicks - eventTicks;
    constexpr std::uint32_t Minute = 60000;
    if (age > Minute) return realNow;
    return realNow - static_cast<double>(age) / 1000.0;
}
