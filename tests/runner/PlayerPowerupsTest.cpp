/*
 * Drives the power-up code by hand on a short straight course: a test puts values into the static
 * TempData and SaveData stores, calls one update with a chosen time step, then reads the stores
 * back. Timers are advanced by UpdatePowerups, while pickups are placed in the current cell's list
 * and resolved by UpdatePowerUpCollisions at the pet's position. Because the stores are shared by
 * the whole process, the fixture resets the timers around each test, and the table-driven tests
 * set their starting values again for each row.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/GameObject.h"
#include "runner/PlayerPowerups.h"
#include "runner/PowerUpObject.h"
#include "platform/LocalAnalyticsService.h"
#include "tests/runner/RunWorld.h"

namespace {
class PlayerPowerupsTest : public RunWorld {
protected:
    void SetUp() override {
        Start();
        Straight(6);
        BeginRun();
        // Gives each cell a model by hand, because a cell whose model is missing counts as still
        // loading and holds back a coin sprint.
        for (auto& cell : controller->cells) cell->cellModel = GameObject::Create("Model");
        TempData::coinSprint = 0;
        TempData::coinSprintValue = 200;
        TempData::coinSprintEnabled = false;
        TempData::coinSprintTime = -5.0f;
        // -10000 is the idle value here: the pickup test expects to find it unchanged when a
        // magnet was not taken.
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::invincibilityTimeRemaining = 0.0f;
        TempData::invincibilityCooldown = 0.0f;
        // Read once after the run begins. The tests step the power-ups directly instead of running
        // frames, so this stays the point that pickup offsets are measured from.
        pet = player->position;
    }
    void TearDown() override {
        TempData::coinSprintEnabled = false;
        TempData::magnetTimeRemaining = -10000.0f;
        TempData::invincibilityTimeRemaining = 0.0f;
        RunWorld::TearDown();
    }
    PlayerPowerups& Power() { return *player->powerups; }
    // Adds a pickup to the list that UpdatePowerUpCollisions searches. The returned reference is
    // good only while the list keeps the object; once the pickup is taken it may dangle, so
    // callers fetch the model pointer beforehand.
    PowerUpObject& Pickup(PowerUpType type, Vector3 at) {
        GameObject* model = GameObject::Create("Pickup");
        model->GetTransform().SetPosition(at);
        auto& list = TempData::playerCurrentCell->powerUps;
        list.push_back(std::make_shared<PowerUpObject>(model, type));
        return *list.back();
    }
    Vector3 pet;
};
}  // namespace

TEST_F(PlayerPowerupsTest, LengthsComeFromTheSavedLevelClampedToTheTable) {
    struct Case {
        int level;
        float seconds;
    };
    // Levels outside the table use its nearest end: -4 gives the 10 s of level 0, while 8 and 99
    // give the 30 s of level 5.
    const Case cases[] = {{0, 10}, {3, 19}, {5, 30}, {8, 30}, {-4, 10}, {99, 30}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(PlayerPowerups::PowerUpLength(c.level), c.seconds) << c.level;
}

TEST_F(PlayerPowerupsTest, SprintsStartAtRisingThresholdsAndRunTheirLengthPlusTwoSeconds) {
    SaveData::SetCoinBoost(0);  // 10 s
    // The last value is repeated on purpose: after the fourth sprint the threshold stays at 1200
    // instead of rising further.
    const int thresholds[] = {200, 500, 800, 1200, 1200};
    for (int threshold : thresholds) {
        SCOPED_TRACE(threshold);
        // One coin short must not start a sprint, which pins the comparison to "at least the
        // threshold".
        TempData::coinSprint = threshold - 1;
        Power().UpdatePowerups(0.1f);
        EXPECT_FALSE(TempData::coinSprintEnabled);
        TempData::coinSprint = threshold;
        Power().UpdatePowerups(0.1f);
        ASSERT_TRUE(TempData::coinSprintEnabled);
        // The full 10 s are still there after the starting update, so that update does not use up
        // any of its own time step. The countdown below therefore begins at exactly 10.
        EXPECT_FLOAT_EQ(TempData::coinSprintTime, 10.0f);
        // With 10 s of length and 2 s added, the end lies at 12 s. After 119 steps of 0.1 s the
        // sprint is at 11.9 s and still on; the step of 0.11 s takes it to 12.01 s, leaving a
        // margin for the rounding of repeated float additions.
        for (int i = 0; i < 119; ++i) Power().UpdatePowerups(0.1f);  // 11.9 s
        EXPECT_TRUE(TempData::coinSprintEnabled);
        Power().UpdatePowerups(0.11f);
        EXPECT_FALSE(TempData::coinSprintEnabled);
        EXPECT_EQ(TempData::coinSprint, 0);
    }
}

TEST_F(PlayerPowerupsTest, CellsAndStatesThatHoldBackASprint) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach
        // run-wide state through TempData's statics.
        void (*block)(stCell&);
    };
    const Case cases[] = {
        {"mine-cart cell", [](stCell& c) { c.cellSubTheme = enCellSubTheme::MinecartMinigame; }},
        {"area transition", [](stCell& c) { c.cellType = EnCellType::AreaTransition; }},
        {"model still loading", [](stCell& c) { c.cellModel.Reset(); }},
        {"revive running", [](stCell&) { TempData::isResurrectionActive = true; }},
        {"end-of-level portal placed", [](stCell&) { TempData::hasSpawnedEoLPortal = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stCell& cell = *TempData::playerCurrentCell;
        // A copy of the whole cell, so that one assignment restores whichever field the case
        // changed, including a model reference that was reset.
        const stCell saved = cell;
        TempData::coinSprint = 200;
        c.block(cell);
        EXPECT_FALSE(Power().CanStartCoinSprint());
        cell = saved;
        TempData::isResurrectionActive = false;
        TempData::hasSpawnedEoLPortal = false;
        // With the block undone and the coins unchanged a sprint may start again, which shows that
        // the block alone caused the refusal.
        EXPECT_TRUE(Power().CanStartCoinSprint());
    }
}

TEST_F(PlayerPowerupsTest, TheShieldShowsBlinksInItsLastSecondAndEndsWithACoolDown) {
    Power().StartShield();
    EXPECT_FLOAT_EQ(TempData::invincibilityTimeRemaining, 30.0f);
    EXPECT_FLOAT_EQ(Power().rainbowAlpha, 0.9f);
    // The blink follows the parity of the remaining seconds times eight, rounded down: 0.9 gives
    // 7, which hides the rainbow, and 0.8 gives 6, which shows it. Each phase thus lasts an eighth
    // of a second.
    Power().UpdatePowerups(29.1f);  // 0.9 s left: floor(7.2) odd
    EXPECT_FLOAT_EQ(Power().rainbowAlpha, 0.0f);
    Power().UpdatePowerups(0.1f);  // 0.8 s left: floor(6.4) even
    EXPECT_FLOAT_EQ(Power().rainbowAlpha, 1.0f);
    // Steps 0.2 s beyond the end. The cool-down still starts at its full 5 s, so the overshoot is
    // not taken off it.
    Power().UpdatePowerups(1.0f);
    EXPECT_FLOAT_EQ(Power().rainbowAlpha, 0.0f);
    EXPECT_FLOAT_EQ(TempData::invincibilityCooldown, 5.0f);
}

TEST_F(PlayerPowerupsTest, ADoubleTapSpendsASavedShieldOnlyWhenAllowed) {
    SaveData::SetShields(1);
    // At a distance of 3 the tap is refused and the saved shield is kept; the tap at 50 could not
    // succeed otherwise.
    TempData::distanceThisRun = 3;
    player->OnDoubleTap(nullptr, Touch{});
    EXPECT_LE(TempData::invincibilityTimeRemaining, 0.0f);  // too early in the run
    TempData::distanceThisRun = 50;
    player->OnDoubleTap(nullptr, Touch{});
    EXPECT_FLOAT_EQ(TempData::invincibilityTimeRemaining, 30.0f);
    EXPECT_EQ(SaveData::Shields(), 0);
    // Ends the running shield by hand. If the timer were left at 30 s, the last check could not
    // tell an old shield from a newly started one.
    TempData::invincibilityTimeRemaining = 0.0f;
    player->OnDoubleTap(nullptr, Touch{});
    EXPECT_LE(TempData::invincibilityTimeRemaining, 0.0f);  // none left
}

TEST_F(PlayerPowerupsTest, PickupsTakenByReachAndTheirEffects) {
    // Magnet level 2 is what makes a taken magnet last the 15 s expected below.
    SaveData::SetMagnet(2);
    struct Case {
        const char* name;
        PowerUpType type;
        Vector3 offset;
        bool boosting;
        bool taken;
    };
    // The last two rows share an offset and differ only in the player state, so they show that a
    // boost extends the upward reach to at least 1.5.
    const Case cases[] = {
        {"magnet at the pet", PowerUpType::Magnet, {0.0f, 0.5f, 0.3f}, false, true},
        {"magnet one lane over", PowerUpType::Magnet, {1.5f, 0.5f, 0.0f}, false, false},
        {"magnet 1.5 above", PowerUpType::Magnet, {0.0f, 1.5f, 0.0f}, false, false},
        {"magnet 1.5 above in a boost", PowerUpType::Magnet, {0.0f, 1.5f, 0.0f}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempData::magnetTimeRemaining = -10000.0f;
        player->currentPlayerState = c.boosting ? PlayerState::SuperBoost : PlayerState::Running;
        // Removes what an untaken pickup of the previous row left behind; otherwise the list would
        // not be empty after a successful take.
        TempData::playerCurrentCell->powerUps.clear();
        Pickup(c.type, pet + c.offset);
        Power().UpdatePowerUpCollisions(pet);
        EXPECT_EQ(TempData::playerCurrentCell->powerUps.empty(), c.taken);
        EXPECT_FLOAT_EQ(TempData::magnetTimeRemaining, c.taken ? 15.0f : -10000.0f);
    }
    // An event token found after its event ended drops out and its model goes back to the pool.
    PowerUpObject& token = Pickup(PowerUpType::SeasonalEvent, pet);
    // Fetched before the collision update, which drops the list entry and with it the object that
    // the reference names.
    GameObject* tokenModel = token.model.Get();
    Power().UpdatePowerUpCollisions(pet);
    EXPECT_TRUE(TempData::playerCurrentCell->powerUps.empty());
    EXPECT_FALSE(tokenModel->activeSelf());
    EXPECT_EQ(TempData::eventTokensCollectedThisRun, 0);
    Pickup(PowerUpType::DoubleJump, pet);
    Power().UpdatePowerUpCollisions(pet);
    EXPECT_TRUE(Power().canDoubleJump);
    Pickup(PowerUpType::ScoreMultiplier, pet);
    Power().UpdatePowerUpCollisions(pet);
    EXPECT_EQ(TempData::InnerScoreMultiplier, 2);
}

TEST_F(PlayerPowerupsTest, EachPickupSavesOrCountsWhatItGivesAndEveryOneCounts) {
    struct Case {
        const char* name;
        PowerUpType type;
        // The numbers are the increases expected over the starting values set in the loop, not
        // totals. Rows of zeros still have to raise the power-up counts by one.
        int boxes, megaBoxes, huntTokens, weekTokens, paws, eventTokens;
    };
    const Case cases[] = {
        {"gift box", PowerUpType::MysteryBox, 1, 0, 0, 0, 0, 0},
        {"mega gift box", PowerUpType::MegaMysteryBox, 0, 1, 0, 0, 0, 0},
        {"treasure-hunt token", PowerUpType::TreasureHuntToken, 0, 0, 1, 1, 0, 0},
        {"dog-show paw", PowerUpType::CupContestPaw, 0, 0, 0, 0, 1, 0},
        {"daily-word letter", PowerUpType::DailyTaskLetter, 0, 0, 0, 0, 0, 0},
        {"shield pickup", PowerUpType::Invincibility, 0, 0, 0, 0, 0, 0},
        {"unresolved random", PowerUpType::Random, 0, 0, 0, 0, 0, 0},
    };
    // Within the week, so that the tokens count for it.
    SaveData::SetWeeklyChallengeEndDate(TempData::cachedNow + std::chrono::days{3});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several counts start above zero so that code which overwrites a count instead of adding
        // to it fails: a gift box must turn 2 into 3, not 1.
        SaveData::SetUnopenedBoxes(2);
        SaveData::SetUnopenedMegaBoxes(0);
        SaveData::SetTotalTreasureHuntTokensCollected(7);
        SaveData::SetLadybirdTokensThisWeek(3);
        SaveData::SetTotalPowerupsCollected(40);
        TempData::currGallowinTokens = 0;
        TempData::powerupsCollected = 0;
        // Starts as true so that the reset can be seen; only the treasure-hunt row may turn it to
        // false.
        CsDashmere::tokensSpawned = true;
        TempData::playerCurrentCell->powerUps.clear();
        PowerUpObject& pickup = Pickup(c.type, pet);
        GameObject* model = pickup.model.Get();
        Power().UpdatePowerUpCollisions(pet);
        EXPECT_TRUE(TempData::playerCurrentCell->powerUps.empty());
        EXPECT_FALSE(model->activeSelf()) << "back in the pool";
        EXPECT_EQ(SaveData::UnopenedBoxes(), 2 + c.boxes);
        EXPECT_EQ(SaveData::UnopenedMegaBoxes(), c.megaBoxes);
        EXPECT_EQ(SaveData::TotalTreasureHuntTokensCollected(), 7 + c.huntTokens);
        EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), 3 + c.weekTokens);
        EXPECT_EQ(TempData::currGallowinTokens, c.paws);
        EXPECT_EQ(CsDashmere::tokensSpawned, c.huntTokens == 0) << "a taken token lets another be placed";
        EXPECT_EQ(TempData::powerupsCollected, 1);
        EXPECT_EQ(SaveData::TotalPowerupsCollected(), 41);
    }
    // A pinata counts as well, from two lanes away.
    TempData::playerCurrentCell->powerUps.clear();
    // Three units sideways is twice the distance at which a magnet was out of reach, so a pinata
    // needs its own, wider test. The counts go on from the loop's last row: 1 becomes 2 and 41
    // becomes 42.
    Pickup(PowerUpType::Pinata, pet + Vector3{3.0f, 0.0f, 0.2f});
    Power().UpdatePowerUpCollisions(pet);
    EXPECT_EQ(TempData::powerupsCollected, 2);
    EXPECT_EQ(SaveData::TotalPowerupsCollected(), 42);
    // Counts at the top of the range stay there.
    constexpr int kTop = std::numeric_limits<int>::max();
    // Adding one to the largest int is undefined behaviour in C++, so the counts must be held at
    // the top before the addition. Each pass fills them again and takes another type, which
    // reaches each of the counters.
    for (PowerUpType type : {PowerUpType::MysteryBox, PowerUpType::MegaMysteryBox, PowerUpType::TreasureHuntToken}) {
        SaveData::SetUnopenedBoxes(kTop);
        SaveData::SetUnopenedMegaBoxes(kTop);
        SaveData::SetTotalTreasureHuntTokensCollected(kTop);
        SaveData::SetLadybirdTokensThisWeek(kTop);
        SaveData::SetTotalPowerupsCollected(kTop);
        CsDashmere::tokensSpawned = true;
        TempData::playerCurrentCell->powerUps.clear();
        Pickup(type, pet);
        Power().UpdatePowerUpCollisions(pet);
        EXPECT_EQ(SaveData::UnopenedBoxes(), kTop);
        EXPECT_EQ(SaveData::UnopenedMegaBoxes(), kTop);
        EXPECT_EQ(SaveData::TotalTreasureHuntTokensCollected(), kTop);
        EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), kTop);
        EXPECT_EQ(SaveData::TotalPowerupsCollected(), kTop);
    }
}

// A game running past the week's end: the next token starts the new week as a start-up would.
TEST_F(PlayerPowerupsTest, ATokenPastTheWeeksEndIsTheNewWeeksFirst) {
    // The week ended an hour ago, so the token must first clear the old 9 tokens and the rewards
    // and only then count itself, giving 1 and not 10.
    SaveData::SetWeeklyChallengeEndDate(TempData::cachedNow - std::chrono::hours{1});
    SaveData::SetLadybirdTokensThisWeek(9);
    SaveData::SetLadybirdRewardsEarned(3);
    SaveData::SetLadybirdRewardsCollected(1);
    TempData::playerCurrentCell->powerUps.clear();
    Pickup(PowerUpType::TreasureHuntToken, pet);
    Power().UpdatePowerUpCollisions(pet);
    EXPECT_EQ(SaveData::LadybirdTokensThisWeek(), 1);
    EXPECT_EQ(SaveData::LadybirdRewardsEarned(), 1) << "node 0 only";
    EXPECT_EQ(SaveData::LadybirdRewardsCollected(), 0);
    // The new week is measured from now, not from the old end, which would fall an hour earlier.
    EXPECT_EQ(SaveData::WeeklyChallengeEndDate(), TempData::cachedNow + std::chrono::days{7});
}

TEST_F(PlayerPowerupsTest, TreasureHuntMilestonesAloneSendTheirAnalyticsEvent) {
    std::vector<std::string> sent;
    // Goes through each total from 0 to 60, so a wrong extra event, for example at 0, 30 or 40,
    // would show up in the list as well as a missing one.
    for (int total = 0; total <= 60; ++total) {
        SaveData::SetTotalTreasureHuntTokensCollected(total);
        // The service keeps its earlier events, so only those added after this mark belong to the
        // current total.
        const std::size_t before = world->Analytics().Events().size();
        PlayerPowerups::CheckForTokenAnalytics();
        const auto& events = world->Analytics().Events();
        for (std::size_t i = before; i < events.size(); ++i) {
            if (events[i].name != "Treasure_Hunt") continue;
            for (const AnalyticsServiceParameter& p : events[i].parameters)
                if (const auto* text = std::get_if<std::string>(&p.value); text && p.name == "Tokens_Collected") sent.push_back(*text);
        }
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"1", "5", "10", "20", "50"}));
}
