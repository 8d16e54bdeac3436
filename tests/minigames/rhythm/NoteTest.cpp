/*
 * Plays one clip of a chosen note kind through the rig, sends inputs at exact timeline times and
 * compares the resulting reports with hand-worked numbers. A parameterised table covers the kinds,
 * and single tests cover holds, overlapping notes and movement. A test adds its clips first,
 * starts the song, then alternates between running the timeline and sending input. The rig
 * collects reports in order, so a test reads the last one or indexes the list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RhythmRig.h"
#include "minigames/rhythm/CounterNote.h"
#include "minigames/rhythm/HoldNote.h"
#include "minigames/rhythm/SwipeNote.h"

namespace {
struct Action {
    int inputID;  // 0 tap, 1 release, 2 swipe
    double at;    // timeline seconds
    Vector2 direction = Vector2::zero();
};

// One row is a clip, the inputs sent to it and the report it must end with. Inputs have to be
// listed in time order, because the timeline is only run forward between them.
struct JudgingCase {
    const char* name;
    const char* kind;
    double start, duration;
    int count;  // the counter's start count
    std::vector<Action> actions;
    // Copied to the note only when the lane's current note is a swipe; the other kinds ignore it.
    bool failOnWrongDirection;
    // The last report once the clip is over: none expected when reports is 0.
    int reports;
    bool miss;
    // Signed seconds from the ideal moment, negative when early. A tap's ideal moment is the
    // middle of its clip: a tap at 10.3 on a clip from 10.0 to 10.5 gives 10.3 - 10.25 = 0.05.
    double diff;
    // For a tap, the size of the offset as a share of half the clip: 0.05 / 0.25 is 20, and a tap
    // right at the clip's start is 100.
    float perc;
};

class NoteJudging : public testing::TestWithParam<JudgingCase> {};

TEST_P(NoteJudging, ReportsTheDifferenceAndPercentageAgainstTheClip) {
    const JudgingCase& c = GetParam();
    RhythmRig rig;
    rig.AddClip(0, c.kind, c.start, c.duration, ClipDurationType::Free, c.count);
    rig.Play();
    rig.RunTo(c.start - 0.5);
    // Half a second before the clip no note is current yet, so input could not reach one.
    ASSERT_EQ(rig.Current(0), nullptr);
    for (const Action& action : c.actions) {
        rig.RunTo(action.at);
        // The flag must be set before the input is judged. Once a note has been judged the lane
        // may have no current note; the cast then gives null and the step is skipped.
        if (auto* swipe = dynamic_cast<SwipeNote*>(rig.Current(0))) swipe->m_FailOnWrongDirectionSwipe = c.failOnWrongDirection;
        // Frames rarely land on action.at, so the time is passed along and the rig backdates the
        // timestamp by the overshoot. That lets the difference be checked to 1e-6.
        rig.Send(0, action.inputID, action.at, action.direction);
    }
    // Runs a little past the clip's end, since an untouched note is reported as a miss only when
    // its time is up.
    rig.RunTo(c.start + c.duration + 0.1);
    ASSERT_EQ(static_cast<int>(rig.reports.size()), c.reports);
    if (c.reports == 0) return;
    const NoteTriggerEventData& last = rig.reports.back();
    EXPECT_EQ(last.miss, c.miss);
    EXPECT_NEAR(last.dspTimeDifference, c.diff, 1e-6);
    EXPECT_NEAR(last.dspTimeDifferencePercentage, c.perc, 1e-3);
    EXPECT_EQ(rig.Lane(0).Notes().size(), 0u);
}

const double beat = 0.5;  // at the rig's 120 bpm

// A two second hold from 4.0 has its targets half a beat inside the clip, at 4.25 and 5.75. The
// difference is the release's offset, while the percentage uses the mean of both offsets: +0.1 and
// -0.1 cancel to 0, +0.1 twice gives 0.1 / 0.25 = 40. A counter's percentage is the share of taps
// left, so two of three leaves 33.333.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NoteJudging,
    testing::Values(
        JudgingCase{"TapLate", "tap", 10.0, 0.5, 0, {{0, 10.3}}, false, 1, false, 0.05, 20.0f},
        JudgingCase{"TapAtClipStart", "tap", 10.0, 0.5, 0, {{0, 10.0}}, false, 1, false, -0.25, 100.0f},
        JudgingCase{"TapNever", "tap", 10.0, 0.5, 0, {}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"TapSecondTapGoesNowhere", "tap", 10.0, 0.5, 0, {{0, 10.25}, {0, 10.3}}, false, 1, false, 0.0, 0.0f},
        JudgingCase{"TapIgnoresSwipe", "tap", 10.0, 0.5, 0, {{2, 10.25, {1, 0}}}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"TapZeroLengthClip", "tap", 10.0, 0.0, 0, {{0, 10.0}}, false, 1, false, 0.0, 0.0f},
        JudgingCase{"SwipeOnDirection", "swipe", 10.0, 0.5, 0, {{2, 10.3, {40, 0}}}, false, 1, false, 0.05, 20.0f},
        JudgingCase{"SwipeWrongIgnored", "swipe", 10.0, 0.5, 0, {{2, 10.25, {1, 1}}}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"SwipeWrongFails", "swipe", 10.0, 0.5, 0, {{2, 10.25, {1, 1}}}, true, 1, false, 0.5, 100.0f},
        JudgingCase{"SwipeIgnoresTap", "swipe", 10.0, 0.5, 0, {{0, 10.25}}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"HoldEarlyAndLateCancel", "hold", 4.0, 2.0, 0, {{0, 4.35}, {1, 5.65}}, false, 1, false, -0.1, 0.0f},
        JudgingCase{"HoldBothLate", "hold", 4.0, 2.0, 0, {{0, 4.35}, {1, 5.85}}, false, 1, false, 0.1, 40.0f},
        JudgingCase{"HoldNotPressedInABeat", "hold", 4.0, 2.0, 0, {}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"HoldPressedNeverReleased", "hold", 4.0, 2.0, 0, {{0, 4.25}}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"HoldReleaseWithoutPress", "hold", 4.0, 2.0, 0, {{1, 4.3}}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"CounterAllTaps", "counter", 10.0, 1.0, 3, {{0, 10.2}, {0, 10.4}, {0, 10.6}}, false, 1, false, 0.0, 0.0f},
        JudgingCase{"CounterTwoOfThree", "counter", 10.0, 1.0, 3, {{0, 10.2}, {0, 10.4}}, false, 1, false, beat, 33.333f},
        JudgingCase{"CounterUntouched", "counter", 10.0, 1.0, 3, {}, false, 1, true, 0.0, 100.0f},
        JudgingCase{"CounterZeroCountTakesOneTap", "counter", 10.0, 1.0, 0, {{0, 10.5}}, false, 1, false, 0.0, 0.0f},
        JudgingCase{"CounterNegativeCountUntouched", "counter", 10.0, 1.0, -4, {}, false, 1, true, 0.0, 100.0f}),
    [](const testing::TestParamInfo<JudgingCase>& info) { return std::string(info.param.name); });

TEST(HoldNote, AutoPerfectReleaseReleasesItselfHalfABeatBeforeTheEnd) {
    RhythmRig rig;
    rig.AddClip(0, "hold", 4.0, 2.0);
    rig.Play();
    rig.RunTo(4.25);
    auto* hold = dynamic_cast<HoldNote*>(rig.Current(0));
    ASSERT_NE(hold, nullptr);
    hold->m_AutoPerfectRelease = true;
    rig.Send(0, 0, 4.25);
    EXPECT_TRUE(hold->Holding());
    // Still short of the release target, 6.0 - 0.25 = 5.75, so nothing may be reported yet.
    rig.RunTo(5.7);
    EXPECT_TRUE(rig.reports.empty());
    rig.RunTo(5.8);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_FALSE(rig.reports[0].miss);
    // Released on the first frame past the target: each offset under a frame.
    EXPECT_LT(rig.reports[0].dspTimeDifferencePercentage, rig.dt * 2.0f * 0.5f * 100.0f / 0.25f);
    EXPECT_GE(rig.reports[0].dspTimeDifference, 0.0);
}

TEST(HoldNote, MissedByABeatHidesAtOnce) {
    RhythmRig rig;
    rig.AddClip(0, "hold", 4.0, 2.0);
    rig.Play();
    rig.RunTo(4.0);
    Note* hold = rig.Current(0);
    ASSERT_NE(hold, nullptr);
    // One beat after the clip's start plus a frame. The clip itself lasts until 6.0, so the miss
    // can't come from its end.
    rig.RunTo(4.0 + 0.5 + rig.dt);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_TRUE(rig.reports[0].miss);
    EXPECT_FALSE(hold->gameObject().activeSelf());
    EXPECT_EQ(rig.Current(0), nullptr);
}

TEST(Note, OnlyTheLanesEarliestActiveNoteSeesInput) {
    RhythmRig rig;
    rig.AddClip(0, "tap", 10.0, 1.0);
    rig.AddClip(0, "tap", 10.2, 1.0);
    int firsts = 0, lasts = 0;
    // These signals concern the lane, not each note: one fires when the first note becomes active,
    // the other when the last one leaves. Two overlapping notes therefore raise each once.
    rig.Lane(0).m_OnNoteActivate.Connect([&] { ++firsts; });
    rig.Lane(0).m_OnNoteDeactivate.Connect([&] { ++lasts; });
    rig.Play();
    rig.RunTo(10.3);
    ASSERT_EQ(rig.Lane(0).Notes().size(), 2u);
    EXPECT_EQ(firsts, 1);
    rig.Send(0, 0, 10.3);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NEAR(rig.reports[0].dspTimeDifference, -0.2, 1e-6);  // the first note, due at 10.5
    rig.RunTo(10.7);
    rig.Send(0, 0, 10.7);
    ASSERT_EQ(rig.reports.size(), 2u);
    EXPECT_NEAR(rig.reports[1].dspTimeDifference, 0.0, 1e-6);  // the second, due at 10.7
    EXPECT_EQ(lasts, 1);
}

TEST(Note, MovesAlongItsLaneAndIsOnTheEndPointWhenDue) {
    RhythmRig rig;
    rig.dt = 0.05f;
    rig.AddClip(2, "tap", 10.0, 0.5);
    rig.Play();
    rig.RunTo(10.0);
    Note* note = rig.Current(2);
    ASSERT_NE(note, nullptr);
    const Vector3 end = rig.Lane(2).m_EndPoint->GetPosition();
    // Seconds left until the note is due, taken from the real timeline time because the run to
    // 10.0 may overshoot by up to a 0.05 s frame.
    const double behind = 10.25 - rig.Director().TimelineTime();
    const Vector3 expected = rig.Lane(2).PositionAt(-behind, rig.Director().NoteSpeed());
    EXPECT_NEAR(note->transform().GetPosition().z, expected.z, 1e-3);
    EXPECT_GT(note->transform().GetPosition().z, end.z);
}
}  // namespace
