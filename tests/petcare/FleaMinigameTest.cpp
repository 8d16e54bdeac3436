/*
 * Plays the two halves of the flea treatment: the glass finds fleas, then the tweezers carry them
 * to the jar one at a time. fleasFound links the two, as it counts fleas found but not yet in the
 * jar. Lifting the glass puts it away only if it found something, and it returns when that count
 * runs out with fleas still on the dog.
 */
#include "petcare/FleaMinigame.h"

#include "tests/petcare/TreatmentWorld.h"

namespace {
using FleaMinigameTest = TreatmentWorld;

TEST_F(FleaMinigameTest, ASweepThatFindsNothingKeepsTheGlass) {
    auto& game = Begin<FleaMinigame>(T::Fleas);
    for (auto& flea : game.fleasOnDog) Place(flea.Get(), game, {0, 100, 0});
    // Glass and finger both stay far from the fleas at (0, 100), so this sweep finds none.
    game.GlassDown({400, -800, 0});
    game.GlassDrag({400, -700, 0});
    game.GlassUp();
    EXPECT_TRUE(game.GlassShowing());
    // The glass sits 30 above the finger: a finger 30 below the fleas finds them.
    game.GlassDrag({0, 70, 0});
    EXPECT_EQ(game.fleasFound, 3);
    EXPECT_FLOAT_EQ(game.fleasOnDog[0]->transform().localScale.x, FleaMinigame::FoundScale);
}

TEST_F(FleaMinigameTest, AllThreeFoundAtOnceArePickedOneByOneAndTheGlassNeverReturns) {
    auto& game = Begin<FleaMinigame>(T::Fleas);
    for (auto& flea : game.fleasOnDog) Place(flea.Get(), game, {0, 100, 0});
    game.GlassDrag({0, 70, 0});
    game.GlassUp();
    ASSERT_FALSE(game.GlassShowing());
    for (int pick = 0; pick < FleaMinigame::FleaCount; ++pick) {
        SCOPED_TRACE(pick);
        game.TweezersDown({300, -500, 0});
        game.TweezersDrag({0, 100, 0});
        EXPECT_TRUE(game.holdingFlea);
        EXPECT_EQ(game.currentFlea, pick);
        // The count drops when a flea is released into the jar, not when it is gripped: it reads
        // 3, 2, 1 over the three picks.
        EXPECT_EQ(game.fleasFound, FleaMinigame::FleaCount - pick) << "the tweezers hold one flea at a time";
        // Another drag over the same spot must not swap the held flea for one of those still lying
        // there.
        game.TweezersDrag({0, 100, 0});
        EXPECT_EQ(game.currentFlea, pick);
        game.TweezersUp();
        EXPECT_TRUE(game.fleasInJar[static_cast<std::size_t>(pick)]->activeSelf());
        EXPECT_FALSE(game.GlassShowing());
    }
    EXPECT_TRUE(Won());
}

TEST_F(FleaMinigameTest, TheGlassComesBackWhileFleasRemainUncaught) {
    auto& game = Begin<FleaMinigame>(T::Fleas);
    Place(game.fleasOnDog[0].Get(), game, {-100, -200, 0});
    Place(game.fleasOnDog[1].Get(), game, {100, 100, 0});
    Place(game.fleasOnDog[2].Get(), game, {100, 100, 0});
    // The glass lands at (-100, -200), on the first flea alone; the other two stay unfound.
    game.GlassDrag({-100, -230, 0});
    game.GlassUp();
    game.TweezersUp();
    EXPECT_FALSE(game.GlassShowing()) << "lifting empty tweezers changes nothing";
    game.TweezersDrag({-100, -200, 0});
    game.TweezersUp();
    EXPECT_TRUE(game.GlassShowing());
    EXPECT_FALSE(Won());
}
}  // namespace
