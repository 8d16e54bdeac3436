/*
 * Checks how light wears bacteria down: exposure shrinks a bacterium, adds up over separate holds,
 * and the treatment is won once all three are dead. Hold plays the finger, and the tests then read
 * scales, finished flags and the win. Spread has to come first, because the light works on every
 * bacterium it reaches.
 */
#include "petcare/EarInfectionMinigame.h"

#include "engine/Image.h"
#include "runner/SwipeInputButton.h"
#include "tests/petcare/TreatmentWorld.h"

namespace {
class EarInfectionMinigameTest : public TreatmentWorld {
protected:
    // The finger that puts the light on bacterium i.
    static Vector3 Under(const EarInfectionMinigame& game, int i) {
        // The light sits YOffset above the finger, so the finger goes that far below the hitbox.
        return At(game.bacteriaHitbox[static_cast<std::size_t>(i)].Get(), game) - Vector3{0, EarInfectionMinigame::YOffset, 0};
    }
    // Far apart, so the light finds one at a time.
    EarInfectionMinigame& Spread(EarInfectionMinigame& game) {
        const Vector3 at[] = {{-300, -300, 0}, {300, 200, 0}, {0, 700, 0}};
        for (int i = 0; i < EarInfectionMinigame::BacteriaCount; ++i) Place(game.bacteriaHitbox[static_cast<std::size_t>(i)].Get(), game, at[i]);
        return game;
    }
    void Hold(EarInfectionMinigame& game, Vector3 finger, float seconds) {
        game.torch->isPressed = true;
        game.SetTorch(finger);
        Wait(seconds);
        game.torch->isPressed = false;
        game.TurnOffTorch();
    }
};

TEST_F(EarInfectionMinigameTest, LightInSeveralPassesAddsUpToTwoSeconds) {
    auto& game = Spread(Begin<EarInfectionMinigame>(T::EarInfection));
    for (int pass = 0; pass < 3; ++pass) Hold(game, Under(game, 0), 0.5f);
    EXPECT_FALSE(game.bacteriaIsFinished[0]);
    // Three passes of 0.5 s use 1.5 of the 2 seconds, which leaves 1 - 1.5 / 2 = 0.25 of the
    // scale.
    EXPECT_NEAR(game.bacteriaImage[0]->transform().localScale.x, 0.25f, 0.02f) << "the scale is not restored between passes";
    // 1.5 + 0.55 = 2.05 s, just past the two seconds.
    Hold(game, Under(game, 0), 0.55f);
    EXPECT_TRUE(game.bacteriaIsFinished[0]);
    EXPECT_EQ(game.bacteriaImage[0]->sprite, game.bacteriaSprites[1]);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(game.bacteriaImage[0]->color.a, 0.0f);
    EXPECT_FALSE(Won()) << "two are still alive";
}

TEST_F(EarInfectionMinigameTest, BacteriaInTheLightTogetherShrinkTogether) {
    auto& game = Spread(Begin<EarInfectionMinigame>(T::EarInfection));
    Place(game.bacteriaHitbox[1].Get(), game, At(game.bacteriaHitbox[0].Get(), game) + Vector3{20, 0, 0});
    // Half of the two seconds leaves half the scale; the third bacterium, out of the light, keeps
    // 1.
    Hold(game, Under(game, 0), 1.0f);
    EXPECT_NEAR(game.bacteriaImage[0]->transform().localScale.x, 0.5f, 0.02f);
    EXPECT_NEAR(game.bacteriaImage[1]->transform().localScale.x, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(game.bacteriaImage[2]->transform().localScale.x, 1.0f);
}

TEST_F(EarInfectionMinigameTest, AFingerLiftedAsTheLastBacteriumDiesStillEndsTheTreatment) {
    auto& game = Spread(Begin<EarInfectionMinigame>(T::EarInfection));
    Hold(game, Under(game, 0), 2.05f);
    Hold(game, Under(game, 1), 2.05f);
    // Small enough for a single light step to finish it.
    game.bacteriaImage[2]->transform().localScale = Vector3{0.001f, 0.001f, 0.001f};
    game.SetTorch(Under(game, 2));
    game.torch->isPressed = true;
    game.LightStep(kFrame);
    ASSERT_TRUE(game.bacteriaIsFinished[2]);
    // Lifted in the same frame: the light step that would have seen all three dead never runs.
    game.torch->isPressed = false;
    game.TurnOffTorch();
    // The release itself does not end the treatment; the win comes during the wait, with the torch
    // off.
    EXPECT_FALSE(game.isFinished);
    Wait(1.0f);
    EXPECT_TRUE(Won());
}
}  // namespace
