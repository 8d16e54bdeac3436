#include "petcare/ToothBrushingMinigame.h"

#include "engine/Image.h"
#include "runner/SwipeInputButton.h"
#include "tests/petcare/TreatmentWorld.h"

namespace {
class ToothBrushingMinigameTest : public TreatmentWorld {
protected:
    // Every germ wiped and every tooth clean but the listed dirt left on tooth 5.
    void NearlyDone(ToothBrushingMinigame& game, float lastToothDirt) {
        for (int i = 0; i < ToothBrushingMinigame::TeethCount; ++i) {
            game.teeth[static_cast<std::size_t>(i)]->color.a = i == 5 ? lastToothDirt : 0.05f;
            game.teethDone[static_cast<std::size_t>(i)] = i != 5;
        }
        game.bacteriaDone.fill(true);
    }
    // The brush held away from the mouth.
    void HoldAside(ToothBrushingMinigame& game) {
        game.SetBrush({400, -700, 0});
        game.brush->isPressed = true;
    }
};

TEST_F(ToothBrushingMinigameTest, NearlyCleanTeethFinishAfterAFurtherSecondOfBrushing) {
    auto& game = Begin<ToothBrushingMinigame>(T::Teeth);
    NearlyDone(game, 0.15f);
    HoldAside(game);
    Wait(0.95f);
    EXPECT_FALSE(Won());
    Wait(0.1f);
    EXPECT_TRUE(Won());
}

TEST_F(ToothBrushingMinigameTest, AnEarlierCountDoesNotShortenTheNextBrushing) {
    auto& game = Begin<ToothBrushingMinigame>(T::Teeth);
    game.earlyFinishCheck = 0.95f;
    game.Show();
    EXPECT_FLOAT_EQ(game.earlyFinishCheck, 0.0f);
    NearlyDone(game, 0.15f);
    HoldAside(game);
    Wait(0.5f);
    EXPECT_FALSE(Won());
}

TEST_F(ToothBrushingMinigameTest, TheEndComesOnAStepThatBeginsWithEverythingDone) {
    auto& game = Begin<ToothBrushingMinigame>(T::Teeth);
    NearlyDone(game, 0.05f);
    game.teethDone[5] = true;
    game.bacteriaDone[2] = false;
    Place(game.bacteria[2].Get(), game, {0, 0, 0});
    game.SetBrush({0, 0, 0});
    game.CleaningStep(kFrame);
    EXPECT_TRUE(game.bacteriaDone[2]);
    EXPECT_TRUE(Health().isMinigameActive) << "a germ wiped in this step still counted in it";
    // Lifted now: nothing ends until the brush is held again.
    game.StopBrush();
    Wait(0.5f);
    EXPECT_FALSE(Won());
    game.brush->OnPointerDown(PointerEventData{});
    Frames(1);
    EXPECT_TRUE(Won());
}

TEST_F(ToothBrushingMinigameTest, TheBrushMirrorsPastTheLeftEdgeAndBackOnlyPastTheRight) {
    auto& game = Begin<ToothBrushingMinigame>(T::Teeth);
    game.SetBrush({0, 0, 0});
    struct Move {
        float x;
        bool mirrored;
    } moves[] = {{-60, false}, {-70, false}, {-100, true}, {-200, true}, {50, true}, {0, false}};
    // The mirror is decided on where the brush was before each move; a mirrored brush sits 120 right
    // of a finger that began unmirrored.
    for (const Move& m : moves) {
        SCOPED_TRACE(m.x);
        game.MoveBrush({m.x, 0, 0});
        EXPECT_EQ(game.isFlipped, m.mirrored);
        EXPECT_FLOAT_EQ(At(game.brushRect.Get(), game).x, m.x + (m.mirrored ? 120.0f : 0.0f));
    }
}
}  // namespace
