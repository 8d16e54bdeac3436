/*
 * Drives a reusable real-time wait through a coroutine on a component, with engine steps of 0.1 s
 * moving the clock. The coroutine logs the frame number after each wait, so the test can tell on
 * exactly which frame it resumed. One wait object serves both waits, and Start gives it a new end
 * time on each call.
 */
#include "core/WaitForSecondsRealtimeCached.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace {
struct Waiter : Component {
    WaitForSecondsRealtimeCached wait{0.5f};
    std::vector<int> resumedAt;

    Routine TwoWaits() {
        co_await wait.Start();
        resumedAt.push_back(Time::frameCount());
        co_await wait.Start();
        resumedAt.push_back(Time::frameCount());
    }
};

class WaitForSecondsRealtimeCachedTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Register("W", [](Scene&) {});
        SceneManager::LoadScene("W");
        engine.Step(0.1f);  // frame 1, real time 0.1
        waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    }
    // The time scale is static and outlives the engine of one test, so the 0 set below would carry
    // over into later tests.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    Engine engine;
    Waiter* waiter = nullptr;
};

TEST_F(WaitForSecondsRealtimeCachedTest, EachStartedWaitLastsTheFullTime) {
    // The routine runs to its first wait inside this call: the end time is already 0.1 + 0.5 = 0.6
    // before another step is taken.
    waiter->StartRoutine(waiter->TwoWaits());
    EXPECT_NEAR(waiter->wait.WaitUntilTime(), 0.6, 1e-6);
    EXPECT_TRUE(waiter->wait.keepWaiting());
    // Real time ignores the time scale.
    Time::SetTimeScale(0.0f);
    engine.Run(4, 0.1f);  // frames 2-5, real time 0.5
    EXPECT_TRUE(waiter->resumedAt.empty());
    engine.Step(0.1f);  // frame 6, real time 0.6
    ASSERT_EQ(waiter->resumedAt, (std::vector<int>{6}));
    // The second wait starts again from now, not from the first wait's end.
    EXPECT_NEAR(waiter->wait.WaitUntilTime(), 1.1, 1e-6);
    engine.Run(4, 0.1f);
    EXPECT_EQ(waiter->resumedAt, (std::vector<int>{6}));
    engine.Step(0.1f);
    EXPECT_EQ(waiter->resumedAt, (std::vector<int>{6, 11}));
    EXPECT_FALSE(waiter->wait.keepWaiting());
}
}  // namespace
