#pragma once
// The test scene's run over flat ground: the test-play controller and pet, the menu manager as the
// run's host, a hand-laid course, the pool loading the shipped pet models and the remote settings
// served by the stand-in. Testing mode is on.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <type_traits>
#include <variant>
#include <memory>
#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "editor/testplay/REGamePlayer.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestPlayRunHost.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/TextResources.h"
#include "engine/VirtualCamera.h"
#include "runner/CollisionLayers.h"
#include "runner/GameCoinManager.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVTileLoader.h"
#include "runner/PoolingManager.h"
#include "runner/VornCharaceBikeManager.h"
#include "runner/VornEnvironmentManager.h"
#include "runner/stCell.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/support/TestDataDir.h"

class TestPlayWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        world = std::make_unique<RemoteConfigWorld>(ServerValues(nlohmann::json::object()));
        world->StartUp();
        REMain::ResetForTests();
        REMain::IsInTestingMode = true;
        HXSegmentManager::ResetForTests();
        KVTileLoader::ResetForTests();
        TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
        Assets::ResetForTests();
        VornEnvironmentManager::Instance().Initialise();
        ASSERT_TRUE(LoadEmptyTestScene(*world->engine));
        GameObject::Create("PoolingManager")->AddComponent<PoolingManager>();
        GameObject* ground = GameObject::Create("Ground");
        ground->layer = CollisionLayers::WalkableLayer;
        ground->GetTransform().SetPosition({0.0f, -0.25f, 400.0f});
        ground->AddComponent<BoxCollider>()->size = {400.0f, 0.5f, 1200.0f};

        GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        controller = GameObject::Create("CsDashmere")->AddComponent<REcsDashmere>();
        controller->host = std::make_shared<RETestPlayRunHost>();
        controller->gameCamera = GameObject::Create("GameCamera")->AddComponent<VirtualCamera>();
        controller->worldspaceCamera = GameObject::Create("WorldspaceCamera")->AddComponent<VirtualCamera>();
        GameObject* playerObject = GameObject::Create("GamePlayer");
        auto* table = playerObject->AddComponent<VornCharaceBikeManager>();
        player = playerObject->AddComponent<REGamePlayer>();
        player->characterBikeManager = table;
        player->dashmereClass = controller;
        controller->gamePlayer = player;
        menus = GameObject::Create("RENMenuManager")->AddComponent<RENMenuManager>();
        Frames(1);
    }
    void TearDown() override {
        world.reset();
        REMain::ResetForTests();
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

    // The title's play on a hand-laid course, once the pet's model has arrived.
    void Play() {
        menus->PlayGame();
        ASSERT_EQ(menus->step, RENMenuManager::Step::Play);
        ASSERT_TRUE(world->engine->RunUntil([this] { return player->playerObject.Get() != nullptr; }, 30));
    }

    // Every entry of the player's save, as text by key.
    static std::map<std::string, std::string> SaveEntries() {
        SaveData::SaveAll();
        std::map<std::string, std::string> out;
        PlayerPrefs::Current().ForEachEntry([&out](std::string_view key, const PreferenceValue& value) {
            std::string text = std::visit(
                [](const auto& v) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                        return v;
                    else
                        return std::to_string(v);
                },
                value);
            out.emplace(std::string(key), std::move(text));
        });
        return out;
    }
    // Keys whose value differs between two snapshots, or that only one holds.
    static std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                                         const std::map<std::string, std::string>& after) {
        std::set<std::string> out;
        for (const auto& [key, value] : after) {
            auto it = before.find(key);
            if (it == before.end() || it->second != value) out.insert(key);
        }
        for (const auto& [key, value] : before)
            if (!after.count(key)) out.insert(key);
        return out;
    }

    void Frames(int n, float dt = kFrame) { world->engine->Run(n, dt); }

    std::unique_ptr<RemoteConfigWorld> world;
    REcsDashmere* controller = nullptr;
    REGamePlayer* player = nullptr;
    RENMenuManager* menus = nullptr;
};
