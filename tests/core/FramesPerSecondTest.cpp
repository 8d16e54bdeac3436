/*
 * Drives the frame-rate overlay through engine frames of fixed length and reads back its label
 * texts and colours. The fixture resets the static run state, builds the overlay in a scene and
 * keeps a pointer to the component; the tests then step frames, call its colour lookup or press
 * its buttons.
 */
#include <gtest/gtest.h>

#include "core/FramesPerSecond.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/SceneManager.h"

namespace {
constexpr float Frame = 1.0f / 60.0f;

class FramesPerSecondTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        SceneManager::Register("Overlay", [](Scene& s) {
            FramesPerSecond::Create(s.CreateGameObject("Overlay"));
        });
        SceneManager::LoadScene("Overlay");
        engine.Step(Frame);  // builds the scene at the end of the frame
        engine.Step(Frame);  // Start
        fps = SceneManager::FindByPath("Overlay/FramesPerSecond")->GetComponent<FramesPerSecond>();
    }
    void Run(int frames, float dt = Frame) {
        for (int i = 0; i < frames; ++i) engine.Step(dt);
    }
    Engine engine;
    FramesPerSecond* fps = nullptr;
};
}  // namespace

TEST_F(FramesPerSecondTest, SteadyRateIsGreenAndTheLowKeepsASingleSlowFrame) {
    Run(300);
    EXPECT_EQ(fps->currentText->text, "FPS (CUR): 60");
    EXPECT_EQ(fps->currentText->color, fps->goodFPSColour);
    EXPECT_EQ(fps->lowestText->text, "FPS (LOW): 60");
    EXPECT_EQ(fps->lowestText->color, fps->goodFPSColour);
    EXPECT_EQ(fps->highestText->color, fps->goodFPSColour);
    EXPECT_EQ(fps->averageSecondsText->text, "(AVG 1sec): 60");

    Run(1, 0.1f);  // one slow frame: the smoothed rate dips to 40
    Run(300);
    // The dip to 40 matches a smoothed frame time of 0.025 s, one tenth of the way from 1/60 s to
    // 0.1 s. It stays after 300 normal frames, while the current rate recovers.
    EXPECT_EQ(fps->lowestText->text, "FPS (LOW): 40");
    EXPECT_EQ(fps->lowestText->color, fps->averageFPSColour);
    EXPECT_EQ(fps->currentText->text, "FPS (CUR): 60");

    fps->resetButton->Press();
    EXPECT_EQ(fps->lowestText->text, "FPS (LOW): --");
    EXPECT_EQ(fps->lowestText->color, Color::white());
    EXPECT_EQ(fps->averageMinutesText->text, "FPS (AVG 1MIN): --");
    Run(2);
    EXPECT_EQ(fps->lowestText->text, "FPS (LOW): 60");
}

TEST_F(FramesPerSecondTest, ColourBoundaries) {
    // 45 itself still counts as good and 30 itself is already poor, so the middle colour covers
    // the rates strictly between them.
    const struct {
        float rate;
        // A member pointer is read through fps in the loop, so it picks up the blue set below.
        Color FramesPerSecond::*colour;
    } cases[] = {{60.0f, &FramesPerSecond::goodFPSColour},    {45.0f, &FramesPerSecond::goodFPSColour},
                 {44.9f, &FramesPerSecond::averageFPSColour}, {30.1f, &FramesPerSecond::averageFPSColour},
                 {30.0f, &FramesPerSecond::poorFPSColour},    {5.0f, &FramesPerSecond::poorFPSColour}};
    fps->averageFPSColour = Color::blue();  // three distinct colours
    for (const auto& c : cases) EXPECT_EQ(fps->GetColour(c.rate), (*fps).*(c.colour)) << c.rate;
}

TEST_F(FramesPerSecondTest, SplitsFillOneAMinuteThenTheFiveMinuteMeanAndStartAgain) {
    // 3600 frames make one minute; the two spare frames let it end, and the eight below do the
    // same for four more minutes.
    Run(60 * 60 + 2);
    EXPECT_EQ(fps->averageMinutesText->text, "FPS (AVG LAST 1MIN): 60");
    EXPECT_EQ(fps->minutesSplitOneText->text, "FPS (SPLIT1): 60");
    EXPECT_EQ(fps->minutesSplitTwoText->text, "FPS (SPLIT2): --");
    Run(4 * 60 * 60 + 8);  // each minute ends on the first frame past it
    EXPECT_EQ(fps->minutesSplitFiveText->text, "FPS (SPLIT5): 60");
    EXPECT_EQ(fps->averageMinutesSplitsText->text, "FPS (AVG 5MINS): 60");
    // Blanked because the sixth minute writes the same text; a match afterwards proves that the
    // first split was filled again.
    fps->minutesSplitOneText->text.clear();
    Run(60 * 60);
    EXPECT_EQ(fps->minutesSplitOneText->text, "FPS (SPLIT1): 60");
}

TEST_F(FramesPerSecondTest, GodModeToggleFlipsInvincibilityAndItsLabel) {
    EXPECT_FALSE(TempData::isInvincible);
    // The label names what the next press will do, not the current state.
    EXPECT_EQ(fps->toggleGodModeButtonText->text, "Toggle God On");
    fps->toggleGodModeButton->Press();
    EXPECT_TRUE(TempData::isInvincible);
    EXPECT_EQ(fps->toggleGodModeButtonText->text, "Toggle God Off");
    fps->toggleGodModeButton->Press();
    EXPECT_FALSE(TempData::isInvincible);
    EXPECT_EQ(fps->toggleGodModeButtonText->text, "Toggle God On");
}
