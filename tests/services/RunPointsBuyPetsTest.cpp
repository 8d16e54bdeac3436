/*
 * Checks the pet offers at the end of a run: a pet earned with run points, shown as a bar with a
 * claim, and a pet earned with adverts. The full-scene tests save the points, open the run-end
 * screen, queue an advert's outcome before the press that asks for it, and step frames until the
 * bar or the advert is done. The door tests call one panel's handlers in an empty scene and read
 * the recorded calls to the screens. A shown claim is marked as rejected at once, and claiming the
 * pet clears the mark.
 */
#include "services/RunPointsBuyPets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "core/GameState.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/PlayerPrefs.h"
#include "engine/Slider.h"
#include "frontend/MenuPopupManager.h"
#include "frontend/NMenuManager.h"
#include "screens/MenuDeath.h"
#include "services/LoadingIndicator.h"
#include "platform/LocalAdverts.h"
#include "services/RewardedAdsBuy.h"
#include "platform/ServicesProfile.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/frontend/MenuWorld.h"
#include "tests/services/RecordingServicesHost.h"

namespace {
constexpr int Piglet = static_cast<int>(Characters::Piglet);
constexpr int Lamb = static_cast<int>(Characters::Lamb);

// The run-end screen of the whole "Main" scene after a finished run, past every tutorial.
class RunEndOffersTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        Past();
    }
    // Kept apart from SetUp so that a fixture which starts the world with other settings can use
    // it without starting twice.
    static void Past() {
        SaveData::SetCompletedTutorial(true);
        SaveData::SetCompletedPettingTutorial(true);
        SaveData::SetCompletedPinataTutorial(true);
        SaveData::SetCompletedPowerupTutorial(true);
        MenuDeath::runsToday = 0;
        RewardedAdsBuy::CurrentIapPopup = 2;
    }
    static MenuDeath& Death() { return *M().menuDeath.Get(); }
    static RunPointsBuyPets& Points() { return *Death().runPointsBuyPets.Get(); }
    static RewardedAdsBuy& Adverts() { return *Death().rewardedAdsBuy.Get(); }
    // A run's end with these points saved before the screen grants the run's 20.
    void EndRun(int savedPoints) {
        // The save and the run's state are set before the menu opens, because the screen adds the
        // run's points to what it finds there.
        SaveData::SetCurrentRunPoints(savedPoints);
        SaveData::SetTotalRuns(1);
        TempData::gameState = GameState::Death;
        TempData::hasSeenDeathScreenThisRun = false;
        M().DisplayLevelEndMenu();
        Frames(5);
    }
    // Queues how the next advert ends, so it has to come before the press. A name that does not
    // parse fails the test and queues nothing.
    static void Next(const char* outcome) {
        LocalAdverts::Outcome o{};
        ASSERT_TRUE(LocalAdverts::ParseOutcome(outcome, o));
        LocalAdverts::QueueOutcome(o);
    }
    // Looks at the parents too: a button inside a hidden window does not count as shown.
    static bool Shown(const Ref<Button>& b) { return b->gameObject().activeInHierarchy(); }
    // Both are needed, since the pop-up panel can be open with a different window in it.
    static bool ClaimOpen() { return Popup().IsPanelShowing() && Popup().claimPetWindow->activeSelf(); }
};
}  // namespace

TEST(RunPointsBuyPetsText, PercentOfTheNeedRoundedAndZeroForNoNeed) {
    struct Case {
        double points;
        int needed;
        const char* text;
    };
    // The text is rounded to the nearest whole number, so 1 of 3 gives 33% and 2 of 3 gives 67%.
    // It is not capped at 100%, and a need of zero or less gives 0% instead of a division.
    const Case cases[] = {{90, 100, "90%"}, {110, 100, "110%"}, {1, 3, "33%"}, {2, 3, "67%"}, {50, 0, "0%"}, {0, -5, "0%"}};
    for (const Case& c : cases) EXPECT_EQ(RunPointsBuyPets::PercentText(c.points, c.needed), c.text) << c.points << "/" << c.needed;
}

TEST_F(RunEndOffersTest, NinetyOfAHundredPlusOneAdvertFillsTheBarAndTheClaimIsFree) {
    EndRun(70);  // 90 with the run's points: Piglet for 100
    EXPECT_EQ(RunPointsBuyPets::lastSelectedChar, Characters::Piglet);
    // The bar fills over time, so its value and text are read only after enough frames for it to
    // arrive.
    Frames(150);
    EXPECT_EQ(Points().sliderPercentage->value(), 90.0f);
    EXPECT_EQ(Points().txtPercentage->text, "90%");
    ASSERT_TRUE(Shown(Points().btnAddPercentageAd));
    EXPECT_FALSE(Shown(Points().btnClaim));
    EXPECT_FALSE(ClaimOpen());

    Next("completed");
    ASSERT_TRUE(Points().btnAddPercentageAd->Press());
    Frames(30);
    // The advert adds 20 points to the 90. The saved points may pass the need of 100, while the
    // bar may not.
    EXPECT_EQ(SaveData::CurrentRunPoints(), 110);
    EXPECT_FALSE(Shown(Points().btnAddPercentageAd));
    // The advert that filled the bar also pays for the claim, so the claim button shows no advert
    // icon and unlocks the pet at once.
    EXPECT_TRUE(Points().watchedToFinish);
    Frames(150);
    EXPECT_EQ(Points().txtPercentage->text, "100%");  // the bar stops at its maximum
    ASSERT_TRUE(ClaimOpen());
    EXPECT_TRUE(RunPointsBuyPets::wasRejected);
    ASSERT_TRUE(Shown(Points().btnClaim));
    EXPECT_FALSE(Points().claimAdIcon->activeSelf());

    // Free: no advert is asked for.
    const int shown = LocalAdverts::RewardedShown();
    ASSERT_TRUE(Points().btnClaim->Press());
    EXPECT_EQ(LocalAdverts::RewardedShown(), shown);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Piglet));
    EXPECT_EQ(SaveData::CurrentCharacter(), Piglet);
    EXPECT_FALSE(RunPointsBuyPets::wasRejected);
    EXPECT_FALSE(Popup().IsPanelShowing());
    // The claim moves on to the next pet and starts its points from zero; the 10 points above the
    // need are not carried over.
    EXPECT_EQ(SaveData::CurrentPointsPetIndex(), 1);
    EXPECT_EQ(SaveData::CurrentRunPoints(), 0);
}

TEST_F(RunEndOffersTest, ClosingTheClaimMovesToTheNextPetAndADoubleCoinsAdvertDoesNotPayTheClaim) {
    EndRun(90);  // 110 of 100
    // A double-coins advert watched meanwhile leaves the claim behind its own advert.
    LoadingIndicator::instance->RewardedAdComplete.Raise(RewardedVideoType::DoubleCoins);
    Frames(150);
    ASSERT_TRUE(ClaimOpen());
    EXPECT_FALSE(Points().watchedToFinish);
    EXPECT_TRUE(Points().claimAdIcon->activeSelf());
    const int shown = LocalAdverts::RewardedShown();
    // An advert closed early is shown, and so raises the count by one, but it earns nothing: the
    // pet stays locked and the claim stays open.
    Next("closed");
    ASSERT_TRUE(Points().btnClaim->Press());
    Frames(60);
    EXPECT_EQ(LocalAdverts::RewardedShown(), shown + 1);
    EXPECT_FALSE(SaveData::IsPetUnlocked(Piglet));

    // Going back refuses the claim. The pet is passed over and its points are lost, although 110
    // had been saved for a need of 100.
    Popup().OnBackButtonPressed();
    EXPECT_FALSE(SaveData::IsPetUnlocked(Piglet));
    EXPECT_EQ(SaveData::CurrentPointsPetIndex(), 1);
    EXPECT_EQ(SaveData::CurrentRunPoints(), 0);
}

namespace {
// A run-points table of Piglet alone, owned: the run-end screen offers the advert pet instead.
class RunEndAdvertOfferTest : public RunEndOffersTest {
protected:
    void SetUp() override {
        // The table has to be given when the world starts, so this replaces the base SetUp instead
        // of adding to it.
        Start({{"DeathMenuPets", "2,100"}});
        RunEndOffersTest::Past();
        SaveData::UnlockPetById(Piglet);
    }
};
}  // namespace

TEST_F(RunEndAdvertOfferTest, TheAdvertOfferCreditsThePetItAskedFor) {
    SaveData::SetInt("PetBuyAd" + std::to_string(Lamb), 19);
    EndRun(0);
    // Slot 2 is Piglet, owned: the slot moves on to Lamb for 20.
    ASSERT_TRUE(Death().petWindowBuy->activeSelf());
    EXPECT_EQ(Death().petNameText->text, "Get Lucy Free!");
    EXPECT_EQ(Adverts().adText->text, "19/20");

    // Another panel is filled while the advert plays: the completion still counts for Lamb.
    ServicesProfile::Set({{"adverts", {{"answerFrames", 20}}}});
    Next("completed");
    ASSERT_TRUE(Adverts().adButton->Press());
    Frames(4);
    ASSERT_NE(LoadingIndicator::instance->OpenRequest(), 0);
    // The name is static and shared by the panels, so another panel would overwrite it like this.
    // The credit has to go by the pet noted at the press: Lamb goes from 19 to 20 and the Reindeer
    // stays at 0.
    RewardedAdsBuy::name = std::to_string(static_cast<int>(Characters::Reindeer));
    Frames(60);
    EXPECT_EQ(SaveData::GetInt("PetBuyAd" + std::to_string(Lamb), 0), 20);
    EXPECT_EQ(SaveData::GetInt("PetBuyAd" + std::to_string(static_cast<int>(Characters::Reindeer)), 0), 0);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Lamb));
    EXPECT_EQ(SaveData::CurrentCharacter(), Lamb);
    EXPECT_EQ(Adverts().adText->text, "20/20");
    EXPECT_FALSE(Death().petWindowBuy->activeSelf());
    // The profile outlives the test; emptied, it does not delay the adverts of later ones.
    ServicesProfile::Set(nlohmann::json::object());
}

namespace {
// No menus: the run-points panel alone in an empty scene; the screens are a recording door.
class RunPointsBuyPetsDoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
        ServicesHost::Install(host);
        TempData::loadedCloudSave = true;
        panel = GameObject::Create("RunPoints")->AddComponent<RunPointsBuyPets>();
        RunPointsBuyPets::lastSelectedChar = Characters::Piglet;
        // The need is read from the configuration instead of being written here, so the tests
        // below hold for any value above zero.
        need = RunPointsBuyPets::GetPointsNeededToUnlock(Characters::Piglet);
        ASSERT_GT(need, 0);
    }
    RemoteConfigWorld world;
    std::shared_ptr<RecordingServicesHost> host = std::make_shared<RecordingServicesHost>();
    RunPointsBuyPets* panel = nullptr;
    int need = 0;
};
}  // namespace

TEST_F(RunPointsBuyPetsDoorTest, AFullBarOffersTheClaimAndAShortOneOffersNothing) {
    // The two sides of the limit: with a need of 100, 99 points offer nothing and exactly 100
    // offer the claim.
    for (int points : {need - 1, need}) {
        SCOPED_TRACE(points);
        host->lines.clear();
        SaveData::SetCurrentRunPoints(points);
        RunPointsBuyPets::wasRejected = false;
        // Called directly, as if the bar had just stopped moving, so no frames are needed.
        panel->SliderComplete();
        const bool full = points >= need;
        EXPECT_EQ(host->lines, full ? std::vector<std::string>{"offer claim " + std::to_string(Piglet)} : std::vector<std::string>{});
        EXPECT_EQ(RunPointsBuyPets::wasRejected, full) << "a shown offer counts as refused until claimed";
    }
}

TEST_F(RunPointsBuyPetsDoorTest, TheClaimAdvertUnlocksThePetAndClosesThePopUps) {
    for (bool runEndShowing : {false, true}) {
        SCOPED_TRACE(runEndShowing);
        // The first round unlocks the Piglet. The save is wiped so that the second has to unlock
        // it again and cannot pass on the old result.
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        TempData::loadedCloudSave = true;
        host->lines.clear();
        host->runEndShowing = runEndShowing;
        panel->OnAdComplete(RewardedVideoType::ClaimPetPoints);
        EXPECT_TRUE(SaveData::IsPetUnlocked(Piglet));
        EXPECT_EQ(SaveData::CurrentCharacter(), Piglet);
        EXPECT_FALSE(RunPointsBuyPets::wasRejected);
        const std::vector<std::string> shown{"run end showing?", "run end pet changed", "close pop-ups"};
        const std::vector<std::string> hidden{"run end showing?", "close pop-ups"};
        // The order counts as well: the panel asks first, tells the run-end screen only if it is
        // showing, and closes the pop-ups in both cases.
        EXPECT_EQ(host->lines, runEndShowing ? shown : hidden);
    }
    // Another advert's completion asks nothing of the screens.
    host->lines.clear();
    panel->OnAdComplete(RewardedVideoType::DoubleCoins);
    EXPECT_TRUE(host->lines.empty());
}
