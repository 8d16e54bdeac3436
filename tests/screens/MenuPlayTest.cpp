/*
 * Checks the display shown during a run: power bars, dog show tokens, multiplier, head starts and
 * their purchase window, shield icon, best score chase, challenge line, tutorial hints and
 * pop-ups. Some tests set TempData and call one update method directly; others start a run and let
 * time pass, so the display's frame step does the work. Much of the input is static state, which
 * is why tests set what they depend on and put back the course theme or the cell afterwards. Timed
 * checks sit just before and just after the moment of change.
 */
#include "screens/MenuPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "engine/Slider.h"
#include "events/ChallengeManager.h"
#include "events/Mission.h"
#include "events/SeasonalEventEffect.h"
#include "runner/KVTile.h"
#include "runner/PowerBar.h"
#include "runner/stCell.h"
#include "tests/EmptyTestScene.h"
#include "tests/screens/RunScreensWorld.h"

namespace {

// For the update methods called by hand, with no run started.
class MenuPlayTest : public RunScreensWorld {
protected:
    // Clears the times remaining but not the totals; a bar with no time left is idle whatever its
    // total says.
    void NoPowerUps() {
        TempData::magnetTimeRemaining = TempData::invincibilityTimeRemaining = 0.0f;
        TempData::doubleJumpTimeRemaining = TempData::scoreMultiplierTimeRemaining = 0.0f;
    }
    // Bar n (1-4): shown, and its fill.
    bool Shown(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->gameObject().activeSelf(); }
    float Fill(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->imageFill->value(); }
    PowerBar::PowerType Type(int n) const { return play->powerBars[static_cast<std::size_t>(n - 1)]->powerType; }
};

}  // namespace

// Bars are filled by time remaining and not by a fixed place for each power: the magnet with 9 s
// takes bar 1 at 9 / 10 = 0.9, the multiplier with 2 s takes bar 2 at 2 / 10 = 0.2, and the other
// two hide.
TEST_F(MenuPlayTest, PowerBarsPutTheLongestFirstAndHideTheIdleOnes) {
    NoPowerUps();
    TempData::magnetTimeRemaining = 9.0f;
    TempData::magnetTotalTimeRemaining = 10.0f;
    TempData::scoreMultiplierTimeRemaining = 2.0f;
    TempData::scoreMultiplierTotalTimeRemaining = 10.0f;
    play->UpdatePowerBars();
    EXPECT_EQ(Type(1), PowerBar::PowerType::Magnet);
    EXPECT_NEAR(Fill(1), 0.9f, 1e-5f);
    EXPECT_EQ(Type(2), PowerBar::PowerType::X2);
    EXPECT_NEAR(Fill(2), 0.2f, 1e-5f);
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));
    EXPECT_FALSE(Shown(3));
    EXPECT_FALSE(Shown(4));

    // The shield alone reads on a fixed 30-second scale.
    NoPowerUps();
    // No total is set for it: 12 s of 30 gives 0.4.
    TempData::invincibilityTimeRemaining = 12.0f;
    play->UpdatePowerBars();
    EXPECT_EQ(Type(1), PowerBar::PowerType::Shield);
    EXPECT_NEAR(Fill(1), 0.4f, 1e-5f);
    EXPECT_FALSE(Shown(2));
}

TEST_F(MenuPlayTest, DogShowRanksFollowTheSegmentThresholdsAndAreAlwaysStored) {
    struct Case {
        int segment, tokens, rank;
    };
    // Segments out of range read as the nearest row.
    for (Case c : {Case{1, 5, 2}, Case{0, 3, 0}, Case{0, 5, 1}, Case{3, 21, 4}, Case{4, 0, 0}, Case{9, 10, 4}, Case{-3, 5, 1}}) {
        EXPECT_EQ(MenuPlay::GallowinRank(c.segment, c.tokens), c.rank) << c.segment << " " << c.tokens;
        TempData::currGallowinSeg = c.segment;
        TempData::currGallowinTokens = c.tokens;
        TempData::maxGallowinTokens = 20;
        // A value no rank has, so that a stored rank 0 can be told from one never written.
        TempData::currentGallowinRank = -1;
        play->UpdateGallowinTokens();
        EXPECT_EQ(TempData::currentGallowinRank, c.rank);
    }
    // No tokens needed: the bar reads 0 rather than dividing by zero.
    Slider* bar = play->gallowinTokenBar.Get();
    TempData::maxGallowinTokens = 0;
    TempData::currGallowinTokens = 3;
    play->UpdateGallowinTokens();
    EXPECT_EQ(bar->value(), 0.0f);
}

TEST_F(MenuPlayTest, MultiplierTextHidesAtOneAndGroupsThousands) {
    Label* text = play->scoreMultiplierText.Get();
    struct Case {
        int multiplier;
        bool shown;
        const char* text;
    };
    for (Case c : {Case{1, false, ""}, Case{12, true, "x12"}, Case{1500, true, "x1,500"}}) {
        // Held at one rank in every pass, which leaves the multiplier as the one thing that
        // varies.
        Mission::currentRank = 1;
        TempData::SetScoreMultiplier(c.multiplier);
        play->UpdateMultiplier();
        EXPECT_EQ(text->gameObject().activeSelf(), c.shown) << c.multiplier;
        // A hidden label's text does not matter, so it is not compared.
        if (c.shown) {
            EXPECT_EQ(text->text, c.text);
        }
    }
}

class MenuPlayRunTest : public RunScreensWorld {
protected:
    // A press that succeeds only means the button took it. The display may still ignore the tap,
    // as the head start guard does below.
    void Tap(const Ref<Button>& button) { ASSERT_TRUE(button->Press()); }
};

// A different sprite for each rank would hide nothing; identical sprites must not hide a new rank.
TEST_F(MenuPlayTest, TheRankIsStoredEvenWhenTheSpritesAreIdentical) {
    // With one sprite for all ranks, a test for "has the sprite changed" would say no between
    // ranks 0 and 1, yet the stored rank and the icon must still move on.
    play->gallowinTrophySprites.fill("Trophy");
    TempData::currGallowinSeg = 0;
    TempData::maxGallowinTokens = 20;
    TempData::currGallowinTokens = 3;
    play->UpdateGallowinTokens();
    EXPECT_EQ(TempData::currentGallowinRank, 0);
    // Rank 0 leaves the trophy faint; the first real rank, at 5 tokens, brings it to full alpha.
    EXPECT_FLOAT_EQ(play->gallowinTrophyIcon->color.a, 0.37f);
    TempData::currGallowinTokens = 5;
    play->UpdateGallowinTokens();
    EXPECT_EQ(TempData::currentGallowinRank, 1);
    EXPECT_FLOAT_EQ(play->gallowinTrophyIcon->color.a, 1.0f);
}

// Two guards are tried in turn: the 0.3 s gap between taps and the head start already running. The
// store goes from 5 to 4 on the first tap, stays there through two ignored ones, then falls to 3
// and 2 as the level reaches its limit of three.
TEST_F(MenuPlayRunTest, HeadStartTapsAreGuardedOnRealTimeAndStopAtThree) {
    SaveData::SetSuperBoost(5);
    TempData::superBoostTime = 15.0f;  // the runner's head start, which keeps the level bar up
    Running();
    ASSERT_TRUE(play->SuperBoostButton->gameObject().activeSelf());
    Tap(play->SuperBoostButton);
    EXPECT_EQ(SaveData::SuperBoost(), 4);
    EXPECT_TRUE(play->boostBarWindow->activeSelf());
    Seconds(0.2f);
    Tap(play->SuperBoostButton);  // within 0.3 s: ignored
    EXPECT_EQ(SaveData::SuperBoost(), 4);
    Seconds(0.2f);
    EXPECT_TRUE(TempData::isSuperBoosting);  // the signal the runner takes
    Tap(play->SuperBoostButton);             // a head start is running: ignored
    EXPECT_EQ(SaveData::SuperBoost(), 4);
    // The runner would lower this signal; here the test does it by hand so that the next tap is
    // allowed.
    TempData::isSuperBoosting = false;
    // A wall clock moved back an hour does not lock the button: the guard counts engine time.
    Clock::Advance(std::chrono::hours(-1));
    Tap(play->SuperBoostButton);
    EXPECT_EQ(SaveData::SuperBoost(), 3);
    for (int i = 0; i < 2; ++i) {
        Seconds(0.4f);
        TempData::isSuperBoosting = false;
        // The third use hides the button, so the second pass finds nothing to press.
        if (play->SuperBoostButton->gameObject().activeSelf()) Tap(play->SuperBoostButton);
    }
    EXPECT_EQ(TempData::superBoostLevel, 3);
    EXPECT_EQ(SaveData::SuperBoost(), 2);
    // Hidden by the limit and not by an empty store: two head starts are left.
    EXPECT_FALSE(play->SuperBoostButton->gameObject().activeSelf());
    EXPECT_EQ(SaveData::TotalHeadstartsUsed(), 3);
}

TEST_F(MenuPlayRunTest, WithOneInStoreTheFirstUseHidesTheButton) {
    // Here the store runs out first, well before the limit of three uses.
    SaveData::SetSuperBoost(1);
    Running();
    Tap(play->SuperBoostButton);
    EXPECT_EQ(SaveData::SuperBoost(), 0);
    EXPECT_FALSE(play->SuperBoostButton->gameObject().activeSelf());
}

TEST_F(MenuPlayRunTest, PurchaseWindowBuysForCoinsAndClosesIntoTheCountdown) {
    struct Case {
        int coins;
        int coinsAfter, boostsAfter;
    };
    // The second case shows the price, 2500 - 500 = 2000 coins. With 1500 the purchase is refused
    // and neither the coins nor the store change.
    for (Case c : {Case{1500, 1500, 0}, Case{2500, 500, 1}}) {
        // With none in store, a tap opens the purchase window instead of using a head start.
        SaveData::SetSuperBoost(0);
        SaveData::SetCoins(c.coins);
        Running();
        Seconds(0.5f);
        Tap(play->SuperBoostButton);
        ASSERT_TRUE(play->buyBoostWindow->activeSelf());
        EXPECT_TRUE(TempData::isPaused);
        // This label shows plain digits, with no thousands separator as the multiplier has.
        EXPECT_EQ(play->totalCoinsText->text, std::to_string(c.coins));
        play->BuyBoost();
        EXPECT_EQ(SaveData::Coins(), c.coinsAfter);
        EXPECT_EQ(SaveData::SuperBoost(), c.boostsAfter);
        play->OnBackButtonPressed();  // the back key closes the window into the 3-2-1
        EXPECT_FALSE(play->buyBoostWindow->activeSelf());
        EXPECT_TRUE(play->resumeCountdown->gameObject().activeSelf());
        EXPECT_EQ(play->resumeCountdown->text, "3");
        // The run stays held until the countdown from 3 has gone, and only then does the button
        // count as back in play.
        Seconds(2.3f);
        EXPECT_FALSE(play->resumeCountdown->gameObject().activeSelf());
        EXPECT_FALSE(TempData::isPaused);
        EXPECT_TRUE(play->SuperBoostButton->gameObject().activeSelf());
        manager->ClearToMainMenu();
    }
    // A dead pet or an ended run: the tap does nothing.
    SaveData::SetSuperBoost(0);
    Running();
    TempData::gameState = GameState::Death;
    Seconds(0.5f);
    // The handler is called directly, so the refusal is its own and not the button's.
    play->SuperBoostButtonOnClick();
    EXPECT_FALSE(play->buyBoostWindow->activeSelf());
}

TEST_F(MenuPlayRunTest, ShieldIconBlinksOnItsCooldownFraction) {
    SaveData::SetShields(2);
    Running();
    struct Case {
        float cooldown;
        bool shown;
    };
    // Only the part after the point decides: .6 hides the icon, .3 shows it and .1 hides it again,
    // so it blinks once per second of cooldown. The count keeps its text while hidden.
    for (Case c : {Case{1.6f, false}, Case{1.3f, true}, Case{1.1f, false}}) {
        TempData::invincibilityCooldown = c.cooldown;
        Seconds(1.0f / 60.0f);
        EXPECT_EQ(play->shields->activeSelf(), c.shown) << c.cooldown;
        EXPECT_EQ(play->shieldTxt->text, "2");
    }
}

TEST_F(MenuPlayRunTest, BestScorePanelChasesOnlyAfterThePinataTutorialAndWithin600) {
    struct Case {
        bool pinataDone;
        float best, score;
        bool shown;
    };
    // The gap to the best score decides. At 0 there is nothing left to chase, 500 shows the panel,
    // and exactly 600 is already too far. The last case is only 100 away but hidden, because the
    // pinata tutorial is not done.
    for (Case c : {Case{true, 1000.0f, 1000.0f, false}, Case{true, 1000.0f, 500.0f, true}, Case{true, 1000.0f, 400.0f, false},
                   Case{false, 1000.0f, 900.0f, false}}) {
        SaveData::SetCompletedPinataTutorial(c.pinataDone);
        SaveData::SetBestScore(c.best);
        TempData::scoreThisRun = c.score;
        Running();
        Seconds(2.0f / 60.0f);
        EXPECT_EQ(play->highscorePanel->activeSelf(), c.shown) << c.best - c.score;
        if (c.shown) {
            EXPECT_EQ(play->highscoreText->text, "500");
        }
        // Hidden and cleared so that the next case starts its run with a fresh panel.
        play->Hide();
        manager->ClearToMainMenu();
    }
}

TEST_F(MenuPlayRunTest, TheDogShowCourseRefreshesNothingInTheFrameStep) {
    Running();
    // Switched after the run has begun, so the score and bars exist but the frame step passes them
    // by.
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    TempData::scoreThisRun = 321.0f;
    TempData::magnetTimeRemaining = TempData::magnetTotalTimeRemaining = 5.0f;
    Seconds(0.1f);
    EXPECT_EQ(play->scoreText->text, "0");
    EXPECT_FALSE(play->powerBars[0]->gameObject().activeSelf());
    TempData::currentSubTheme = enCellSubTheme::Default;
    // One frame on the ordinary course is enough to catch up with the score and the magnet.
    Seconds(1.0f / 60.0f);
    EXPECT_EQ(play->scoreText->text, "321");
    EXPECT_TRUE(play->powerBars[0]->gameObject().activeSelf());
}

TEST_F(MenuPlayRunTest, DogShowIntroHoldsTheRunUntilItsCountdownEnds) {
    // Set before the run starts, since the intro belongs to the start of the course.
    TempData::currentSubTheme = enCellSubTheme::CupContest;
    Running();
    Seconds(0.5f);
    EXPECT_FALSE(TempData::isPaused);
    // The pause begins between 0.5 and 0.6 s, which lets the run get under way first, and is let
    // go between 3.7 and 4.0 s.
    Seconds(0.1f);
    EXPECT_TRUE(TempData::isPaused);
    Seconds(3.1f);  // 3.7 s in
    EXPECT_TRUE(TempData::isPaused);
    Seconds(0.3f);  // 4.0 s in
    EXPECT_FALSE(TempData::isPaused);
    TempData::currentSubTheme = enCellSubTheme::Default;
}

TEST_F(MenuPlayRunTest, WithChallengesOffTheBannerStaysHiddenButTheLineFollowsProgress) {
    auto* challenges = GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
    challenges->currentChallenge.type = ChallengeType::Distance;
    challenges->currentChallenge.goal = 500;
    challenges->currentChallenge.progress = 120;
    // Both calls that would bring the banner in are made, and both holders have to stay hidden.
    play->StartChallenge();
    play->TransitionChallenge();
    EXPECT_FALSE(play->challengeHolder->activeSelf());
    EXPECT_FALSE(play->challengeProgresseHolder->activeSelf());
    play->UpdateChallenge();
    // The line is written even while its holders are hidden. Sprite 5 marks a challenge under way
    // and sprite 6 one that has reached its goal.
    EXPECT_EQ(play->challengeText->text, "<sprite=5> 120/500");
    challenges->currentChallenge.progress = 500;
    play->UpdateChallenge();
    EXPECT_EQ(play->challengeText->text, "<sprite=6> 500/500");
    // Once the run's challenge is completed the line is left as it was.
    TempData::hasCompletedChallenge = true;
    challenges->currentChallenge.progress = 600;
    play->UpdateChallenge();
    EXPECT_EQ(play->challengeText->text, "<sprite=6> 500/500");
}

// Starts a run with the tutorial not yet done, which the hints depend on. On() places the pet on a
// named tile and steps one frame, so a test reads as a walk from tile to tile.
class MenuPlayHintsTest : public RunScreensWorld {
protected:
    void SetUp() override {
        RunScreensWorld::SetUp();
        SaveData::SetCompletedTutorial(false);
        Running();
    }
    void TearDown() override {
        // Both are static: the cell would outlive the fixture and the PC flag would turn the
        // arrows of later tests.
        TempData::playerCurrentCell.reset();
        TempData::IsPc = false;
        RunScreensWorld::TearDown();
    }
    // The pet on a cell of that tile, `timer` seconds in; one frame of the display's step.
    void On(const char* tile, float timer = 0.0f) {
        // The same tile name keeps the same cell, so repeated calls are time passing in one cell;
        // a new name is a step into another.
        if (!cell || cell->TileDefinition->name != tile) {
            cell = std::make_shared<stCell>(Vector3::zero(), enCellDir::North, EnCellType::Run, nullptr);
            cell->TileDefinition = std::make_shared<KVTile>();
            cell->TileDefinition->name = tile;
            TempData::playerCurrentCell = cell;
        }
        TempData::playerTimer = timer;
        engine.Step(1.0f / 60.0f);
    }
    bool Arrow() const { return play->tutorialArrowHolder->activeSelf(); }
    float ArrowZ() const { return play->tutorialArrowHolder->GetTransform().GetLocalEulerAngles().z; }
    std::shared_ptr<stCell> cell;
};

TEST_F(MenuPlayHintsTest, JumpArrowWaitsForATimeInTheCellAndASwipeArrowKeepsItsTurn) {
    On("Tutorial Slow Jump", 0.3f);
    EXPECT_FALSE(Arrow());
    EXPECT_FALSE(play->tutorial->gameObject().activeSelf());
    // The wait ends between 0.30 and 0.36 s in the same cell.
    On("Tutorial Slow Jump", 0.36f);
    EXPECT_TRUE(Arrow());
    EXPECT_NEAR(ArrowZ(), 0.0f, 0.01f);
    On("Blank");
    EXPECT_FALSE(Arrow());
    On("Tutorial Slow Left");
    EXPECT_NEAR(ArrowZ(), 90.0f, 0.01f);
    On("Tutorial Slow Right");  // straight after: the left arrow stays
    EXPECT_NEAR(ArrowZ(), 90.0f, 0.01f);
    // A tile without a hint takes the arrow away, and the next swipe hint can then set its own
    // turn.
    On("Blank");
    On("Tutorial Slow Right");
    // A right turn may be reported as -90 or 270. Adding 360 and taking the remainder gives 270
    // for both: -90 + 360 = 270, and 270 + 360 = 630, which leaves 270.
    EXPECT_NEAR(std::fmod(ArrowZ() + 360.0f, 360.0f), 270.0f, 0.01f);
}

TEST_F(MenuPlayHintsTest, OnPcTheArrowTurnsSidewaysAndTheTapHintStaysHidden) {
    TempData::IsPc = true;
    On("Tutorial Slow Left");
    // On PC the turn is read from the y axis and not from z as above.
    EXPECT_NEAR(play->tutorialArrowHolder->GetTransform().GetLocalEulerAngles().y, 90.0f, 0.01f);
    On("Tutorial DoubleTap");
    EXPECT_FALSE(play->tapClip->gameObject().activeSelf());
    EXPECT_FALSE(play->shieldWindow->activeSelf());
}

TEST_F(MenuPlayHintsTest, TheRevealComesTwoSecondsAfterTheTutorialEnds) {
    SaveData::SetCompletedTutorial(true);
    TempData::showEndTutorial = true;
    // Hidden by hand first, so that the window seen later can only have come from the reveal.
    play->shieldWindow->SetActive(false);
    Seconds(1.9f);
    EXPECT_FALSE(play->shieldWindow->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(play->shieldWindow->activeSelf());
    // The request is used up by the reveal and does not repeat.
    EXPECT_FALSE(TempData::showEndTutorial);
}

TEST_F(MenuPlayHintsTest, PinataNoticeFliesToTheNewestSlot) {
    struct Case {
        int held;
        int shownBefore;
    };
    // The store keeps at most four pinatas: a fifth counts as four, the newest in the last slot.
    for (Case c : {Case{1, 0}, Case{5, 3}}) {
        SaveData::SetPinatas(c.held);
        play->ShowPinataCollectedNotification();
        int shown = 0;
        for (const Ref<GameObject>& icon : play->pinatas) shown += icon->activeSelf() ? 1 : 0;
        // The newest pinata is left out while the notice is on its way: with 1 held no icon shows
        // yet, with 5 held three of the four do.
        EXPECT_EQ(shown, c.shownBefore) << c.held;
        Seconds(6.0f);
        // The slot is the count less one, capped at the last: 1 held gives slot 0, and 5 held
        // gives min(4, 3) = 3.
        EXPECT_TRUE(play->pinatas[static_cast<std::size_t>(std::min(c.held - 1, 3))]->activeSelf());
        EXPECT_FALSE(play->pinataWindow->activeSelf());
        EXPECT_TRUE(SaveData::CompletedPinataTutorialHalf());
    }
}

TEST_F(MenuPlayHintsTest, ASecondGemRestartsThePopUpFromZero) {
    play->ShowGemPopUp();
    // Stopped partway through the growth, so that the second call has something to reset.
    Seconds(0.8f);
    EXPECT_GT(play->gemGainedPopUp->GetTransform().localScale.x, 0.0f);
    play->ShowGemPopUp();
    EXPECT_EQ(play->gemGainedPopUp->GetTransform().localScale.x, 0.0f);
    EXPECT_FALSE(play->gemGainedPopUp->activeSelf());
    Seconds(1.6f);
    // The full 1.6 s after the second call brings it to its resting scale of 0.43, with nothing
    // left over from the first.
    EXPECT_NEAR(play->gemGainedPopUp->GetTransform().localScale.x, 0.43f, 0.01f);
}

TEST_F(MenuPlayTest, ShowingTheDisplayLandsATokenFlightStillUnderWay) {
    // The flag is static and is set by hand to stand for a flight in progress. Show() settles it
    // only when an effect exists in the scene, so it is called once without and once with one.
    SeasonalEventEffect::isAnimationFinished = false;
    play->Show();  // no effect in the scene: nothing to land
    EXPECT_FALSE(SeasonalEventEffect::isAnimationFinished);
    GameObject::Create("EventEffect")->AddComponent<SeasonalEventEffect>();
    play->Show();
    EXPECT_TRUE(SeasonalEventEffect::isAnimationFinished);
}
