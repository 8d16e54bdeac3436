/*
 * Checks that a receiver bound to one lane relays that lane's note events and separates hits from
 * misses. The song has one note in lane 1 and two in lane 2, and a single input is sent, to the
 * first note of lane 2.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "minigames/rhythm/Toolbox.h"
#include "minigames/rhythm/TrackNoteEventReceiver.h"

namespace {

TEST(TrackNoteEventReceiver, RelaysOnlyItsLanesNotesAndTellsAHitFromAMiss) {
    RhythmRig rig;
    rig.AddClip(1, "tap", 2.0, 0.2);
    rig.AddClip(2, "tap", 3.0, 0.2);
    rig.AddClip(2, "tap", 4.0, 0.2);
    auto* receiver = GameObject::Create("Drum")->AddComponent<TrackNoteEventReceiver>();
    receiver->m_TrackObject = &rig.Lane(2);
    int activated = 0, deactivated = 0, hit = 0, missed = 0;
    receiver->m_OnNoteActivate.Connect([&] { ++activated; });
    receiver->m_OnNoteDeactivate.Connect([&] { ++deactivated; });
    receiver->m_OnNoteTriggered.Connect([&] { ++hit; });
    receiver->m_OnNoteTriggeredMiss.Connect([&] { ++missed; });
    rig.engine.Step(rig.dt);
    rig.Play();
    rig.RunTo(3.1);
    rig.Send(2, 0, 3.1);
    rig.RunTo(10.0);
    // Hit or missed, both notes of lane 2 become active and inactive once. The lane 1 note appears
    // only among the rig's three reports.
    EXPECT_EQ(activated, 2);
    EXPECT_EQ(deactivated, 2);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(rig.reports.size(), 3u);
    Toolbox::Clear();
}

}  // namespace
