/*
 * Tests a ladder of missions in which three saved slots hold row numbers of Mission::MissionList,
 * and finishing all three raises the rank and moves the slots on by three rows. Progress comes in
 * through AddProgressToMissions as a type and an amount, and a completed mission pays coins.
 * Progress, completed flags and rank live in static memory; LoadAll fills them from SaveData once
 * per process and mends bad values, and SaveAll writes them back. Many tests set rows, slots and
 * rank by hand to start partway up the ladder, so those three have to agree with each other.
 */
#include "events/Mission.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "editor/REMain.h"
#include "engine/Log.h"

namespace {
class MissionTest : public ::testing::Test {
protected:
    // Coins land in the wallet only once the cloud record is in.
    void SetUp() override { TempData::loadedCloudSave = true; }
};

// Completes the table's rows [0, upTo) as a player would have, slot by slot.
void CompleteRowsBefore(int upTo) {
    for (int i = 0; i < upTo; ++i) {
        Mission& m = Mission::MissionList()[i];
        // The completed flag goes into both the row in memory and its saved key, so the two agree
        // whichever one is read.
        m.SetIsComplete(true);
        SaveData::SetBool(m.CompleteCheck(), true);
        SaveData::SetInt(m.ProgressCheck(), m.Goal());
    }
}

void PlaceSlots(int a, int b, int c) {
    SaveData::SetCurrentMissionA(a);
    SaveData::SetCurrentMissionB(b);
    SaveData::SetCurrentMissionC(c);
}

// Completed missions plus rank, the factor that the score multiplier is built on. A new player has
// 0 + 1 = 1.
int Term() { return Mission::CurrentMissionsComplete() + Mission::currentRank; }

// Reports the row's whole goal under its type, which completes it from any progress of zero or
// more. The row must be in one of the current slots for the report to reach it.
void Finish(int row) {
    Mission& m = Mission::MissionList()[row];
    Mission::AddProgressToMissions(m.Type(), static_cast<float>(m.Goal()));
}
}  // namespace

TEST_F(MissionTest, TheLadderMovesThreeRowsAtATimeAndPaysEachCompletion) {
    Mission::LoadAll();
    Mission::UpdateCurrentMissionSet();
    EXPECT_EQ(SaveData::CurrentMissionA(), 0);
    EXPECT_EQ(Mission::currentRank, 1);
    EXPECT_EQ(Term(), 1);

    Mission::AddProgressToMissions(MissionType::CollectCoins, 500.0f);
    Mission::AddProgressToMissions(MissionType::RunDistance, 1000.0f);
    // Two completions at 100 coins each; the term is now 2 completed + rank 1 = 3.
    EXPECT_EQ(SaveData::Coins(), 200);
    EXPECT_EQ(Term(), 3);
    // The third completion closes the set: slots 0, 1, 2 become 3, 4, 5, and the term jumps by
    // two, to 3 completed + rank 2.
    Mission::AddProgressToMissions(MissionType::DailyTask, 1.0f);
    EXPECT_EQ(SaveData::Coins(), 300);
    EXPECT_EQ(SaveData::CurrentMissionA(), 3);
    EXPECT_EQ(SaveData::CurrentMissionB(), 4);
    EXPECT_EQ(SaveData::CurrentMissionC(), 5);
    EXPECT_EQ(Mission::currentRank, 2);
    EXPECT_EQ(Term(), 5);
    // Stored at once: a rank-up is not lost when "Main" is rebuilt before the next save.
    EXPECT_EQ(SaveData::GetInt(Mission::RankKey, 1), 2);
}

TEST_F(MissionTest, TheJumpThatRanksUpAlsoCountsForTheNewSlot) {
    CompleteRowsBefore(3);
    Mission::currentRank = 2;
    PlaceSlots(3, 4, 5);
    Mission::MissionList()[4].SetIsComplete(true);
    Mission::MissionList()[5].SetIsComplete(true);
    // Row 3 needs 20 jumps, so the single jump below finishes the set and moves the slots to 6, 7
    // and 8. Row 8 counts jumps too, and the same report must still reach it.
    Mission::MissionList()[3].SetProgress(19.0f);
    Mission::AddProgressToMissions(MissionType::Jumps, 1.0f);
    EXPECT_EQ(Mission::currentRank, 3);
    EXPECT_EQ(SaveData::CurrentMissionC(), 8);
    EXPECT_FLOAT_EQ(Mission::MissionList()[8].Progress(), 1.0f);
}

TEST_F(MissionTest, ProgressRules) {
    struct Case {
        const char* what;
        float before;
        float add;
        bool testing;
        float progress;
        bool complete;
        int coins;
    };
    // Row 1: 500 coins pays 100.
    const Case cases[] = {
        {"short of the goal", 0.0f, 499.0f, false, 499.0f, false, 0},
        {"passing the goal lands on it", 400.0f, 250.5f, false, 500.0f, true, 100},
        {"testing mode changes nothing", 0.0f, 500.0f, true, 0.0f, false, 0},
        {"a negative report is taken as it comes", 10.0f, -5.0f, false, 5.0f, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows and rank are static, so each case starts from a reset; coins are in SaveData and
        // are cleared separately.
        Mission::ResetForTests();
        SaveData::SetCoins(0);
        REMain::IsInTestingMode = c.testing;
        Mission::MissionList()[0].SetProgress(c.before);
        Mission::AddProgressToMissions(MissionType::CollectCoins, c.add);
        EXPECT_FLOAT_EQ(Mission::MissionList()[0].Progress(), c.progress);
        EXPECT_EQ(Mission::MissionList()[0].IsComplete(), c.complete);
        EXPECT_EQ(SaveData::Coins(), c.coins);
        // At most one of the three slots is finished in a case, so the rank never moves.
        EXPECT_EQ(Mission::currentRank, 1);
    }
    // The flag is static and would outlast this test.
    REMain::IsInTestingMode = false;
}

TEST_F(MissionTest, ACompleteMissionTakesNoMoreProgressAndKeepsItsFlagOnAReset) {
    Mission& m = Mission::MissionList()[0];
    m.SetProgress(500.0f);
    // The goal is 500, so the mission is complete by now and the higher value is ignored.
    m.SetProgress(700.0f);
    EXPECT_FLOAT_EQ(m.Progress(), 500.0f);
    // Going back to zero is accepted, but the completed flag stays set.
    m.SetProgress(0.0f);
    EXPECT_FLOAT_EQ(m.Progress(), 0.0f);
    EXPECT_TRUE(m.IsComplete());
}

TEST_F(MissionTest, OneRunMissionsDropOnlyUnfinishedProgress) {
    Mission& jumps = Mission::MissionList()[3];  // 20 jumps in one run
    Mission& coins = Mission::MissionList()[0];  // not one-run
    jumps.SetProgress(19.0f);
    coins.SetProgress(300.0f);
    Mission::ResetOneRunMissions();
    EXPECT_FLOAT_EQ(jumps.Progress(), 0.0f);
    EXPECT_FLOAT_EQ(coins.Progress(), 300.0f);
    // At its goal the one-run mission is finished, and the reset must leave both flag and progress
    // alone.
    jumps.SetProgress(20.0f);
    Mission::ResetOneRunMissions();
    EXPECT_TRUE(jumps.IsComplete());
    EXPECT_FLOAT_EQ(jumps.Progress(), 20.0f);
}

TEST_F(MissionTest, ProgressIsStoredWholeAndReadOncePerProcess) {
    Mission& m = Mission::MissionList()[1];
    // Progress is a float in memory but is saved as an int, so 5.5 is stored as 5 and the half is
    // gone after a reload.
    Mission::AddProgressToMissions(MissionType::RunDistance, 5.5f);
    Mission::SaveAll();
    EXPECT_EQ(SaveData::GetInt(m.ProgressCheck(), -1), 5);
    EXPECT_EQ(SaveData::GetInt(Mission::RankKey, -1), 1);

    Mission::ResetForTests();  // a new process
    Mission::LoadAll();
    EXPECT_FLOAT_EQ(Mission::MissionList()[1].Progress(), 5.0f);
    // These saved values differ from memory on purpose. The LoadAll below must ignore them,
    // because this process has already loaded once. The reference m is still used after
    // ResetForTests, so the table has to keep its rows in place.
    SaveData::SetInt(m.ProgressCheck(), 400);
    SaveData::SetInt(Mission::RankKey, 7);
    Mission::LoadAll();  // "Main" rebuilt: memory wins
    EXPECT_FLOAT_EQ(Mission::MissionList()[1].Progress(), 5.0f);
    EXPECT_EQ(Mission::currentRank, 1);
}

TEST_F(MissionTest, TheLadderEndsAtRank21) {
    CompleteRowsBefore(60);
    Mission::currentRank = 20;
    PlaceSlots(57, 58, 59);
    // All rows up to 59 were marked complete; reopening this one leaves a single completion
    // between rank 20 and 21.
    Mission::MissionList()[57].SetIsComplete(false);
    Finish(57);
    EXPECT_EQ(Mission::currentRank, 21);
    EXPECT_EQ(SaveData::CurrentMissionA(), 60);
    EXPECT_EQ(SaveData::CurrentMissionC(), 62);
    // 60 completed rows + rank 21.
    EXPECT_EQ(Term(), 81);
    // Each type below NoMoreMissions gets a huge report. Rank and term stay put, so none of them
    // completes rows 60 to 62 or moves the slots past the end.
    for (int k = 0; k < static_cast<int>(MissionType::NoMoreMissions); ++k)
        Mission::AddProgressToMissions(static_cast<MissionType>(k), 1e9f);
    EXPECT_EQ(Mission::currentRank, 21);
    EXPECT_EQ(Term(), 81);
}

// Stored values no write stores: a rank past the ladder's top, progress at or above the goal without
// the completed flag (the slot would never move on), negative progress. One line names each key.
TEST_F(MissionTest, StoredStateReadsAsTheWritesStoreIt) {
    Mission& m = Mission::MissionList()[0];
    Mission& n = Mission::MissionList()[1];
    SaveData::SetInt(Mission::RankKey, std::numeric_limits<int>::max());
    SaveData::SetInt(m.ProgressCheck(), m.Goal() + 5);
    SaveData::SetBool(m.CompleteCheck(), false);
    SaveData::SetInt(n.ProgressCheck(), -3);
    // Created before LoadAll so that it catches the lines written during the load.
    LogCapture log;
    Mission::LoadAll();
    EXPECT_EQ(Mission::currentRank, Mission::MaxRank);
    EXPECT_TRUE(m.IsComplete());
    // Stored as goal + 5, read back as exactly the goal, with the missing flag restored.
    EXPECT_FLOAT_EQ(m.Progress(), static_cast<float>(m.Goal()));
    EXPECT_FLOAT_EQ(n.Progress(), 0.0f);
    EXPECT_EQ(log.Count(Mission::RankKey), 1u);
    // The trailing space keeps a key from also matching a longer key that begins with it.
    EXPECT_EQ(log.Count(m.ProgressCheck() + " "), 1u);
    EXPECT_EQ(log.Count(n.ProgressCheck() + " "), 1u);
    // The multiplier from the top rank stays a positive int, even with a large inner multiplier.
    TempData::SetScoreMultiplier(std::numeric_limits<int>::max());
    // The largest int times a term of at least 21 does not fit in an int, so the result is held at
    // the maximum.
    EXPECT_EQ(TempData::ScoreMultiplier(), std::numeric_limits<int>::max());
    TempData::SetScoreMultiplier(2);
    EXPECT_EQ(TempData::ScoreMultiplier(), 2 * (Mission::CurrentMissionsComplete() + Mission::MaxRank));
    EXPECT_GT(TempData::ScoreMultiplier(), 0);
}

TEST_F(MissionTest, BadStoredSlotsAreRefilledAtLoad) {
    struct Case {
        const char* what;
        int a, b, c;
        int wantA, wantB, wantC;
    };
    // A valid slot keeps its row; a bad or repeated one gets the lowest row not held by another
    // slot. With 4, 4, 4 the first keeps 4 and the others become 0 and 1. The table has 63 rows,
    // so 63 is the first index outside it.
    const Case cases[] = {
        {"below the table", -1, 1, 2, 0, 1, 2},
        {"past the table", 0, 63, 2, 0, 1, 2},
        {"far past the table", 0, 1, std::numeric_limits<int>::max(), 0, 1, 2},
        {"two slots on one row", 0, 0, 2, 0, 1, 2},
        {"three slots on one row", 4, 4, 4, 4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // LoadAll reads the save only once per process, so without this reset the later cases
        // would not be loaded at all.
        Mission::ResetForTests();
        PlaceSlots(c.a, c.b, c.c);
        // Runs before LoadAll has mended the slots, so counting has to cope with bad row numbers
        // by itself.
        EXPECT_GE(Mission::CurrentMissionsComplete(), 0);  // never indexes outside the table
        Mission::LoadAll();
        EXPECT_EQ(SaveData::CurrentMissionA(), c.wantA);
        EXPECT_EQ(SaveData::CurrentMissionB(), c.wantB);
        EXPECT_EQ(SaveData::CurrentMissionC(), c.wantC);
    }
}

TEST_F(MissionTest, DescriptionsMarkOneRunMissions) {
    int goal = 0;
    // The goal comes back through the second argument, apart from the text key.
    EXPECT_EQ(Mission::GenerateDescriptionFromMission(Mission::MissionList()[3], goal), "MissionsJumpOneRun");
    EXPECT_EQ(goal, 20);
    EXPECT_EQ(Mission::GenerateDescriptionFromMission(Mission::MissionList()[8], goal), "MissionsJump");
    // Names count from 1 while rows count from 0. A mission built outside the table has no number
    // to show.
    EXPECT_EQ(Mission::MissionList()[62].Name(), "Mission 63");
    EXPECT_EQ(Mission().Name(), "INVALID NAME");
}
