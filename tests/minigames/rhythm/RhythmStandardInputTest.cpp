/*
 * Feeds touches and keys through the engine's input queue and checks which lane events come out
 * and how notes are judged. InputRig records each event the processor raises, while the base rig
 * collects the note reports. Queued input takes effect in the next engine step, so each test
 * queues first and steps after. In the events, input 0 is a press, 1 a release and 2 a swipe.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "minigames/rhythm/RhythmStandardInput.h"

namespace {
struct Sent {
    int lane;
    int input;
    Vector2 direction;
};

// The handler captures this rig's address, so a rig must stay where it was built. It copies the
// fields it needs out of the event data.
struct InputRig : RhythmRig {
    std::vector<Sent> sent;
    InputRig() {
        built.processor->OnTriggerInputEvent.Connect(
            [this](InputEventData& data) { sent.push_back(Sent{data.trackID, data.inputID, data.direction}); });
    }
    // A point over the lane's touch target, in screen pixels.
    Vector2 Over(int lane) {
        const Vector3 world = Lane(lane).m_EndPoint->GetPosition() + Vector3{0.0f, 0.0f, 2.0f};
        const Vector3 screen = built.camera->WorldToScreenPoint(world);
        return Vector2{screen.x, screen.y};
    }
    // One phase per frame, with the same number 3 each time, so that successive calls describe one
    // continuing touch.
    void Touch(TouchPhase phase, Vector2 at) {
        Input::QueueTouch(3, phase, at);
        engine.Step(dt);
    }
    int Count(int lane, int input) const {
        int n = 0;
        for (const Sent& s : sent) n += s.lane == lane && s.input == input;
        return n;
    }
};

TEST(RhythmStandardInput, ALongDragSendsOneSwipePerPress) {
    InputRig rig;
    ASSERT_NE(rig.built.input->GetTrackInputEventData(rig.Over(1)), nullptr);
    for (int press = 0; press < 2; ++press) {
        Vector2 at = rig.Over(1);
        rig.Touch(TouchPhase::Began, at);
        for (int i = 0; i < 10; ++i) {
            at.x += 3.0f;  // 3 px a frame: past the threshold (a squared length of 20) on the second
            rig.Touch(TouchPhase::Moved, at);
        }
        rig.Touch(TouchPhase::Ended, at);
    }
    EXPECT_EQ(rig.Count(1, 0), 2);
    EXPECT_EQ(rig.Count(1, 2), 2);
    EXPECT_EQ(rig.Count(1, 1), 2);
    for (const Sent& s : rig.sent) {
        if (s.input == 2) {
            // After one move the squared length is 9, below 20; after two it is 36, so the swipe
            // goes out with the full 6 px travelled. The eight moves that follow send nothing
            // more.
            EXPECT_NEAR(s.direction.x, 6.0f, 1e-3f);
        }
    }
}

TEST(RhythmStandardInput, ATouchMovingFromLaneZeroToLaneOneReleasesBoth) {
    InputRig rig;
    rig.Touch(TouchPhase::Began, rig.Over(0));
    rig.Touch(TouchPhase::Moved, rig.Over(1));
    rig.Touch(TouchPhase::Ended, rig.Over(1));
    EXPECT_EQ(rig.Count(0, 0), 1);
    // Sliding onto lane 1 is no press there, yet the release reaches both lanes, so a note held on
    // either can end.
    EXPECT_EQ(rig.Count(1, 0), 0);
    EXPECT_EQ(rig.Count(0, 1), 1);
    EXPECT_EQ(rig.Count(1, 1), 1);
    // The one swipe of the press went to the lane it started on.
    EXPECT_EQ(rig.Count(0, 2) + rig.Count(1, 2), 1);
}

TEST(RhythmStandardInput, ArrowsSwipeTheHeldLaneOnly) {
    InputRig rig;
    // No lane is held yet, so this arrow must send nothing. That is why three events are expected
    // and not four.
    Input::QueueKey(KeyCode::RightArrow, true);
    rig.engine.Step(rig.dt);
    Input::QueueKey(KeyCode::RightArrow, false);
    Input::QueueKey(KeyCode::D, true);  // lane 0
    rig.engine.Step(rig.dt);
    Input::QueueKey(KeyCode::UpArrow, true);
    rig.engine.Step(rig.dt);
    Input::QueueKey(KeyCode::D, false);
    rig.engine.Step(rig.dt);
    ASSERT_EQ(rig.sent.size(), 3u);
    EXPECT_EQ(rig.sent[0].input, 0);
    EXPECT_EQ(rig.sent[1].lane, 0);
    EXPECT_EQ(rig.sent[1].input, 2);
    EXPECT_EQ(rig.sent[1].direction.y, 1.0f);
    EXPECT_EQ(rig.sent[2].input, 1);
}

TEST(RhythmStandardInput, AnInputCarriesItsOwnInstantWhenAsked) {
    InputRig rig;
    rig.built.input->useInputTimestamps = true;
    // The clip's target is its middle, 1.0 + 0.5 / 2 = 1.25, so a press near 1.205 is early by
    // about 0.045 s and the difference is negative.
    rig.AddClip(0, "tap", 1.0, 0.5);
    rig.Play();
    rig.RunTo(1.2);
    // Pressed 5 ms after the frame began, judged at that instant and not at the next frame's.
    Input::QueueKey(KeyCode::D, true, Time::realtimeSinceStartupAsDouble() + 0.005);
    // Read before the step, which moves the timeline on.
    const double pressedAt = rig.Director().TimelineTime() + 0.005;
    rig.engine.Step(rig.dt);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NEAR(rig.reports[0].dspTimeDifference, pressedAt - 1.25, 1e-6);
}
}  // namespace

namespace {
TEST(RhythmStandardInput, AHoldIsJudgedAtTheKeysOwnPressAndRelease) {
    InputRig rig;
    rig.built.input->useInputTimestamps = true;
    rig.AddClip(0, "hold", 4.0, 2.0);
    rig.Play();
    rig.RunTo(4.3);
    // Both 10 ms after their targets (4.25 and 5.75), each reaching the game a frame later.
    Input::QueueKey(KeyCode::D, true, Time::realtimeSinceStartupAsDouble() - (rig.Director().TimelineTime() - 4.26));
    rig.engine.Step(rig.dt);
    rig.RunTo(5.8);
    Input::QueueKey(KeyCode::D, false, Time::realtimeSinceStartupAsDouble() - (rig.Director().TimelineTime() - 5.76));
    rig.engine.Step(rig.dt);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NEAR(rig.reports[0].dspTimeDifference, 0.01, 1e-6);
    // The 4 % is 0.01 s over the 0.25 s between the clip's start and its press target. Press and
    // release together give a single report.
    EXPECT_NEAR(rig.reports[0].dspTimeDifferencePercentage, 4.0f, 1e-3f);
}

// Input on a lane without an active note, or beyond the lanes, reaches no note.
TEST(RhythmProcessor, InputOnALaneWithoutANoteOnlyRaisesTheInputEvent) {
    InputRig rig;
    rig.Send(1, 0, 0.0);
    // Lane 9 does not exist in the rig. The event is still raised, but no note may be looked up
    // for it.
    InputEventData beyond(9, 0);
    rig.built.processor->TriggerInput(beyond);
    EXPECT_EQ(rig.sent.size(), 2u);
    EXPECT_TRUE(rig.reports.empty());
}
}  // namespace
