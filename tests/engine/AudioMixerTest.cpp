#include <gtest/gtest.h>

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
}  // namespace
