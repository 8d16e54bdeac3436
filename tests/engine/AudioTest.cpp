/*
 * Checks the clip library, the audio source and the listener through playback time and state, with
 * clips given as names and lengths rather than samples. The fixture resets the library, loads an
 * empty scene and adds one source. The tests then start clips and step the engine, which moves the
 * playheads, and read back the time, the playing flag and the listed voices. Frame counts are
 * chosen so that the expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/AudioClipLibrary.h"
#include "engine/AudioListener.h"
#include "engine/AudioLowPassFilter.h"
#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/EmptyTestScene.h"
#include "tests/support/TestDataDir.h"

namespace {
class AudioTest : public ::testing::Test {
protected:
    // The library is reached through static calls, so clips added by an earlier test would still
    // be there without the reset. The engine runs until a scene is active before the speaker is
    // created.
    void SetUp() override {
        AudioClipLibrary::ResetForTests();
        LoadEmptyTestScene(engine, 0.0f);
        engine.RunUntil([] { return SceneManager::GetActiveScene() != nullptr; }, 10);
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    Engine engine;
    // Made by AddComponent in SetUp; the fixture only borrows it and never deletes it.
    AudioSource* source = nullptr;
};
}  // namespace

TEST_F(AudioTest, ManifestReadsGoodEntriesAndNamesEachBadOne) {
    LogCapture log;
    // A bare number is short for a clip's length. Here c is text, d has no length and e is
    // negative. The load still succeeds, because a bad entry is dropped on its own and its
    // neighbours are kept.
    ASSERT_TRUE(AudioClipLibrary::LoadManifestText(
        R"({"a": 1.5, "b": {"length": 2, "file": "sfx/b.ogg"}, "c": "long", "d": {"file": "x"}, "e": -1})",
        "clips.json"));
    ASSERT_NE(AudioClipLibrary::Get("a"), nullptr);
    EXPECT_FLOAT_EQ(AudioClipLibrary::Get("a")->length, 1.5f);
    EXPECT_EQ(AudioClipLibrary::Get("b")->file, "sfx/b.ogg");
    for (const char* bad : {"'c'", "'d'", "'e'"}) {
        EXPECT_EQ(log.Count(std::string("clips.json: clip ") + bad), 1u) << bad;
        // Takes the key out of its quotes: "'c'" becomes "c".
        EXPECT_EQ(AudioClipLibrary::Get(std::string(bad).substr(1, 1)), nullptr);
    }
    // A text that cannot be read as an object fails as a whole, unlike one bad entry.
    EXPECT_FALSE(AudioClipLibrary::LoadManifestText("[1, 2", "broken.json"));
    EXPECT_TRUE(log.Contains("broken.json: not a JSON object"));
}

TEST_F(AudioTest, ShippedManifestLoads) {
    EXPECT_TRUE(AudioClipLibrary::LoadManifest(std::string(HOPLARK_TEST_DATA_DIR) + "/audio/clips.json"));
    // A lower bound rather than an exact count, so clips can be added to the data without touching
    // this test.
    EXPECT_GT(AudioClipLibrary::Count(), 100u);
}

// Wants are counted: a clip stays wanted until its last want ends, and the version tells a change.
TEST_F(AudioTest, AClipIsWantedUntilItsLastWantEnds) {
    AudioClipLibrary::Unwant("song");  // none to end
    EXPECT_FALSE(AudioClipLibrary::Wanted("song"));
    const std::uint64_t start = AudioClipLibrary::Version();
    AudioClipLibrary::Want("song");
    AudioClipLibrary::Want("song");
    const std::uint64_t wanted = AudioClipLibrary::Version();
    EXPECT_NE(wanted, start);
    AudioClipLibrary::Unwant("song");
    // This also covers the unmatched Unwant at the top: had it taken the count to -1, two wants
    // and one unwant would leave 0 and the clip would not be wanted.
    EXPECT_TRUE(AudioClipLibrary::Wanted("song"));
    // The count went from 2 to 1, so the clip is as wanted as before and the version stays. It
    // moves again only when the count reaches 0.
    EXPECT_EQ(AudioClipLibrary::Version(), wanted);
    AudioClipLibrary::Unwant("song");
    EXPECT_FALSE(AudioClipLibrary::Wanted("song"));
    EXPECT_NE(AudioClipLibrary::Version(), wanted);
    AudioClipLibrary::Unwant("song");
    EXPECT_FALSE(AudioClipLibrary::Wanted("song"));
}

TEST_F(AudioTest, PlaybackEndsAfterLengthOverPitchAndLoopsWrap) {
    const AudioClip* clip = AudioClipLibrary::Add("beep", 1.0f);
    source->SetClip(clip);
    source->pitch = 2.0f;
    source->Play();
    engine.Run(29, 1.0f / 60.0f);
    // 29 frames at double pitch play 29 / 60 × 2 = 0.967 s, just short of the clip's one second.
    EXPECT_TRUE(source->isPlaying());
    engine.Run(1, 1.0f / 60.0f);  // 30 frames × 2 = one second of clip
    EXPECT_FALSE(source->isPlaying());

    source->pitch = 1.0f;
    source->loop = true;
    source->Play();
    engine.Run(75, 1.0f / 60.0f);
    EXPECT_TRUE(source->isPlaying());
    // 75 frames are 1.25 s, and the loop takes off the one-second length. This also needs Play to
    // start again from zero after the clip has ended.
    EXPECT_NEAR(source->time(), 0.25f, 1e-3f);
}

TEST_F(AudioTest, PauseHoldsPlaybackAndOneShotsOverlap) {
    const AudioClip* clip = AudioClipLibrary::Add("beep", 1.0f);
    source->SetClip(clip);
    source->Play();
    engine.Run(30, 1.0f / 60.0f);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    engine.Run(120, 1.0f / 60.0f);
    source->UnPause();
    // Half a second was played before the pause; the two seconds spent paused add nothing.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);
    engine.Run(30, 1.0f / 60.0f);
    EXPECT_FALSE(source->isPlaying());

    const AudioClip* chime = AudioClipLibrary::Add("chime", 0.5f);
    source->PlayOneShot(chime);
    engine.Run(15, 1.0f / 60.0f);
    source->PlayOneShot(chime);
    EXPECT_EQ(source->OneShots().size(), 2u);
    engine.Run(15, 1.0f / 60.0f);
    // A chime lasts 30 frames. The first has run all 30 and is gone; the second began 15 frames
    // later and has 0.25 s left.
    EXPECT_EQ(source->OneShots().size(), 1u);
    // The main clip ended above, so the one-shot alone makes the source count as playing.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioTest, ListenerHearsMutedSourcesAsSilentAndSeesTheFilter) {
    const AudioClip* clip = AudioClipLibrary::Add("hum", 10.0f);
    source->SetClip(clip);
    source->volume = 0.5f;
    source->Play();
    auto* other = GameObject::Create("Other")->AddComponent<AudioSource>();
    other->SetClip(clip);
    other->mute = true;
    other->Play();
    other->gameObject().AddComponent<AudioLowPassFilter>();

    auto voices = AudioListener::Voices();
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].source, "Speaker");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_FALSE(voices[0].filtered);
    // A muted source is still listed, with volume 0, so the voice count stays at two.
    EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);
    EXPECT_TRUE(voices[1].filtered);

    other->gameObject().SetActive(false);  // a disabled source stops
    other->gameObject().SetActive(true);
    EXPECT_FALSE(other->isPlaying());
}

// The playhead follows the real clock: no drift over ten minutes at any frame rate, nor after a stall
// longer than the frame cap; pause, pitch and seek shift it by exactly what they should.
TEST_F(AudioTest, PlayheadStaysOnTheRealClock) {
    // Longer than the 602 s reached below, so the end of the clip never cuts a run short.
    const AudioClip* track = AudioClipLibrary::Add("track", 1200.0f);
    for (int fps : {30, 60, 120}) {
        SCOPED_TRACE(fps);
        source->SetClip(track);
        source->Play();
        const float dt = 1.0f / static_cast<float>(fps);
        // At 120 frames a second this is 72,000 steps, so even 14 nanoseconds lost per frame would
        // add up to more than the 1 ms allowed.
        for (int i = 0; i < 600 * fps; ++i) engine.Step(dt);
        EXPECT_NEAR(source->timeAsDouble(), 600.0, 1e-3);
        engine.Step(2.0f);  // one frame stalled well past Time::maximumDeltaTime
        EXPECT_NEAR(source->timeAsDouble(), 602.0, 1e-3);
        source->Stop();
    }

    source->Play();
    engine.Run(60, 1.0f / 60.0f);  // 1 s
    source->Pause();
    engine.Step(5.0f);
    source->UnPause();
    source->pitch = 2.0f;
    engine.Run(60, 1.0f / 60.0f);  // 1 s at double speed
    // 1 s at normal speed, nothing for the 5 s paused, then 1 s at pitch 2: 1 + 0 + 2 = 3.
    EXPECT_NEAR(source->timeAsDouble(), 3.0, 1e-3);
    source->SetTime(100.0f);
    engine.Run(30, 1.0f / 60.0f);
    // The pitch is still 2, so half a second of frames moves the playhead from 100 to 101.
    EXPECT_NEAR(source->timeAsDouble(), 101.0, 1e-3);
}
