#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "runner/PlayerTutorial.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/runner/RunWorld.h"

namespace {
// A first run: the run tutorial not done, a straight course whose tiles are named by each test.
class PlayerTutorialTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        SaveData::SetCompletedTutorial(false);
        Straight(6);
        BeginRun();
        TempData::coinSprintTime = -5.0f;
    }
    // A tile record of its own, as the level tables hold one per name.
    std::shared_ptr<KVTile> Name(std::size_t cell, const std::string& name) {
        auto tile = std::make_shared<KVTile>();
        tile->type = EnCellType::Run;
        tile->name = name;
        controller->cells[cell]->TileDefinition = tile;
        return tile;
    }
    void OnCell(std::size_t cell, float timer) {
        TempData::playerCurrentCell = controller->cells[cell];
        TempData::playerTimer = timer;
        player->position.z = controller->cells[cell]->cellPosition.z + timer * GamePlayer::CellLength - GamePlayer::HalfCell;
        if (player->playerTransform) player->playerTransform->SetPosition(player->position);
    }
    PlayerTutorial& T() { return *player->tutorial; }
};

TEST(PlayerTutorialSlowDown, TheFactorFallsLinearlyToAStopAtTheTilesStopPoint) {
    struct Case {
        const char* name;
        float t, petZ, cellZ, factor;  // factor < 0: before the slow-down, unchanged
    };
    const Case cases[] = {
        {"Tutorial Slow Jump", 0.35f, 0, 0, -1.0f},  {"Tutorial Slow Jump", 0.37f, 0, 0, 0.7f},
        {"Tutorial Slow Jump", 0.42f, 0, 0, 0.0f},   {"Tutorial Slow Jump", 0.9f, 0, 0, 0.0f},
        {"Tutorial Slow Slide", 0.3f, 0, 0, -1.0f},  {"Tutorial Slow Slide", 0.35f, 0, 0, 0.5f},
        {"Tutorial Slow Slide", 0.41f, 0, 0, 0.0f},  {"Tutorial Slow Left", 0.2f, 0, 0, -1.0f},
        {"Tutorial Slow Left", 0.3f, 0, 0, 0.5f},    {"Tutorial Slow Left", 0.45f, 0, 0, 0.0f},
        {"Tutorial Slow JumpFromRamp", 0.9f, 30, 40, -1.0f}, {"Tutorial Slow JumpFromRamp", 0.1f, 33, 40, 0.0f},
    };
    for (const Case& c : cases) {
        const float got = PlayerTutorial::SlowFactor(c.name, c.t, c.petZ, c.cellZ);
        if (c.factor < 0.0f)
            EXPECT_LT(got, 0.0f) << c.name << " at " << c.t;
        else
            EXPECT_NEAR(got, c.factor, 1e-4f) << c.name << " at " << c.t;
    }
}

TEST_F(PlayerTutorialTest, TheGateLetsThroughOnlyTheGestureTheTileAsksFor) {
    struct Case {
        const char* name;
        float timer;
        bool left, right, jump, slide;
    };
    const Case cases[] = {
        {"Tutorial Slow Left", 0.5f, true, false, false, false},
        {"Tut Right", 0.1f, false, true, false, false},
        {"Tutorial Slow Slide", 0.2f, false, false, false, false},
        {"Tutorial Slow Slide", 0.25f, false, false, false, true},
        {"Tutorial Slow Jump", 0.35f, false, false, false, false},
        {"Tutorial Slow Jump", 0.36f, false, false, true, false},
        {"Tutorial FreeMove Weave", 0.1f, true, true, true, true},
        {"Tut FreeMove", 0.1f, true, true, true, true},
        {"Tutorial Slow Coins", 0.5f, false, false, false, false},
        {"", 0.5f, false, false, false, false},  // no name: not a tutorial tile
        {"Straight", 0.5f, false, false, false, false},
    };
    for (const Case& c : cases) {
        Name(1, c.name);
        OnCell(1, c.timer);
        TempData::playerRunSpeed = 0.9f;
        const PlayerTutorial::Permissions p = T().TutorialCheck();
        EXPECT_EQ(p.left, c.left) << c.name << " " << c.timer;
        EXPECT_EQ(p.right, c.right) << c.name << " " << c.timer;
        EXPECT_EQ(p.jump, c.jump) << c.name << " " << c.timer;
        EXPECT_EQ(p.slide, c.slide) << c.name << " " << c.timer;
        // Tutorial tiles hold the pet's speed.
        const bool tutorial = std::string(c.name).starts_with("Tut");
        EXPECT_FLOAT_EQ(TempData::playerRunSpeed, tutorial ? 0.3f : 0.9f) << c.name;
    }
    // A coin sprint lifts every restriction.
    Name(1, "Tutorial Slow Jump");
    OnCell(1, 0.1f);
    TempData::coinSprintTime = 3.0f;
    const PlayerTutorial::Permissions p = T().TutorialCheck();
    EXPECT_TRUE(p.left && p.right && p.jump && p.slide);
}

TEST_F(PlayerTutorialTest, AGestureBlanksItsTileOnceAndThePetRunsOnWithoutStops) {
    // Two cells share one tile record, as cells built from one tile do; a third has its own "Left".
    std::shared_ptr<KVTile> jump = Name(1, "Tutorial Slow Jump");
    controller->cells[2]->TileDefinition = jump;
    std::shared_ptr<KVTile> otherLeft = Name(3, "Tutorial Slow Left");
    Name(4, "Tutorial Slow Left");

    OnCell(1, 0.45f);
    T().UpdateTutorial();
    EXPECT_FLOAT_EQ(player->tutorialMult, 0.0f);
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Left);  // not this tile's gesture
    EXPECT_EQ(jump->name, "Tutorial Slow Jump");
    EXPECT_FLOAT_EQ(Move().targetTilt, 0.0f);
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Up);
    EXPECT_TRUE(T().jumpTut);
    EXPECT_TRUE(jump->name.empty());
    // The shared record is blank on the next cell too: no stop there.
    OnCell(2, 0.6f);
    T().UpdateTutorial();
    EXPECT_FLOAT_EQ(player->tutorialMult, 1.0f);

    // Both "Left" tiles release on a left swipe; the prompt is logged on the first only, even with
    // the onboarding stage wound back so a second log would be recorded.
    SaveData::SetTutorialStage(3);
    OnCell(3, 0.5f);
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Left);
    EXPECT_TRUE(otherLeft->name.empty());
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Right);  // refused on a "Left" tile
    EXPECT_FLOAT_EQ(Move().targetTilt, -PlayerMovement::LaneOffset);
    SaveData::SetTutorialStage(3);
    Move().targetTilt = 0.0f;
    OnCell(4, 0.5f);
    player->OnSwipe(nullptr, Swipe::SwipeDirection::Left);
    EXPECT_TRUE(controller->cells[4]->TileDefinition->name.empty());
    int leftLogs = 0;
    for (const RecordedAnalyticsEvent& e : world->Analytics().Events())
        for (const AnalyticsServiceParameter& p : e.parameters)
            if (const auto* stage = std::get_if<std::string>(&p.value); e.name == "Onboarding" && stage && *stage == "Left") ++leftLogs;
    EXPECT_EQ(leftLogs, 1);
}

TEST_F(PlayerTutorialTest, TheFrozenJumpHoldsUntilARightSwipe) {
    std::shared_ptr<KVTile> landing = Name(2, "Tutorial LandAndSlide");
    Name(1, "Straight");
    OnCell(1, 0.5f);  // 20 units before the third cell: within reach
    T().UpdateTutorial();
    EXPECT_TRUE(player->MidAirTutorial);
    EXPECT_FLOAT_EQ(player->tutorialMult, 0.0f);
    EXPECT_FLOAT_EQ(TempData::tutorialSpeed, 0.0f);
    const PlayerTutorial::Permissions p = T().TutorialCheck();
    EXPECT_TRUE(p.right);
    EXPECT_FALSE(p.left || p.jump || p.slide);
    EXPECT_TRUE(T().rightAirTut);

    player->OnSwipe(nullptr, Swipe::SwipeDirection::Right);
    EXPECT_TRUE(landing->name.empty());
    T().UpdateTutorial();
    EXPECT_FALSE(player->MidAirTutorial);
    EXPECT_FLOAT_EQ(player->tutorialMult, 1.0f);

    // Once the pinata tutorial is done, tutorial tiles are not watched at all.
    SaveData::SetCompletedPinataTutorial(true);
    Name(1, "Tutorial Slow Left");
    OnCell(1, 0.5f);
    T().UpdateTutorial();
    EXPECT_FLOAT_EQ(player->tutorialMult, 1.0f);
}
}  // namespace
