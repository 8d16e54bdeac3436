/*
 * Checks that SceneLoader turns a build index into a scene that replaces all loaded ones, and that
 * an index outside the build changes nothing. LoaderRig starts with two scenes loaded, so
 * replacing can be told from adding.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "minigames/rhythm/SceneLoader.h"

namespace {
std::vector<std::string> Loaded() {
    std::vector<std::string> names;
    for (Scene* scene : SceneManager::GetLoadedScenes()) names.push_back(scene->name());
    return names;
}

// "Main" with the loader, "FruitCutting" beside it, and "RhythmScene" ready to load.
struct LoaderRig {
    Engine engine;
    SceneLoader* loader = nullptr;
    // The loader lives in "Main", so the pointer is good only until that scene is replaced. Ten
    // frames give the additive load time to finish.
    LoaderRig() {
        SceneManager::ClearRegistry();
        SceneManager::Register("Main", [this](Scene& scene) { loader = scene.CreateGameObject("Loader")->AddComponent<SceneLoader>(); });
        SceneManager::Register("FruitCutting", [](Scene&) {});
        SceneManager::Register("RhythmScene", [](Scene&) {});
        SceneManager::LoadScene("Main");
        SceneManager::LoadSceneAsync("FruitCutting", LoadSceneMode::Additive);
        engine.Run(10);
    }
};

TEST(SceneLoader, TheSceneOfItsBuildIndexReplacesTheLoadedScenes) {
    LoaderRig rig;
    ASSERT_EQ(Loaded(), (std::vector<std::string>{"Main", "FruitCutting"}));
    // Build index 3 stands for "RhythmScene".
    rig.loader->m_SceneBuildIndex = 3;
    rig.loader->LoadScene();
    rig.engine.Run(10);
    EXPECT_EQ(Loaded(), (std::vector<std::string>{"RhythmScene"}));
}

TEST(SceneLoader, AnIndexOutsideTheBuildLoadsNothing) {
    // One index below zero and one past the end, each with a fresh rig.
    for (int index : {-1, 7}) {
        SCOPED_TRACE(index);
        LoaderRig rig;
        // Opened after the rig is built, so only messages from the refused load are captured.
        LogCapture log;
        rig.loader->LoadScene(index);
        rig.engine.Run(10);
        EXPECT_TRUE(log.Contains("no scene of build index " + std::to_string(index)));
        EXPECT_EQ(Loaded(), (std::vector<std::string>{"Main", "FruitCutting"}));
    }
}
}  // namespace
