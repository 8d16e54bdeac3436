/*
 * Gives the frontend tests an engine with an empty scene and static stores that carry nothing over
 * from the test before. SetUp resets the stores and loads the clip manifest before the scene,
 * MakeAudio adds a sound controller when a test wants one, and Frames drives the clock and the
 * engine in step.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/AudioClipLibrary.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "frontend/GameAudioController.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

// A fresh engine with one loaded scene, the shipped clip manifest and clean static stores.
class FrontendSceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        TempData::ResetForTests();
        // Each test gets its own memory store, put in place before SaveData is reset and the scene
        // loads.
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        GameAudioController::ResetForTests();
        Random::ResetForTests();
        AudioClipLibrary::ResetForTests();
        // A failed ASSERT returns from this function only. A derived SetUp that calls it goes on
        // with its own lines.
        ASSERT_TRUE(AudioClipLibrary::LoadManifest(std::string(HOPLARK_TEST_DATA_DIR) + "/audio/clips.json"));
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override {
        GameAudioController::ResetForTests();
        SaveData::ResetForTests();
        TempData::ResetForTests();
    }

    GameAudioController* MakeAudio() {
        GameObject* go = GameObject::Instantiate(GameAudioController::ScenePrefab());
        return go->GetComponent<GameAudioController>();
    }
    // Advances frames and the run-time frame clock together, as the run controller does.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            // Written before Step, so that components updated in this frame read this frame's
            // time.
            TempData::deltaTime = dt;
            TempData::time += dt;
            engine.Step(dt);
        }
    }

    Engine engine;
};
