/*
 * Plays a timeline asset through a director and checks its clock, the clips it enters and leaves,
 * and its stop. The rig builds one track of two clips in a three second asset, and its mixer
 * writes each call into lists that the tests compare. Time comes from the stepped frames, or from
 * a music source when one is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EmptyTestScene.h"
#include "engine/AudioClipLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/TimelineDirector.h"

namespace {
// Records what the director asks of one track.
struct RecordingMixer : TimelineTrackMixer {
    // Both lists belong to the rig; the mixer only points at them, so they must outlive it.
    std::vector<std::string>* log;
    std::vector<double>* times;
    RecordingMixer(std::vector<std::string>* l, std::vector<double>* t) : log(l), times(t) {}
    void ProcessFrame(double time) override { times->push_back(time); }
    void ClipPlay(std::size_t clip) override { log->push_back("play " + std::to_string(clip)); }
    void ClipPause(std::size_t clip, bool reachedEnd) override {
        log->push_back("pause " + std::to_string(clip) + (reachedEnd ? " end" : ""));
    }
};

struct TimelineRig {
    Engine engine;
    TimelineAsset asset;
    TimelineDirector* director = nullptr;
    std::vector<std::string> log;
    std::vector<double> times;
    int stops = 0;

    TimelineRig() {
        LoadEmptyTestScene(engine);
        director = GameObject::Create("Timeline")->AddComponent<TimelineDirector>();
        // The factory is set before RebuildGraph, so the graph is built with recording mixers.
        director->SetMixerFactory([this](TimelineTrack&) { return std::make_unique<RecordingMixer>(&log, &times); });
        director->stopped.Connect([this] { ++stops; });
        auto track = std::make_unique<TimelineTrack>();
        // Stored out of order: entering follows the start.
        track->clips = {TimelineClip{2.0, 0.5, nullptr}, TimelineClip{1.0, 0.5, nullptr}};
        asset.tracks.push_back(std::move(track));
        asset.duration = 3.0;
        director->SetAsset(&asset);
        director->RebuildGraph();
    }
};

TEST(TimelineDirector, FollowsTheMusicsPlayheadAtAnyFrameRateAndAfterAStall) {
    TimelineRig rig;
    auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    // The song starts 0.25 seconds into the timeline, and that offset returns in the expected time
    // below.
    rig.asset.audioTracks = {TimelineAudioTrack{0.25, AudioClipLibrary::Add("timelineSong", 60.0f)}};
    rig.asset.duration = 60.0;
    rig.director->SetAudioBinding(0, music);
    rig.director->SetTimeSource(music);
    rig.director->SetAudioLatency(0.04);
    rig.director->Play();
    // Uneven frames, with a stall of 0.3 and a frame of zero length. One round adds about 0.364
    // seconds, so forty rounds reach about 14.56, well within the 60 second song.
    const float steps[] = {1.0f / 30, 1.0f / 144, 0.3f, 1.0f / 60, 0.0f, 1.0f / 144};
    for (int round = 0; round < 40; ++round) {
        for (float dt : steps) rig.engine.Step(dt);
    }
    ASSERT_TRUE(music->isPlayingClip());
    // The timeline is the playhead plus the clip start less the latency, so 0.21 ahead of the
    // music. The narrow tolerance leaves no room for drift from summed frame times.
    EXPECT_NEAR(rig.director->time(), music->timeAsDouble() + 0.25 - 0.04, 1e-9);
    // The music began at its clip start on the audio clock.
    EXPECT_GT(rig.director->time(), 14.0);
}

TEST(TimelineDirector, EntersAndExitsClipsOnceInOrderAndAgainAfterASeekBack) {
    TimelineRig rig;
    rig.director->Play();
    for (int i = 0; i < 20; ++i) rig.engine.Step(0.1f);  // to 2.0
    // Clip 0 has just begun at 2.0, so the seek cuts it off and its pause carries no "end". Clip 1
    // ran its full 1.0 to 1.5 and has one.
    rig.director->SetTime(0.5);
    // Eight frames lead from 0.5 to about 1.3, inside clip 1, which therefore plays a second time.
    for (int i = 0; i < 8; ++i) rig.engine.Step(0.1f);
    const std::vector<std::string> want = {"play 1", "pause 1 end", "play 0", "pause 0", "play 1"};
    EXPECT_EQ(rig.log, want);
}

TEST(TimelineDirector, StopsAtItsDurationOnceAndHoldsAtRootSpeedZero) {
    TimelineRig rig;
    rig.director->Play();
    rig.engine.Step(0.5f);
    rig.engine.Step(0.25f);
    const double held = rig.director->time();
    // Speed zero holds the time without stopping, so the director can go on from the same place.
    rig.director->SetRootSpeed(0.0);
    for (int i = 0; i < 10; ++i) rig.engine.Step(0.25f);
    EXPECT_DOUBLE_EQ(rig.director->time(), held);
    rig.director->SetRootSpeed(1.0);
    // Twenty frames offer 5 seconds, more than the asset lasts, so frames continue after the end
    // and would show a second stop.
    for (int i = 0; i < 20; ++i) rig.engine.Step(0.25f);
    EXPECT_EQ(rig.stops, 1);
    EXPECT_FALSE(rig.director->isPlaying());
    // The mixer is still given a frame at the end before the director stops.
    EXPECT_GE(rig.times.back(), 3.0);
    // Stopping a director that has already stopped raises no second signal.
    rig.director->Stop();
    EXPECT_EQ(rig.stops, 1);
}
}  // namespace
