#include <gtest/gtest.h>

#include <memory>

#include "core/TempData.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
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

    // A box obstacle of the given depth centred at (x, 0.5, z), a child of a model tagged parentTag.
    HXObstacle& Obstacle(float x, float z, float depth = 1.0f, const char* parentTag = "Untagged") {
        GameObject* model = GameObject::Create("Obstacle");
        model->tag = parentTag;
        GameObject* box = GameObject::Create("Box", model);
        box->GetTransform().SetPosition({x, 0.5f, z});
        box->AddComponent<BoxCollider>()->size = {1.0f, 1.0f, depth};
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
    PlayerCollisions& Hits() { return *player->collisions; }
    bool Killed() const { return TempData::isPaused && player->collisions->deathSequenceRunning; }

    Vector3 pet;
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
    Frames(10);
    EXPECT_TRUE(player->isInResurrectionMenu);
    EXPECT_FALSE(Hits().deathSequenceRunning);
}

TEST_F(PlayerCollisionsTest, WhatAnObstacleInFrontDoes) {
    struct Case {
        const char* name;
        float obstacleX;      // the obstacle in the pet's lane
        bool blockTarget;     // a second obstacle in the lane the pet moves to, 0.9 ahead
        bool changingLanes;
        bool tutorial;
        bool reviveGrace;
        bool shield;
        bool killed;
    };
    const Case cases[] = {
        {"straight into it", 0.0f, false, false, false, false, false, true},
        {"lane change, target lane free", 0.0f, false, true, false, false, false, false},
        {"lane change, target lane blocked", 0.0f, true, true, false, false, false, true},
        {"tutorial tile", 0.0f, false, false, true, false, false, false},
        {"after a revive", 0.0f, false, false, false, true, false, false},
        {"shielded", 0.0f, false, false, false, false, true, false},
        {"in another lane", 3.0f, false, false, false, false, false, false},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Obstacle(c.obstacleX, pet.z);
        if (c.blockTarget) Obstacle(-1.5f, pet.z + 0.9f);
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
