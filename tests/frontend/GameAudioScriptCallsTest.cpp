/*
 * Sends word lists to the headless audio entry point and checks both of its answers: the returned
 * optional, empty on success and an error text otherwise, and the transcript that DescribeAudio
 * builds. The single test tells one continuous story, so later checks depend on the sounds, pause
 * and mute left by earlier calls.
 */
#include <gtest/gtest.h>

#include "frontend/GameAudioScriptCalls.h"
#include "tests/frontend/FrontendSceneFixture.h"

namespace {
class GameAudioScriptCallsTest : public FrontendSceneFixture {};
}  // namespace

// What the headless sound script does: a burst of coins, a pause, a mute toggle, printing as it goes.
TEST_F(GameAudioScriptCallsTest, CoinBurstPauseAndMuteShowInTheTranscript) {
    // Has to run before MakeAudio, since the missing service is what gives this error; the same
    // call succeeds in the loop below.
    EXPECT_EQ(GameAudioScriptCalls::Run({"coin"}), std::optional<std::string>("no sound service"));
    MakeAudio();
    TempData::time = 5.0f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GameAudioScriptCalls::Run({"coin"}), std::nullopt);
        Frames(6);
    }
    std::string afterBurst = DescribeAudio();
    EXPECT_NE(afterBurst.find("coin count 2.0"), std::string::npos) << afterBurst;
    EXPECT_NE(afterBurst.find("  coin: - vol 1.00 pitch 1.059 playing one-shots moneyChings_0 x3"), std::string::npos) << afterBurst;

    GameAudioScriptCalls::Run({"coin", "plain"});
    GameAudioScriptCalls::Run({"pause"});
    std::string paused = DescribeAudio();
    // The plain coin sits in pool 0 at pitch 1.000, apart from the burst's channel at 1.059. The
    // pause marks that pool and leaves the idle pool 1 alone.
    EXPECT_NE(paused.find("  pool 0: moneyChings_0 vol 1.00 pitch 1.000 paused marked"), std::string::npos) << paused;
    EXPECT_NE(paused.find("  pool 1: - vol 1.00 pitch 1.000 idle"), std::string::npos) << paused;

    GameAudioScriptCalls::Run({"resume"});
    EXPECT_EQ(GameAudioScriptCalls::Run({"mute-sfx", "on"}), std::nullopt);
    std::string muted = DescribeAudio();
    EXPECT_NE(muted.find("effects muted"), std::string::npos) << muted;
    EXPECT_NE(muted.find("  pool 0: moneyChings_0 vol 0.00 pitch 1.000 idle"), std::string::npos) << muted;

    EXPECT_EQ(GameAudioScriptCalls::Run({"mute-sfx", "maybe"}), std::optional<std::string>("mute-sfx needs on or off"));
    EXPECT_EQ(GameAudioScriptCalls::Run({"dance"}), std::optional<std::string>("unknown audio call 'dance'"));
}
