/*
 * Drives the static run state, remote configuration and store code and checks what each asks of or
 * reports to the installed StateHost. The fixture installs a recording host before each test; the
 * code under test calls it, and the recorder writes a line holding state read at that moment.
 * Comparing the whole list therefore checks the calls, their number and whether a value changed
 * before or after the call. The state is static and SetUp resets TempData alone, so tests that use
 * RemoteConfigData or GameLoadingScreen reset or restore those themselves.
 */
#include "core/StateHost.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/PersistentManagerLoader.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Localization.h"

namespace {
// What the state asked the game above it, one short line a call, with the state it saw at the time.
class RecordingStateHost : public StateHost {
public:
    // Grows in call order. Tests clear it between steps so that a comparison covers just the calls
    // made since.
    std::vector<std::string> lines;
    // The fields from here down are answers a test sets beforehand. A step and a factor of 1 leave
    // ordinary counting and scoring unchanged.
    int meterStep = 1;
    long long missionFactor = 1;
    // Empty stands for a store with no subscription product, which differs from a product that is
    // present but not owned.
    std::optional<Clock::Instant> subscriptionExpiry;
    std::optional<std::string> price;
    std::map<RemoteConfigType, std::string> served;

    void RunCountersReset() override {
        // TempData is read inside the call, so old values would show up here if the host were told
        // before the reset had finished.
        lines.push_back("run reset, multiplier " + std::to_string(TempData::InnerScoreMultiplier) + " score " +
                        std::to_string(static_cast<int>(TempData::scoreThisRun)));
    }
    // Plain questions such as this one and MissionScoreFactor leave no line, so exact list
    // comparisons need not allow for how often they are asked.
    int CoinSprintMeterStep() override { return meterStep; }
    void CoinsCollected(int coins) override {
        lines.push_back("coins " + std::to_string(coins) + ", run had " + std::to_string(TempData::coinsCollectedOnRun));
    }
    void DistanceRun(int distance) override {
        lines.push_back("distance " + std::to_string(distance) + ", run has " + std::to_string(TempData::distanceThisRun));
    }
    long long MissionScoreFactor() override { return missionFactor; }
    void InstallRewardTables(RemoteConfigParser::RewardConfigTables tables) override {
        // The ready flag is read during the hand-over. A "no" shows that the tables arrive first
        // and the flag is raised afterwards.
        lines.push_back("reward tables, " + std::to_string(tables.allPinataData.size()) + " pinatas, ready " +
                        (RemoteConfigData::hasSetpUpRewardConfig() ? "yes" : "no"));
    }
    void ClearRewardTables() override { lines.push_back("clear reward tables"); }
    void SetBackKeyBlocked(bool blocked) override { lines.push_back(blocked ? "back key off" : "back key on"); }
    std::optional<Clock::Instant> StoreSubscriptionExpiry() override { return subscriptionExpiry; }
    void CheckPlayPass() override {
        lines.push_back(std::string("check pass, owns ") + (SaveData::OwnsSubscription() ? "yes" : "no"));
    }
    std::optional<std::string> StorePrice(std::size_t index) override {
        // Recorded before answering, even when there is no price, so a test can tell a store that
        // had no answer from one that was never asked.
        lines.push_back("price of " + std::to_string(index));
        return price;
    }
    std::optional<RemoteConfigDataFile> RemoteConfigValue(RemoteConfigType type) override {
        auto it = served.find(type);
        // A type missing from the map means the service has no value for it, which is not the same
        // as serving a bad one.
        if (it == served.end()) return std::nullopt;
        RemoteConfigDataFile file;
        file.fromService = true;
        // Raw and string forms get the same text, so the reader of the value has to do any number
        // parsing and range checking itself.
        file.StringValue = file.rawText = it->second;
        return file;
    }
};

class StateHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        // Googletest builds a new fixture for each test, so the host installed here starts with an
        // empty list and default answers.
        StateHost::Install(host);
    }
    // The fixture keeps its own reference, so the recorder can still be read after a test installs
    // another host in its place.
    std::shared_ptr<RecordingStateHost> host = std::make_shared<RecordingStateHost>();
};
}  // namespace

TEST_F(StateHostTest, TheRunStateTellsItsHostWithNoScreens) {
    // Both values start away from their reset values; with 1 and 0 here the expected line would
    // prove nothing.
    TempData::InnerScoreMultiplier = 3;
    TempData::scoreThisRun = 40.0f;
    TempData::ResetData();
    // The play screen is told once the multiplier and score are back to their start.
    EXPECT_EQ(host->lines, (std::vector<std::string>{"run reset, multiplier 1 score 0"}));
    host->lines.clear();

    // With a step of 9 the meter ends at 9 only if one of the three calls moves it. The coins
    // themselves always count: 4 + 2 + 1 = 7.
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
        // Wider than int, as the host returns it. The largest int times 22 is 47,244,640,234,
        // which needs the wide type before the result is held to the int range.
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
    // The reset itself tells the host to drop its tables, so that line is checked and cleared
    // before the set-up is observed.
    RemoteConfigData::ResetForTests();
    EXPECT_EQ(host->lines, (std::vector<std::string>{"clear reward tables"}));
    host->lines.clear();
    RemoteConfigData::SetUpRewardConfig();
    RemoteConfigData::SetUpRewardConfig();  // once ready, not again
    // The built-in tables hold every pinata kind; the host has them before the config reads as ready.
    ASSERT_EQ(host->lines.size(), 1u);
    // A search backwards from position 0 can match only at the start, so this is a prefix test.
    // The exact count is left open so that the built-in tables can grow.
    EXPECT_EQ(host->lines[0].rfind("reward tables, ", 0), 0u) << host->lines[0];
    // The leading space matters: "10 pinatas" does not contain " 0 pinatas", so just a true zero
    // fails.
    EXPECT_EQ(host->lines[0].find(" 0 pinatas"), std::string::npos) << host->lines[0];
    EXPECT_NE(host->lines[0].find("ready no"), std::string::npos) << host->lines[0];
    EXPECT_TRUE(RemoteConfigData::hasSetpUpRewardConfig());
}

// The callback's flag is the blocked state itself: true while a purchase is pending, false when it
// ends. Exactly one host call is expected for each.
TEST_F(StateHostTest, APendingPurchaseTurnsTheBackKeyOffUntilItIsOver) {
    PersistentManagerLoader::IAPBlockerCallback(true);
    PersistentManagerLoader::IAPBlockerCallback(false);
    EXPECT_EQ(host->lines, (std::vector<std::string>{"back key off", "back key on"}));
}

TEST_F(StateHostTest, TheDefaultDoesNothingAndAnswersAnOrdinaryRun) {
    // Installing null brings back the default answers. The meter step is then 1 and the missions'
    // factor 1, so a multiplier of 4 stays 4.
    StateHost::Install(nullptr);
    TempData::ResetData();
    TempData::AddCoinsToRun(3, false);
    TempData::AddDistanceToRun(5);
    EXPECT_EQ(TempData::coinSprint, 1);
    TempData::InnerScoreMultiplier = 4;
    EXPECT_EQ(TempData::ScoreMultiplier(), 4);
    EXPECT_FALSE(StateHost::Current().LevelTablesFailure());
    // No phone services: nothing to wait for, no store, and a sign-in that answers at once.
    EXPECT_TRUE(StateHost::Current().RemoteConfigFetched());
    EXPECT_FALSE(StateHost::Current().StoreSubscriptionExpiry());
    EXPECT_FALSE(StateHost::Current().ShowConsentFormIfDue());
    // Empty until the callback runs. It is compared straight after the call, so a sign-in that
    // answered later would fail here.
    std::optional<GameServicesSignedIn> answer;
    StateHost::Current().SignInGamesService([&answer](GameServicesSignedIn state) { answer = state; });
    EXPECT_EQ(answer, GameServicesSignedIn::NotSignedIn);
    // The same run calls produced lines in the first test; none here shows that the recorder is
    // really detached.
    EXPECT_TRUE(host->lines.empty());
}

TEST_F(StateHostTest, TheStoreStateIsSavedFromTheSubscriptionExpiryBeforeThePassIsChecked) {
    // Sixty years of 365 days, or 525,600 hours, past the earliest instant. It cannot be confused
    // with Clock::Earliest(), which is what must be saved when nothing is owned.
    const Clock::Instant expiry = Clock::Earliest() + std::chrono::hours(24 * 365 * 60);
    struct Case {
        const char* name;
        std::optional<Clock::Instant> expiry;
        bool owns;
    };
    // A missing product and the minimum date both mean not owned, and both must replace whatever
    // expiry the save held.
    const Case cases[] = {
        {"no subscription product", std::nullopt, false},
        {"not owned", TempData::MinDateTime(), false},
        {"owned", expiry, true},
    };
    TempData::loadedCloudSave = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host->lines.clear();
        // Each row starts from the opposite ownership, so the expected value cannot be left over
        // from the row before.
        SaveData::SetOwnsSubscription(!c.owns);
        host->subscriptionExpiry = c.expiry;
        // Passing the current generation marks the request as the latest one, so its result is
        // applied.
        PersistentManagerLoader::ApplyStoreState(PersistentManagerLoader::storeStateGeneration);
        EXPECT_EQ(SaveData::OwnsSubscription(), c.owns);
        EXPECT_EQ(SaveData::SubscriptionExpiry(), c.owns ? expiry : Clock::Earliest());
        // The recorder reads the saved ownership during the pass check, so the right word here
        // proves that saving came first.
        EXPECT_EQ(host->lines, (std::vector<std::string>{std::string("check pass, owns ") + (c.owns ? "yes" : "no")}));
    }
    // A superseded request changes nothing.
    host->lines.clear();
    PersistentManagerLoader::ApplyStoreState(PersistentManagerLoader::storeStateGeneration - 1);
    EXPECT_TRUE(host->lines.empty());
}

TEST_F(StateHostTest, StorePricesShowOnlyOnceAGameSceneWasLoaded) {
    // Looked up rather than written out, so the test still holds if the wording of the button
    // changes.
    const std::string buy = Localization::Get(GameConstants::LocalizationKeys::buy);
    struct Case {
        SceneEnums scene;
        std::optional<std::string> price;
        std::string shown;
        bool asked;
    };
    // Before a game scene is loaded the host is not even asked. Afterwards it is asked once, and a
    // store without a price falls back to the buy text.
    const Case cases[] = {
        {SceneEnums::PersistentManagers, "1.99", buy, false},
        {SceneEnums::Main, "1.99", "1.99", true},
        {SceneEnums::Main, std::nullopt, buy, true},
    };
    // This static outlives the test and SetUp does not reset it, so the old scene is kept here and
    // put back at the end.
    const SceneEnums before = GameLoadingScreen::loadedScene;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        host->lines.clear();
        GameLoadingScreen::loadedScene = c.scene;
        host->price = c.price;
        EXPECT_EQ(TempData::GetIAPPriceFromType(IAPButtonType::Subscription), c.shown);
        // The host receives the button type's integer value as its product index.
        const std::string asked = "price of " + std::to_string(static_cast<int>(IAPButtonType::Subscription));
        EXPECT_EQ(host->lines, c.asked ? std::vector<std::string>{asked} : std::vector<std::string>{});
    }
    GameLoadingScreen::loadedScene = before;
}

TEST_F(StateHostTest, RemoteValuesComeFromTheHostAndARefusedOneReadsTheBuiltInDefault) {
    struct Case {
        std::optional<std::string> served;
        int expected;
    };
    // No value gives the built-in 3 and "7" gives 7. "seven" is not a number and "-1" is one but
    // is refused, so both fall back to 3.
    const Case cases[] = {{std::nullopt, 3}, {"7", 7}, {"seven", 3}, {"-1", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.served.value_or("(none)"));
        // Reset for each row, so a value taken from the host for one row cannot answer the next.
        RemoteConfigData::ResetForTests();
        host->served.clear();
        if (c.served) host->served[RemoteConfigType::FirstInterstitialShow] = *c.served;
        EXPECT_EQ(RemoteConfigData::FirstInterstitialShow(), c.expected);
    }
}
