/*
 * Checks the three sources of change a game reads: frame time, the calendar clock and random
 * numbers. All three are static state, so the tests start from a new engine, a clock reset or a
 * seed. Frame time moves through Engine::Step, the clock moves only when a test advances it, and
 * equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"

TEST(TimeTest, StepCapsScalesAndCounts) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.Step(0.02f);
    // The time scale of 0.5 halves the 0.02 step for game time only.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    engine.Step(2.0f);  // a long hitch: game time moves at most maximumDeltaTime
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    // Real time counts the hitch in full, 0.02 + 2.0, while the game time below gets the capped
    // step times the scale.
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.02f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_NEAR(Time::time(), 0.01f + Time::maximumDeltaTime() * 0.5f, 1e-5f);
}

TEST(ClockTest, LocalTimeFollowsOffsetWhileInstantsStayAbsolute) {
    using namespace std::chrono;
    Clock::ResetForTests();
    Clock::Instant start = Clock::UtcNow();
    Clock::SetUtcOffset(hours(-5));
    // The offset changes only the local reading; the instant is the same.
    EXPECT_EQ(Clock::UtcNow(), start);
    EXPECT_EQ(Clock::LocalNow().time_since_epoch(), start.time_since_epoch() - hours(5));
    EXPECT_EQ(Clock::FromLocal(Clock::LocalNow()), start);
    Clock::Advance(seconds(90));
    // The offset of -5 hours is still set, and Unix seconds ignore it.
    EXPECT_EQ(Clock::UnixSeconds(), start.time_since_epoch().count() + 90);
    Clock::ResetForTests();
}

TEST(ClockTest, RefusesInstantsAndStepsOutsideTheYears1970To3000) {
    using namespace std::chrono;
    Clock::ResetForTests();
    const Clock::Instant start = Clock::UtcNow();
    const long long int64Max = std::numeric_limits<long long>::max();
    // The fifth step would land on -1, one second before 1970. Once 3600 is accepted, the full
    // distance from start to the latest instant is 3600 too far, that distance less 3600 lands
    // exactly on the end, and one more second is refused.
    struct Step {
        long long seconds;
        bool accepted;
    };
    // Applied in turn: a step the clock refuses leaves it where it was, so it never wraps backwards.
    const Step steps[] = {
        {9'000'000'000'000'000'000LL, false}, {9'000'000'000'000'000'000LL, false}, {int64Max, false},
        {-int64Max, false}, {-(start.time_since_epoch().count() + 1), false}, {3600, true},
        {(Clock::Latest() - start).count(), false}, {(Clock::Latest() - start).count() - 3600, true}, {1, false},
    };
    // Moves only with accepted steps, so the comparison at the end of each round also proves that
    // a refusal changed nothing.
    Clock::Instant expected = start;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.seconds);
        LogCapture log;
        std::string error;
        EXPECT_EQ(Clock::Advance(seconds(step.seconds), &error), step.accepted);
        if (step.accepted) {
            expected += seconds(step.seconds);
            EXPECT_TRUE(error.empty());
        } else {
            EXPECT_NE(error.find(std::to_string(step.seconds)), std::string::npos) << error;
            EXPECT_TRUE(log.Contains("outside") || log.Contains("leaves the years 1970-3000")) << error;
        }
        EXPECT_EQ(Clock::UtcNow(), expected);
    }
    EXPECT_EQ(Clock::UtcNow(), Clock::Latest());

    // The values just outside both ends, -1 and one second past the latest, are tried along with
    // the extremes of the integer type.
    for (long long unix : {std::numeric_limits<long long>::min(), -1LL, 32'535'216'000LL, int64Max}) {
        SCOPED_TRACE(unix);
        EXPECT_FALSE(Clock::FromUnixSeconds(unix));
        EXPECT_FALSE(Clock::Set(Clock::Instant(seconds(unix))));
        EXPECT_EQ(Clock::UtcNow(), Clock::Latest());
    }
    EXPECT_EQ(Clock::FromUnixSeconds(0), Clock::Earliest());
    EXPECT_EQ(Clock::FromUnixSeconds(32'535'215'999LL), Clock::Latest());
    std::string error;
    EXPECT_FALSE(Clock::Set(Clock::Instant(seconds(-5)), &error));
    EXPECT_NE(error.find("-5"), std::string::npos) << error;
    EXPECT_EQ(Clock::UtcNow(), Clock::Latest());

    EXPECT_FALSE(Clock::SetUtcOffset(hours(25)));
    // The smallest 64-bit value has no positive counterpart, so a range check that negates it
    // would overflow.
    EXPECT_FALSE(Clock::SetUtcOffset(seconds(std::numeric_limits<long long>::min())));
    // Both refused offsets leave the earlier one, zero, in force.
    EXPECT_EQ(Clock::UtcOffset(), seconds(0));
    EXPECT_TRUE(Clock::SetUtcOffset(hours(-12)));
    Clock::ResetForTests();
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(7);
    // Collects the distinct draws: all of 0, 1 and 2 must turn up, so the range is neither shifted
    // nor cut short.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the maximum is excluded
        seen.insert(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty range returns its minimum.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(RandomTest, TheLooksStreamLeavesTheGamesSequenceAsItWas) {
    Random::Seed(99);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(Random::Range(0, 1000));
    Random::Seed(99);
    std::vector<int> mixed, looks;
    // A look draw comes before each game draw, so a shared generator would shift the game's
    // sequence and mixed would differ from plain.
    for (int i = 0; i < 20; ++i) {
        looks.push_back(Random::LookRange(0, 1000));
        mixed.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(mixed, plain);
    EXPECT_NE(looks, plain) << "a stream of its own";
    Random::Seed(99);
    EXPECT_EQ(Random::LookRange(0, 1000), looks[0]) << "seeded with the game's";
    EXPECT_EQ(Random::LookRange(3, 3), 3);
}
