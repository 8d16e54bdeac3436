/*
 * Checks the rhythm game's result rules through static functions, with no menu or engine running.
 * A score and a maximum give the stars and the fill of the count-up, and the fill times the
 * maximum gives the number shown as text.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "minigames/MenuRhythmGame.h"

namespace {

// Stars come at 40, 70 and 100 percent of the maximum. For 2000 that is 800, 1400 and 2000, each
// boundary included.
TEST(MenuRhythmGame, StarsFallExactlyOnTheirBoundaries) {
    struct Case {
        float score;
        int stars;
    } cases[] = {{2000, 3}, {2500, 3}, {1999, 2}, {1400, 2}, {1399, 1}, {800, 1}, {799, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(MenuRhythmGame::StarsFor(c.score, 2000.0f), c.stars);
    }
}

// The fill is time * score / maximum, capped at 1: half a second of 3000 against 2000 gives 0.75,
// and the cap is reached after two thirds of a second.
TEST(MenuRhythmGame, TheCountUpFillsInOneSecondAtMostAndStopsAtTheMaximum) {
    EXPECT_FLOAT_EQ(MenuRhythmGame::CountUpFill(0.5f, 3000.0f, 2000.0f), 0.75f);
    EXPECT_FLOAT_EQ(MenuRhythmGame::CountUpFill(2.0f / 3.0f, 3000.0f, 2000.0f), 1.0f);
    EXPECT_FLOAT_EQ(MenuRhythmGame::CountUpFill(1.0f, 3000.0f, 2000.0f), 1.0f);
    EXPECT_EQ(MenuRhythmGame::CountUpText(MenuRhythmGame::CountUpFill(1.0f, 3000.0f, 2000.0f), 2000.0f), "2,000");
    EXPECT_EQ(MenuRhythmGame::CountUpText(MenuRhythmGame::CountUpFill(1.0f, 1234.0f, 2000.0f), 2000.0f), "1,234");
    // A maximum of 0 counts as full even at time zero, which avoids dividing by it.
    EXPECT_FLOAT_EQ(MenuRhythmGame::CountUpFill(0.0f, 10.0f, 0.0f), 1.0f);
    EXPECT_EQ(MenuRhythmGame::CountUpText(1.0f, 0.0f), "0");
}

TEST(MenuRhythmGame, DifficultyNamesAndUnknownNamesPlayEasy) {
    EXPECT_EQ(MenuRhythmGame::GetDifficultyFromName("Medium"), RhythmGameDifficulty::Medium);
    EXPECT_EQ(MenuRhythmGame::GetDifficultyFromName("Hard"), RhythmGameDifficulty::Hard);
    EXPECT_EQ(MenuRhythmGame::GetDifficultyFromName(""), RhythmGameDifficulty::Easy);
    // Created before the unknown name is looked up, so that the message naming it is captured.
    LogCapture log;
    EXPECT_EQ(MenuRhythmGame::GetDifficultyFromName("Expert"), RhythmGameDifficulty::Easy);
    EXPECT_TRUE(log.Contains("Expert"));
    EXPECT_STREQ(MenuRhythmGame::DifficultyName(RhythmGameDifficulty::Hard), "Hard");
}

}  // namespace
