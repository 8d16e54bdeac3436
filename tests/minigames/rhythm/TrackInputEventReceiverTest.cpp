/*
 * Checks that a receiver bound to one lane raises its press and release events for that lane's
 * inputs and ignores inputs that follow too closely. Inputs go straight into the processor, and
 * engine steps of 0.1 s move the clock between them.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "minigames/rhythm/InputEventData.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackInputEventReceiver.h"

namespace {

TEST(TrackInputEventReceiver, HearsItsLaneOnlyAndDropsInputsWithinThreeTenthsOfASecond) {
    RhythmRig rig;
    auto* receiver = GameObject::Create("Drum")->AddComponent<TrackInputEventReceiver>();
    receiver->m_TrackObject = &rig.Lane(2);
    int pressed = 0, released = 0;
    receiver->m_InputPressed.Connect([&] { ++pressed; });
    receiver->m_InputReleased.Connect([&] { ++released; });
    rig.engine.Step(0.1f);

    // The first number is the lane and the second the kind of input: 0 presses, 1 releases.
    InputEventData lane1(1, 0);
    rig.built.processor->TriggerInput(lane1);
    EXPECT_EQ(pressed, 0);

    InputEventData tap(2, 0), release(2, 1);
    rig.built.processor->TriggerInput(tap);
    EXPECT_EQ(pressed, 1);
    rig.engine.Step(0.1f);
    rig.engine.Step(0.1f);
    rig.built.processor->TriggerInput(release);
    EXPECT_EQ(released, 0);
    rig.engine.Step(0.1f);
    rig.engine.Step(0.1f);
    // This is 0.4 s after the press but only 0.2 s after the dropped release, so a dropped input
    // must not restart the wait.
    rig.built.processor->TriggerInput(release);
    EXPECT_EQ(released, 1);
    Toolbox::Clear();
}

}  // namespace
