#include <gtest/gtest.h>

#include <set>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"

TEST(TimeTest, StepCapsScalesAndCounts) {
    Engine engine;
    Time::SetTimeScale(0.5f);
    engine.Step(0.02f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.01f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
    engine.Step(2.0f);  // a long hitch: game time moves at most maximumDeltaTime
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), Time::maximumDeltaTime());
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.02f, 1e-5f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_NEAR(Time::time(), 0.01f + Time::maximumDeltaTime() * 0.5f, 1e-5f);
}

TEST(ClockTest, LocalTimeFollowsOffsetWhileInstantsStayAbsolute) {
    using namespace std::chrono;
    Clock::ResetForTests();
    Clock::Instant start = Clock::UtcNow();
    Clock::SetUtcOffset(hours(-5));
    EXPECT_EQ(Clock::UtcNow(), start);
    EXPECT_EQ(Clock::LocalNow().time_since_epoch(), start.time_since_epoch() - hours(5));
    EXPECT_EQ(Clock::FromLocal(Clock::LocalNow()), start);
    Clock::Advance(seconds(90));
    EXPECT_EQ(Clock::UnixSeconds(), start.time_since_epoch().count() + 90);
    Clock::ResetForTests();
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(7);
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
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(42);
    int a = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}
