#pragma once
// A run controller and pet controller in an empty scene over flat ground, with a hand-laid course,
// the pool loading the shipped pet models, remote settings served by the stand-in, and a host that
// records what the run tells the screens around it.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/TempData.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/TextResources.h"
#include "engine/VirtualCamera.h"
#include "runner/CollisionLayers.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/stCell.h"
#include "tests/EmptyTestScene.h"
#include "tests/runner/RecordingRunHost.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/support/TestDataDir.h"

class RunWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Whether the save Start builds has the first run (the run tutorial) behind it.
    bool firstRunDone = true;
    void Start(nlohmann::json remoteValues = nlohmann::json::object()) {
        world = std::make_unique<RemoteConfigWorld>(ServerValues(std::move(remoteValues)));
        world->StartUp();
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
        SaveData::SetCompletedTutorial(firstRunDone);
        ASSERT_TRUE(LoadEmptyTestScene(*world->engine));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = CollisionLayers::WalkableLayer;
        ground->GetTransform().SetPosition({0.0f, -0.25f, 400.0f});
        ground->AddComponent<BoxCollider>()->size = {400.0f, 0.5f, 1200.0f};

        controller = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        host = std::make_shared<RecordingRunHost>();
        controller->host = host;
        runView = GameObject::Create("GameCamera")->AddComponent<VirtualCamera>();
        menuView = GameObject::Create("WorldspaceCamera")->AddComponent<VirtualCamera>();
        GameObject* playerObject = GameObject::Create("GamePlayer");
        auto* table = playerObject->AddComponent<VornCharaceBikeManager>();
        player = playerObject->AddComponent<GamePlayer>();
        player->characterBikeManager = table;
        player->dashmereClass = controller;
        controller->gamePlayer = player;
        controller->gameCamera = runView;
        controller->worldspaceCamera = menuView;
        Frames(1);
    }
    void TearDown() override {
        world.reset();
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        Assets::ResetForTests();
        TextResources::ResetForTests();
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

    // The pet's models loaded and the run started as the start routine's CreatePlayer does, playing.
    void BeginRun() {
        player->CreateCharacterModel(false);
        ASSERT_TRUE(world->engine->RunUntil([this] { return player->playerObject.Get() != nullptr; }, 30));
        ASSERT_TRUE(player->CreatePlayer());
        TempData::gameState = GameState::Playing;
    }

    void Frames(int n, float dt = kFrame) { world->engine->Run(n, dt); }
    PlayerMovement& Move() { return *player->playerMovement; }

    std::unique_ptr<RemoteConfigWorld> world;
    CsDashmere* controller = nullptr;
    std::shared_ptr<RecordingRunHost> host;
    GamePlayer* player = nullptr;
    VirtualCamera* runView = nullptr;
    VirtualCamera* menuView = nullptr;
};
