#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/MidiRenderer.h"
#include "engine/TextResources.h"

namespace {
float Peak(const std::vector<float>& frames, std::size_t from, std::size_t to) {
    float peak = 0.0f;
    for (std::size_t i = from; i < std::min(to, frames.size()); ++i) peak = std::max(peak, std::fabs(frames[i]));
    return peak;
}

class MidiRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = MidiRenderer::FindSoundFont();
        if (font.empty()) GTEST_SKIP() << "no General MIDI SoundFont installed";
    }
    std::filesystem::path font;
    static constexpr int Rate = 48000;
};

TEST_F(MidiRendererTest, ASongRendersWholeAndAudible) {
    std::string problem;
    const auto pcm = MidiRenderer::Render(TextResources::DataDirectory() / "rhythm" / "easy.mid", font, Rate, problem);
    ASSERT_TRUE(pcm) << problem;
    // The song's 26.4 s at least, in stereo, sounding and within range.
    EXPECT_GE(pcm->size() / 2, static_cast<std::size_t>(26.4 * Rate));
    EXPECT_GT(Peak(*pcm, 0, pcm->size()), 0.05f);
    EXPECT_LE(Peak(*pcm, 0, pcm->size()), 1.0f);

    // A missing file or one that is not MIDI is refused, not played as silence.
    for (const char* name : {"missing.mid", "easy.json"}) {
        SCOPED_TRACE(name);
        problem.clear();
        EXPECT_FALSE(MidiRenderer::Render(TextResources::DataDirectory() / "rhythm" / name, font, Rate, problem));
        EXPECT_NE(problem.find(name), std::string::npos);
    }
}

TEST_F(MidiRendererTest, EachClipGetsItsOwnStableVoiceEndingInSilence) {
    const MidiRenderer::Voice a = MidiRenderer::VoiceFor("menuForward", 0.39f, 440.0f);
    const MidiRenderer::Voice again = MidiRenderer::VoiceFor("menuForward", 0.39f, 440.0f);
    EXPECT_EQ(a.program, again.program);
    EXPECT_EQ(a.note, 69);
    // Held for part of a short clip, ringing to its end; long clips ring 0.3 s after 0.4 s at most.
    EXPECT_LT(a.seconds, 0.39);
    EXPECT_NEAR(a.length, 0.39, 1e-6);
    const MidiRenderer::Voice music = MidiRenderer::VoiceFor("mainMusic", 96.0f, 20000.0f);
    EXPECT_LE(music.seconds, 0.4);
    EXPECT_NEAR(music.length, music.seconds + 0.3, 1e-6);
    EXPECT_EQ(music.note, 96);  // pitches stay in the instruments' range

    std::string problem;
    const std::vector<std::vector<float>> rendered = MidiRenderer::RenderVoices({a, music}, font, Rate, problem);
    ASSERT_EQ(rendered.size(), 2u) << problem;
    const std::vector<MidiRenderer::Voice> voices{a, music};
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::vector<float>& frames = rendered[i];
        EXPECT_EQ(frames.size() / 2, static_cast<std::size_t>(voices[i].length * Rate));
        EXPECT_GT(Peak(frames, 0, frames.size()), 0.02f);
        // The last frame is faded to nothing, so a cut does not click.
        EXPECT_LT(Peak(frames, frames.size() - 2, frames.size()), 1e-3f);
    }
}
}  // namespace
