/*
 * Builds the test-run screens in an empty scene, starts a run, then calls the play menu's Frame()
 * 600 times and compares this thread's allocation count before and after. The engine is not
 * stepped while counting, so its own work stays out of the result. The display's input is static
 * state in TempData and SaveData, reset at both ends of the test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/testplay/REMenuPlay.h"
#include "editor/testplay/RENMenuManager.h"
#include "editor/testplay/RETestScreensBuilder.h"
#include "engine/Engine.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/AllocationCounter.h"

// The test run's display on a steady run (the score counting, shields blinking, two bars running
// down and re-sorted each frame) makes no allocation in its every-frame step.
TEST(TestPlayDisplayAllocationTest, ASteadyFrameOfTheRunDisplayAllocatesNothing) {
    PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
    SaveData::ResetForTests();
    TempData::ResetForTests();
    Engine engine;
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    RENMenuManager* menus = RETestScreensBuilder::Build(*SceneManager::GetActiveScene());
    engine.Step(1.0f / 60.0f);
    TempData::deltaTime = 1.0f / 60.0f;
    menus->PlayGame();
    REMenuPlay* play = menus->reMenuPlay.Get();
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->IsPanelShowing());
    SaveData::SetShields(3);
    TempData::magnetTimeRemaining = TempData::magnetTotalTimeRemaining = 100.0f;
    TempData::scoreMultiplierTimeRemaining = TempData::scoreMultiplierTotalTimeRemaining = 50.0f;
    TempData::invincibilityCooldown = 60.0f;
    // One uncounted call lets first-time work finish before the count is taken.
    play->Frame();
    const std::uint64_t before = AllocationCounter::ThreadAllocations();
    for (int frame = 0; frame < 600; ++frame) {
        TempData::scoreThisRun += 7.0f;
        TempData::magnetTimeRemaining -= 1.0f / 60.0f;
        // Drains three times as fast as the magnet, yet nothing runs out: 20 s remain here, 90 on
        // the magnet and 50 of invincibility.
        TempData::scoreMultiplierTimeRemaining -= 3.0f / 60.0f;
        TempData::invincibilityCooldown -= 1.0f / 60.0f;
        play->Frame();
    }
    EXPECT_EQ(AllocationCounter::ThreadAllocations() - before, 0u);
    // 600 frames of 7 points make 4200, so the text did follow the score.
    EXPECT_EQ(play->scoreText->text, "4,200");
    TempData::ResetForTests();
    SaveData::ResetForTests();
}
