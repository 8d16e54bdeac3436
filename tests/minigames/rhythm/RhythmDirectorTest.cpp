/*
 * Runs whole songs through the director and checks when notes spawn and leave, how tempo and speed
 * are applied, and how the music source and the notes stay in step. The pool's live count shows
 * whether notes exist. Songs are changed before Play, which hands them to the director; after a
 * seek or an audio binding, a frame must be stepped before the effect is visible. The later tests
 * replay, end and pause a song to check that no offset builds up and no time is lost.
 */
#include <gtest/gtest.h>

#include "RhythmRig.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioSource.h"
#include "engine/TimelineDirector.h"
#include "minigames/rhythm/DspTime.h"
#include "minigames/rhythm/PoolManager.h"
#include "minigames/rhythm/RhythmMixerBehaviour.h"

namespace {
// True while the pool has at least one copy handed out; with a single clip in the song that means
// its note.
bool Spawned(RhythmRig&) { return PoolManager::Instance()->LiveCount() > 0; }

TEST(RhythmDirector, SpawnsNineSecondsBeforeAClipAndRemovesThreeAfterItAndAgainAfterASeekBack) {
    // Both mixer modes must give the same times. The note may live from 20 - 9 = 11.0 until 20.5 +
    // 3 = 23.5, and each edge is checked on the frame before it and on it.
    for (bool windowed : {false, true}) {
        SCOPED_TRACE(windowed ? "windowed" : "every clip");
        RhythmRig rig;
        rig.dt = 0.125f;  // lands on 11.0 and 23.5 exactly
        rig.Director().windowedMixers = windowed;
        rig.song.m_NoteSpeed = 1.0f;  // 12 s down the board: the whole 9 s lead fits on it
        rig.AddClip(0, "tap", 20.0, 0.5);
        // The length is given because the default, five seconds after the last clip, leaves less
        // room past 23.5.
        rig.Play(40.0);
        rig.RunTo(10.875);
        EXPECT_FALSE(Spawned(rig));
        rig.RunTo(11.0);
        EXPECT_TRUE(Spawned(rig));
        rig.RunTo(23.375);
        EXPECT_TRUE(Spawned(rig));
        rig.RunTo(23.5);
        EXPECT_FALSE(Spawned(rig));
        // 15.0 lies inside the clip's 11.0 to 23.5 range, so the removed note has to come back on
        // the next frame.
        rig.Director().GetTimelineDirector()->SetTime(15.0);
        rig.engine.Step(rig.dt);
        EXPECT_TRUE(Spawned(rig));
    }
}

// A faster note would spawn beyond the board's far end 9 s ahead: it spawns as late as it is still on it.
TEST(RhythmDirector, ANoteSpawnsNoFurtherAwayThanTheBoardsFarEnd) {
    RhythmRig rig;
    rig.dt = 0.125f;
    rig.song.m_NoteSpeed = 3.0f;  // 12 units in 4 s
    rig.AddClip(0, "tap", 20.0, 0.5);
    rig.Play(40.0);
    // The lead is the smaller of nine seconds and the board's length over the speed, here 12 / 3 =
    // 4. The spawn time moves from 11.0 to 20 - 4 = 16.0.
    EXPECT_FLOAT_EQ(rig.Director().SpawnTimeRange().x, 4.0f);
    rig.RunTo(15.875);
    EXPECT_FALSE(Spawned(rig));
    rig.RunTo(16.0);
    EXPECT_TRUE(Spawned(rig));
    // Spawned 4 s ahead, it stands the lane's length away: on the board's far end.
    const Vector3 end = rig.Lane(0).m_EndPoint->GetPosition();
    EXPECT_NEAR(Vector3::Distance(rig.Lane(0).PositionAt(4.0, rig.Director().NoteSpeed()), end),
                Vector3::Distance(rig.Lane(0).m_StartPoint->GetPosition(), end), 1e-3f);
}

// Per frame through a few seeks: the notes on each lane and the reports so far.
std::vector<std::string> SpawnTrace(bool windowed) {
    RhythmRig rig;
    rig.Director().windowedMixers = windowed;
    // Every seventh clip lasts six seconds and outlives many that start after it, so ends don't
    // follow the order of starts. A window that assumed they did would drop long notes too soon.
    for (int i = 0; i < 200; ++i) rig.AddClip(i % 4, "tap", 0.37 * i, i % 7 == 0 ? 6.0 : 0.3);
    rig.Play(90.0);
    std::vector<std::string> trace;
    // Jumps forwards and backwards, far and near, including to the very start. After each one 30
    // frames, half a second, are recorded.
    for (double to : {5.0, 40.0, 12.0, 12.5, 70.0, 0.0, 33.3, 33.0}) {
        rig.Director().GetTimelineDirector()->SetTime(to);
        for (int f = 0; f < 30; ++f) {
            rig.engine.Step(rig.dt);
            std::string line = std::to_string(PoolManager::Instance()->LiveCount());
            for (int lane = 0; lane < 4; ++lane) line += " " + std::to_string(rig.Lane(lane).Notes().size());
            trace.push_back(line + " " + std::to_string(rig.reports.size()));
        }
    }
    return trace;
}

TEST(RhythmDirector, TheWindowedMixerSpawnsTheSameNotesAsTheFullScanThroughSeeks) {
    // Each call builds and tears down its own rig before returning, so the two runs share no
    // notes. Comparing frame by frame also catches a note that spawns or leaves one frame off.
    EXPECT_EQ(SpawnTrace(true), SpawnTrace(false));
}

TEST(RhythmDirector, GetClipsInTrackSortsByStartAndSkipsOtherClipKinds) {
    RhythmTrack track;
    auto rhythm = [](double start) { return TimelineClip{start, 0.5, std::make_shared<RhythmClip>()}; };
    // The plain clip at 1.0 starts earliest of all and would come first if it were not skipped.
    track.clips = {rhythm(3.0), TimelineClip{1.0, 1.0, std::make_shared<TimelineClipAsset>()}, rhythm(1.5), rhythm(2.0)};
    const auto clips = BeatscrollAsset::GetClipsInTrack(track);
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_EQ(clips[0]->start, 1.5);
    EXPECT_EQ(clips[1]->start, 2.0);
    EXPECT_EQ(clips[2]->start, 3.0);
}

TEST(RhythmDirector, SetBpmTakesTheNoteSpeedFromTheSongUnlessItKeepsTheDirectors) {
    struct Case {
        bool overrideSpeed;
        bool scale;
        float wantSpeed;     // stored in noteSpeed
        float wantReal;      // realNoteSpeed
    };
    // Scaling multiplies the speed by the tempo of 120, so 2 becomes 240 and 3 becomes 360. Only
    // the real speed changes; the stored noteSpeed stays unscaled.
    const Case cases[] = {{true, false, 2.0f, 2.0f}, {false, false, 3.0f, 3.0f}, {true, true, 2.0f, 240.0f}, {false, true, 3.0f, 360.0f}};
    for (const Case& c : cases) {
        RhythmRig rig;
        rig.song.m_OverrideNoteSpeed = c.overrideSpeed;
        rig.Director().scaleNoteSpeedToBpm = c.scale;
        rig.AddClip(0, "tap", 1.0, 0.5);
        rig.Play();
        EXPECT_EQ(rig.Director().noteSpeed, c.wantSpeed);
        EXPECT_EQ(rig.Director().NoteSpeed(), c.wantReal);
    }
}

TEST(RhythmDirector, ATempoOfZeroIsRefused) {
    RhythmRig rig;
    rig.Director().SetBpm(0.0f);
    // The earlier tempo stays in force, which keeps beat lengths, worked out by dividing by it,
    // finite and positive.
    EXPECT_EQ(rig.Director().Bpm(), 120.0f);
    EXPECT_GT(rig.Director().HalfCrochet(), 0.0);
}

TEST(RhythmDirector, BindsOnlyAsManyAudioTracksAsItHasSources) {
    RhythmRig rig;
    const AudioClip* music = AudioClipLibrary::Add("songA", 30.0f);
    auto* source = rig.built.root->AddComponent<AudioSource>();
    rig.Director().SetAudioSource(source);
    rig.song.audioTracks = {TimelineAudioTrack{0.0, music}, TimelineAudioTrack{0.0, AudioClipLibrary::Add("songB", 30.0f)}};
    rig.Play();
    EXPECT_EQ(rig.Director().AudioTracksCount(), 1);
    EXPECT_EQ(rig.Director().GetTimelineDirector()->AudioBinding(0), source);
    // The second track has no source left and stays unbound instead of sharing the first one's.
    EXPECT_EQ(rig.Director().GetTimelineDirector()->AudioBinding(1), nullptr);
    rig.engine.Step(rig.dt);
    EXPECT_EQ(source->clip(), music);
}

TEST(RhythmDirector, ALengthByTempoReachesTheNotesDataAtTheFirstBuild) {
    RhythmRig rig;
    RhythmClip& clip = rig.AddClip(0, "tap", 2.0, 1.0, ClipDurationType::HalfCrochet);
    rig.Play();
    // The rule replaces the given length of 1.0 with half a beat, 60 / 120 / 2 = 0.25.
    EXPECT_DOUBLE_EQ(rig.song.tracks[0]->clips[0].duration, 0.25);
    EXPECT_DOUBLE_EQ(clip.m_RhythmClipData.m_RealDuration, 0.25);
    // The middle of the shortened clip. With the old length in its data the note would be due at
    // 2.5 and this tap would count as early.
    rig.RunTo(2.125);
    rig.Send(0, 0, 2.125);
    ASSERT_EQ(rig.reports.size(), 1u);
    EXPECT_NEAR(rig.reports[0].dspTimeDifferencePercentage, 0.0f, 1e-3f);
}

TEST(RhythmDirector, EndSongWhileIdleRaisesNothingAndASongEndsOnceAtItsEnd) {
    RhythmRig rig;
    int ends = 0;
    rig.Director().onSongEnd.Connect([&] { ++ends; });
    rig.Director().EndSong();
    EXPECT_EQ(ends, 0);
    rig.AddClip(0, "tap", 1.0, 0.5);
    rig.Play(3.0);
    rig.RunTo(2.9);
    // Twenty frames are about a third of a second, enough to pass the end at 3.0 and to show that
    // the signal isn't raised again.
    rig.engine.Run(20, rig.dt);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(rig.Director().IsPlaying());
    // The untouched note would otherwise stay until 1.5 + 3 = 4.5, so ending the song must itself
    // return it to the pool.
    EXPECT_EQ(PoolManager::Instance()->LiveCount(), 0u);
    rig.Director().EndSong();
    EXPECT_EQ(ends, 1);
}

TEST(RhythmDirector, TwoPlaysOfOneSongKeepItsAudioAndNoteOffsets) {
    RhythmRig rig;
    auto* source = rig.built.root->AddComponent<AudioSource>();
    rig.Director().SetAudioSource(source);
    rig.Director().latencyCompensation = 0.1f;
    rig.song.audioTracks = {TimelineAudioTrack{0.5, AudioClipLibrary::Add("songC", 4.0f)}};
    rig.AddClip(0, "tap", 2.0, 0.5);
    for (int play = 0; play < 2; ++play) {
        SCOPED_TRACE(play);
        rig.reports.clear();
        rig.Play(4.5);
        // The latency shift must not be written back into the song, or it would add up with each
        // play. At 2.25 the playhead is expected at 2.25 + 0.1 - 0.5 = 1.85 both times.
        EXPECT_DOUBLE_EQ(rig.song.audioTracks[0].clipStart, 0.5);
        rig.RunTo(2.25);
        // The music plays 0.1 s ahead of the notes' time: its playhead is that far past 2.25 - 0.5.
        EXPECT_NEAR(source->timeAsDouble(), rig.Director().TimelineTime() + 0.1 - 0.5, 1e-6);
        rig.Send(0, 0, 2.25);
        ASSERT_EQ(rig.reports.size(), 1u);
        EXPECT_NEAR(rig.reports[0].dspTimeDifference, 0.0, 1e-6);
        // The song has to be over before the loop plays it again.
        rig.RunTo(4.6);
        EXPECT_FALSE(rig.Director().IsPlaying());
    }
}

// The song is on the music source: a pause holds it there, and the resume goes on from that point.
TEST(RhythmDirector, APauseHoldsTheSongsMusicSourceAndTheResumeGoesOnFromThere) {
    RhythmRig rig;
    auto* source = rig.built.root->AddComponent<AudioSource>();
    rig.Director().SetAudioSource(source);
    rig.song.audioTracks = {TimelineAudioTrack{0.0, AudioClipLibrary::Add("pausedSong", 20.0f)}};
    rig.AddClip(0, "tap", 8.0, 0.5);
    rig.Play(20.0);
    rig.RunTo(2.0);
    ASSERT_TRUE(source->isPlayingClip());
    rig.Director().Pause();
    const double held = source->timeAsDouble();
    // Two seconds of frames during which neither the playhead nor the timeline may move on.
    rig.engine.Run(120, rig.dt);
    EXPECT_TRUE(source->isPaused());
    EXPECT_FALSE(source->isPlayingClip());
    EXPECT_NEAR(source->timeAsDouble(), held, 1e-9);
    EXPECT_NEAR(rig.Director().TimelineTime(), held, rig.dt);
    rig.Director().UnPause();
    EXPECT_TRUE(source->isPlayingClip());
    rig.engine.Run(30, rig.dt);
    EXPECT_NEAR(source->timeAsDouble(), held + 30 * rig.dt, 2 * rig.dt);
    // The track starts at 0 with no latency set, so timeline and playhead should read the same.
    EXPECT_NEAR(rig.Director().TimelineTime(), source->timeAsDouble(), 1e-6);
}

TEST(RhythmDirector, APauseDoesNotMakeAudioClockNotesLate) {
    RhythmRig rig;
    rig.AddClip(0, "tap", 3.0, 0.5);
    rig.Play();
    rig.RunTo(1.0);
    rig.Director().Pause();
    rig.engine.Run(120, rig.dt);  // two seconds held
    EXPECT_NEAR(rig.Director().TimelineTime(), 1.0, rig.dt);
    rig.Director().UnPause();
    rig.RunTo(2.9);
    // The note drives itself from the audio clock from here on.
    rig.RunTo(3.0);
    Note* note = rig.Current(0);
    ASSERT_NE(note, nullptr);
    // From here the note reads the audio clock, which kept running during the pause. Unless the
    // two held seconds are taken out, its time would be that far ahead of the timeline.
    note->m_UpdateWithTimeline = false;
    EXPECT_NEAR(note->CurrentTime(), rig.Director().TimelineTime(), 1e-6);
    rig.RunTo(3.25);
    rig.Send(0, 0, rig.Director().TimelineTime());
    ASSERT_EQ(rig.reports.size(), 1u);
    // 3.25 is the middle of the clip. The tap is sent at the frame's own time, so the expected
    // difference is just the overshoot of the last step.
    EXPECT_NEAR(rig.reports[0].dspTimeDifference, rig.Director().TimelineTime() - 3.25, 1e-6);
}
}  // namespace
