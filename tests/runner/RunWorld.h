#pragma once
// A run controller and pet controller in an empty scene over flat ground, with a hand-laid course,
// the pool loading the shipped pet models, remote settings served by the stand-in, and a host that
// records what the run tells the screens around it.
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "engine/VirtualCamera.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "tests/runner/RecordingRunHost.h"
#include "tests/support/FlatRunWorld.h"

class RunWorld : public FlatRunWorld<CsDashmere, GamePlayer> {
protected:
    // Whether the save Start builds has the first run (the run tutorial) behind it.
    bool firstRunDone = true;
    void Start(nlohmann::json remoteValues = nlohmann::json::object()) {
        StartWorld(std::move(remoteValues));
        UseShippedData();
        SaveData::SetCompletedTutorial(firstRunDone);
        ASSERT_TRUE(LoadGround());

        controller = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        host = std::make_shared<RecordingRunHost>();
        controller->host = host;
        runView = GameObject::Create("GameCamera")->AddComponent<VirtualCamera>();
        menuView = GameObject::Create("WorldspaceCamera")->AddComponent<VirtualCamera>();
        AddPet();
        controller->gameCamera = runView;
        controller->worldspaceCamera = menuView;
        Frames(1);
    }
    // The pet's models loaded and the run started as the start routine's CreatePlayer does, playing.
    void BeginRun() {
        player->CreateCharacterModel(false);
        ASSERT_TRUE(world->engine->RunUntil([this] { return player->playerObject.Get() != nullptr; }, 30));
        ASSERT_TRUE(player->CreatePlayer());
        TempData::gameState = GameState::Playing;
    }

    PlayerMovement& Move() { return *player->playerMovement; }

    std::shared_ptr<RecordingRunHost> host;
    VirtualCamera* runView = nullptr;
    VirtualCamera* menuView = nullptr;
};
