/*
 * Exercises TempData's static run state: the reset before a run, coin and portal counting, timers,
 * overlap, touch conversion, the score multiplier and store prices. SetUp swaps in an in-memory
 * preference store and then resets the static classes that TempData draws on, so each test starts
 * from defaults. Most tests write the static fields directly, make one call and read the fields
 * back; two also build an engine, for the menu display and for billing. Tests that change the
 * screen size, billing or the loaded scene put those back themselves.
 */
#include "core/TempData.h"

#include <gtest/gtest.h>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/MemoryPreferenceStore.h"
#include "engine/PlayerPrefs.h"
#include "events/Mission.h"
#include "frontend/NMenuManager.h"
#include "engine/Label.h"
#include "screens/MenuPlay.h"
#include "services/KVBillingManager.h"
#include "tests/EmptyTestScene.h"

namespace {
class TempDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is replaced before anything else, so that saved values read or written from
        // here on stay in memory.
        PlayerPrefs::SetStore(std::make_unique<MemoryPreferenceStore>());
        SaveData::ResetForTests();
        RemoteConfigData::ResetForTests();
        TempData::ResetForTests();
        // The multiplier depends on Mission::currentRank, which some tests change. Resetting it
        // here keeps a rank from reaching the next test.
        Mission::ResetForTests();
        Clock::ResetForTests();
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
    }
};
}  // namespace

TEST_F(TempDataTest, ResetDataPreparesRunAndKeepsProcessState) {
    // Dirty every field ResetData touches, and some it must leave alone.
    TempData::coinSprintTime = 3.0f;
    TempData::inCutscene = true;
    TempData::hitHighscore = true;
    TempData::scoreThisRun = 500.0f;
    TempData::coinSprintValue = 800;
    TempData::coinSprint = 40;
    TempData::superBoostLevel = 2;
    TempData::magnetTimeRemaining = -10000.0f;
    TempData::doubleJumpTimeRemaining = -1000.0f;
    TempData::scoreMultiplierTimeRemaining = 4.0f;
    TempData::InnerScoreMultiplier = 2;
    TempData::coinsCollectedOnRun = 99;
    TempData::distanceThisRun = 1234;
    TempData::hasSpawnedPortal = true;
    TempData::hasCompletedChallenge = true;
    TempData::playerPosition = {1.0f, 2.0f, 3.0f};
    TempData::lastCoinBoostCellPos = {5.0f, 5.0f, 5.0f};
    TempData::gameState = GameState::Playing;
    TempData::currGallowinTokens = 7;
    TempData::numOfDeaths = 3;
    // The value in memory and the saved one differ on purpose: reading 1000 after the reset can
    // only come from the save.
    TempData::totalRunTime = 0.0f;
    SaveData::SetTotalRunTime(1000.0f);
    TempData::bankedScoreThisRun = 12.0f;
    TempData::magentCoinsCollectedOnRun = 8;

    TempData::ResetData();

    EXPECT_FLOAT_EQ(TempData::coinSprintTime, -5.0f);
    EXPECT_FALSE(TempData::inCutscene);
    EXPECT_FALSE(TempData::hitHighscore);
    EXPECT_FLOAT_EQ(TempData::scoreThisRun, 0.0f);
    EXPECT_EQ(TempData::coinSprintValue, 200);
    EXPECT_EQ(TempData::coinSprint, 0);
    EXPECT_EQ(TempData::superBoostLevel, 0);
    // Power-up timers go to 0 on a reset, not back to their first-use values.
    EXPECT_FLOAT_EQ(TempData::magnetTimeRemaining, 0.0f);
    EXPECT_FLOAT_EQ(TempData::doubleJumpTimeRemaining, 0.0f);
    EXPECT_FLOAT_EQ(TempData::scoreMultiplierTimeRemaining, 0.0f);
    EXPECT_EQ(TempData::InnerScoreMultiplier, 1);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 0);
    EXPECT_EQ(TempData::distanceThisRun, 0);
    EXPECT_FALSE(TempData::hasSpawnedPortal);
    EXPECT_FALSE(TempData::hasCompletedChallenge);
    EXPECT_EQ(TempData::playerPosition, Vector3::zero());
    // Both boost cell positions go back behind the start, 100 and 120 units away along z, rather
    // than to the origin.
    EXPECT_EQ(TempData::lastCoinBoostCellPos, Vector3(0.0f, 0.0f, -100.0f));
    EXPECT_EQ(TempData::firstCoinBoostCellPos, Vector3(0.0f, 0.0f, -120.0f));
    // The previous speed is set to match the starting speed, so a new run begins with no
    // difference between the two.
    EXPECT_FLOAT_EQ(TempData::playerRunSpeed, GameConstants::GameplayConstants::MinSpeed());
    EXPECT_FLOAT_EQ(TempData::previousRunSpeed, TempData::playerRunSpeed);
    // The end-of-level portal comes 5 s after the challenge is completed (default setting 60 s).
    EXPECT_FLOAT_EQ(TempData::eolPortalTimer, 55.0f);
    // The saved total run time is reloaded, and past the countdown the portal is open.
    EXPECT_FLOAT_EQ(TempData::totalRunTime, 1000.0f);
    // 1000 s is past the default countdown of 300 s, so the list holds exactly one open entry.
    EXPECT_EQ(TempData::arePortalsOpen, std::vector<bool>{true});

    // From here on the fields must keep what was set above. They belong to more than one run or
    // are cleared elsewhere, so adding one to ResetData breaks this part.
    EXPECT_EQ(TempData::gameState, GameState::Playing);
    EXPECT_EQ(TempData::currGallowinTokens, 7);
    EXPECT_EQ(TempData::numOfDeaths, 3);
    EXPECT_FLOAT_EQ(TempData::bankedScoreThisRun, 12.0f);
    EXPECT_EQ(TempData::magentCoinsCollectedOnRun, 8);
}

TEST_F(TempDataTest, PortalsOpenOnlyPastTheCountdownAndStayOpen) {
    // Default countdown 300 s of total run time; the comparison is strict.
    SaveData::SetTotalRunTime(300.0f);
    // Loading also updates the portal list. At exactly 300 s the entry exists but is still closed.
    TempData::LoadSavedData();
    EXPECT_FLOAT_EQ(TempData::totalRunTime, 300.0f);
    EXPECT_FALSE(TempData::arePortalsOpen.at(0));
    EXPECT_FALSE(TempData::CheckPortalArray());

    // Changing the time alone opens nothing; the entry flips when CheckPortalArray runs, and that
    // same call already returns true.
    TempData::totalRunTime = 301.0f;
    EXPECT_TRUE(TempData::CheckPortalArray());
    EXPECT_TRUE(TempData::arePortalsOpen.at(0));

    // An open entry never closes again.
    TempData::totalRunTime = 0.0f;
    EXPECT_TRUE(TempData::CheckPortalArray());

    TempData::arePortalsOpen.clear();
    // An empty list has no closed entry, so the check answers true rather than failing.
    EXPECT_TRUE(TempData::CheckPortalArray());
}

TEST_F(TempDataTest, CoinsWithoutCurrentCellCountAsOrdinaryCell) {
    TempData::AddCoinsToRun(5, false);
    EXPECT_EQ(TempData::coinSprint, 1);  // one step per call, whatever the count
    EXPECT_EQ(TempData::coinsCollectedOnRun, 5);
    EXPECT_EQ(TempData::coinsCollectedDuringCoinBoost, 0);
    EXPECT_EQ(TempData::magentCoinsCollectedOnRun, 0);

    TempData::AddCoinsToRun(3, true);  // shiny: no meter step
    EXPECT_EQ(TempData::coinSprint, 1);

    // With a sprint and a magnet both active, the same 4 coins go to three counters: the boost's,
    // the magnet's and the run's. The run total is 5 + 3 + 4 = 12.
    TempData::coinSprintEnabled = true;
    TempData::magnetTimeRemaining = 2.0f;
    TempData::AddCoinsToRun(4, false);
    EXPECT_EQ(TempData::coinSprint, 1);  // no meter step during a sprint
    EXPECT_EQ(TempData::coinsCollectedDuringCoinBoost, 4);
    EXPECT_EQ(TempData::magentCoinsCollectedOnRun, 4);
    EXPECT_EQ(TempData::coinsCollectedOnRun, 12);
}

TEST_F(TempDataTest, TimeUntilCanOpenGivesTotalHours) {
    using namespace std::chrono;
    // Pinned to one instant from which the starts are built, so the results can be compared
    // exactly without the passing of time getting in.
    TempData::cachedNow = Clock::UtcNow();
    const Clock::Instant now = TempData::cachedNow;
    struct Case {
        Clock::Instant start;
        float hours;
        float minutes;
        TimeParts expected;
    };
    // 25 hours stay 25 instead of rolling into a day, and 1.5 h plus 2 min is 92 min, or 1 h 32
    // min. A time already past gives negative parts, and a NaN hour count adds nothing, leaving
    // the 10 minutes.
    const Case cases[] = {
        {now, 25.0f, 0.0f, {25, 0, 0}},
        {now, 1.5f, 2.0f, {1, 32, 0}},
        {now + seconds{59}, 0.0f, 0.0f, {0, 0, 59}},
        {now - hours{2} - seconds{30}, 0.0f, 0.0f, {-2, 0, -30}},
        {now, std::nanf(""), 10.0f, {0, 10, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TempData::TimeUntilCanOpen(c.start, c.hours, c.minutes), c.expected)
            << c.hours << " h " << c.minutes << " min";
    }
    EXPECT_EQ(TempData::TimeSpanUntilTimerFinished(now + minutes{3}), seconds{180});
}

TEST_F(TempDataTest, RectanglesThatTouchOverlap) {
    // x, y are centres.
    EXPECT_TRUE(TempData::RectOverlap(Rect(0, 0, 2, 2), Rect(2, 0, 2, 2)));
    // Centres 2 apart equal the two half widths, 1 + 1, and count as touching; 2.01 is just
    // beyond. The next line does the same for y, with 3 against 2.
    EXPECT_FALSE(TempData::RectOverlap(Rect(0, 0, 2, 2), Rect(2.01f, 0, 2, 2)));
    EXPECT_FALSE(TempData::RectOverlap(Rect(0, 3, 2, 2), Rect(0, 0, 2, 2)));
    // One rectangle lies wholly inside the other: the centres are 1 apart, well within the half
    // sizes of 5 + 0.5.
    EXPECT_TRUE(TempData::RectOverlap(Rect(0, 0, 10, 10), Rect(1, 1, 1, 1)));
}

TEST_F(TempDataTest, ScoreMultiplierScalesWithMissions) {
    Mission::currentRank = 2;  // 3 missions complete from rank 1, plus the rank
    TempData::SetScoreMultiplier(2);
    // The setter stores the plain 2. The missions' share is applied when the multiplier is read,
    // giving 2 x 5 = 10.
    EXPECT_EQ(TempData::InnerScoreMultiplier, 2);
    EXPECT_EQ(TempData::ScoreMultiplier(), 2 * (3 + 2));
}

TEST_F(TempDataTest, PriceFallsBackToBuyUntilBillingIsReady) {
    Localization::ResetForTests();
    KVBillingManager::ResetForTests();
    // The list is sized by hand so that entry 7, the one read for Gems50, exists. A price is
    // present, yet billing was never started, so the buy text must win.
    KVBillingManager::Products.resize(IAPButtonTypeCount);
    KVBillingManager::Products[7].price = "\u00a31.99";
    EXPECT_EQ(TempData::GetIAPPriceFromType(IAPButtonType::Gems50), "Buy");
    KVBillingManager::ResetForTests();
}

TEST_F(TempDataTest, TouchInCanvasCoordinates) {
    // The screen and the canvas differ in height, so y is scaled by 2340 / 1920 = 1.21875 while x
    // keeps its scale.
    Device::SetScreenSize(1080, 1920);
    TempData::canvasWidth = 1080.0f;
    TempData::canvasHeight = 2340.0f;
    // The halves are separate fields and must agree with the full sizes, since they move the
    // origin to the centre: 960 x 1.21875 - 1170 = 0.
    TempData::halfCanvasWidth = 540.0f;
    TempData::halfCanvasHeight = 1170.0f;
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({540.0f, 960.0f}), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({0.0f, 0.0f}), Vector3(-540.0f, -1170.0f, 0.0f));
    EXPECT_EQ(TempData::ConvertTouchToScreenSpace({1080.0f, 1920.0f}), Vector3(540.0f, 1170.0f, 0.0f));
    Device::ResetForTests();
}

// With the menu manager and its in-run display present, a new run clears the display's score and
// refreshes its multiplier to the reset value.
TEST_F(TempDataTest, ResetDataRefreshesTheInRunDisplay) {
    Engine engine;
    // The scene is loaded before any object is created, and a failure stops the test because the
    // rest depends on it.
    ASSERT_TRUE(LoadEmptyTestScene(engine));
    GameObject* root = GameObject::Create("Menus");
    auto* manager = root->AddComponent<NMenuManager>();
    manager->menuPlay = GameObject::Create("MenuPlay", root)->AddComponent<MenuPlay>();
    Label* score = GameObject::Create("ScoreText", root)->AddComponent<Label>();
    Label* multiplier = GameObject::Create("ScoreMultiplierText", root)->AddComponent<Label>();
    // The labels are wired by hand, as this empty scene brings no menu layout of its own.
    manager->menuPlay->scoreText = score;
    manager->menuPlay->scoreMultiplierText = multiplier;
    Mission::currentRank = 1;  // no mission complete from rank 1: the multiplier is InnerScoreMultiplier
    TempData::SetScoreMultiplier(4);
    manager->UpdateMultiplyerDisplay();
    // Stale text from an earlier run. Without it, a reset that never touched the label could go
    // unnoticed.
    score->text = "1,250";
    // The label has to be showing "x4" first; otherwise finding it hidden after the reset would
    // prove nothing.
    ASSERT_TRUE(multiplier->gameObject().activeSelf());
    ASSERT_EQ(multiplier->text, "x4");

    TempData::ResetData();
    EXPECT_EQ(score->text, "0");
    // At a multiplier of 1 the label is hidden rather than showing "x1".
    EXPECT_FALSE(multiplier->gameObject().activeSelf());

    // Without its display the reset leaves the manager alone.
    manager->menuPlay = nullptr;
    TempData::ResetData();
    EXPECT_EQ(TempData::InnerScoreMultiplier, 1);
}

TEST_F(TempDataTest, StorePricesWaitForAGameSceneAndBilling) {
    Engine engine;
    Localization::ResetForTests();
    KVBillingManager::ResetForTests();
    KVBillingManager::Create(std::vector<KVIAP>(IAPButtonTypeCount));
    // Billing does not become ready inside Create, so the engine is run until it reports so. The
    // limit makes a start that never finishes fail instead of hanging.
    ASSERT_TRUE(engine.RunUntil([] { return KVBillingManager::IsInitialized(); }, 60));
    // Set once billing is ready, so the rows below differ in the loaded scene alone.
    KVBillingManager::Products[7].price = "\u00a31.99";
    struct Case {
        SceneEnums loaded;
        const char* price;
    };
    // Billing is ready in every row, yet with just the persistent managers loaded the text is
    // still "Buy". A minigame scene counts as a game scene as much as the main one.
    const Case cases[] = {
        {SceneEnums::PersistentManagers, "Buy"},
        {SceneEnums::Main, "\u00a31.99"},
        {SceneEnums::FruitCutting, "\u00a31.99"},
    };
    for (const Case& c : cases) {
        GameLoadingScreen::loadedScene = c.loaded;
        EXPECT_EQ(TempData::GetIAPPriceFromType(IAPButtonType::Gems50), c.price) << SceneName(c.loaded);
    }
    // The loaded scene and billing are static and the fixture does not reset them, so later tests
    // would otherwise see this price.
    GameLoadingScreen::ResetForTests();
    KVBillingManager::ResetForTests();
}
