/*
 * Queues key events, steps the engine so they take effect, and reads them back through named axes
 * and buttons.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputAxes.h"

namespace {
TEST(InputAxes, NamedButtonsAndAxesReadTheirKeys) {
    Engine engine;
    Input::QueueKey(KeyCode::S, true);
    Input::QueueKey(KeyCode::Space, true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(InputAxes::GetAxisRaw("Vertical"), -1.0f);
    EXPECT_EQ(InputAxes::GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_TRUE(InputAxes::GetButtonDown("Submit"));
    EXPECT_FALSE(InputAxes::GetButtonDown("Cancel"));
    EXPECT_EQ(InputAxes::GetAxisRaw("Sideways"), 0.0f);  // unknown names read nothing
    EXPECT_FALSE(InputAxes::GetButton("Jump"));

    // S is still held from the first frame, so -1 and +1 add up to 0.
    Input::QueueKey(KeyCode::UpArrow, true);  // both ways held: they cancel out
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(InputAxes::GetAxisRaw("Vertical"), 0.0f);
    EXPECT_TRUE(InputAxes::GetButton("Submit"));
    // Space went down a frame earlier: it still counts as held, but the down edge lasts one frame
    // only.
    EXPECT_FALSE(InputAxes::GetButtonDown("Submit"));
    Input::QueueKey(KeyCode::Space, false);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(InputAxes::GetButtonUp("Submit"));
}
}  // namespace
