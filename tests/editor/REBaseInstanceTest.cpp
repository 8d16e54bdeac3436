/*
 * Checks the lane arithmetic and the keyboard editing shared by the editor's scene objects,
 * without building any such object. The fixture stands in for one: it holds a position, hands
 * KeyboardEdit callbacks to read it, write it and duplicate, and counts the calls. Keys are queued
 * first and take effect in the next Frame, so each expectation describes whole frames.
 */
#include "editor/REBaseInstance.h"

#include <gtest/gtest.h>

#include <vector>

#include "editor/RESettings.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "tests/EmptyTestScene.h"

namespace {

TEST(REBaseInstanceTest, LaneKeysStepOneLaneAndSnapFromBetween) {
    struct Case {
        float from;
        float left;
        float right;
    };
    // Between lanes a step goes to the nearest lane on that side: 0.7 gives 0 to the left and 1.5
    // to the right. On an outer lane the outward step stays put, so -1.5 to the left is still
    // -1.5.
    const Case cases[] = {{0.0f, -1.5f, 1.5f}, {0.7f, 0.0f, 1.5f}, {-1.5f, -1.5f, 0.0f}, {-0.2f, -1.5f, 0.0f}, {1.5f, 0.0f, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(REBaseInstance::LaneStep(c.from, false), c.left);
        EXPECT_EQ(REBaseInstance::LaneStep(c.from, true), c.right);
    }
}

class REBaseInstanceKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::ResetForTests();
        ASSERT_TRUE(LoadEmptyTestScene(engine));
    }
    void TearDown() override { Input::ResetForTests(); }

    // One frame of keyboard editing after the queued keys; counts the position notices.
    void Frame(float dt, bool wantsText = false) {
        // The step must come before the edit, because it turns the queued keys into this frame's
        // input.
        engine.Step(dt);
        REBaseInstance::KeyboardEdit(
            dt, wantsText, [this] { return position; },
            [this](Vector3 p) {
                position = p;
                ++notices;
            },
            [this] { ++duplicates; });
    }

    Engine engine;
    Vector3 position;
    int notices = 0;
    int duplicates = 0;
};

TEST_F(REBaseInstanceKeysTest, HeldKeysMoveBySpeedTimesFrameTimeOneNoticeEach) {
    Input::QueueKey(KeyCode::W, true);
    // 50 frames of 0.02 s make one second, so the distance equals the speed itself; the tolerance
    // absorbs the summed float error.
    for (int i = 0; i < 50; ++i) Frame(0.02f);
    EXPECT_NEAR(position.z, RESettings::ObjectMoveSpeedZ, 1e-3);
    EXPECT_EQ(notices, 50);

    Input::QueueKey(KeyCode::R, true);  // W and R held: two notices a frame
    Frame(0.5f);
    EXPECT_EQ(notices, 52);
    EXPECT_NEAR(position.y, RESettings::ObjectMoveSpeedY * 0.5f, 1e-4);
    Input::QueueKey(KeyCode::W, false);
    Input::QueueKey(KeyCode::R, false);

    Input::QueueKey(KeyCode::RightBracket, true);
    Frame(0.02f);
    EXPECT_EQ(position.x, 1.5f);
    Input::QueueKey(KeyCode::RightBracket, false);
    Frame(0.02f);  // a lane key acts on its press only
    EXPECT_EQ(position.x, 1.5f);
}

TEST_F(REBaseInstanceKeysTest, ControlDDuplicatesWithoutMovingAndNoKeyActsWhileTyping) {
    Input::QueueKey(KeyCode::LeftControl, true);
    Input::QueueKey(KeyCode::D, true);
    Frame(0.1f);
    EXPECT_EQ(duplicates, 1);
    EXPECT_EQ(position.x, 0.0f);
    Frame(0.1f);  // still held: one duplicate per press
    EXPECT_EQ(duplicates, 1);
    Input::QueueKey(KeyCode::LeftControl, false);
    Input::QueueKey(KeyCode::D, false);

    Input::QueueKey(KeyCode::W, true);
    Input::QueueKey(KeyCode::LeftBracket, true);
    // The releases and the two new presses arrive in this same frame. One held key and one press
    // key are down, so both kinds are shown to be ignored while text is wanted.
    Frame(0.1f, true);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(position, Vector3{});
}

}  // namespace
