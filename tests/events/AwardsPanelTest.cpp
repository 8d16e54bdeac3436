/*
 * Feeds run results to the awards panel and checks the counters, levels, collect flags and gems
 * that come out. CheckCompletion raises a counter and marks the award as waiting once its
 * threshold is reached; CollectReward then pays a single level and decides whether another is
 * still waiting. That state is read through static accessors and SaveData rather than from the
 * panel object, so tests set the gems or counters they depend on first.
 */
#include "events/AwardsPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/SaveData.h"
#include "core/TempData.h"

namespace {
class AwardsPanelTest : public ::testing::Test {
protected:
    void SetUp() override { TempData::loadedCloudSave = true; }
    AwardsPanel panel;
};
}  // namespace

// Fractions are dropped and a counter never falls. Converting a float beyond the int range is
// undefined in C++, so NaN, huge values and infinity have to be caught before the cast.
TEST_F(AwardsPanelTest, CountersOnlyRiseAndAreRoundedDownSafely) {
    struct Case {
        const char* what;
        float value;
        int counter;
    };
    // Fed in order to MagnetMad (8 / 16 / 30).
    const Case cases[] = {
        {"a first run", 5.9f, 5},
        {"a worse run keeps the better", 3.0f, 5},
        {"not a number is ignored", std::numeric_limits<float>::quiet_NaN(), 5},
        {"a huge value saturates", 1e20f, std::numeric_limits<int>::max()},
        {"infinity changes nothing more", std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.CheckCompletion(Awards::MagnetMad, c.value);
        EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::MagnetMad), c.counter);
    }
}

TEST_F(AwardsPanelTest, AnAwardWaitsOnlyOnceTheCounterReachesTheThreshold) {
    struct Case {
        Awards award;
        float counter;
        float percent;
        bool collect;
    };
    // With a threshold of 200, a counter of 199 is 99.5 %. Rounding to even would show 100, yet 99
    // is expected, so a full bar never appears before the award can be collected. Past the
    // threshold the percentage is not capped.
    const Case cases[] = {
        {Awards::CoinBoostBounty, 199.0f, 99.0f, false},  // 99.5 % is not yet there
        {Awards::CoinBoostBounty, 200.0f, 100.0f, true},
        {Awards::CoinBoostBounty, 25.0f, 12.0f, false},   // 12.5 % to the even neighbour
        {Awards::CoinCollector, 30000000.0f, 300000.0f, true},  // counter x 100 past 32 bits
        {Awards::Accuracy, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.award) * 1000000 + static_cast<int>(c.counter));
        // CheckCompletion only raises a counter, so without this reset the row with 25 would still
        // read the 200 of the row before.
        AwardsPanel::SetAwardValue(c.award, 0);
        AwardsPanel::SetAwardCollect(c.award, false);
        panel.CheckCompletion(c.award, c.counter);
        EXPECT_FLOAT_EQ(panel.AwardCompletion(c.award, 0), c.percent);
        EXPECT_EQ(AwardsPanel::GetAwardCollect(c.award), c.collect);
    }
}

TEST_F(AwardsPanelTest, OneBestRunPaysEachLevelInTurnAndNeverTwice) {
    SaveData::SetGems(0);
    // One result of 120 passes all three thresholds, but the levels are still paid one at a time.
    panel.CheckCompletion(Awards::OneLaneWonder, 120.0f);
    // Running totals, not single payments: the levels pay 1, 2 and 3 gems.
    const int gems[] = {1, 3, 6};
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(AwardsPanel::GetAwardCollect(Awards::OneLaneWonder));
        panel.CollectReward(Awards::OneLaneWonder);
        EXPECT_EQ(AwardsPanel::GetAwardLevel(Awards::OneLaneWonder), level);
        EXPECT_EQ(SaveData::Gems(), gems[level - 1]);
    }
    EXPECT_FALSE(AwardsPanel::GetAwardCollect(Awards::OneLaneWonder));
    EXPECT_FLOAT_EQ(AwardsPanel::SortKey(Awards::OneLaneWonder), -2.0f);  // gold sorts last
}

TEST_F(AwardsPanelTest, TwoPressesInOneFramePayOnlyTheLevelEarned) {
    SaveData::SetGems(0);
    panel.CheckCompletion(Awards::DontJump, 45.0f);  // past 40, short of 60
    panel.CollectReward(Awards::DontJump);
    // The second call finds nothing waiting and must change nothing; if it did not look, it would
    // move the award to level 2, which 45 has not earned.
    panel.CollectReward(Awards::DontJump);
    EXPECT_EQ(AwardsPanel::GetAwardLevel(Awards::DontJump), 1);
    EXPECT_EQ(SaveData::Gems(), 1);
    EXPECT_FALSE(AwardsPanel::GetAwardCollect(Awards::DontJump));
}

TEST_F(AwardsPanelTest, StoredValuesOutsideTheirRangeReadSafely) {
    // Both ends are tried, above 3 and below 0. The checks ask only for a level within 0 to 3, not
    // for a particular one.
    for (int stored : {7, -4}) {
        SaveData::SetAward3Level(stored);
        EXPECT_GE(AwardsPanel::GetAwardLevel(Awards::GiftBoxBonanza), 0);
        EXPECT_LE(AwardsPanel::GetAwardLevel(Awards::GiftBoxBonanza), 3);
    }
    // This award keeps no level or counter: it reads as -1 and 0, and a result or a collect call
    // for it is ignored.
    EXPECT_EQ(AwardsPanel::GetAwardLevel(Awards::TrophyCollector), -1);
    EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::TrophyCollector), 0);
    panel.CheckCompletion(Awards::TrophyCollector, 50.0f);
    panel.CollectReward(Awards::TrophyCollector);
    EXPECT_FALSE(AwardsPanel::GetAwardCollect(Awards::TrophyCollector));
}

TEST_F(AwardsPanelTest, RowsSortByBarCollectableAndGold) {
    // The key is the filled part of the bar, plus 2 when a reward is waiting, so a collectable row
    // always ranks above one still in progress.
    AwardsPanel::SetAwardValue(Awards::RegularRunner, 50);  // half way: 0.5
    AwardsPanel::SetAwardValue(Awards::DontJump, 40);
    AwardsPanel::SetAwardCollect(Awards::DontJump, true);    // waiting: 1 + 2
    EXPECT_FLOAT_EQ(AwardsPanel::SortKey(Awards::RegularRunner), 0.5f);
    EXPECT_FLOAT_EQ(AwardsPanel::SortKey(Awards::DontJump), 3.0f);
    EXPECT_FLOAT_EQ(AwardsPanel::RowHeight(0), -240.0f);
    // Three rows further down is 306 lower, which fits a step of 102 per row.
    EXPECT_FLOAT_EQ(AwardsPanel::RowHeight(3), -546.0f);
}

TEST_F(AwardsPanelTest, OlderSavesConvertTheirCounters) {
    SaveData::SetTotalRuns(120);
    SaveData::SetString("Award3Complete", "(1.0,0.0,0.0)");  // LongDistance: one level from the old text
    SaveData::SetAward14Level(1);                              // IndestrucoPet: one level stored ...
    SaveData::SetString("Award14Complete", "(1.0,1.0,0.0)");  // ... plus one from the old text
    // The old values must be in place before this call, which turns finished levels into the
    // counter that would have earned them: one level of LongDistance becomes 4000, two of
    // IndestrucoPet become 4.
    panel.CheckNewAwardsFallback();
    EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::RegularRunner), 120);
    EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::LongDistance), 4000);
    EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::IndestrucoPet), 4);
    // An award with no old record stays at 0.
    EXPECT_EQ(AwardsPanel::GetAwardValue(Awards::OneLaneWonder), 0);
    EXPECT_TRUE(SaveData::AwardCheck());
}
