#include "app/GameScenes.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"

void GameScenes::RegisterAll() {
    // The first scene; the start-up sequence builds on it.
    SceneManager::Register("Boot", [](Scene& scene) { scene.CreateGameObject("Boot"); });
}

std::string GameScenes::FirstScene() { return "Boot"; }
