/*
 * Pins down how Gallowin tokens become a cup rank and how that rank moves the cabinet and the
 * save. The conversion tests call ConvertScoreToRank directly and need no scene; the others run on
 * the GallowinTestWorld fixture. There a test first writes the save, lets TrophyCheck copy it into
 * the trophies, and then ends a run through the EndRun helper. Level, tokens and rank travel
 * through static TempData fields and the results land in static SaveData, so the order of these
 * calls matters.
 */
#include "events/GallowinNeed.h"

#include "core/GameConstants.h"
#include "tests/events/GallowinTestWorld.h"

namespace {

using Thresholds = GameConstants::GallowinConstants;

// The index in a threshold row is the rank and the value is the lowest score that earns it.
// Checking both the threshold and one below it catches an off-by-one: on level 0 silver starts at
// 10, so 10 gives rank 2 and 9 still gives rank 1.
TEST(GallowinRanks, EveryThresholdOfEveryLevelStartsItsRank) {
    for (int level = 0; level < GallowinNeed::LevelCount; ++level) {
        const auto& row = Thresholds::gallowinThresholds[static_cast<std::size_t>(level)];
        for (int rank = 1; rank < 5; ++rank) {
            const int at = row[static_cast<std::size_t>(rank)];
            SCOPED_TRACE("level " + std::to_string(level) + " rank " + std::to_string(rank));
            EXPECT_EQ(GallowinNeed::ConvertScoreToRank(at, level), rank);
            EXPECT_EQ(GallowinNeed::ConvertScoreToRank(at - 1, level), rank - 1);
        }
        // The two ends of the scale: no tokens is rank 0 on all five levels, and a score far past
        // the last threshold stays at rank 4.
        EXPECT_EQ(GallowinNeed::ConvertScoreToRank(0, level), 0);
        EXPECT_EQ(GallowinNeed::ConvertScoreToRank(1000, level), 4);
    }
}

// On level 0 a score of 35 stays at diamond like 20 does, and a negative score counts as no cup.
// Levels -1 and 5 lie just outside the valid 0 to 4, so even 20 tokens, a diamond on level 0, must
// give rank 0 there.
TEST(GallowinRanks, LevelZeroAndLevelsOutsideTheCabinet) {
    struct Case {
        int score, level, rank;
    };
    const Case cases[] = {{9, 0, 1}, {10, 0, 2}, {20, 0, 4}, {35, 0, 4}, {-3, 0, 0},
                          {20, -1, 0}, {20, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(GallowinNeed::ConvertScoreToRank(c.score, c.level), c.rank) << c.score << " on " << c.level;
}

class GallowinNeedTest : public GallowinTestWorld {};

// With fewer than five levels unlocked, the unlocked count is itself the index of the next level:
// one unlocked highlights trophy 1. With five or more, the rows expect index 0, and the outline
// tells whether there is anything left to improve: off when all five are diamond, on when level 0
// has no cup.
TEST_F(GallowinNeedTest, TrophyCheckHighlightsTheNextLevelToImprove) {
    struct Case {
        const char* name;
        int unlocked;
        std::array<int, 5> best;
        bool ranToday;
        int highlighted;
        bool outlineOn;  // the highlighted trophy's
        std::array<int, 5> ranks;
    };
    const Case cases[] = {
        {"new save", 0, {0, 0, 0, 0, 0}, false, 0, true, {0, 0, 0, 0, 0}},
        {"after a silver", 1, {12, 0, 0, 0, 0}, false, 1, true, {2, 0, 0, 0, 0}},
        {"every level diamond", 5, {20, 8, 14, 21, 10}, false, 0, false, {4, 4, 4, 4, 4}},
        {"ran today, once a day", 1, {12, 0, 0, 0, 0}, true, 1, false, {2, 0, 0, 0, 0}},
        {"a cloud record with 5 unlocked and no scores", 5, {0, 0, 0, 0, 0}, false, 0, true, {0, 0, 0, 0, 0}},
        {"unlocked past the cabinet, scores below 0", 9, {-4, 8, 0, 0, 0}, false, 0, true, {0, 4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test body, so each builds its own cabinet and clears the static save
        // first. SetUp also points need at the new cabinet; without it the outlines and textures
        // of the previous row would leak into the next.
        SetUp();
        SaveData::SetHighestGallowinLevelUnlocked(c.unlocked);
        for (int level = 0; level < 5; ++level) SaveData::SetGallowinScores(level, c.best[static_cast<std::size_t>(level)]);
        SaveData::SetHasRunGallowinToday(c.ranToday);
        need->TrophyCheck();
        EXPECT_EQ(need->highlightedTrophy, c.highlighted);
        EXPECT_EQ(need->trophies[static_cast<std::size_t>(c.highlighted)].OutlineOn(), c.outlineOn);
        for (int level = 0; level < 5; ++level) {
            const GallowinNeed::Trophy& cup = need->trophies[static_cast<std::size_t>(level)];
            EXPECT_EQ(cup.rank, c.ranks[static_cast<std::size_t>(level)]) << "level " << level;
            // A level without a cup never takes a cup texture, even when counted as unlocked.
            if (cup.rank == 0) EXPECT_EQ(cup.trophyMaterial.mainTexture, "");
            else EXPECT_EQ(cup.trophyMaterial.mainTexture, cup.trophyTextures[static_cast<std::size_t>(cup.rank - 1)]);
            // Visibility follows the unlocked count, not the rank: after one silver only trophy 0
            // is visible, although trophy 1 is the highlighted one. The min keeps a count of 9
            // equal to five visible trophies.
            EXPECT_EQ(cup.visible, level < std::min(c.unlocked, 5));
        }
        TearDown();
    }
}

// The second TrophyCheck has to switch an outline off, not merely refrain from switching it on.
// The assertion in between proves that it was on, as otherwise the last expectation could pass for
// nothing.
TEST_F(GallowinNeedTest, ARunTodaySwitchesTheEarlierHighlightOff) {
    need->TrophyCheck();
    ASSERT_TRUE(need->trophies[0].OutlineOn());
    SaveData::SetHasRunGallowinToday(true);
    need->TrophyCheck();
    EXPECT_FALSE(need->trophies[0].OutlineOn());
}

// The sparkle needs both an outline that is on and a width below 10: 9.9 shows it, 10 does not.
// The rows reuse one trophy, so each also checks that the state left by the row before is
// replaced.
TEST_F(GallowinNeedTest, SparkleShowsOnlyOnAThinShownOutline) {
    GallowinNeed::Trophy& cup = need->trophies[0];
    struct Case {
        bool on;
        float width;
        bool sparkle;
    };
    const Case cases[] = {{true, 2.0f, true}, {true, 10.0f, false}, {false, 2.0f, false}, {true, 9.9f, true}};
    for (const Case& c : cases) {
        cup.ChangeOutlineThickness(c.width);
        cup.ToggleOutline(c.on);
        EXPECT_EQ(cup.SparkleShowing(), c.sparkle) << c.on << " " << c.width;
    }
}

// A run of `tokens` on `level` after the cabinet was refreshed from the save.
void EndRun(GallowinNeed& need, int level, int tokens) {
    need.TrophyCheck();
    // EndGallowinRun takes no arguments and reads the run from TempData. The tokens are back at 0
    // once it returns, so they must be set anew for each run.
    TempData::currGallowinSeg = level;
    TempData::currGallowinTokens = tokens;
    need.EndGallowinRun();
}

// On level 0, 12 tokens make a silver and 7 a bronze. The weaker replay must leave the best score
// at 12, the rank at 2 and the unlocked count at 1, yet it still counts as a run, so the total
// reaches 2.
TEST_F(GallowinNeedTest, FirstCupUnlocksTheNextLevelAndAWeakerReplayUnlocksNothing) {
    EndRun(*need, 0, 12);
    EXPECT_EQ(SaveData::GetGallowinScores(0), 12);
    EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1);
    EXPECT_EQ(need->trophies[0].rank, 2);
    EXPECT_TRUE(SaveData::HasRunGallowinToday());
    EXPECT_TRUE(SaveData::HasCompletedGallowinNeedToday());
    EXPECT_EQ(SaveData::TotalGallowinRuns(), 1);
    EXPECT_EQ(TempData::currGallowinTokens, 0);
    EXPECT_TRUE(TempData::currentGallowinSegmentName.empty());

    need->TrophyCheck();
    TempData::currGallowinSeg = 0;
    TempData::currGallowinTokens = 7;
    // CheckForTrophyUnlock is called here without a finished run, so the rank it judges is put
    // into TempData by hand.
    TempData::currentGallowinRank = GallowinNeed::ConvertScoreToRank(7, 0);
    EXPECT_TRUE(need->CheckForTrophyUnlock());  // a bronze is a cup, though not a better one
    EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1);
    EndRun(*need, 0, 7);
    EXPECT_EQ(SaveData::GetGallowinScores(0), 12);
    EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1);
    EXPECT_EQ(need->trophies[0].rank, 2);
    EXPECT_EQ(SaveData::TotalGallowinRuns(), 2);
}

// The first silver has already unlocked level 1. Going on to gold at 15 and diamond at 20 raises
// the stored score and rank, but the unlocked count must stay at 1, or replaying one level would
// open the whole cabinet.
TEST_F(GallowinNeedTest, ABetterCupOnAWonLevelUnlocksNoFurtherLevel) {
    EndRun(*need, 0, 12);
    ASSERT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1);
    for (int tokens : {15, 20}) {  // gold, then diamond
        need->TrophyCheck();
        TempData::currGallowinSeg = 0;
        TempData::currentGallowinRank = GallowinNeed::ConvertScoreToRank(tokens, 0);
        EXPECT_TRUE(need->CheckForTrophyUnlock()) << tokens;
        EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1) << tokens;
        EndRun(*need, 0, tokens);
        EXPECT_EQ(SaveData::GetGallowinScores(0), tokens);
        EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 1) << tokens;
        EXPECT_EQ(need->trophies[0].rank, GallowinNeed::ConvertScoreToRank(tokens, 0));
    }
    EXPECT_EQ(need->trophies[1].rank, 0) << "level 1 playable, still without a cup";
}

// Rank 0 is no cup, so the check answers false and the count stays at 0, both when asked directly
// and after a full run with 0 tokens.
TEST_F(GallowinNeedTest, NoTokensEarnsNoCupAndUnlocksNothing) {
    need->TrophyCheck();
    TempData::currGallowinSeg = 0;
    TempData::currentGallowinRank = 0;
    EXPECT_FALSE(need->CheckForTrophyUnlock());
    EndRun(*need, 0, 0);
    EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 0);
    EXPECT_EQ(need->trophies[0].rank, 0);
}

// The token count of 30 is a diamond on level 0, so only the level can be the reason for ignoring
// the run. Such a run must not use up the daily run or add to the total either.
TEST_F(GallowinNeedTest, ARunOnALevelOutsideTheCabinetChangesNothing) {
    for (int level : {-1, 5}) {
        EndRun(*need, level, 30);
        EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 0);
        EXPECT_FALSE(SaveData::HasRunGallowinToday());
        EXPECT_EQ(SaveData::TotalGallowinRuns(), 0);
    }
}

// Ten tokens are a diamond on level 4, the last one. This is its first cup and would normally
// unlock one more level, but the count must stop at 5.
TEST_F(GallowinNeedTest, TheUnlockNeverCountsPastTheCabinet) {
    SaveData::SetHighestGallowinLevelUnlocked(5);
    EndRun(*need, 4, 10);
    EXPECT_EQ(SaveData::HighestGallowinLevelUnlocked(), 5);
}

}  // namespace
