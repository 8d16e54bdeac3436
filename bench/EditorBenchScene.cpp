/*
 * Puts the editor on a freshly registered empty scene and leaves the caller to step the engine,
 * which runs the editor's Start.
 */
#include "bench/EditorBenchScene.h"

#include "editor/REMain.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

REMain* EditorBenchScene::Open(Engine& engine, const std::string& levels, float frame) {
    REMain::SelectLevel(levels, "Bench");
    SceneManager::ClearRegistry();
    SceneManager::Register("Bench", [](Scene&) {});
    SceneManager::LoadScene("Bench");
    engine.Step(frame);
    return GameObject::Create("Editor", nullptr)->AddComponent<REMain>();
}
