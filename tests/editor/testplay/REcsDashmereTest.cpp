#include <gtest/gtest.h>

#include "core/GameConstants.h"
#include "editor/REMain.h"
#include "editor/testplay/REcsDashmere.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "tests/editor/EditorSceneFixture.h"

namespace {
class TestingKeysTest : public EditorSceneFixture {
protected:
    void SetUp() override {
        EditorSceneFixture::SetUp();
        controller = SceneManager::GetActiveScene()->CreateGameObject("Controller")->AddComponent<REcsDashmere>();
        REMain::IsInTestingMode = true;
    }
    // One frame with the keys held down, then read by the controller as the test loop does.
    void Frame(std::initializer_list<KeyCode> held, float dt = 1.0f) {
        // Keys must be queued before the engine step, which turns them into this frame's input.
        // The time given to the controller is separate from the 1/60 s step, so a single frame can
        // stand for a full second of holding.
        for (KeyCode key : held) Input::QueueKey(key, true);
        engine.Step(1.0f / 60);
        controller->ReadTestingKeys(dt);
    }
    void Release(KeyCode key) {
        Input::QueueKey(key, false);
        engine.Step(1.0f / 60);
        // The key is up by this read, so a bracket no longer moves the speed and a digit is seen
        // as released.
        controller->ReadTestingKeys(1.0f / 60);
    }
    REcsDashmere* controller = nullptr;
};

TEST_F(TestingKeysTest, BracketsStepTheSpeedWithinTheBoundsAndPresetsIgnoreThem) {
    const float min = GameConstants::GameplayConstants::MinSpeed();
    const float max = GameConstants::GameplayConstants::MaxSpeed();
    struct Case {
        const char* what;
        float start;
        KeyCode key;
        float seconds;
        float expected;
    };
    // Brackets move the speed by 0.2 per second. In the third row 0.15 of that step is cut off by
    // the maximum. In the fourth, 0.01 s is worth only 0.002, so the jump to the minimum comes
    // from the bound and not from the step.
    const Case cases[] = {
        {"[ at MinSpeed stays", min, KeyCode::LeftBracket, 1.0f, min},
        {"] a second raises by 0.2", min, KeyCode::RightBracket, 1.0f, min + 0.2f},
        {"] stops at MaxSpeed", max - 0.05f, KeyCode::RightBracket, 1.0f, max},
        {"[ below MinSpeed jumps back to it", 0.1f * min, KeyCode::LeftBracket, 0.01f, min},
        {"] above MaxSpeed comes down to it", 10.0f * min, KeyCode::RightBracket, 0.01f, std::min(10.0f * min, max)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        REMain::TestingSpeed = c.start;
        Frame({c.key}, c.seconds);
        Release(c.key);
        EXPECT_NEAR(REMain::TestingSpeed, c.expected, 1e-4f);
    }
}

TEST_F(TestingKeysTest, ReleasedDigitsSetUnclampedPresets) {
    const float min = GameConstants::GameplayConstants::MinSpeed();
    struct Case {
        KeyCode key;
        float multiple;
    };
    // The presets are multiples of the minimum speed and are not held to the bounds: 0 stops the
    // run, and 5 gives a tenth of the minimum. Both key rows are covered.
    const Case cases[] = {{KeyCode::Alpha0, 0.0f}, {KeyCode::Alpha3, 3.0f},  {KeyCode::Keypad4, 0.5f},
                          {KeyCode::Alpha5, 0.1f}, {KeyCode::Keypad6, 5.0f}, {KeyCode::Alpha7, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Input::KeyName(c.key));
        REMain::TestingSpeed = 1.234f;
        Frame({c.key}, 0.0f);
        EXPECT_FLOAT_EQ(REMain::TestingSpeed, 1.234f) << "a preset takes effect on release";
        Release(c.key);
        EXPECT_FLOAT_EQ(REMain::TestingSpeed, c.multiple * min);
    }
    // A digit with no preset changes nothing.
    REMain::TestingSpeed = 1.0f;
    Frame({KeyCode::Alpha1}, 0.0f);
    Release(KeyCode::Alpha1);
    EXPECT_FLOAT_EQ(REMain::TestingSpeed, 1.0f);
}

TEST_F(TestingKeysTest, ITogglesTheRunInformationAndShiftPLeavesTestPlay) {
    GameObject* panel = SceneManager::GetActiveScene()->CreateGameObject("RunInfo");
    controller->runInfoPanel = panel;
    // Holding the key changes nothing yet. The panel toggles when the key is released.
    Frame({KeyCode::I}, 0.0f);
    EXPECT_TRUE(panel->activeSelf());
    Release(KeyCode::I);
    EXPECT_FALSE(panel->activeSelf());
    Frame({KeyCode::I}, 0.0f);
    Release(KeyCode::I);
    EXPECT_TRUE(panel->activeSelf());

    Frame({KeyCode::P}, 0.0f);
    EXPECT_TRUE(REMain::IsInTestingMode) << "P alone stays";
    Release(KeyCode::P);
    // With Shift held the mode ends on the press itself, as no release follows before the check.
    Frame({KeyCode::LeftShift, KeyCode::P}, 0.0f);
    EXPECT_FALSE(REMain::IsInTestingMode);
}
}  // namespace
