/*
 * Checks how the local offset is found from the TZ variable or a fixed value, and how local dates
 * become UTC instants. Each test sets TZ and then calls FollowMachine or Refresh to have it read,
 * with Clock supplying the current instant. TZ, the zone mode and the clock are state of the whole
 * process, so the fixture restores them after each test.
 */
#include "engine/LocalTimeZone.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {
using std::chrono::hours;
using std::chrono::minutes;

// The machine's zone as the TZ variable names it; restored after each test.
class LocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // An unset TZ and an empty one are different settings, so this flag decides in TearDown
        // between setting and removing it.
        hadZone = tz != nullptr;
        // Copied, because a later setenv may invalidate the pointer getenv returned.
        if (tz) savedZone = tz;
        Clock::ResetForTests();
    }
    void TearDown() override {
        // TZ is restored before FollowMachine, so the offset is taken from the original zone and
        // not from the test's.
        if (hadZone) setenv("TZ", savedZone.c_str(), 1);
        else unsetenv("TZ");
        LocalTimeZone::Fix(std::chrono::seconds{0});
        LocalTimeZone::FollowMachine();
        Clock::ResetForTests();
    }
    static void MachineZone(const char* posix) { setenv("TZ", posix, 1); }
    bool hadZone = false;
    std::string savedZone;
};

TEST_F(LocalTimeZoneTest, FollowsTheMachinesZoneAsItChanges) {
    struct Case {
        const char* zone;  // POSIX TZ: the sign is west of UTC
        minutes offset;
    };
    // The POSIX sign is reversed: EAT-3 is three hours ahead of UTC. IST-5:30 gives 5 * 60 + 30 =
    // 330 minutes, and as the last case it also sets the description checked after the loop.
    const Case cases[] = {{"UTC0", minutes{0}}, {"EAT-3", hours{3}}, {"AEST-10", hours{10}}, {"PST8", hours{-8}},
                          {"IST-5:30", minutes{330}}};
    LocalTimeZone::FollowMachine();
    for (const Case& c : cases) {
        MachineZone(c.zone);
        LocalTimeZone::Refresh();
        EXPECT_EQ(Clock::UtcOffset(), c.offset) << c.zone;
        EXPECT_FALSE(LocalTimeZone::IsFixed());
    }
    EXPECT_EQ(LocalTimeZone::Describe(), "+330 min (machine)");
}

TEST_F(LocalTimeZoneTest, DaylightSavingIsTheMachinesOffsetAtTheClocksInstant) {
    // Central Europe: +1 h in January, +2 h in July.
    MachineZone("CET-1CEST,M3.5.0,M10.5.0/3");
    LocalTimeZone::FollowMachine();
    EXPECT_EQ(Clock::UtcOffset(), hours{1}) << "2026-01-01";
    // 190 days after 1 January is 10 July, which lies between the zone's changes on the last
    // Sundays of March and October.
    ASSERT_TRUE(Clock::Advance(hours{24 * 190}));
    LocalTimeZone::Refresh();
    EXPECT_EQ(Clock::UtcOffset(), hours{2}) << "mid July";
}

TEST_F(LocalTimeZoneTest, AFixedOffsetHoldsUntilTheMachineIsFollowedAgain) {
    MachineZone("EAT-3");
    ASSERT_TRUE(LocalTimeZone::Fix(minutes{-480}));
    // Refresh must not replace a fixed offset with the machine's, which would give +3 hours here.
    LocalTimeZone::Refresh();
    EXPECT_EQ(Clock::UtcOffset(), hours{-8});
    EXPECT_EQ(LocalTimeZone::Describe(), "-480 min (fixed)");
    // Beyond a day is refused and changes nothing.
    std::string error;
    EXPECT_FALSE(LocalTimeZone::Fix(hours{25}, &error));
    EXPECT_NE(error.find("beyond a day"), std::string::npos) << error;
    // The refused 25 hours leave the earlier -480 minutes in force.
    EXPECT_EQ(Clock::UtcOffset(), hours{-8});
    LocalTimeZone::FollowMachine();
    EXPECT_EQ(Clock::UtcOffset(), hours{3});
    EXPECT_EQ(LocalTimeZone::Describe(), "+180 min (machine)");
}

TEST_F(LocalTimeZoneTest, ALocalDateTakesTheOffsetTheZoneHasAtThatDate) {
    using namespace std::chrono;
    const auto utc = [](int y, unsigned m, unsigned d, int h, int mi = 0) {
        return Clock::Instant{sys_days{year{y} / m / d} + hours{h} + minutes{mi}};
    };
    // Gives a local time, a type without a zone, so it can't be compared with a UTC instant by
    // mistake.
    const auto local = [](int y, unsigned m, unsigned d, int h, int mi = 0) {
        return local_days{year{y} / m / d} + hours{h} + minutes{mi};
    };
    struct Case {
        const char* name;
        local_seconds at;
        Clock::Instant expected;
    };
    // London, read on 1 January (GMT): the summer's dates are an hour earlier in UTC.
    MachineZone("Europe/London");
    LocalTimeZone::FollowMachine();
    // On 28 March 20:00 is already summer time, so UTC is 19:00. The skipped 01:30 is also
    // converted with +1 hour, giving 00:30. On 31 October 01:30 occurs twice, and the first, still
    // in summer time, is 00:30 UTC.
    const Case cases[] = {
        {"winter", local(2027, 1, 6, 20), utc(2027, 1, 6, 20)},
        {"the day of the spring change", local(2027, 3, 28, 20), utc(2027, 3, 28, 19)},
        {"summer", local(2027, 7, 1, 0), utc(2027, 6, 30, 23)},
        {"the hour the spring change skips", local(2027, 3, 28, 1, 30), utc(2027, 3, 28, 0, 30)},
        {"the hour the autumn change repeats: the first", local(2027, 10, 31, 1, 30), utc(2027, 10, 31, 0, 30)},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalTimeZone::FromLocalDate(c.at), c.expected) << c.name;
    // A fixed offset converts every date with itself.
    ASSERT_TRUE(LocalTimeZone::Fix(hours{2}));
    // Midnight minus two hours is 22:00 the day before; London's own summer offset would have
    // given 23:00.
    EXPECT_EQ(LocalTimeZone::FromLocalDate(local(2027, 7, 1, 0)), utc(2027, 6, 30, 22));
}
}  // namespace
