#include "core/StateHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/TempData.h"

namespace {
// What the state asked the game above it, one short line a call, with the state it saw at the time.
class RecordingStateHost : public StateHost {
public:
    std::vector<std::string> lines;
    int meterStep = 1;
    long long missionFactor = 1;

    void RunCountersReset() override {
        lines.push_back("run reset, multiplier " + std::to_string(TempData::InnerScoreMultiplier) + " score " +
                        std::to_string(static_cast<int>(TempData::scoreThisRun)));
    }
    int CoinSprintMeterStep() override { return meterStep; }
    void CoinsCollected(int coins) override {
        lines.push_back("coins " + std::to_string(coins) + ", run had " + std::to_string(TempData::coinsCollectedOnRun));
    }
    void DistanceRun(int distance) override {
        lines.push_back("distance " + std::to_string(distance) + ", run has " + std::to_string(TempData::distanceThisRun));
    }
    long long MissionScoreFactor() override { return missionFactor; }
    void InstallRewardTables(RemoteConfigParser::RewardConfigTables tables) override {
        lines.push_back("reward tables, " + std::to_string(tables.allPinataData.size()) + " pinatas, ready " +
                        (RemoteConfigData::hasSetpUpRewardConfig() ? "yes" : "no"));
    }
    void ClearRewardTables() override { lines.push_back("clear reward tables"); }
    void SetBackKeyBlocked(bool blocked) override { lines.push_back(blocked ? "back key off" : "back key on"); }
};

class StateHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        StateHost::Install(host);
    }
    std::shared_ptr<RecordingStateHost> host = std::make_shared<RecordingStateHost>();
};
}  // namespace

TEST_F(StateHostTest, TheRunStateTellsItsHostWithNoScreens) {
    TempData::InnerScoreMultiplier = 3;
    TempData::scoreThisRun = 40.0f;
    TempData::ResetData();
    // The play screen is told once the multiplier and score are back to their start.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"run reset, multiplier 1 score 0"}));
    host->lines.clear();

    host->meterStep = 9;
    TempData::AddCoinsToRun(4, false);
    TempData::AddCoinsToRun(2, true);  // a shiny coin leaves the meter alone
    TempData::coinSprintEnabled = true;
    TempData::AddCoinsToRun(1, false);  // and so does a running sprint
    EXPECT_EQ(TempData::coinSprint, 9);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 7);
    TempData::AddDistanceToRun(12);
    // The challenge counts the coins before the run does; the missions count distance after it.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"coins 4, run had 0", "coins 2, run had 4", "coins 1, run had 6",
                                                     "distance 12, run has 12"}));
}

TEST_F(StateHostTest, TheScoreMultiplierTakesTheMissionsFactorHeldToTheIntRange) {
    struct Case {
        int inner;
        long long factor;
        int expected;
    };
    const Case cases[] = {
        {1, 1, 1},
        {2, 4, 8},
        {3, 0, 0},
        {std::numeric_limits<int>::max(), 22, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 22, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.inner) + " x " + std::to_string(c.factor));
        TempData::InnerScoreMultiplier = c.inner;
        host->missionFactor = c.factor;
        EXPECT_EQ(TempData::ScoreMultiplier(), c.expected);
    }
}

TEST_F(StateHostTest, TheRemoteConfigurationHandsItsRewardTablesToTheHost) {
    RemoteConfigData::ResetForTests();
    EXPECT_EQ(host->lines, (std::vector<std::string>{"clear reward tables"}));
    host->lines.clear();
    RemoteConfigData::SetUpRewardConfig();
    RemoteConfigData::SetUpRewardConfig();  // once ready, not again
    // The built-in tables hold every pinata kind; the host has them before the config reads as ready.
    ASSERT_EQ(host->lines.size(), 1u);
    EXPECT_EQ(host->lines[0].rfind("reward tables, ", 0), 0u) << host->lines[0];
    EXPECT_EQ(host->lines[0].find(" 0 pinatas"), std::string::npos) << host->lines[0];
    EXPECT_NE(host->lines[0].find("ready no"), std::string::npos) << host->lines[0];
    EXPECT_TRUE(RemoteConfigData::hasSetpUpRewardConfig());
}

TEST_F(StateHostTest, APendingPurchaseTurnsTheBackKeyOffUntilItIsOver) {
    PersistentManagerLoader::IAPBlockerCallback(true);
    PersistentManagerLoader::IAPBlockerCallback(false);
    EXPECT_EQ(host->lines, (std::vector<std::string>{"back key off", "back key on"}));
}

TEST_F(StateHostTest, TheDefaultDoesNothingAndAnswersAnOrdinaryRun) {
    StateHost::Install(nullptr);
    TempData::ResetData();
    TempData::AddCoinsToRun(3, false);
    TempData::AddDistanceToRun(5);
    EXPECT_EQ(TempData::coinSprint, 1);
    TempData::InnerScoreMultiplier = 4;
    EXPECT_EQ(TempData::ScoreMultiplier(), 4);
    EXPECT_FALSE(StateHost::Current().LevelTablesFailure());
    EXPECT_TRUE(host->lines.empty());
}
