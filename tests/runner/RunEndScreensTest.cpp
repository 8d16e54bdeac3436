#include "tests/frontend/MenuWorld.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/SaveData.h"
#include "events/MenuMissions.h"
#include "frontend/MainRunHost.h"
#include "petcare/HouseControls.h"
#include "services/FirebaseManager.h"
#include "platform/LocalAnalyticsService.h"
#include "runner/CsDashmere.h"
#include "runner/GamePlayer.h"
#include "runner/PlayerResurrection.h"
#include "screens/MenuDeath.h"
#include "screens/MenuGiftBox.h"
#include "screens/MenuMegaGiftBox.h"

namespace {
LocalAnalyticsService& Analytics() {
    return dynamic_cast<LocalAnalyticsService&>(*FirebaseManager::FirebaseInstance()->Services().analytics);
}

// The menus of "Main" at the end of a run: the in-run display on top of the house.
class RunEndScreensTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        M().DisplayPlayMenu();
    }
    // A new world whose save holds that many unopened boxes.
    void FreshRunEndWithSavedBoxes(int boxes, int megaBoxes) {
        TearDown();
        SetUp();
        SaveData::SetUnopenedBoxes(boxes);
        SaveData::SetUnopenedMegaBoxes(megaBoxes);
    }
    // A pet whose run controller reports to "Main"'s menus.
    GamePlayer* PetOfARunInMain() {
        auto* run = GameObject::Create("CsDashmere")->AddComponent<CsDashmere>();
        run->host = std::make_shared<MainRunHost>();
        GamePlayer* player = GameObject::Create("GamePlayer")->AddComponent<GamePlayer>();
        player->dashmereClass = run;
        return player;
    }
};

TEST_F(RunEndScreensTest, GiftBoxesOfTheRunStackAboveTheRunEndScreenAndCountDownToNone) {
    struct Case {
        int boxes, megaBoxes;
        const char* stack;
        const char* shown;
    };
    const Case cases[] = {
        {0, 0, "MenuPetCare > MenuDeath", "MenuDeath"},
        {1, 0, "MenuPetCare > MenuDeath > MenuGiftBox", "MenuGiftBox"},
        {0, 1, "MenuPetCare > MenuDeath > MenuMegaGiftBox", "MenuMegaGiftBox"},
        // The mega box shows first, then one gift box, then the other.
        {2, 1, "MenuPetCare > MenuDeath > MenuGiftBox > MenuGiftBox > MenuMegaGiftBox", "MenuMegaGiftBox"},
        {0, 3, "MenuPetCare > MenuDeath > MenuMegaGiftBox > MenuMegaGiftBox > MenuMegaGiftBox", "MenuMegaGiftBox"},
        // A damaged save's negative counts are none.
        {-4, -1, "MenuPetCare > MenuDeath", "MenuDeath"},
        {-2, 1, "MenuPetCare > MenuDeath > MenuMegaGiftBox", "MenuMegaGiftBox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxes) + " gift boxes, " + std::to_string(c.megaBoxes) + " mega boxes");
        FreshRunEndWithSavedBoxes(c.boxes, c.megaBoxes);
        MainRunHost::OpenSavedGiftBoxes(M());
        EXPECT_EQ(Stack(), c.stack);
        // Every box pushed is a saved one and stays saved until its screen grants it.
        EXPECT_EQ(SaveData::UnopenedBoxes(), std::max(0, c.boxes));
        EXPECT_EQ(SaveData::UnopenedMegaBoxes(), std::max(0, c.megaBoxes));
        EXPECT_EQ(M().menuGiftBox->savedBoxesOnStack, std::max(0, c.boxes));
        EXPECT_EQ(M().menuMegaGiftBox->savedBoxesOnStack, std::max(0, c.megaBoxes));
        EXPECT_EQ(Panels(), c.shown);
        EXPECT_EQ(M().menuDeath->fromGiftBox, std::string(c.shown) != "MenuDeath");
    }
}

// A save holding many unopened boxes opens at most the house's batch at a run's end, with one event
// each; the rest stay saved for later openings.
TEST_F(RunEndScreensTest, ARunsEndOpensAtMostOneBatchOfSavedBoxes) {
    constexpr int kBatch = HouseControls::MaxBoxesPerOpening;
    struct Case {
        int boxes, megaBoxes;
        int giftsPushed, megasPushed;
        int beyondBatch;  // the shown box, and the gift box pushed beside a shown mega box
    };
    const Case cases[] = {
        {100000, 0, kBatch + 1, 0, 1},
        {INT_MAX, 0, kBatch + 1, 0, 1},
        {0, INT_MAX, 0, kBatch + 1, 1},
        {INT_MAX, INT_MAX, kBatch + 1, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.boxes) + " gift boxes, " + std::to_string(c.megaBoxes) + " mega boxes");
        FreshRunEndWithSavedBoxes(c.boxes, c.megaBoxes);
        const std::size_t before = Analytics().Events().size();
        MainRunHost::OpenSavedGiftBoxes(M());
        // The house and the run-end screen under the batch and the boxes beyond it.
        EXPECT_EQ(M().MenuStack.size(), static_cast<std::size_t>(2 + kBatch + c.beyondBatch));
        // One event a box, and the page view of the box that shows.
        EXPECT_EQ(Analytics().Events().size() - before, static_cast<std::size_t>(kBatch + c.beyondBatch + 1));
        EXPECT_EQ(SaveData::UnopenedBoxes(), c.boxes);
        EXPECT_EQ(SaveData::UnopenedMegaBoxes(), c.megaBoxes);
        EXPECT_EQ(M().menuGiftBox->savedBoxesOnStack, c.giftsPushed);
        EXPECT_EQ(M().menuMegaGiftBox->savedBoxesOnStack, c.megasPushed);
    }
}

// A run's end adds to counters near the top of the int range without passing it.
TEST_F(RunEndScreensTest, ARunsEndSumsStopAtTheTopOfTheRange) {
    constexpr int kNearTop = INT_MAX - 1;
    GamePlayer* player = PetOfARunInMain();
    SaveData::SetTotalDistance(kNearTop);
    SaveData::SetCoins(kNearTop);
    SaveData::SetCoinsCollected(kNearTop);
    SaveData::SetTotalRevives(kNearTop);
    TempData::distanceThisRun = 500;
    TempData::coinsCollectedOnRun = 40;
    TempData::resurrectionsThisRun = 3;
    player->resurrection->SavePlayerData();
    EXPECT_EQ(SaveData::TotalDistance(), INT_MAX);
    EXPECT_EQ(SaveData::Coins(), INT_MAX);
    EXPECT_EQ(SaveData::CoinsCollected(), INT_MAX);
    EXPECT_EQ(SaveData::TotalRevives(), INT_MAX);
}

TEST_F(RunEndScreensTest, ARunOfExactlyTheAccuracyThresholdsCoinsMarksTheAward) {
    ASSERT_TRUE(M().menuMissions);
    AwardsPanel& awards = M().menuMissions->awardPanel;
    GamePlayer* player = PetOfARunInMain();
    struct Case {
        int level, coins;
        bool marked;
    };
    // At gold there is nothing left to collect: 1234 coins mark nothing.
    for (const Case c : {Case{0, 160, true}, Case{0, 161, false}, Case{1, 500, true}, Case{1, 160, false}, Case{2, 1234, true},
                         Case{3, 1234, false}}) {
        awards.SetAwardLevel(Awards::Accuracy, c.level);
        awards.SetAwardCollect(Awards::Accuracy, false);
        TempData::coinsCollectedOnRun = c.coins;
        player->resurrection->SavePlayerData();
        EXPECT_EQ(awards.GetAwardCollect(Awards::Accuracy), c.marked) << "level " << c.level << ", " << c.coins << " coins";
    }
}
}  // namespace
