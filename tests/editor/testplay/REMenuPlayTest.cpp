/*
 * Checks the display shown during a run: multiplier, power bars, shields, resume countdown,
 * banners, pop-ups, grade and grouped numbers. The fixture has already played through the curtain
 * when a test begins, so the play screen is on top and a run is active. Most tests write static
 * values in TempData or SaveData and step a frame, after which the screen's own update has copied
 * them into labels and bars. Timed displays are checked at chosen points between their phases.
 */
#include "editor/testplay/REMenuPlay.h"

#include <gtest/gtest.h>

#include "engine/Slider.h"
#include "events/Mission.h"
#include "tests/editor/testplay/TestScreensWorld.h"

class REMenuPlayTest : public TestScreensWorld {
protected:
    // The base has to be set up before the screens are built, and the curtain can play only once
    // the title exists.
    void SetUp() override {
        TestScreensWorld::SetUp();
        Build();
        PlayThroughCurtain();
    }
    static float BarValue(const Ref<PowerBar>& bar) { return bar->imageFill->value(); }
};

TEST_F(REMenuPlayTest, AMultiplierOfOneHidesTheLabelAndThreeShowsItsTags) {
    TempData::SetScoreMultiplier(1);
    // The getter is checked before it is relied on, because progress in the save could raise the
    // multiplier above the value just set.
    ASSERT_EQ(TempData::ScoreMultiplier(), 1);  // a new save: rank 1, no mission complete
    play->UpdateMultiplier();
    EXPECT_FALSE(play->scoreMultiplierText->gameObject().activeSelf());
    TempData::SetScoreMultiplier(3);
    play->UpdateMultiplier();
    EXPECT_TRUE(play->scoreMultiplierText->gameObject().activeSelf());
    EXPECT_EQ(play->scoreMultiplierText->text, "<sprite=10><sprite=3>");
    EXPECT_EQ(play->scoreMultiplierText->spriteSheet, RETestScreensBuilder::SpriteSheet);
}

TEST_F(REMenuPlayTest, BarsGoLargestFirstWithTiesInAFixedOrder) {
    // The expected fills equal (remaining + 1) / total: (10 + 1) / 20 = 0.55 for the magnet and (2
    // + 1) / 10 = 0.3 for the doubler. Times at or below zero give an empty bar, so the -1 and the
    // 0 tie.
    TempData::magnetTimeRemaining = 10.0f;
    TempData::magnetTotalTimeRemaining = 20.0f;
    TempData::scoreMultiplierTimeRemaining = 2.0f;
    TempData::scoreMultiplierTotalTimeRemaining = 10.0f;
    TempData::doubleJumpTimeRemaining = -1.0f;
    TempData::invincibilityTimeRemaining = 0.0f;
    Step();
    using T = PowerBar::PowerType;
    // This refers to the screen's own list, not a copy. The checks after the second step read the
    // new order through the same name.
    const auto& order = play->BarOrder();
    EXPECT_EQ(order[0].powerType, T::Magnet);
    EXPECT_FLOAT_EQ(order[0].value, 0.55f);
    EXPECT_EQ(order[1].powerType, T::X2);
    EXPECT_FLOAT_EQ(order[1].value, 0.3f);
    EXPECT_EQ(order[2].powerType, T::DoubleJump);
    EXPECT_EQ(order[3].powerType, T::Shield);
    // The bars are places and not fixed powers: the first bar takes whatever is first in the
    // order.
    EXPECT_EQ(play->powerBar1->powerType, T::Magnet);
    EXPECT_NEAR(BarValue(play->powerBar1), 0.55f, 1e-5f);
    EXPECT_EQ(play->powerBar2->powerType, T::X2);
    EXPECT_FLOAT_EQ(BarValue(play->powerBar3), 0.0f);
    EXPECT_FLOAT_EQ(BarValue(play->powerBar4), 0.0f);

    // All at zero: the fixed order, so the display does not shuffle.
    TempData::magnetTimeRemaining = TempData::scoreMultiplierTimeRemaining = 0.0f;
    Step();
    EXPECT_EQ(order[0].powerType, T::Magnet);
    EXPECT_EQ(order[1].powerType, T::DoubleJump);
    EXPECT_EQ(order[2].powerType, T::Shield);
    EXPECT_EQ(order[3].powerType, T::X2);
}

TEST_F(REMenuPlayTest, ShieldsBlinkByTheCooldownFraction) {
    SaveData::SetShields(2);
    struct Case {
        float cooldown;
        bool shown;
    };
    // 2.3 and 0.8 both lie 0.3 past a half second and show, while 2.6 and 0.1 both lie 0.1 past
    // one and hide, which fits two blinks a second. A cooldown of zero is not part of the blink
    // and shows steadily.
    for (Case c : {Case{2.3f, true}, Case{2.6f, false}, Case{0.1f, false}, Case{0.8f, true}, Case{0.0f, true}}) {
        TempData::invincibilityCooldown = c.cooldown;
        Step();
        EXPECT_EQ(play->shields->activeSelf(), c.shown) << c.cooldown;
        EXPECT_EQ(play->shieldTxt->gameObject().activeSelf(), c.shown) << c.cooldown;
    }
    EXPECT_EQ(play->shieldTxt->text, "2");
    // The last case left the cooldown at zero, so the shields disappear here because none are left
    // and not because of a blink.
    SaveData::SetShields(0);
    Step();
    EXPECT_FALSE(play->shields->activeSelf());
}

TEST_F(REMenuPlayTest, TheResumeCountsThreeTwoOneAndTheRunMovesAfterTwoPointOneSeconds) {
    // The distance must be past the pause button's threshold, or the button would not come back
    // when the countdown ends.
    TempData::distanceThisRun = 25;
    play->ShowPause();
    play->PauseButtonOnClick();
    pause->BackButtonOnClick();
    EXPECT_FALSE(play->pauseButton->gameObject().activeSelf());
    std::vector<int> steps;
    int frames = 0;
    // The frame limit ends the loop if the run never resumes, and the checks below then fail
    // instead of the test hanging.
    while (TempData::isPaused && frames < 300) {
        if (steps.empty() || steps.back() != play->countdownStep) steps.push_back(play->countdownStep);
        Step();
        ++frames;
    }
    EXPECT_EQ(steps, (std::vector<int>{3, 2, 1}));
    EXPECT_NEAR(frames / 60.0f, 2.1f, 0.05f);
    EXPECT_EQ(TempData::gameState, GameState::Playing);
    EXPECT_TRUE(play->pauseButton->gameObject().activeSelf());
    EXPECT_FALSE(play->resumeCountdown->gameObject().activeSelf());
}

TEST_F(REMenuPlayTest, ThePauseButtonShowsOnlyPastTwentyAndPausesOnlyALivingRun) {
    TempData::distanceThisRun = 19;
    play->Show();
    EXPECT_FALSE(play->pauseButton->gameObject().activeSelf());
    // Twenty itself is enough: 19 hides the button and 20 shows it.
    TempData::distanceThisRun = 20;
    play->Show();
    EXPECT_TRUE(play->pauseButton->gameObject().activeSelf());
    petDead = true;
    play->PauseButtonOnClick();
    EXPECT_EQ(TopName(), "REMenuPlay");
    // With the pet alive again, the death state is the one remaining reason for the second press
    // to be refused.
    petDead = false;
    TempData::gameState = GameState::Death;
    play->PauseButtonOnClick();
    EXPECT_EQ(TopName(), "REMenuPlay");
}

TEST_F(REMenuPlayTest, TwoBannersShowOneAfterTheOther) {
    // The resting height is read before the first banner moves, as both later height checks are
    // measured from it.
    const float top = play->NotificationObject->GetTransform().localPosition.y;
    play->ShowNotification("First", "one", NotificationImage::Coin);
    play->ShowNotification("Second", "two", NotificationImage::GiftBox);
    EXPECT_EQ(play->notificationTitle->text, "First");
    EXPECT_EQ(play->notificationImage->sprite, play->coinSprite);
    Seconds(0.6f);
    EXPECT_NEAR(play->NotificationObject->GetTransform().localPosition.y, top - REMenuPlay::BannerDrop, 0.01f);
    Seconds(2.35f);
    EXPECT_EQ(play->notificationTitle->text, "First");  // down for 3 s
    // This is 0.6 + 2.35 + 0.9 = 3.85 s after the first call. The first banner has gone back up by
    // then, and the queued one has taken over the label and the picture.
    Seconds(0.1f + 0.8f);
    EXPECT_EQ(play->notificationTitle->text, "Second");
    EXPECT_EQ(play->notificationImage->sprite, play->giftBoxSprite);
    EXPECT_TRUE(play->currentlyShowingNotification);
    Seconds(4.0f);
    EXPECT_FALSE(play->currentlyShowingNotification);
    EXPECT_NEAR(play->NotificationObject->GetTransform().localPosition.y, top, 0.01f);
}

TEST_F(REMenuPlayTest, AGemPopUpRestartedWithinASecondStartsFromZero) {
    play->ShowGemPopUp();
    Seconds(0.8f);
    GameObject* popUp = play->gemGainedPopUp.Get();
    EXPECT_GT(popUp->GetTransform().localScale.x, 0.1f);
    play->ShowGemPopUp();
    // The restart resets the scale and hides the object within the call itself, before any frame
    // passes.
    EXPECT_FLOAT_EQ(popUp->GetTransform().localScale.x, 0.0f);
    EXPECT_FALSE(popUp->activeSelf());
    // The times from here count from the second call. A leftover animation from the first would be
    // 0.8 s ahead and would disturb both the size and the end.
    Seconds(1.55f);
    EXPECT_NEAR(popUp->GetTransform().localScale.x, 0.43f, 0.01f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(popUp->GetTransform().localScale.x, 0.0f);
    // At the end the object is still active and is invisible only through its zero scale.
    EXPECT_TRUE(popUp->activeSelf());
}

TEST_F(REMenuPlayTest, TheDogShowGradeIsTheWholePercentBelow) {
    struct Case {
        float score, max;
        const char* text;
    };
    // The percentage is cut and not rounded: 59.9 / 60 is 99.83 percent and gives 99%. A maximum
    // of zero gives 0% instead of a division by zero.
    for (Case c : {Case{45.0f, 60.0f, "75%"}, Case{59.9f, 60.0f, "99%"}, Case{60.0f, 60.0f, "100%"}, Case{0.0f, 60.0f, "0%"},
                   Case{5.0f, 0.0f, "0%"}})
        EXPECT_EQ(REMenuPlay::GradeText(c.score, c.max), c.text) << c.score << "/" << c.max;
    TempData::gallowinScore = 45;
    TempData::gallowinMaxScore = 60;
    play->ShowFinalGallowinScore();
    EXPECT_EQ(play->txtObstacleGrade->text, "75%");
}

TEST_F(REMenuPlayTest, ScoreAndCoinsShowGrouped) {
    // A float near this size moves in steps of 0.125, so the stored score is 1234567.75. The
    // display drops the fraction and does not round up to 1,234,568.
    TempData::scoreThisRun = 1234567.8f;
    TempData::coinsCollectedOnRun = 1000;
    menus->UpdateCoinDisplay();
    Step();
    EXPECT_EQ(play->scoreText->text, "1,234,567");
    EXPECT_EQ(play->coinText->text, "1,000");
}

TEST_F(REMenuPlayTest, TheCollectedPinataFliesToItsHolder) {
    SaveData::SetPinatas(2);
    play->ShowPinataCollectedNotification();
    EXPECT_TRUE(play->pinataWindow->activeSelf());
    EXPECT_TRUE(play->pinatas[0]->activeSelf());
    // The saved count is already two, but the second holder stays dark until the flying one
    // arrives.
    EXPECT_FALSE(play->pinatas[1]->activeSelf());
    Seconds(2.1f);
    EXPECT_TRUE(play->pinatas[1]->activeSelf());
    EXPECT_TRUE(play->holderSparks->activeSelf());
    EXPECT_FALSE(play->pinataTransform->gameObject().activeSelf());
    Seconds(2.6f);
    EXPECT_FALSE(play->pinataWindow->activeSelf());
    EXPECT_TRUE(SaveData::CompletedPinataTutorialHalf());
}
