/*
 * Lets a test press buttons and keys on the test-play screens and read which screen is on top,
 * with no real run behind them. SetUp prepares clean shared state and an empty scene; the test
 * then calls Build itself, which creates the screens, swaps the run's hooks for recording ones and
 * steps a frame. After that, input goes in through Tap, Key or PlayThroughCurtain, time moves only
 * through Step, and the hooks' names gather in calls in the order they were made.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/REMenuDeath.h"
#include "editor/testplay/REMenuMain2.h"
#include "editor/testplay/REMenuPause.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/REMenuResurrection.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestScreensBuilder.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "services/KVMsgBox.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestMessageBox.h"

// The test-play screens as the test scene builds them, with a message box and a recorded stand-in
// run (each run-side call is logged by name). The title is shown after the first frame, its pretend
// loading already spent unless a test clears ShownMenuBefore first. Frames of 1/60 s.
class TestScreensWorld : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        // The in-memory store goes in before the save is reset, so neither the reset nor the test
        // touches preferences kept on the machine.
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        TempData::ResetForTests();
        Input::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        // Set after the reset above, which would otherwise discard it, and equal to the step that
        // the engine is given.
        TempData::deltaTime = Frame;
        TempData::loadedCloudSave = true;  // the saved currencies are in
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        MakeBox();
        // Set here and not in Build, so that a test can clear it between the two and see the
        // pretend loading.
        REMenuMain2::ShownMenuBefore = true;
    }
    void TearDown() override {
        // These states are static and outlive the fixture, so they are cleared for the next test.
        // The engine is a member and goes only after this, with the fixture.
        Input::ResetForTests();
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
    // Builds the screens and runs the first frame (the title shows).
    void Build(bool recordRun = true) {
        // The screens are built into the active scene, which SetUp has loaded. The pointers kept
        // here are plain views and own nothing.
        menus = RETestScreensBuilder::Build(*SceneManager::GetActiveScene());
        title = menus->reMenuMain2.Get();
        play = menus->reMenuPlay.Get();
        pause = menus->reMenuPause.Get();
        revive = menus->reMenuResurrection.Get();
        death = menus->reMenuDeath.Get();
        if (recordRun) {
            // The hooks are replaced before the first Step, so no frame runs with the originals.
            // With recordRun false they stay as the builder left them.
            RENMenuManager::RunSide& run = menus->run;
            run.startNewGame = [this] {
                // The flag is read at the time of the call, so a test may change it after Build. A
                // refusal is logged as "refused", returns false and leaves the game state alone.
                calls.push_back(refuseStart ? "refused" : "start");
                if (!refuseStart) TempData::gameState = GameState::Playing;
                return !refuseStart;
            };
            run.endGame = [this] { calls.push_back("end"); };
            run.goBackToLevelEditor = [this] { calls.push_back("editor"); };
            run.sendToDeathMenu = [this] {
                calls.push_back("death-wait");
                // The death screen is reported at once, without the delay of a real run, so tests
                // need not wait for it.
                menus->OnDeathMenuShow();
            };
            run.onMenuResurrect = [this] { calls.push_back("resurrect"); };
            run.petDead = [this] { return petDead; };
        }
        Step();
    }
    void MakeBox() { box = MakeTestMessageBox(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(Frame);
    }
    // Adding a half rounds to the nearest frame, since the cast cuts off: 0.6 s gives 36 frames
    // even if the float product lands just below 36.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
    void Key(KeyCode key) {
        // Press and release each get their own frame, so the screens see both edges. One key
        // therefore costs two frames of time.
        Input::QueueKey(key, true);
        Step();
        Input::QueueKey(key, false);
        Step();
    }
    static void Tap(Button* button) {
        // A failed ASSERT leaves only this helper, so the calling test carries on with the failure
        // recorded.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Press());
    }
    // Play through the curtain: the run display on top.
    void PlayThroughCurtain() {
        title->TapToPlayOnClick();
        // 0.6 s, or 36 frames, is allowed for the curtain, so the run display is on top when this
        // returns.
        Seconds(0.6f);
    }
    REIMenu* Top() const { return menus->Top(); }
    // With no screen open the name is "none", so a test can compare it without checking for null.
    std::string TopName() const { return Top() ? Top()->MenuName() : "none"; }

    Engine engine;
    KVMsgBox* box = nullptr;
    RENMenuManager* menus = nullptr;
    REMenuMain2* title = nullptr;
    REMenuPlay* play = nullptr;
    REMenuPause* pause = nullptr;
    REMenuResurrection* revive = nullptr;
    REMenuDeath* death = nullptr;
    std::vector<std::string> calls;
    bool petDead = false;
    bool refuseStart = false;
};
