#pragma once
#include "engine/Engine.h"
#include "engine/SceneManager.h"

// Registers an empty scene "Test" in a clean registry, loads it and steps one frame of dt so it is the
// active scene. True when it is.
inline bool LoadEmptyTestScene(Engine& engine, float dt = 1.0f / 60) {
    SceneManager::ClearRegistry();
    SceneManager::Register("Test", [](Scene&) {});
    SceneManager::LoadScene("Test");
    return engine.RunUntil([] { return SceneManager::GetActiveScene() != nullptr; }, 10, dt);
}
