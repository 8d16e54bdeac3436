/*
 * Checks that scheduled actions run once, in order of their delay, on game time, and only while
 * the scene holding the scheduler lives. Time moves in steps of 10 ms, so frame counts give the
 * elapsed time directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../EmptyTestScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "minigames/rhythm/SchedulerManager.h"

namespace {
struct SchedulerRig {
    Engine engine;
    SchedulerRig() { LoadEmptyTestScene(engine); }
    // The scale is static and would stay at 0 if a test ended while stopped.
    ~SchedulerRig() { Time::SetTimeScale(1.0f); }
};

TEST(SchedulerManager, AnActionWaitsItsDelayInGameTimeAndHoldsWhileTheGameIsStopped) {
    SchedulerRig rig;
    int ran = 0;
    SchedulerManager::Schedule([&ran] { ++ran; }, 0.5f);
    EXPECT_EQ(SchedulerManager::Instance()->gameObject().GetName(), "Schedule Manager");
    rig.engine.Run(20, 0.01f);  // 0.2 s
    Time::SetTimeScale(0.0f);
    rig.engine.Run(200, 0.01f);  // two seconds of real time, none of game time
    EXPECT_EQ(ran, 0);
    Time::SetTimeScale(1.0f);
    // 0.2 s + 0.25 s = 0.45 s, still short of 0.5 s. The ten frames after it reach 0.55 s.
    rig.engine.Run(25, 0.01f);  // 0.45 s in all
    EXPECT_EQ(ran, 0);
    rig.engine.Run(10, 0.01f);
    EXPECT_EQ(ran, 1);
    rig.engine.Run(100, 0.01f);
    EXPECT_EQ(ran, 1) << "an action runs once";
}

TEST(SchedulerManager, OneInstanceServesEveryActionAndAnEmptyActionOnlyWaits) {
    SchedulerRig rig;
    std::vector<int> order;
    SchedulerManager::Schedule([&order] { order.push_back(2); }, 0.2f);
    // Calling an empty std::function throws, so the scheduler has to skip the call once the delay
    // is over.
    SchedulerManager::Schedule({}, 0.1f);
    SchedulerManager::Schedule([&order] { order.push_back(1); }, 0.1f);
    SchedulerManager* first = SchedulerManager::Instance();
    rig.engine.Run(30, 0.01f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(SchedulerManager::Instance(), first);
}

TEST(SchedulerManager, PendingActionsDieWithTheSchedulersScene) {
    // Declared outside the block, as the action refers to it and the rig is destroyed first.
    int ran = 0;
    {
        SchedulerRig rig;
        SchedulerManager::Schedule([&ran] { ++ran; }, 0.1f);
        // A new scene replaces the one the scheduler lives in.
        SceneManager::Register("Next", [](Scene&) {});
        SceneManager::LoadScene("Next");
        rig.engine.Run(5, 0.01f);
        EXPECT_FALSE(SchedulerManager::HasInstance());
        // Another 0.3 s, well past the 0.1 s delay, so a surviving action would have run.
        rig.engine.Run(30, 0.01f);
    }
    EXPECT_EQ(ran, 0);
}
}  // namespace
