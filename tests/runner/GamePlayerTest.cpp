/*
 * Drives a GamePlayer along a short straight course and checks its movement: sub-step counts, lane
 * changes, jumps, slides, flips, stumbles, corners and the loading of its model. The fixture sets
 * up a run in progress; a test then either feeds sub-steps straight to the player or plays whole
 * frames, the latter where clips, queued actions or cell changes matter. Swipes enter through
 * OnSwipe, and results are read from the player, its movement object and the static TempData.
 * Those statics are shared by the whole test binary, so the corner tests, which use a bare scene
 * instead of the fixture, reset TempData at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Log.h"
#include "frontend/MenuLinks.h"
#include "runner/CartPlayerAnimations.h"
#include "runner/GamePlayer.h"
#include "tests/runner/RunWorld.h"

namespace {
constexpr float Step = 1.0f / 60.0f;

class GamePlayerTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        Straight(8);
        BeginRun();
    }
    // Sub-steps straight on the pet, as the fixed-step loop runs them, without the frame clock.
    void SubSteps(int n) {
        // A call with exactly one step's length runs exactly one sub-step (the {Step, 1} case
        // below), so n counts sub-steps as long as the normalised step is 1/60 s.
        for (int i = 0; i < n; ++i) player->RunFixedSteps(Step);
    }
    // The helper hides the type of the same name inside the fixture, but a name before :: is
    // looked up as a type or namespace only, so Swipe::SwipeDirection still resolves.
    void Swipe(Swipe::SwipeDirection direction) { player->OnSwipe(nullptr, direction); }
};
}  // namespace

TEST_F(GamePlayerTest, AFrameRunsCeilOfItsLengthOverTheStepAndALongStallIsCut) {
    struct Case {
        float frame;
        int steps;
    };
    // 0.05 s is three whole steps and must not be rounded up to four, while 0.02 s is 1.2 steps
    // and becomes two. A 5 s stall would be 300 steps but is cut to 20, a third of a second.
    const Case cases[] = {{0.05f, 3}, {0.0f, 0}, {Step, 1}, {0.02f, 2}, {0.1f, 6}, {5.0f, 20}};
    for (const Case& c : cases) EXPECT_EQ(player->RunFixedSteps(c.frame), c.steps) << c.frame;
    // The last sub-step of an uneven frame is the shorter one.
    player->RunFixedSteps(0.02f);
    // deltaTime keeps the length of the last sub-step: 0.02 s less one full step of 0.01667 s
    // leaves 0.00333 s.
    EXPECT_NEAR(player->deltaTime, 0.02f - Step, 1e-6f);
}

TEST_F(GamePlayerTest, LaneChangeTakesFifteenSubStepsAtTheStartSpeed) {
    Swipe(Swipe::SwipeDirection::Left);
    // The swipe sets the target at once; tilt only follows it in the sub-steps.
    EXPECT_FLOAT_EQ(Move().targetTilt, -1.5f);
    SubSteps(14);
    // Still short of the lane after 14 sub-steps and exactly on it after 15 (0.25 s) puts the
    // sideways speed between 6 and 6.43 units/s for the 1.5 units.
    EXPECT_GT(Move().tilt, -1.5f);
    SubSteps(1);
    EXPECT_FLOAT_EQ(Move().tilt, -1.5f);
    // The model stands on the left lane: the heading's right vector is +x going North.
    EXPECT_NEAR(player->playerTransform->GetPosition().x, -1.5f, 1e-4f);
    EXPECT_EQ(player->stumble, 0.0f);
}

TEST_F(GamePlayerTest, TwoQuickLeftSwipesStumbleAndStayOnTheLeftLane) {
    Swipe(Swipe::SwipeDirection::Left);
    SubSteps(2);
    Swipe(Swipe::SwipeDirection::Left);
    // The first change is still under way, so the second swipe pushes the target one lane width
    // past the left lane, to -3.0. The stumble is set by the swipe itself, before another sub-step
    // runs.
    EXPECT_FLOAT_EQ(Move().targetTilt, -3.0f);
    EXPECT_FLOAT_EQ(player->stumble, 1.0f);
    SubSteps(30);
    // The sub-steps bring the target back from -3.0 to the left lane, and half a second is enough
    // for tilt to settle there exactly.
    EXPECT_FLOAT_EQ(Move().targetTilt, -1.5f);
    EXPECT_FLOAT_EQ(Move().tilt, -1.5f);
}

TEST_F(GamePlayerTest, SwipesAreIgnoredWhilePausedOrDead) {
    // Each blocking state is set by itself and put back before the next one, so every swipe here
    // meets a single reason to be ignored. No sub-steps are needed, since an accepted swipe
    // changes the target or the jump velocity at once.
    TempData::isPaused = true;
    Swipe(Swipe::SwipeDirection::Left);
    TempData::isPaused = false;
    player->currentPlayerState = PlayerState::Dead;
    Swipe(Swipe::SwipeDirection::Right);
    player->currentPlayerState = PlayerState::Running;
    TempData::gameState = GameState::Pause;
    Swipe(Swipe::SwipeDirection::Up);
    EXPECT_EQ(Move().targetTilt, 0.0f);
    EXPECT_EQ(Move().playerJumpVelocity, 0.0f);
}

TEST_F(GamePlayerTest, JumpPeaksNearOneUnitAndLandsAfterAboutPointEightTwoSeconds) {
    SubSteps(2);
    Swipe(Swipe::SwipeDirection::Up);
    // The stored velocity is not in units per second: 3.96 times 1.3 gives the 5.148 units/s used
    // in the figures below.
    EXPECT_FLOAT_EQ(Move().playerJumpVelocity, 3.96f);
    float apex = 0.0f;
    int airborne = 0;
    // The bound of 120 sub-steps, 2 s, ends the loop even if the pet never lands.
    for (int i = 0; i < 120; ++i) {
        SubSteps(1);
        apex = std::max(apex, Move().playerJumpHeight);
        // Landing needs both conditions, as a height of zero alone does not tell a landed pet from
        // one about to leave the ground.
        if (Move().playerJumpHeight <= 0.0f && Move().playerJumpVelocity == 0.0f) break;
        ++airborne;
    }
    // 5.148 units/s up against 12.47 units/s² down: 1.06 units high and 0.83 s in the air, and a
    // little higher in 1/60 s steps, where the height moves before the speed drops.
    EXPECT_NEAR(apex, 1.105f, 0.01f);
    // The flight time is 2 * 5.148 / 12.47 = 0.83 s. The extra height checked above is about half
    // a step's travel at take-off: 1.062 + 5.148 / 120 = 1.105.
    EXPECT_NEAR(static_cast<float>(airborne) * Step, 0.83f, 0.04f);
    SubSteps(1);
    EXPECT_NEAR(player->playerTransform->GetPosition().y, 0.0f, 1e-4f);
    EXPECT_TRUE(player->IsOnGround());
}

TEST_F(GamePlayerTest, SlideRunsOutThenHoldsForItsClipAndARepeatInsideItIsIgnored) {
    // Frames, not bare sub-steps: the slide also waits for its clip, which plays in frames.
    Frames(2);
    Swipe(Swipe::SwipeDirection::Down);
    EXPECT_FLOAT_EQ(Move().playerSlide, 1.5f);
    Frames(30);
    const float halfway = Move().playerSlide;
    Swipe(Swipe::SwipeDirection::Down);
    // A restarted slide would be back at 1.5.
    EXPECT_FLOAT_EQ(Move().playerSlide, halfway);
    Frames(23);  // 0.88 s
    EXPECT_GT(Move().playerSlide, 0.0f);
    // Run out at 0.92 s, the slide holds while its clip (0.7 s at speed 0.7) still plays.
    Frames(3);
    EXPECT_GT(Move().playerSlide, 0.0f);
    // The clip lasts 0.7 / 0.7 = 1.0 s. The check above falls at 56 frames (0.93 s), after the
    // timer but inside the clip; these seven make 63 frames (1.05 s), past both.
    Frames(7);
    EXPECT_EQ(Move().playerSlide, 0.0f);
}

TEST_F(GamePlayerTest, AJumpSwipedWhileFallingRunsAtALandingWithinItsWindow) {
    struct Case {
        const char* name;
        float height;  // where the fall starts
        bool jumpsAgain;
    };
    // From 0.3 units the pet lands within 0.4 s; from 3 units it takes about 0.7 s.
    const Case cases[] = {{"close to the ground", 0.3f, true}, {"high up", 3.0f, false}};
    for (const Case& c : cases) {
        SubSteps(2);
        // The fall is set up by hand, with a slightly negative velocity because a swipe while
        // rising is dropped. OnJump runs before any further sub-step, so the transform and the
        // ground ray must already agree with the height; the ray's distance includes the RayHeight
        // it starts above the pet.
        Move().playerJumpHeight = c.height;
        Move().playerJumpVelocity = -0.01f;
        Vector3 at = player->playerTransform->GetPosition();
        player->playerTransform->SetPosition({at.x, c.height, at.z});
        Move().groundRayCast.distance = c.height + GamePlayer::RayHeight;
        player->OnJump();
        ASSERT_EQ(player->actionQueue.size(), 1u) << c.name;
        bool jumped = false;
        // At 12.47 units/s² the falls last about 0.22 s and 0.69 s, so 90 frames (1.5 s) cover
        // both. The fall starts with a negative velocity, so a positive one means the queued jump
        // has run.
        for (int i = 0; i < 90 && !jumped; ++i) {
            Frames(1);
            jumped = Move().playerJumpVelocity > 0.0f;
        }
        EXPECT_EQ(jumped, c.jumpsAgain) << c.name;
        // The queue ends up empty either way, whether the jump ran or its window passed.
        EXPECT_TRUE(player->actionQueue.empty()) << c.name;
        // Both cases share one player; two seconds let the second jump land before the next fall
        // is set up.
        SubSteps(120);
    }
}

TEST_F(GamePlayerTest, AJumpSwipedWhileRisingIsDropped) {
    SubSteps(2);
    Swipe(Swipe::SwipeDirection::Up);
    SubSteps(6);
    // Guards the setup: the rise lasts about 5.148 / 12.47 = 0.41 s, so after 6 sub-steps (0.1 s)
    // the pet is still going up.
    ASSERT_GT(Move().playerJumpVelocity, 0.0f);
    Swipe(Swipe::SwipeDirection::Up);
    EXPECT_TRUE(player->actionQueue.empty());
}

TEST_F(GamePlayerTest, FlipKeepsTurningTheSameWayWhenTheLaneTargetReturnsToTheMiddle) {
    SubSteps(2);
    Move().RampJump(player->playerAnim.get(), true);
    SubSteps(3);
    const float turned = player->zRotation;
    EXPECT_GT(turned, 0.0f);  // a left ramp spins the pet positively about its forward axis
    // The turning direction has to survive this change. Read anew from the target in each
    // sub-step, a target of zero would give no direction, or NaN if it were a divisor.
    Move().targetTilt = 0.0f;
    SubSteps(3);
    EXPECT_FALSE(std::isnan(player->zRotation));
    EXPECT_GT(player->zRotation, turned);
    SubSteps(30);
    EXPECT_FALSE(Move().isFlipping);
    // The finished flip leaves exactly zero, not a full turn of 360 degrees.
    EXPECT_EQ(player->zRotation, 0.0f);
}

TEST_F(GamePlayerTest, StumbleSlowsTheAdvanceButNotTheScore) {
    // Both measurements start from the same point inside a cell, far enough from 1 that six
    // sub-steps do not cross into the next cell, where the timer would start over.
    TempData::playerTimer = 0.4f;
    const float score = TempData::scoreThisRun;
    SubSteps(6);
    const float normal = TempData::playerTimer - 0.4f;
    const float normalScore = TempData::scoreThisRun - score;
    TempData::playerTimer = 0.4f;
    player->Stumble(true, false);
    SubSteps(6);
    // A stumbling pet advances at 1 / 1.3 of the normal rate, about 77 %.
    EXPECT_NEAR((TempData::playerTimer - 0.4f) * 1.3f, normal, 1e-4f);
    EXPECT_NEAR(TempData::scoreThisRun - score - normalScore, normalScore, 1e-2f);
    // A stumble wears off in half a second of frames.
    Frames(31);
    EXPECT_EQ(player->stumble, 0.0f);
}

TEST_F(GamePlayerTest, CellAdvanceAddsDistanceAndMovesIntoTheNextCell) {
    // Holding the old cell lets the test ask for its successor after the player has moved on.
    const std::shared_ptr<stCell> first = TempData::playerCurrentCell;
    // The timer runs from 0 to 1 across a cell, so a single frame covers the last thousandth.
    TempData::playerTimer = 0.999f;
    Frames(1);
    EXPECT_EQ(TempData::distanceThisRun, 25);
    EXPECT_NE(TempData::playerCurrentCell, first);
    EXPECT_EQ(TempData::playerCurrentCell, first->Next());
    EXPECT_TRUE(TempData::playerCurrentCell->visited);
    EXPECT_LT(TempData::playerTimer, 0.1f);
}

TEST(GamePlayerCornerTest, CornersTurnTheShortWayRound) {
    struct Case {
        enCellDir from, to;
        float middle;  // heading halfway through the turn, degrees
    };
    // North is 0 and West 270 degrees. Their plain average, 135, would swing the pet the long way
    // round; the short way passes -45.
    const Case cases[] = {
        {enCellDir::West, enCellDir::North, -45.0f},
        {enCellDir::North, enCellDir::West, -45.0f},
        {enCellDir::North, enCellDir::East, 45.0f},
        {enCellDir::East, enCellDir::South, 135.0f},
        {enCellDir::South, enCellDir::West, 225.0f},
        {enCellDir::West, enCellDir::South, 225.0f},
    };
    TempData::ResetForTests();
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GamePlayer* player = GameObject::Create("Pet")->AddComponent<GamePlayer>();
    for (const Case& c : cases) {
        // The cell already carries the exit direction, and its type stays CornerLeft even for
        // right turns, so the heading must come from the two directions alone.
        TempData::playerCurrentCell = std::make_shared<stCell>(Vector3::zero(), c.to, EnCellType::CornerLeft, nullptr);
        player->playerPreviousCellDirection = c.from;
        EXPECT_FLOAT_EQ(player->CornerHeading(0.5f), c.middle) << static_cast<int>(c.from) << "->" << static_cast<int>(c.to);
        // The turn may end on an equivalent angle: West reached from North is -90, which becomes
        // 270 once wrapped into 0 to 360.
        EXPECT_FLOAT_EQ(std::fmod(player->CornerHeading(1.0f) + 360.0f, 360.0f), GamePlayer::DirectionAngle(c.to));
    }
    TempData::ResetForTests();
}

TEST(GamePlayerCornerTest, ACornerTurnsTheHeadingAndTheCellAndFollowsTheCurve) {
    struct Case {
        enCellDir from;
        bool left;
        enCellDir to;
    };
    const Case cases[] = {{enCellDir::North, true, enCellDir::West}, {enCellDir::East, true, enCellDir::North},
                          {enCellDir::West, false, enCellDir::North}, {enCellDir::South, false, enCellDir::West}};
    TempData::ResetForTests();
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GamePlayer* player = GameObject::Create("Pet")->AddComponent<GamePlayer>();
    for (const Case& c : cases) {
        // The cell starts with the direction it is entered in; the conversion rewrites it to the
        // exit direction.
        auto cell = std::make_shared<stCell>(Vector3{10.0f, 0.0f, 20.0f}, c.from,
                                             c.left ? EnCellType::CornerLeft : EnCellType::CornerRight, nullptr);
        TempData::playerCurrentCell = cell;
        player->playerPreviousCellDirection = c.from;
        player->ConvertCornerToNewDirection(c.left);
        EXPECT_EQ(player->playerDirection, c.to);
        EXPECT_EQ(cell->cellDirection, c.to);
        // The curve leaves through the middle of the exit edge, half a cell from the centre.
        const Vector3 exit = player->CornerBezier(1.0f);
        // The curve's points are relative to the cell centre, so the cell's place at (10, 0, 20)
        // does not enter the length.
        EXPECT_NEAR(exit.Magnitude(), GamePlayer::HalfCell, 1e-3f);
    }
    TempData::ResetForTests();
}

// A saved pet index outside the pets falls back to the first pet with a log line.
TEST_F(GamePlayerTest, ABrokenSavedPetFallsBackToTheFirstPet) {
    SaveData::SetCurrentCharacter(99);
    // The capture has to exist before the call, or the fallback's log line could be missed.
    LogCapture log;
    player->CreateCharacterModel(false);
    ASSERT_TRUE(world->engine->RunUntil([this] { return player->previousPath.find("Labrador") != std::string::npos; }, 30));
    EXPECT_TRUE(log.Contains("saved current pet 99"));
    SaveData::SetCurrentCharacter(24);
    player->CreateCharacterModel(false);
    ASSERT_TRUE(world->engine->RunUntil([this] { return player->previousPath.find("Zebra") != std::string::npos; }, 30));
    ASSERT_TRUE(player->playerObject);
    EXPECT_TRUE(player->playerObject->activeSelf());
    ASSERT_TRUE(player->playerMinecartObject);
    // The minecart model is loaded along with the pet but stays inactive.
    EXPECT_FALSE(player->playerMinecartObject->activeSelf());
}

TEST_F(GamePlayerTest, PoorQualityDoublesTheSubStep) {
    MenuLinks::SetNormalisedStep(1.0f / 30.0f);
    // 0.05 s holds 1.5 steps of 1/30 s, rounded up to two.
    EXPECT_EQ(player->RunFixedSteps(0.05f), 2);
    MenuLinks::SetNormalisedStep(1.0f / 60.0f);
    EXPECT_EQ(player->RunFixedSteps(0.05f), 3);
    // The step is a static setting and would change the sub-step counts of later tests.
    MenuLinks::ResetForTests();
}

TEST_F(GamePlayerTest, TheCartHopsOnALaneChangeFromTheGroundOnly) {
    // With the cart's animation set in place, a lane change from the ground also starts a small
    // jump.
    player->playerAnim = player->MakeCartAnimations(player->playerObject.Get());
    SubSteps(3);
    ASSERT_TRUE(player->IsOnGround());
    Swipe(Swipe::SwipeDirection::Left);
    EXPECT_FLOAT_EQ(player->initialJumpForce, 0.4f);
    EXPECT_FLOAT_EQ(Move().playerJumpVelocity, 0.4f * PlayerMovement::JumpForce);
    // A second change while still in the hop does not hop again.
    SubSteps(5);
    const float rising = Move().playerJumpVelocity;
    ASSERT_FALSE(player->IsOnGround());
    Swipe(Swipe::SwipeDirection::Right);
    // A second hop would lift the velocity back to its take-off value.
    EXPECT_FLOAT_EQ(Move().playerJumpVelocity, rising);
}
