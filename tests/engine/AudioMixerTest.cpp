#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/AudioMixer.h"

namespace {
AudioListener::Voice Voice(const char* clip, float time, float length) {
    return AudioListener::Voice{"Music", clip, 1.0f, 1.0f, time, false, false, false, length};
}

// Rendered songs play their own frames from the voice's playhead; other clips keep their tone.
TEST(AudioMixer, ARenderedClipPlaysItsFramesFromThePlayhead) {
    AudioMixer mixer(100);
    std::vector<float> frames;
    for (int i = 0; i < 200; ++i) {
        frames.push_back(0.01f * static_cast<float>(i % 50));  // left: a ramp
        frames.push_back(-0.2f);                                 // right: constant
    }
    mixer.SetClipSamples("song", frames);
    EXPECT_TRUE(mixer.HasClipSamples("song"));
    EXPECT_FALSE(mixer.HasClipSamples("beep"));
    mixer.SetVoices({Voice("song", 0.25f, 2.0f)});  // from frame 25
    float out[8];
    mixer.Mix(out, 4);
    // Within half a step of the 16-bit frames the clip is kept in.
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], std::tanh(0.01f * static_cast<float>(25 + i)), 2e-5f) << i;
        EXPECT_NEAR(out[2 * i + 1], std::tanh(-0.2f), 2e-5f) << i;
    }
    // Past the rendered frames (and the clip's end) it is silent.
    mixer.SetVoices({Voice("song", 1.99f, 3.0f)});
    mixer.Mix(out, 4);
    EXPECT_FLOAT_EQ(out[6], 0.0f);
}

// A song played through frame-sized updates, as the window does: the device pulls blocks of its own
// size while the game's playhead steps by whole frames (a little behind what the device has mixed).
// The sound runs on without jumps larger than the song's own steps; a seek still moves it.
TEST(AudioMixer, AContinuingVoiceKeepsItsOwnTimeAcrossFrames) {
    constexpr int Rate = 48000;
    constexpr int Block = 1024;
    constexpr double Frame = 1.0 / 60.0;
    constexpr float Seconds = 3.0f;
    AudioMixer mixer(Rate);
    std::vector<float> song;
    for (int i = 0; i < static_cast<int>(Rate * (Seconds + 1.0f)); ++i) {
        const float v = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / Rate);
        song.push_back(v);
        song.push_back(v);
    }
    float ownStep = 0.0f;
    for (std::size_t i = 2; i < song.size(); i += 2) ownStep = std::max(ownStep, std::fabs(std::tanh(song[i]) - std::tanh(song[i - 2])));
    mixer.SetClipSamples("song", song);

    std::vector<float> heard;
    std::vector<float> block(2 * Block);
    long mixed = 0;
    for (int frame = 0; frame * Frame < Seconds; ++frame) {
        // The game's playhead at this frame, jittered by up to a few milliseconds.
        const double jitter = 0.003 * ((frame * 7) % 5 - 2) / 2.0;
        mixer.SetVoices({Voice("song", static_cast<float>(frame * Frame + jitter), Seconds + 1.0f)});
        while (mixed < static_cast<long>((frame + 1) * Frame * Rate) + Block) {
            mixer.Mix(block.data(), Block);
            for (int i = 0; i < Block; ++i) heard.push_back(block[2 * i]);
            mixed += Block;
        }
    }
    float largest = 0.0f;
    for (std::size_t i = 1; i < heard.size(); ++i) largest = std::max(largest, std::fabs(heard[i] - heard[i - 1]));
    EXPECT_LE(largest, ownStep * 1.05f);

    // A playhead moved by more than the drift allowed is followed at once.
    mixer.SetVoices({Voice("song", 0.5f, Seconds + 1.0f)});
    mixer.Mix(block.data(), 1);
    EXPECT_NEAR(block[0], std::tanh(song[2 * Rate / 2]), 1e-4f);
}
// A clip the same on both sides is kept as one channel and mixes to exactly the samples its stereo
// frames give, at any playhead, pitch and filter; a clip that differs by one 16-bit step stays stereo.
TEST(AudioMixer, AOneChannelClipMixesAsItsStereoFrames) {
    constexpr int Rate = 1000;
    std::vector<float> same;
    for (int i = 0; i < 300; ++i) {
        const float v = 0.6f * std::sin(0.05f * static_cast<float>(i)) * (i % 7 == 0 ? -1.0f : 1.0f);
        same.push_back(v);
        same.push_back(v);
    }
    const AudioMixer::Sound mono = AudioMixer::ToSound(same);
    ASSERT_EQ(mono.channels, 1);
    EXPECT_EQ(mono.frames.size(), same.size() / 2);
    std::vector<float> apart = same;
    apart[2 * 150 + 1] += 1.0f / 32767.0f;
    EXPECT_EQ(AudioMixer::ToSound(apart).channels, 2);

    struct Case {
        float time, pitch;
        bool filtered, loop;
    };
    for (const Case c : {Case{0.0f, 1.0f, false, false}, Case{0.1234f, 0.73f, false, false}, Case{0.05f, 1.9f, true, false},
                         Case{0.2f, 1.0f, false, true}}) {
        SCOPED_TRACE(c.time);
        AudioMixer stereo(Rate), folded(Rate);
        stereo.SetClipSamples("v", AudioMixer::Sound{AudioMixer::ToPcm(same), 2});
        folded.SetClipSamples("v", mono);
        AudioListener::Voice v{"Ui", "v", 0.8f, c.pitch, c.time, false, c.filtered, c.loop, 0.3f};
        stereo.SetVoices({v});
        folded.SetVoices({v});
        float a[2 * 400], b[2 * 400];
        stereo.Mix(a, 400);
        folded.Mix(b, 400);
        for (int i = 0; i < 2 * 400; ++i) ASSERT_EQ(a[i], b[i]) << i;
        EXPECT_NE(a[20], 0.0f);
    }
}

// A clip's frames cleared while a voice plays them stay with that voice; the next voice hears the tone.
TEST(AudioMixer, ClearedFramesStayWithTheVoicePlayingThem) {
    AudioMixer mixer(100);
    mixer.SetClipSamples("song", std::vector<float>(400, 0.5f));
    mixer.SetVoices({Voice("song", 0.0f, 2.0f)});
    mixer.ClearClipSamples("song");
    EXPECT_FALSE(mixer.HasClipSamples("song"));
    float out[2];
    mixer.Mix(out, 1);
    EXPECT_NEAR(out[0], std::tanh(0.5f), 2e-5f);
    mixer.SetVoices({Voice("song", 0.5f, 2.0f)});
    mixer.Mix(out, 1);
    EXPECT_NE(out[0], std::tanh(0.5f));
}
}  // namespace
