/*
 * Drives the fruit game past its last life and checks what follows: a bomb's explosion, the revive
 * offer taken by pass or by advert or refused, and the end screen. The fixture's helpers advance
 * the world frame by frame, lose lives through the HUD and raise the advert's completion as an
 * event, so no real advert is needed. The end screen test steers its waits through static save and
 * advert flags, which it puts back after each case.
 */
#include "tests/minigames/FruitWorld.h"

#include "services/LoadingIndicator.h"

using T = FruitMinigameShotType;

class FruitEndingWorld : public FruitWorld {
protected:
    template <typename Done>
    float SecondsUntil(Done done, float limit) {
        // The condition is tested before each frame, so one that already holds returns 0. A
        // timeout returns about `limit`, which looks the same as success on the last frame, so
        // callers check the condition again.
        int n = 0;
        while (!done() && n < static_cast<int>(limit / kFrame)) {
            Frames(1);
            ++n;
        }
        return static_cast<float>(n) * kFrame;
    }
    // Loses the three lives: the revive offer follows a second later.
    void LoseAllLives() {
        for (int i = 0; i < MenuFruitHUD::StartLives; ++i) Hud().ActivateMissedFruitAnim(0.0f);
        Wait(1.1f);
    }
    static void AdvertCompletes() { LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::RindcutterRevive); }
};

TEST_F(FruitEndingWorld, ACutBombRunsTheExplosionBeforeTheGameEnds) {
    StartPlay();
    int ends = 0;
    Game().endMinigame.Connect([&ends] { ++ends; });
    Throw(T::Bomb).Cut(BladeAt());
    EXPECT_EQ(Hud().lives, 0);
    // The blade stops as soon as the bomb is cut, while the end event comes only after the
    // explosion.
    EXPECT_TRUE(Game().blade->gameEnded);
    // 0.5 s, the 1.05 s flash, 1 s, 0.05 s and two frames.
    const float seconds = SecondsUntil([&] { return ends > 0; }, 5.0f);
    // The waits add up to 0.5 + 1.05 + 1 + 0.05 = 2.6 s.
    EXPECT_NEAR(seconds, 2.6f + 2 * kFrame, 2 * kFrame);
    EXPECT_FLOAT_EQ(Game().gameOverFlash->color.a, 0.0f);
    EXPECT_TRUE(Shows(Revive()));
    EXPECT_FALSE(Game().bomb);
}

TEST_F(FruitEndingWorld, APassReviveIsOfferedOncePerGameAndTheAdvertReviveEveryTime) {
    StartPlay();
    LoseAllLives();
    ASSERT_TRUE(Shows(Revive()));
    Revive().OnPlayPassRevive();
    EXPECT_FALSE(Game().ended);
    // A pass revive gives back three lives; the advert revive below gives one.
    EXPECT_EQ(Hud().lives, 3);
    LoseAllLives();
    // The pass revive was taken in this game: straight to the end screen.
    EXPECT_FALSE(Shows(Revive()));
    Wait(1.0f);
    EXPECT_TRUE(Shows(End()));

    End().ContinuePlaying();
    StartPlay();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LoseAllLives();
        ASSERT_TRUE(Shows(Revive()));
        Revive().OnRevivePress();
        Frames(5);
        EXPECT_FALSE(Shows(Revive()));
        EXPECT_FALSE(Game().ended);
        EXPECT_EQ(Hud().lives, 1);
        // Back to a full count, since LoseAllLives takes StartLives misses whatever the HUD holds.
        Hud().lives = 3;
    }
}

TEST_F(FruitEndingWorld, AnAdvertCompletionAfterNoThanksRevivesNothing) {
    StartPlay();
    LoseAllLives();
    Revive().OnClosePress();
    AdvertCompletes();
    Frames(2);
    EXPECT_TRUE(Game().ended);
    EXPECT_LE(Hud().lives, 0);
    // Another purpose's completion is ignored while the offer shows.
    Game().restart.Raise();
    StartPlay();
    LoseAllLives();
    LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    EXPECT_TRUE(Game().ended);
    EXPECT_TRUE(Shows(Revive()));
}

TEST_F(FruitEndingWorld, TheEndScreenGivesUpWaitingForALostSaveOrAdvert) {
    struct Case {
        const char* what;
        bool saveStuck;
        bool advertStuck;
        // Upper bound in seconds; the lower bound is one second less, so 121.5 accepts 120.5 to
        // 121.5. For 0.5 the lower bound is negative and only the upper one tells.
        float shownBy;
    };
    const Case cases[] = {
        {"nothing pending", false, false, 0.5f},
        {"a save that never finishes", true, false, MenuFruitEnd::SaveWaitLimit + 0.5f},
        // Up to a second for a ready advert, then up to 120 s while it is open.
        {"an advert that never closes", false, true, 121.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left the screen shown, which could satisfy the wait below at once.
        End().Hide();
        SaveData::saving = c.saveStuck;
        // A huge time since the last interstitial makes one due; zero keeps the advert out of the
        // case.
        TempData::timeSinceLastInterstitisal = c.advertStuck ? 1e6f : 0.0f;
        KVAdMobManager::Interstitial::IsOpen = c.advertStuck;
        End().Show();
        const float seconds = SecondsUntil([] { return Shows(End()); }, 200.0f);
        EXPECT_LE(seconds, c.shownBy);
        EXPECT_GE(seconds, c.shownBy - 1.0f);
        EXPECT_TRUE(Shows(End()));
        SaveData::saving = false;
        KVAdMobManager::Interstitial::IsOpen = false;
    }
}
