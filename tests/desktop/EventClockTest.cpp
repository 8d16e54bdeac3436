#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/EventClock.h"

TEST(EventClockTest, AnEventIsPlacedByItsOwnStampNotByWhenItIsRead) {
    struct Case {
        std::uint32_t event, now;
        double real, expected;
    } cases[] = {
        {1000, 1000, 5.0, 5.0},              // read the moment it came
        {1000, 1012, 5.0, 4.988},            // waited 12 ms for the frame
        {995, 1012, 5.0, 4.983},             // two events of one frame keep their spacing
        {0xFFFFFFF6u, 4, 5.0, 4.986},        // across the tick count's wrap
        {1013, 1012, 5.0, 5.0},              // stamped after now: now
        {1000, 1000 + 60001, 5.0, 5.0},      // older than a minute: not a stamp of this clock
        {1000, 1000 + 60000, 100.0, 40.0},   // a minute old is still believed
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EventClock::RealTime(c.event, c.now, c.real), c.expected, 1e-9) << c.event << " at " << c.now;
    }
}
