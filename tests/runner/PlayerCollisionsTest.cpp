#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"
#include "runner/CollisionLayers.h"
#include "runner/HXObstacle.h"
#include "runner/ObstacleOverride.h"
#include "runner/PlayerCollisions.h"
#include "runner/PortalObstacle.h"
#include "runner/RunPopulation.h"
#include "tests/runner/RunWorld.h"

namespace {
// A pet running North on a straight course with obstacles placed by hand on the current cell.
class PlayerCollisionsTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        Straight(6);
        BeginRun();
        TempData::isPaused = false;
        TempData::isResurrectionActive = false;
        TempData::hasEnteredPortal = false;
        TempData::invincibilityTimeRemaining = 0.0f;
        TempData::sprintTimeRemaining = -10000.0f;
        pet = player->position;
    }
    void TearDown() override {
        TempData::isPaused = false;
        TempData::isResurrectionActive = false;
        TempData::hasEnteredPortal = false;
        RunWorld::TearDown();
    }

    // A box obstacle of the given depth and width centred at (x, 0.5, z), a child of a model tagged
    // parentTag.
    HXObstacle& Obstacle(float x, float z, float depth = 1.0f, const char* parentTag = "Untagged", float width = 1.0f) {
        GameObject* model = GameObject::Create("Obstacle");
        model->tag = parentTag;
        GameObject* box = GameObject::Create("Box", model);
        box->GetTransform().SetPosition({x, 0.5f, z});
        box->AddComponent<BoxCollider>()->size = {width, 1.0f, depth};
        Physics::SyncTransforms();
        std::shared_ptr<stCell> cell = TempData::playerCurrentCell;
        HXObstacleDefinition d;
        d.PositionNodes = {{x, 0.0f, z - cell->cellPosition.z}};
        cell->obstacleList.push_back(std::make_shared<HXObstacle>(model, d, cell));
        HXObstacle& o = *cell->obstacleList.back();
        box->GetTransform().SetPosition({x, 0.5f, z});
        Physics::SyncTransforms();
        return o;
    }
    // A ground piece of the given top height, tag and layer, across the course from z to z + depth.
    void GroundPiece(float z, float depth, float top, const char* tag, int layer) {
        GameObject* piece = GameObject::Create(tag);
        piece->tag = tag;
        piece->layer = layer;
        piece->GetTransform().SetPosition({0.0f, top / 2.0f, z + depth / 2.0f});
        piece->AddComponent<BoxCollider>()->size = {4.3f, top, depth};
        Physics::SyncTransforms();
    }
    // Runs the pet's sub-steps frame by frame until it is dead or has passed z.
    void RunPast(float z) {
        for (int frame = 0; frame < 300 && !Killed() && player->position.z < z; ++frame) player->RunFixedSteps(kFrame);
    }
    // A fresh run for every case of a table but the first.
    void NextCase() {
        if (caseStarted) {
            TearDown();
            SetUp();
        }
        caseStarted = true;
    }
    PlayerCollisions& Hits() { return *player->collisions; }
    bool Killed() const { return TempData::isPaused && player->collisions->deathSequenceRunning; }

    Vector3 pet;
    bool caseStarted = false;
};
}  // namespace

TEST_F(PlayerCollisionsTest, ACrashPausesTheRunAndOpensTheRevivePromptAfterTheDeathWait) {
    HXObstacle& o = Obstacle(0.0f, pet.z);
    o.model->AddComponent<ObstacleOverride>()->animationToPlay = HXObstacleDefinition::AnimationType::Swim;
    Hits().CalculateForwardCollisionForPosition(pet);
    ASSERT_TRUE(Killed());
    EXPECT_EQ(Hits().deathAnim, HXObstacleDefinition::AnimationType::Swim);
    EXPECT_EQ(player->currentPlayerState, PlayerState::Dead);
    EXPECT_FALSE(o.canMove);
    Frames(90);  // 1.5 s
    EXPECT_FALSE(player->isInResurrectionMenu);
    EXPECT_FALSE(host->Called("OfferRevive"));
    Frames(10);
    EXPECT_TRUE(player->isInResurrectionMenu);
    EXPECT_EQ(host->Count("OfferRevive"), 1);
    EXPECT_FALSE(Hits().deathSequenceRunning);
}

TEST_F(PlayerCollisionsTest, WhatAnObstacleInFrontDoes) {
    struct Case {
        const char* name;
        float obstacleX;      // the obstacle in the pet's lane, one unit wide
        int blockTarget;      // a second obstacle on the side the pet moves to: 1 ahead of it, 2 beside it
        bool changingLanes;
        bool tutorial;
        bool reviveGrace;
        bool shield;
        bool killed;
    };
    const Case cases[] = {
        {"straight into it", 0.0f, 0, false, false, false, false, true},
        {"lane change, its side clear of the obstacle", 0.3f, 0, true, false, false, false, false},
        {"lane change, the obstacle reaching past its side", 0.0f, 0, true, false, false, false, true},
        {"lane change, target lane blocked ahead", 0.3f, 1, true, false, false, false, true},
        {"lane change, target lane blocked beside it", 0.3f, 2, true, false, false, false, true},
        {"tutorial tile", 0.0f, 0, false, true, false, false, false},
        {"after a revive", 0.0f, 0, false, false, true, false, false},
        {"shielded", 0.0f, 0, false, false, false, true, false},
        {"in another lane", 3.0f, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        Obstacle(c.obstacleX, pet.z);
        // The side probe sits a quarter unit to the left at the pet's front, and again 0.9 ahead.
        if (c.blockTarget == 1) Obstacle(-0.6f, pet.z + 0.95f, 0.1f);
        if (c.blockTarget == 2) Obstacle(-0.6f, pet.z, 0.2f);
        if (c.changingLanes) {
            player->movingLeft = true;
            Move().tilt = 0.0f;
            Move().targetTilt = -1.5f;
        }
        if (c.tutorial) {
            // Its own tile: the straight tile is shared.
            auto tile = std::make_shared<KVTile>(*TempData::playerCurrentCell->TileDefinition);
            tile->name = "TutorialJump";
            TempData::playerCurrentCell->TileDefinition = tile;
        }
        TempData::isResurrectionActive = c.reviveGrace;
        TempData::invincibilityTimeRemaining = c.shield ? 5.0f : 0.0f;
        Hits().CalculateForwardCollisionForPosition(pet);
        EXPECT_EQ(Killed(), c.killed);
    }
}

TEST_F(PlayerCollisionsTest, ALateSwipeSavesThePetOnlyWhenItClearsTheObstacleInTime) {
    struct Case {
        const char* name;
        float width, depth;
        float lead;  // seconds between the swipe left and the pet's front reaching the obstacle
        bool killed;
    };
    const Case cases[] = {
        // The full-width barricade: no swipe runs through it, however it is timed.
        {"barricade, 0.03 s", 4.3f, 0.8f, 0.03f, true},
        {"barricade, 0.13 s", 4.3f, 0.8f, 0.13f, true},
        {"barricade, 0.15 s", 4.3f, 0.8f, 0.15f, true},
        {"barricade, 0.4 s", 4.3f, 0.8f, 0.4f, true},
        // A one-lane hedge: the pet needs to be a quarter unit past its edge when it gets there.
        {"hedge, 0.03 s", 1.3f, 0.8f, 0.03f, true},
        {"hedge, 0.1 s", 1.3f, 0.8f, 0.1f, false},
        {"hedge, 0.4 s", 1.3f, 0.8f, 0.4f, false},
        {"deep one-lane obstacle, 0.03 s", 1.3f, 1.2f, 0.03f, true},
        {"deep one-lane obstacle, 0.1 s", 1.3f, 1.2f, 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        player->RunFixedSteps(kFrame);  // the pet takes its place on the start cell
        const float centre = player->position.z + 8.0f;
        Obstacle(0.0f, centre, c.depth, "Untagged", c.width);
        const float face = centre - c.depth / 2.0f;
        float step = 0.0f;
        bool swiped = false;
        for (int frame = 0; frame < 240 && !Killed(); ++frame) {
            const float front = player->position.z + PlayerCollisions::playerRayOffset.z;
            if (!swiped && step > 0.0f && face - front <= c.lead * step / kFrame) {
                player->OnSwipe(nullptr, Swipe::SwipeDirection::Left);
                swiped = true;
            }
            const float before = player->position.z;
            player->RunFixedSteps(kFrame);
            step = player->position.z - before;
        }
        ASSERT_TRUE(swiped);
        EXPECT_EQ(Killed(), c.killed);
        if (!c.killed) {
            EXPECT_GT(player->position.z, centre + c.depth);
        }
    }
}

TEST_F(PlayerCollisionsTest, APondDrownsAPetRunningAcrossItShieldOrNotAndAJumpClearsIt) {
    struct Case {
        const char* name;
        bool shield;
        bool jump;
        bool drowned;
    };
    const Case cases[] = {
        {"run across", false, false, true},
        {"run across under the shield", true, false, true},
        {"jumped over", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NextCase();
        player->RunFixedSteps(kFrame);
        const float pond = player->position.z + 6.0f;
        GroundPiece(pond, 8.0f, 0.05f, "Water", CollisionLayers::WalkableLayer);
        TempData::invincibilityTimeRemaining = c.shield ? 20.0f : 0.0f;
        if (c.jump) {
            RunPast(pond - 2.0f);
            player->OnJump();
        }
        RunPast(pond + 12.0f);
        EXPECT_EQ(Killed(), c.drowned);
        if (c.drowned) {
            EXPECT_EQ(Hits().deathAnim, HXObstacleDefinition::AnimationType::Swim);
            EXPECT_GT(player->position.z, pond);
        }
    }
}

TEST_F(PlayerCollisionsTest, LandingOnASpringLaunchesThePetAtOneAndAHalfJumps) {
    player->RunFixedSteps(kFrame);
    const float jumpAt = player->position.z;
    GroundPiece(jumpAt + 4.0f, 10.0f, 0.3f, "Spring", CollisionLayers::SpringLayer);
    player->OnJump();
    float highest = 0.0f;
    bool landed = false;
    for (int frame = 0; frame < 120 && !landed; ++frame) {
        player->RunFixedSteps(kFrame);
        landed = !player->canSpring;
        highest = std::max(highest, Move().playerJumpVelocity);
    }
    ASSERT_TRUE(landed) << "the spring never launched the pet";
    EXPECT_GT(player->position.z, jumpAt + 4.0f);
    EXPECT_FLOAT_EQ(highest, 1.5f * PlayerMovement::JumpForce);
    EXPECT_FLOAT_EQ(player->initialJumpForce, 1.5f);
    EXPECT_FALSE(Killed());
}

TEST_F(PlayerCollisionsTest, AFastPetStillHitsAnObstacleThinnerThanOneSubStep) {
    const Vector3 from = pet + Vector3{0.0f, 0.0f, 5.0f};
    Obstacle(0.0f, from.z + 1.0f, 0.05f);
    player->previousPlayerPos = from;
    // Two units in one sub-step: neither end is inside the box.
    Hits().CalculateForwardCollisionForPosition(from + Vector3{0.0f, 0.0f, 2.0f});
    EXPECT_TRUE(Killed());
}

TEST_F(PlayerCollisionsTest, AFallBelowTheCourseKillsWithTheFallAnimation) {
    Hits().CalculateForwardCollisionForPosition(pet + Vector3{0.0f, -3.5f, 0.0f});
    EXPECT_TRUE(Killed());
    EXPECT_EQ(Hits().deathAnim, HXObstacleDefinition::AnimationType::Fall);
}

TEST_F(PlayerCollisionsTest, AClosedGatePushesTheMiddleLaneLeftAndIgnoresASecondTouchForASecond) {
    HXObstacle& gate = Obstacle(0.0f, pet.z, 1.0f, "Portal");
    gate.model->AddComponent<PortalObstacle>();
    player->previousPlayerPos = pet;
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_FALSE(Killed());
    EXPECT_FLOAT_EQ(Move().targetTilt, -1.5f);
    EXPECT_TRUE(player->movingLeft);
    EXPECT_FALSE(player->portalCheck);
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_FLOAT_EQ(Move().targetTilt, -1.5f);
    TempData::isPaused = true;  // the pet stands still while the clock runs
    Frames(65);
    EXPECT_TRUE(player->portalCheck);
    TempData::isPaused = false;
    // An opened gate lets the pet in.
    gate.model->GetComponent<PortalObstacle>()->hasOpened = true;
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_TRUE(TempData::hasEnteredPortal);
}

TEST_F(PlayerCollisionsTest, AnObstacleModelArrivingForAReleasedCellGoesStraightBack) {
    std::shared_ptr<stCell> cell = controller->cells.back();
    HXObstacleDefinition d;
    GameObject* live = GameObject::Create("Live");
    RunPopulation::PlaceObstacle(cell, *live, d);
    EXPECT_EQ(cell->obstacleList.size(), 1u);
    cell->released = true;
    GameObject* late = GameObject::Create("Late");
    RunPopulation::PlaceObstacle(cell, *late, d);
    EXPECT_EQ(cell->obstacleList.size(), 1u);
    EXPECT_FALSE(late->activeSelf());
    std::weak_ptr<stCell> gone;
    GameObject* orphan = GameObject::Create("Orphan");
    RunPopulation::PlaceObstacle(gone, *orphan, d);
    EXPECT_FALSE(orphan->activeSelf());
}

TEST_F(PlayerCollisionsTest, OnlyADeathBeforeTheRunsHundredthUnitCountsAsEarly) {
    struct Case {
        int runDistance;
        float cellCovered;  // playerTimer
        bool early;
    };
    // The last cell's part is added first: 90 + 12 is no longer early; a long run never is, however
    // little of its last cell was covered.
    const Case cases[] = {{0, 0.99f, true}, {60, 0.5f, true}, {90, 0.5f, false}, {150, 0.1f, false}};
    constexpr int CrashEarlyRow = 45;  // "Crash before 100 metres", a one-run mission of goal 1
    for (const Case& c : cases) {
        SCOPED_TRACE(c.runDistance);
        const Mission& row = Mission::MissionList()[CrashEarlyRow];
        SaveData::SetBool(row.CompleteCheck(), false);  // each case starts on a fresh row
        SaveData::SetInt(row.ProgressCheck(), 0);
        Mission::ResetForTests();
        SaveData::SetCurrentMissionA(CrashEarlyRow);
        Mission::LoadAll();
        ASSERT_EQ(Mission::SlotValue(0), CrashEarlyRow);
        TempData::distanceThisRun = c.runDistance;
        TempData::playerTimer = c.cellCovered;
        Hits().KillPlayer(true);
        EXPECT_EQ(PlayerCollisions::DiedEarly(), c.early);
        // The forced death resets one-run missions: only a completed early crash keeps its count.
        const Mission& crash = Mission::MissionList()[CrashEarlyRow];
        EXPECT_EQ(crash.IsComplete(), c.early);
        EXPECT_FLOAT_EQ(crash.Progress(), c.early ? 1.0f : 0.0f);
    }
}

TEST_F(PlayerCollisionsTest, ADodgeCountsAsDuckedWhenSlidingLowAndJumpedWhenInTheAir) {
    TearDown();
    Start({{"UseChallenges", true}});
    Straight(6);
    BeginRun();
    auto* challenge = GameObject::Create("ChallengeManager")->AddComponent<ChallengeManager>();
    challenge->hasCreatedChallenge = true;
    challenge->currentChallenge.goal = 100;
    struct Case {
        ChallengeType type;
        bool sliding;
        bool airborne;
        int progress;
    };
    const Case cases[] = {
        {ChallengeType::DuckObstacles, true, false, 1},  {ChallengeType::DuckObstacles, false, true, 0},
        {ChallengeType::JumpObstacles, false, true, 1},  {ChallengeType::JumpObstacles, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + (c.sliding ? 1 : 0) + (c.airborne ? 2 : 0));
        challenge->currentChallenge.type = c.type;
        challenge->currentChallenge.progress = 0;
        Move().playerSlide = c.sliding ? 0.5f : 0.0f;
        Move().groundRayCast.distance = c.airborne ? 2.0f : 0.0f;
        player->position.y = c.airborne ? 1.0f : 0.0f;
        Hits().CheckChallenge();
        EXPECT_EQ(challenge->currentChallenge.progress, c.progress);
    }
}

TEST_F(PlayerCollisionsTest, ADogShowCrashEndsTheShowAfterTheDeathWaitWithoutTheRevivePrompt) {
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    Ref<GameObject> model(player->playerObject.Get());
    const Vector3 scale = model->GetTransform().localScale;
    Obstacle(0.0f, pet.z);
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_TRUE(TempData::isPaused);
    Frames(100);
    EXPECT_FALSE(player->isInResurrectionMenu);
    EXPECT_EQ(TempData::gameState, GameState::Death);
    // The show's end grows the pet before its objects go back to the pool.
    ASSERT_TRUE(model);
    EXPECT_NEAR(model->GetTransform().localScale.x, scale.x * 1.25f, 1e-4f);
    TempData::currentSubTheme = enCellSubTheme::Default;
}

TEST_F(PlayerCollisionsTest, TheMineCartRewardAndTheEndOfLevelPortalGoToTheirHandlers) {
    int rewards = 0, portals = 0;
    Hits().giveMinecartReward = [&](Transform&) { ++rewards; };
    Hits().endOfLevelPortal = [&] { ++portals; };
    // A protected pet still collects the reward.
    TempData::invincibilityTimeRemaining = 5.0f;
    Obstacle(0.0f, pet.z, 1.0f, "MinecartReward");
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_EQ(rewards, 1);
    TempData::invincibilityTimeRemaining = 0.0f;
    TempData::playerCurrentCell->obstacleList.clear();
    TempData::playerCurrentCell->cellType = EnCellType::Portal;
    Obstacle(0.0f, pet.z);
    Hits().CalculateForwardCollisionForPosition(pet);
    EXPECT_EQ(portals, 1);
    EXPECT_FALSE(Killed()) << "the portal cell cannot kill";
}

#include "core/SaveData.h"
#include "runner/MinecartRewardDrop.h"

namespace {
TEST_F(PlayerCollisionsTest, ADropOnTheRideCountsOnceHoweverLongThePetTouchesIt) {
    SaveData::SetIsFirstMinecartDrop(false);
    HXObstacle& o = Obstacle(0.0f, pet.z, 1.0f, "MinecartReward");
    GameObject* model = o.model.Get();
    ASSERT_NE(model, nullptr);
    GameObject::Create("Money", model);
    GameObject::Create("Gem", model);
    auto* drop = model->AddComponent<MinecartRewardDrop>();
    drop->SetUp();
    // Bag or gem is drawn at random: make it the bag for the count below.
    drop->isMoney = true;
    drop->money->SetActive(true);
    const int before = TempData::coinsCollectedOnRun;
    TempData::invincibilityTimeRemaining = 5.0f;
    for (int i = 0; i < 4; ++i) Hits().CalculateForwardCollisionForPosition(pet);
    TempData::invincibilityTimeRemaining = 0.0f;
    EXPECT_EQ(TempData::coinsCollectedOnRun - before, 10);
    EXPECT_FALSE(drop->Showing());
}
}  // namespace
