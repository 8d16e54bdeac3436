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
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/VirtualCamera.h"
#include "runner/GameCoinManager.h"
#include "tests/support/FlatRunWorld.h"

class TestPlayWorld : public FlatRunWorld<REcsDashmere, REGamePlayer> {
protected:
    void SetUp() override {
        StartWorld(nlohmann::json::object());
        REMain::ResetForTests();
        REMain::IsInTestingMode = true;
        REMain::startingTheme = startingTheme;
        UseShippedData();
        ASSERT_TRUE(LoadGround());

        GameObject::Create("GameCoinManager")->AddComponent<GameCoinManager>();
        controller = GameObject::Create("CsDashmere")->AddComponent<REcsDashmere>();
        controller->host = std::make_shared<RETestPlayRunHost>();
        controller->gameCamera = GameObject::Create("GameCamera")->AddComponent<VirtualCamera>();
        controller->worldspaceCamera = GameObject::Create("WorldspaceCamera")->AddComponent<VirtualCamera>();
        AddPet();
        menus = GameObject::Create("RENMenuManager")->AddComponent<RENMenuManager>();
        Frames(1);
    }
    void TearDown() override {
        world.reset();
        REMain::ResetForTests();
        ForgetShippedData();
    }

    // The editor's starting theme as the scene starts.
    enCellSubTheme startingTheme = enCellSubTheme::City1;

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

    RENMenuManager* menus = nullptr;
};
