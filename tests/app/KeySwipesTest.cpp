/*
 * Drives a real engine with queued keys and touches and checks which swipes and taps an
 * InputManager reports once KeySwipes has turned keys into touches. Every frame keeps one order:
 * KeySwipes gives its next touch, the engine steps, then KeySwipes reads the keys. A key thus acts
 * from the following frame on, and its swipe is spread over several frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/KeySwipes.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "runner/InputManager.h"
#include "tests/runner/SwipeNames.h"
#include "tests/EmptyTestScene.h"

namespace {
// Keeps swipes and taps in one list in the order they come, so an unwanted tap shows up beside a
// swipe.
struct SwipeLog : Component {
    std::vector<std::string> seen;
    void OnSwipe(InputManager*, Swipe::SwipeDirection d) { seen.emplace_back(SwipeName(d)); }
    void OnTap(InputManager*, Touch) { seen.emplace_back("tap"); }
};

class KeySwipesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input and TempData are process-wide, so they are reset on both sides of each test.
        TempData::ResetForTests();
        Input::ResetForTests();
        LoadEmptyTestScene(engine);
        auto* input = GameObject::Create("Input")->AddComponent<InputManager>();
        log = GameObject::Create("Log")->AddComponent<SwipeLog>();
        input->touchSwipe.Add(InputManager::SwipeEvents::Of<&SwipeLog::OnSwipe>(log));
        input->touchTap.Add(InputManager::TapEvents::Of<&SwipeLog::OnTap>(log));
    }
    void TearDown() override {
        Input::ResetForTests();
        TempData::ResetForTests();
    }
    // One window frame: the swipe's next touch, the step, then the keys of that frame read.
    void Frame(bool inRun) {
        swipes.BeforeStep();
        engine.Step(1.0f / 60.0f);
        swipes.AfterStep(inRun, {1080.0f, 1920.0f});
    }
    // Holds the key for one frame, then runs five more, enough for the swipe to end before the
    // caller looks.
    void Press(KeyCode key, bool inRun) {
        Input::QueueKey(key, true);
        Frame(inRun);
        Input::QueueKey(key, false);
        for (int i = 0; i < 5; ++i) Frame(inRun);
    }
    Engine engine;
    KeySwipes swipes;
    SwipeLog* log = nullptr;
};
}  // namespace

TEST_F(KeySwipesTest, ArrowsAndWasdAreTheFourSwipesInARunOnly) {
    struct Row {
        KeyCode key;
        bool inRun;
        const char* expected;  // the swipe the run sees, or "" for none
    };
    // The same keys outside a run give nothing, and neither does Space, which is no direction.
    const Row rows[] = {
        {KeyCode::LeftArrow, true, "left"}, {KeyCode::A, true, "left"},    {KeyCode::RightArrow, true, "right"},
        {KeyCode::D, true, "right"},        {KeyCode::UpArrow, true, "up"}, {KeyCode::W, true, "up"},
        {KeyCode::DownArrow, true, "down"}, {KeyCode::S, true, "down"},    {KeyCode::LeftArrow, false, ""},
        {KeyCode::W, false, ""},            {KeyCode::Space, true, ""},
    };
    for (const Row& row : rows) {
        log->seen.clear();
        Press(row.key, row.inRun);
        const std::string expected = row.expected;
        // Exactly one entry: a second swipe or a stray tap fails here as well. It must stop the
        // test, as the first entry is read next.
        ASSERT_EQ(log->seen.size(), expected.empty() ? 0u : 1u) << static_cast<int>(row.key);
        if (!expected.empty()) {
            EXPECT_EQ(log->seen[0], expected);
        }
        EXPECT_FALSE(swipes.Busy());
        // A touch left down would spoil the next row.
        EXPECT_EQ(Input::touchCount(), 0);
    }
}

TEST_F(KeySwipesTest, AKeyWhileAFingerIsDownOrASwipeRunsStartsNoSecondSwipe) {
    // Two keys in one frame make one swipe, the first direction's.
    Input::QueueKey(KeyCode::UpArrow, true);
    // Up was queued first, yet left wins, so the order of directions decides and not that of the
    // events.
    Input::QueueKey(KeyCode::LeftArrow, true);
    Frame(true);
    Input::QueueKey(KeyCode::UpArrow, false);
    Input::QueueKey(KeyCode::LeftArrow, false);
    for (int i = 0; i < 5; ++i) Frame(true);
    ASSERT_EQ(log->seen.size(), 1u);
    EXPECT_EQ(log->seen[0], "left");

    // The mouse's finger is down: the key is left to it.
    log->seen.clear();
    Input::QueueTouch(0, TouchPhase::Began, {100.0f, 100.0f});
    Frame(true);
    Input::QueueKey(KeyCode::D, true);
    Frame(true);
    Input::QueueKey(KeyCode::D, false);
    Frame(true);
    // The key was not stored for later either: no swipe waits while the finger is still down.
    EXPECT_FALSE(swipes.Busy());
    Input::QueueTouch(0, TouchPhase::Ended, {100.0f, 100.0f});
    Frame(true);
    // The finger ends where it began, which is a tap, and it is the only entry.
    EXPECT_EQ(log->seen, std::vector<std::string>{"tap"});
}
