/*
 * Checks how the menu picks a quality level and render scale from the frame rate it measures. A
 * measurement waits for a settling time, then counts frames over 15 seconds, and its result either
 * changes the settings and asks for another measurement or ends the measuring. Some tests write
 * the manager's counters directly to hit exact rates, others run whole measurements frame by
 * frame. Quality level, render scale and target frame rate are static state, so they are set
 * before use and reset after each test.
 */
#include "tests/frontend/MenuWorld.h"

#include "engine/Time.h"

namespace {
class AdaptiveQualityTest : public MenuWorld {
protected:
    void SetUp() override {
        Device::ResetForTests();
        Device::SetQualityLevel(0);  // "poor"
        Start();
    }
    void TearDown() override {
        MenuWorld::TearDown();
        Device::ResetForTests();
        Time::ResetForTests();
    }
    // One measurement's result: frames over seconds, the settling already done.
    void Measure(int frames, float seconds) {
        // Filling preCheckTime up to preCheckWait skips the settling. The step of 0 seconds adds
        // no time, so the rate is exactly frames / seconds.
        NMenuManager& m = M();
        m.preCheckTime = m.preCheckWait;
        m.frameCounter = frames;
        m.timeCounter = seconds;
        m.QualityStep(0.0f);
    }
};
}  // namespace

TEST_F(AdaptiveQualityTest, ThresholdsAreStrict) {
    struct Case {
        int frames;           // over 15 s
        const char* level;
        float scale;
        int targetRate;
        // The expected shouldCheckFPSToLow after the result.
        bool measuresAgain;
    };
    // 58 and 45 exactly change nothing and end the measuring.
    for (Case c : {Case{870, "poor", 1.0f, -1, false}, Case{871, "good", 0.6f, -1, true}, Case{675, "poor", 1.0f, -1, false},
                   Case{674, "poor", 0.6f, -1, false}}) {
        Start();
        Device::SetQualityLevel(0);
        Device::SetRenderScale(1.0f);
        Time::SetTargetFrameRate(-1);
        M().SetUpQuality();
        Measure(c.frames, 15.0f);
        EXPECT_EQ(Device::QualityLevelName(), c.level) << c.frames;
        EXPECT_FLOAT_EQ(Device::RenderScale(), c.scale) << c.frames;
        EXPECT_EQ(Time::targetFrameRate(), c.targetRate) << c.frames;
        EXPECT_EQ(M().shouldCheckFPSToLow, c.measuresAgain) << c.frames;
    }
    // Slow with the scale already at 0.6 or below: "poor", 30 frames per second, 0.4, the long step.
    Device::SetRenderScale(0.6f);
    // The last case ended the measuring, so it is switched on again. 600 frames in 15 s are 40 per
    // second, below 45.
    M().shouldCheckFPSToLow = true;
    Measure(600, 15.0f);
    EXPECT_EQ(Device::QualityLevelName(), "poor");
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.4f);
    EXPECT_FLOAT_EQ(MenuLinks::normalisedStep, 1.0f / 30.0f);
}

TEST_F(AdaptiveQualityTest, SteadySixtyEndsGoodAtScaleEightAfterThreeMeasurements) {
    M().SetUpQuality();
    Device::SetRenderScale(1.0f);
    Frames(22 * 60 + 2);  // settling 7 s, counting 15 s, the result frame
    EXPECT_EQ(Device::QualityLevelName(), "good");
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.6f);
    EXPECT_TRUE(M().shouldCheckFPSToLow);
    Frames(22 * 60 + 2);
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.8f);
    EXPECT_TRUE(M().shouldCheckFPSToLow);
    // At "good" and 0.8 a third fast result has nothing left to raise, so it ends the measuring.
    Frames(22 * 60 + 2);
    EXPECT_EQ(Device::QualityLevelName(), "good");
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.8f);
    EXPECT_FLOAT_EQ(MenuLinks::normalisedStep, 1.0f / 60.0f);
    EXPECT_FALSE(M().shouldCheckFPSToLow);
}

TEST_F(AdaptiveQualityTest, StartingGoodMeasuresOnceAndTheLoadingScreenPausesIt) {
    Device::SetQualityLevel(1);
    M().SetUpQuality();
    M().preCheckTime = 0.0f;
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.6f);
    EXPECT_FALSE(M().shouldCheckFPSToHigh);
    // The persistent scene's loading screen with its panel up, as while a scene loads.
    GameObject* loadingObject = SceneManager::PersistentScene()->CreateGameObject("GameLoadingScreen");
    auto* loading = loadingObject->AddComponent<GameLoadingScreen>();
    GameObject* panel = GameObject::Create("LoadingPanel", loadingObject);
    loading->panel = panel;
    Frames(1);
    ASSERT_TRUE(GameLoadingScreen::IsPanelActive());
    // Set back to 0 after the frame above, so that the check below sees only what the frames under
    // the loading panel add.
    M().preCheckTime = 0.0f;
    // 30 s is longer than the 22 s of a whole measurement. Both counters must stay at 0: the
    // settling is held back too, not just the counting.
    Frames(30 * 60);
    EXPECT_EQ(M().preCheckTime, 0.0f);
    EXPECT_EQ(M().frameCounter, 0);
    panel->SetActive(false);
    Frames(22 * 60 + 2);
    EXPECT_FALSE(M().shouldCheckFPSToLow);
    EXPECT_FLOAT_EQ(Device::RenderScale(), 0.6f);  // never 0.8 from this start

    // Names match ignoring case; an unknown name changes nothing.
    M().ChangeQualitySettings("GOOD");
    EXPECT_EQ(Device::QualityLevelName(), "good");
    M().ChangeQualitySettings("ultra");
    EXPECT_EQ(Device::QualityLevelName(), "good");
    M().ChangeQualitySettings("Poor");
    EXPECT_EQ(Device::QualityLevelName(), "poor");
}
