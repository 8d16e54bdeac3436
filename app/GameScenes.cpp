#include "app/GameScenes.h"

#include "engine/EventSystem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "frontend/MenuSceneBuilder.h"
#include "frontend/MenuScriptHooks.h"

void GameScenes::RegisterAll() {
    EventSystem::RegisterScriptHooks();
    MenuScriptHooks::Register();
    // The first scene; the start-up sequence builds on it. Until it does, Boot builds the persistent
    // menus and loads "Main" beside it.
    SceneManager::Register("Boot", [](Scene& scene) {
        scene.CreateGameObject("Boot");
        MenuSceneBuilder::BuildPersistent();
        SceneManager::LoadScene("Main", LoadSceneMode::Additive);
    });
    SceneManager::Register("Main", [](Scene& scene) { MenuSceneBuilder::BuildMain(scene); });
}

std::string GameScenes::FirstScene() { return "Boot"; }
