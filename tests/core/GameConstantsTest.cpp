#include "core/GameConstants.h"

#include <gtest/gtest.h>

TEST(GameConstantsTest, MeshPathOutsideTheTableIsThePostBox) {
    struct Case {
        int type;
        const char* path;
    };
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
