#pragma once
// What the run fixtures share: the game started on remote settings served by the stand-in, an empty
// scene over flat ground with the pool loading the shipped pet models, a run controller of type
// Controller and its pet of type Pet, and a hand-laid course.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "runner/CollisionLayers.h"
#include "runner/GamePlayer.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVPowerupDefinition.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/stCell.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/support/TestDataDir.h"

template <class Controller, class Pet>
class FlatRunWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The game started up with `remoteValues` as the remote settings.
    void StartWorld(nlohmann::json remoteValues) {
        world = std::make_unique<RemoteConfigWorld>(ServerValues(std::move(remoteValues)));
        world->StartUp();
    }
    // The level tables, models and environments read afresh from the shipped data folder.
    static void UseShippedData() {
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
    }
    static void ForgetShippedData() {
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        Assets::ResetForTests();
        TextResources::ResetForTests();
    }
    // The empty test scene with the pool and the walkable ground the course lies on. False when the
    // scene does not load.
    bool LoadGround() {
        if (!LoadEmptyTestScene(*world->engine)) return false;
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = CollisionLayers::WalkableLayer;
        ground->GetTransform().SetPosition({0.0f, -0.25f, 400.0f});
        ground->AddComponent<BoxCollider>()->size = {400.0f, 0.5f, 1200.0f};
        return true;
    }
    // The pet with its model table, linked with the controller both ways.
    void AddPet() {
        GameObject* playerObject = GameObject::Create("GamePlayer");
        auto* table = playerObject->AddComponent<VornCharaceBikeManager>();
        player = playerObject->AddComponent<Pet>();
        player->characterBikeManager = table;
        player->dashmereClass = controller;
        controller->gamePlayer = player;
    }
    void TearDown() override {
        world.reset();
        ForgetShippedData();
    }

    // n straight cells heading North from the origin, linked both ways.
    void Straight(int n) {
        std::shared_ptr<stCell> previous;
        for (int i = 0; i < n; ++i) {
            auto cell = std::make_shared<stCell>(Vector3{0.0f, 0.0f, GamePlayer::CellLength * static_cast<float>(i)},
                                                 enCellDir::North, i == 0 ? EnCellType::StartTile : EnCellType::Run,
                                                 previous);
            cell->TileDefinition = KVTile::StraightEmpty();
            cell->hasInitialized = cell->hasInitializedObstacles = cell->hasInitializedPowerups = true;
            if (previous) {
                previous->neighbourN = cell;
                cell->neighbourS = previous;
            }
            controller->cells.push_back(cell);
            previous = cell;
        }
    }

    void Frames(int n, float dt = kFrame) { world->engine->Run(n, dt); }

    // A tile's power-up entry; `global` limits its chance to one placement in five.
    static KVPowerupDefinition Entry(PowerUpType type, float chance, bool global = false, Vector3 at = {0, 0.5f, 10}) {
        KVPowerupDefinition d;
        d.Type = type;
        d.Chance = chance;
        d.UseGlobalPowerupChance = global;
        d.Position = at;
        return d;
    }

    std::unique_ptr<RemoteConfigWorld> world;
    Controller* controller = nullptr;
    Pet* player = nullptr;
};
