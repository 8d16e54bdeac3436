/*
 * Checks how a challenge is drawn, how reports move it forward and when it counts as completed.
 * SetUpChallenge creates one on the manager in the scene, UpdateChallenge adds a report of the
 * matching type, and reaching the goal sets a flag in TempData. Both steps depend on the remote
 * switch, so the helper world fixes its value before anything else starts.
 */
#include "events/ChallengeManager.h"

#include <gtest/gtest.h>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"

TEST(ChallengeManagerTest, GoalsByTypeAndLevel) {
    using C = ChallengeManager::Challenge;
    struct Case {
        ChallengeType type;
        int level1, level4;
    };
    // Goals grow in a straight line between the two levels tested: distance is 200 x 4 = 800 at
    // level 4, while obstacles start at 3 and gain one a level, 3 + 3 = 6.
    const Case cases[] = {{ChallengeType::CollectPowerups, 1, 4}, {ChallengeType::Distance, 200, 800},
                          {ChallengeType::CollectCoins, 50, 200},  {ChallengeType::JumpObstacles, 3, 6},
                          {ChallengeType::DuckObstacles, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(C::GoalFor(c.type, 1), c.level1);
        EXPECT_EQ(C::GoalFor(c.type, 4), c.level4);
    }
}

namespace {
// Challenges switched on or off remotely, the petting tutorial done, and a manager in the scene.
struct ChallengeWorld {
    explicit ChallengeWorld(bool useChallenges) : world(ServerValues({{"UseChallenges", useChallenges}})) {
        world.StartUp();
        SaveData::SetCompletedPettingTutorial(true);
        // Fatal assertions need a function returning void and cannot be used in a constructor, so
        // this one only records the failure.
        EXPECT_TRUE(LoadEmptyTestScene(*world.engine));
        manager = GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
    }
    RemoteConfigWorld world;
    ChallengeManager* manager = nullptr;
};
}  // namespace

TEST(ChallengeManagerTest, ADrawnDistanceChallengeCountsOnlyItsOwnReports) {
    ChallengeWorld w(true);
    // Fixes the next draw to a type and level, which makes the goal predictable instead of random.
    ChallengeManager::nextDraw = std::make_pair(ChallengeType::Distance, 1);
    ChallengeManager::SetUpChallenge();
    ASSERT_TRUE(w.manager->hasCreatedChallenge);
    EXPECT_EQ(w.manager->currentChallenge.goal, 200);
    ChallengeManager::UpdateChallenge(ChallengeType::CollectCoins, 500);
    for (int step = 1; step <= 5; ++step) {
        // Checked before each report, so it must still be false at 160; the fifth report brings 5
        // x 40 = 200.
        EXPECT_FALSE(TempData::hasCompletedChallenge) << step;
        ChallengeManager::UpdateChallenge(ChallengeType::Distance, 40);
    }
    EXPECT_TRUE(TempData::hasCompletedChallenge);
    ChallengeManager::UpdateChallenge(ChallengeType::Distance, 40);  // counts on, pays nothing more here
    // Six reports of 40 make 240, which also shows that the 500 coins were not added.
    EXPECT_EQ(w.manager->currentChallenge.progress, 240);
}

TEST(ChallengeManagerTest, NothingCountsWithChallengesSwitchedOff) {
    ChallengeWorld w(false);
    ChallengeManager::SetUpChallenge();
    EXPECT_FALSE(w.manager->hasCreatedChallenge);
    // Set by hand because nothing is drawn while the switch is off. The level 1 goal is 50, so the
    // report of 100 would complete it if it counted.
    w.manager->hasCreatedChallenge = true;  // drawn before the switch went off
    w.manager->currentChallenge.CreateChallenge(ChallengeType::CollectCoins, 1);
    ChallengeManager::UpdateChallenge(ChallengeType::CollectCoins, 100);
    EXPECT_EQ(w.manager->currentChallenge.progress, 0);
    EXPECT_FALSE(TempData::hasCompletedChallenge);
}
