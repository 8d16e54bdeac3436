/*
 * Checks scoring, the saved best and the life icons of the fruit game in its real scene. Fruit is
 * thrown from the pool and cut directly with the blade's transform, at one point a cut; a lifted
 * finger or a quiet second then closes the chain and pays any bonus. Tests that cut fruit call
 * StartPlay before the first throw, because it gets past the start screen and holds back the
 * scene's own launches.
 */
#include "tests/minigames/FruitWorld.h"

#include "frontend/FruitMinigameSound.h"

using FruitScoring = FruitWorld;
using T = FruitMinigameShotType;

namespace {
// A press and a release with no movement between them, which ends the current chain.
void Lift(SwipeInputButton& surface) {
    PointerEventData e;
    surface.OnPointerDown(e);
    surface.OnPointerUp(e);
}
}  // namespace

TEST_F(FruitScoring, ChainsOfThreeOrMoreScoreDouble) {
    struct Case {
        int cuts;
        int score;
        int chain;  // 0: no bonus
        FruitMinigameSound sound;
    };
    // A chain of three or more pays its length once more: 3 cuts give 3 + 3 = 6 and 7 give 14. The
    // sound changes with the length and stays at ComboSound3 from five on.
    const Case cases[] = {
        {1, 1, 0, FruitMinigameSound::SwordSwing},  {2, 2, 0, FruitMinigameSound::SwordSwing},
        {3, 6, 3, FruitMinigameSound::ComboSound1}, {4, 8, 4, FruitMinigameSound::ComboSound2},
        {5, 10, 5, FruitMinigameSound::ComboSound3}, {7, 14, 7, FruitMinigameSound::ComboSound3},
    };
    StartPlay();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cuts);
        Hud().Restart();
        // Set by hand so that a case without a bonus reads 0 and SwordSwing, not what the case
        // before left behind.
        Hud().chainValue = 0;
        Hud().lastChainSound = FruitMinigameSound::SwordSwing;
        for (int i = 0; i < c.cuts; ++i) Throw(T::Orange).Cut(BladeAt());
        Lift(*Hud().swipeButton.Get());
        // The bonus starts no chain of its own: a further second adds nothing.
        Wait(1.5f);
        EXPECT_EQ(Hud().score, c.score);
        EXPECT_EQ(Hud().chainValue, c.chain);
        EXPECT_EQ(Hud().lastChainSound, c.sound);
        if (c.chain > 0) {
            EXPECT_EQ(Hud().chainText->text, std::to_string(c.chain));
        }
        // Puts this case's fruit away, so none is still in flight when the next case starts.
        for (const auto& [kind, list] : Pool().pooledSliceableList)
            for (const Ref<SliceableObject>& o : list) o->gameObject().SetActive(false);
    }
}

TEST_F(FruitScoring, ALiftedFingerOrAQuietSecondEndsTheChain) {
    StartPlay();
    // Two cuts, a lift, two cuts: two chains of two, no bonus.
    Throw(T::Apple).Cut(BladeAt());
    Throw(T::Apple).Cut(BladeAt());
    Lift(*Hud().swipeButton.Get());
    Throw(T::Pear).Cut(BladeAt());
    Throw(T::Pear).Cut(BladeAt());
    Wait(1.2f);
    EXPECT_EQ(Hud().score, 4);
    // Three cuts with a second's pause before the third.
    Throw(T::Mango).Cut(BladeAt());
    Throw(T::Mango).Cut(BladeAt());
    // 1.1 s is past the one-second limit, so the third mango starts a new chain: 4 + 3 = 7, with
    // no bonus.
    Wait(1.1f);
    Throw(T::Mango).Cut(BladeAt());
    Wait(1.2f);
    EXPECT_EQ(Hud().score, 7);
    EXPECT_EQ(Hud().chainValue, 0);
}

TEST_F(FruitScoring, TheBestLabelTurnsGreenPastTheSavedBestWhichIsSavedOnlyAtTheEndScreen) {
    SaveData::SetBestFruitScore(2);
    Hud().Restart();
    StartPlay();
    for (int i = 0; i < 2; ++i) Throw(T::Lemon).Cut(BladeAt());
    EXPECT_EQ(Hud().bestText->color.g, 1.0f);
    EXPECT_EQ(Hud().bestText->color.r, 1.0f);  // still white at the best
    Throw(T::Lemon).Cut(BladeAt());
    // White and green both have a green value of 1, so red falling to 0 is what shows the change.
    EXPECT_EQ(Hud().bestText->color.r, 0.0f);
    EXPECT_EQ(Hud().bestText->text, "3");
    EXPECT_EQ(SaveData::BestFruitScore(), 2);
    // The lift pays the bonus for the chain of three, 3 + 3 = 6, yet the save still holds 2.
    Lift(*Hud().swipeButton.Get());
    EXPECT_EQ(SaveData::BestFruitScore(), 2);
    // Ends the game by hand: the flag, the event, then turning down the revive, which leads to the
    // end screen where the best is saved.
    Game().ended = true;
    Game().endMinigame.Raise();
    Revive().OnClosePress();
    Wait(2.0f);
    EXPECT_TRUE(Shows(End()));
    EXPECT_EQ(SaveData::BestFruitScore(), 6);
    EXPECT_EQ(End().highscoreText->text, "Highscore: 6");
    EXPECT_EQ(End().scoreText->text, "Score: 6");
}

TEST_F(FruitScoring, AFirstTimePlayerSeesNoBestPanel) {
    for (bool completed : {false, true}) {
        SCOPED_TRACE(completed);
        SaveData::SetCompletedFruitTutorial(completed);
        Hud().Show();
        // The best panel follows the tutorial flag, while the cut prompt shows either way.
        EXPECT_EQ(Active(Hud().highscorePanel), completed);
        EXPECT_TRUE(Active(Hud().cutToStart));
    }
}

TEST_F(FruitScoring, LifeIconsFollowTheLivesAndExtraCountsAreSafe) {
    StartPlay();
    // Five misses outnumber the icons, so the surplus must not reach past the end of the list.
    for (int i = 0; i < 5; ++i) Hud().ActivateMissedFruitAnim(0.0f);
    for (const Ref<Image>& icon : Hud().lifeImages) EXPECT_EQ(icon->sprite, Hud().lostLifeSprite);
    // More lives than icons shows what it can.
    Hud().Revive(5);
    for (const Ref<Image>& icon : Hud().lifeImages) EXPECT_EQ(icon->sprite, Hud().lifeSprite);
    Hud().Revive(1);
    // With one life left, the first icon is the one that is lost.
    Hud().ActivateMissedFruitAnim(0.0f);
    EXPECT_EQ(Hud().lifeImages[0]->sprite, Hud().lostLifeSprite);
}
