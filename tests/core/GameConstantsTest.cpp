/*
 * Checks that obstacle types outside the mesh path table resolve to the post box, and that a
 * shared wait can be awaited repeatedly by one routine, measured by counting its resumptions.
 */
#include "core/GameConstants.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

TEST(GameConstantsTest, MeshPathOutsideTheTableIsThePostBox) {
    struct Case {
        int type;
        const char* path;
    };
    // Types 96 and 97 lie on either side of the table's end. The smallest int is written as a
    // subtraction because 2147483648 does not fit in a 32-bit int.
    const Case cases[] = {
        {-1, "Obstacles/Hoplark/Pet_PostBox"},
        {static_cast<int>(HXObstacleType::City1LPostBox), "Obstacles/Hoplark/Pet_PostBox"},
        {97, "Obstacles/Hoplark/Pet_PostBox"},
        {-2147483647 - 1, "Obstacles/Hoplark/Pet_PostBox"},
        {0, "Obstacles/Hoplark/Pet_Barricade"},
        {18, "Obstacles/Hoplark/Ramps/Pet_RampBlueLong"},
        {96, "Obstacles/Hoplark/Gallowin_SlideFence3LanesV2"},
    };
    for (const Case& c : cases) EXPECT_EQ(GameConstants::GetMeshResourcePathFromType(static_cast<HXObstacleType>(c.type)), c.path) << c.type;
}

namespace {
class Waiter : public Component {
public:
    Routine WaitTwice() {
        co_await GameConstants::WaitTimers::waitForPointFive;
        ++steps;
        co_await GameConstants::WaitTimers::waitForPointFive;
        ++steps;
    }
    int steps = 0;
};
}  // namespace

TEST(GameConstantsTest, SharedWaitsCanBeAwaitedAgainAndAgain) {
    Engine engine;
    SceneManager::Register("Waits", [](Scene&) {});
    SceneManager::LoadScene("Waits");
    engine.Step(0.1f);
    auto* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>();
    waiter->StartRoutine(waiter->WaitTwice());
    // Four frames give 0.4 s, short of the half second; two more pass the first wait, and five
    // more pass the second.
    engine.Run(4, 0.1f);
    EXPECT_EQ(waiter->steps, 0);
    engine.Run(2, 0.1f);
    EXPECT_EQ(waiter->steps, 1);
    engine.Run(5, 0.1f);
    EXPECT_EQ(waiter->steps, 2);
}
