/*
 * Turns a build index into a scene name, because SceneManager is asked by name here. The range
 * check includes both end values and precedes the cast, so SceneName gets no index outside them.
 */
#include "minigames/rhythm/SceneLoader.h"

#include <string>

#include "core/SceneEnums.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"

void SceneLoader::LoadScene() { LoadScene(m_SceneBuildIndex); }

void SceneLoader::LoadScene(int buildIndex) {
    if (buildIndex < static_cast<int>(SceneEnums::PersistentManagers) || buildIndex > static_cast<int>(SceneEnums::TestingEnvironment)) {
        Log::Warning("SceneLoader: no scene of build index " + std::to_string(buildIndex));
        return;
    }
    SceneManager::LoadScene(std::string(SceneName(static_cast<SceneEnums>(buildIndex))), LoadSceneMode::Single);
}
