/*
 * Gives the run-screen tests a small world: an engine, a menu manager, the advert indicator and
 * the menus, wired by hand. SetUp clears saved and per-run state, creates the objects, then hands
 * the four run screens to their scene builder. Tests call Running to put the play screen up, act
 * on a menu, and let time pass with Seconds.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "events/Mission.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/NMenuManager.h"
#include "petcare/MenuPetCare.h"
#include "screens/MenuCharacterSelect.h"
#include "screens/MenuDeath.h"
#include "screens/MenuPause.h"
#include "screens/MenuPlay.h"
#include "screens/MenuResurrection.h"
#include "screens/RunScreensSceneBuilder.h"
#include "services/LoadingIndicator.h"
#include "tests/EmptyTestScene.h"

// The run's four screens laid out by their scene builder under a menu manager with a house screen,
// with no runner: the screens' own behaviour, frame by frame. TempData::deltaTime is the frame time.
class RunScreensWorld : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        RemoteConfigData::ResetForTests();
        TempData::ResetForTests();
        Mission::ResetForTests();
        // The objects below are created after the scene is loaded. A failure here ends SetUp, and
        // the test body is then skipped.
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        GameObject* canvas = GameObject::Create("MainCanvas");
        manager = GameObject::Create("NMenuManager")->AddComponent<NMenuManager>();
        ads = GameObject::Create("LoadingIndicator")->AddComponent<LoadingIndicator>();
        manager->menuPetCare = Menu<MenuPetCare>(canvas, "MenuPetCare");
        manager->menuCharacterSelect = Menu<MenuCharacterSelect>(canvas, "MenuCharacterSelect");
        play = Menu<MenuPlay>(canvas, "MenuPlay");
        pause = Menu<MenuPause>(canvas, "MenuPause");
        revive = Menu<MenuResurrection>(canvas, "MenuResurrection");
        death = Menu<MenuDeath>(canvas, "MenuDeath");
        manager->menuPlay = play;
        manager->menuPause = pause;
        manager->menuResurrection = revive;
        manager->menuDeath = death;
        RunScreensSceneBuilder::Build(*play, *pause, *revive, *death);
        // Tutorials count as done by default; a test on tutorial behaviour clears the flag it
        // needs.
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        SaveData::SetCompletedPowerupTutorial(true);
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedResTutorial(true);
        // Comes after the manager has its menus, as it opens one of them.
        manager->ClearToMainMenu();
        TempData::deltaTime = 1.0f / 60.0f;
        TempData::loadedCloudSave = true;  // purchases need the saved currencies in
    }
    // This state is static and would otherwise reach the next test, whatever its fixture.
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    // Makes a full-screen menu, 1080 by 1920 centred on (540, 960), with its panel switched off so
    // that it begins closed. Panel is set before the scene builder gets the menu.
    template <typename T>
    static T* Menu(GameObject* canvas, const char* name) {
        GameObject* go = MenuSceneBuilder::ScreenBox(name, canvas, {540.0f, 960.0f}, {1080.0f, 1920.0f});
        T* menu = go->AddComponent<T>();
        GameObject* panel = MenuSceneBuilder::ScreenBox("Panel", go, {540.0f, 960.0f}, {1080.0f, 1920.0f});
        panel->SetActive(false);
        menu->Panel = panel;
        return menu;
    }
    void Seconds(float s) {
        // Rounds to the nearest frame, since a bare cast cuts a product such as 5.9999 down to 5;
        // 0.1 s is 6 frames and 0.5 s is 30.
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }
    // A run under way with the in-run display up.
    void Running() {
        // Set before the play menu opens, so the screen comes up with the run already under way.
        TempData::gameState = GameState::Playing;
        manager->DisplayPlayMenu();
    }

    Engine engine;
    // Plain pointers to components on scene objects; SetUp fills them anew, as each test gets its
    // own fixture.
    NMenuManager* manager = nullptr;
    LoadingIndicator* ads = nullptr;
    MenuPlay* play = nullptr;
    MenuPause* pause = nullptr;
    MenuResurrection* revive = nullptr;
    MenuDeath* death = nullptr;
};
