#include "petcare/TemperatureMinigame.h"

#include "engine/Image.h"
#include "engine/Tweens.h"
#include "tests/petcare/TreatmentWorld.h"

namespace {
using TemperatureMinigameTest = TreatmentWorld;

TEST(TemperatureBoxes, BordersDoNotCount) {
    struct Case {
        Vector3 at;
        bool thermometer, ice;
    } cases[] = {
        {{40, 200, 0}, true, false}, {{10, 200, 0}, false, false}, {{70, 200, 0}, false, false},
        {{40, 145, 0}, false, false}, {{40, 250, 0}, false, false}, {{11, 146, 0}, true, false},
        {{0, 250, 0}, false, true}, {{-30, 250, 0}, false, false}, {{0, 280, 0}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        EXPECT_EQ(TemperatureMinigame::ThermometerInBox(c.at), c.thermometer);
        EXPECT_EQ(TemperatureMinigame::IceInBox(c.at), c.ice);
    }
}

TEST_F(TemperatureMinigameTest, ThermometerThenIceWinsAndTheLandedIceNoLongerMoves) {
    auto& game = Begin<TemperatureMinigame>(T::Temperature);
    game.SetThermometer({40, 230, 0});
    Wait(0.2f);
    EXPECT_FALSE(game.text->activeSelf()) << "the thermometer sits 30 above the finger, past the box";
    game.MoveThermometer({40, 140, 0});
    Wait(0.1f);
    EXPECT_TRUE(game.text->activeSelf());
    Wait(1.1f);
    EXPECT_FALSE(game.thermometerRect->gameObject().activeSelf());
    EXPECT_TRUE(game.plate->gameObject().activeSelf());
    // The ice phase starts with the plate's slide: ice put on the spot before the plate arrives counts.
    Wait(1.3f);
    ASSERT_GT(Tweens::Count(&game.plate->gameObject()), 0);
    game.SetIce({0, 250, 0});
    Wait(0.1f);
    ASSERT_TRUE(game.IceLanded());
    EXPECT_GT(Tweens::Count(&game.plate->gameObject()), 0) << "the plate is still on its way";
    const Vector3 landed = game.IcePosition();
    game.MoveIce({200, -200, 0});
    EXPECT_EQ(game.IcePosition(), landed);
    Wait(0.4f);
    EXPECT_GT(game.hotSpot->color.a, 0.0f);
    EXPECT_NEAR(game.hotSpot->color.a, game.iceImage->color.a + 0.0f, 0.5f);
    Wait(0.6f);
    EXPECT_TRUE(Won());
}
}  // namespace
