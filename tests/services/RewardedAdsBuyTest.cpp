/*
 * Checks pets that are unlocked by watching adverts: completions are counted in the save under
 * "PetBuyAd" plus the pet's number, and the pet is unlocked and selected once the count reaches
 * its need. The first tests go through the carousel of the full menus; the door tests use one
 * panel and the advert spinner in an empty scene, with a recording host that notes the calls to
 * the screens. A completion is either raised by hand on the spinner's event or follows from a
 * press of the panel's button. RewardedAdsBuy keeps static state that outlives a panel, so the
 * cases set it again before they build the next one.
 */
#include "services/RewardedAdsBuy.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Characters.h"
#include "core/RemoteConfigData.h"
#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/PlayerPrefs.h"
#include "screens/MenuCharacterSelect.h"
#include "services/LoadingIndicator.h"
#include "tests/EmptyTestScene.h"
#include "tests/core/RemoteConfigTestSupport.h"
#include "tests/frontend/MenuWorld.h"
#include "tests/services/RecordingServicesHost.h"

namespace {
constexpr int Reindeer = static_cast<int>(Characters::Reindeer);

class RewardedAdsBuyTest : public MenuWorld {
protected:
    void SetUp() override {
        Start();
        SaveData::SetCompletedPettingTutorial(true);
    }
    MenuCharacterSelect& C() { return *M().menuCharacterSelect.Get(); }
    RewardedAdsBuy& Panel() { return *C().rewardedAdsBuy; }
    // Counts as one finished advert without showing any: the completion event is raised directly,
    // with the address of the panel's own count text.
    void Watched() {
        LoadingIndicator::instance->RewardedAdComplete2.Raise(RewardedVideoType::PetBuyAd, RewardedAdsBuy::Type::PetBuyAd,
                                                               &Panel().adText->text);
    }
};
}  // namespace

TEST_F(RewardedAdsBuyTest, TheTenthAdvertUnlocksTheReindeer) {
    M().DisplayCharSelectPrototype();
    Frames(30);
    C().prevCharSelected = Reindeer;
    C().GetCharacterDetails(Reindeer);
    ASSERT_TRUE(Panel().panel->activeSelf());
    EXPECT_EQ(Panel().adText->text, "0/10");
    // Nine completions stop one short of the ten needed, so the pet must still be locked; the next
    // one crosses the limit.
    for (int i = 0; i < 9; ++i) Watched();
    EXPECT_FALSE(SaveData::IsPetUnlocked(Reindeer));
    EXPECT_EQ(Panel().adText->text, "9/10");
    Watched();
    EXPECT_TRUE(SaveData::IsPetUnlocked(Reindeer));
    EXPECT_EQ(SaveData::CurrentCharacter(), Reindeer);
    EXPECT_FALSE(Panel().panel->activeSelf());
    EXPECT_EQ(Panel().adText->text, "10/10");
    // Other adverts count nothing.
    LoadingIndicator::instance->RewardedAdComplete2.Raise(RewardedVideoType::DoubleCoins, RewardedAdsBuy::Type::PetBuyAd, nullptr);
    // The Reindeer's count stays at 10: the event carried the panel's type, but the kind of video
    // was another one.
    EXPECT_EQ(SaveData::GetInt("PetBuyAd8", 0), 10);
}

TEST_F(RewardedAdsBuyTest, ACountReachedBeforeUnlocksAtSetUpAndABadCursorOffersNothing) {
    SaveData::SetInt("PetBuyAd13", 20);  // Lamb needs 20 with the defaults
    // No completion is raised here, so the unlock has to come from SetUp comparing the saved count
    // with the need. The Reindeer has no saved count and stays locked.
    RewardedAdsBuy::SetUp();
    EXPECT_TRUE(SaveData::IsPetUnlocked(static_cast<int>(Characters::Lamb)));
    EXPECT_FALSE(SaveData::IsPetUnlocked(Reindeer));

    // A panel outside the carousel with its cursor beyond the list is left as it is.
    RewardedAdsBuy::CurrentIapPopup = 99;
    GameObject* go = GameObject::Create("OtherOffer");
    // The object is inactive while the component is added and its panel filled in, so the offer
    // starts up with its fields in place.
    go->SetActive(false);
    auto* offer = go->AddComponent<RewardedAdsBuy>();
    offer->panel = GameObject::Create("OfferPanel", go);
    offer->panel->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(offer->panel->activeSelf());
    // The cursor is static; it is put back so that a later test does not start beyond the list.
    RewardedAdsBuy::CurrentIapPopup = 2;
}

// The carousel's panel asks for an advert and is destroyed while the advert is on screen: the advert
// still counts, unlocks the pet it was for, and nothing touches the gone panel.
TEST_F(RewardedAdsBuyTest, APanelDestroyedWhileItsAdvertIsOutStillCountsIt) {
    M().DisplayCharSelectPrototype();
    Frames(30);
    // One short of ten, so this single advert decides the unlock.
    SaveData::SetInt("PetBuyAd8", 9);
    C().prevCharSelected = Reindeer;
    C().GetCharacterDetails(Reindeer);
    ASSERT_EQ(Panel().adText->text, "9/10");
    ASSERT_TRUE(Panel().adButton->Press());
    Frames(3);
    // Both checks make sure the advert is really open before the panel is destroyed. Without them
    // the test could pass with the advert already answered, or never asked for.
    ASSERT_NE(LoadingIndicator::instance->OpenRequest(), 0);
    ASSERT_TRUE(LocalAdverts::FullScreenOpen());
    GameObject::Destroy(&Panel().gameObject());
    Frames(10);
    // No request is open any more, so the completion was handled after the panel had gone, and the
    // count went from 9 to 10.
    EXPECT_EQ(LoadingIndicator::instance->OpenRequest(), 0);
    EXPECT_EQ(SaveData::GetInt("PetBuyAd8", 0), 10);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Reindeer));
}

namespace {
// No menus: the advert spinner and one offer panel in an empty scene; the screens are a recording door.
class RewardedAdsBuyDoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadEmptyTestScene(*world.engine));
        ServicesHost::Install(host);
        TempData::loadedCloudSave = true;
        GameObject::Create("Spinner")->AddComponent<LoadingIndicator>();
        // The list alternates a pet's code and its number of adverts. Cursor 2 therefore means
        // entries 2 and 3, which is why at least four are required.
        const std::vector<int>& pairs = RemoteConfigData::IapPopupAdsToWatch();
        ASSERT_GE(pairs.size(), 4u);
        popupPet = RewardedAdsBuy::PetOfCode(pairs[2]);
        popupNeed = pairs[3];
        ASSERT_GE(popupPet, 0);
    }
    // An offer panel: the run-end pop-up's (cursor 2) or the carousel's.
    RewardedAdsBuy& Offer(bool carousel) {
        GameObject* go = GameObject::Create("Offer");
        go->SetActive(false);
        auto* offer = go->AddComponent<RewardedAdsBuy>();
        offer->isCharacterSelectMenu = carousel;
        offer->panel = GameObject::Create("OfferPanel", go);
        offer->adText = GameObject::Create("Count", go)->AddComponent<Label>();
        offer->adButton = GameObject::Create("Watch", go)->AddComponent<Button>();
        // The cursor is set before the object is activated, since a run-end panel takes its pet
        // from it at that moment.
        RewardedAdsBuy::CurrentIapPopup = 2;
        go->SetActive(true);
        return *offer;
    }
    static void Watched() {
        LoadingIndicator::instance->RewardedAdComplete2.Raise(RewardedVideoType::PetBuyAd, RewardedAdsBuy::Type::PetBuyAd, nullptr);
    }
    RemoteConfigWorld world;
    std::shared_ptr<RecordingServicesHost> host = std::make_shared<RecordingServicesHost>();
    int popupPet = -1, popupNeed = 0;
};
}  // namespace

TEST_F(RewardedAdsBuyDoorTest, TheLastAdvertUnlocksThePetAndTellsTheScreens) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* what;
        bool carousel, runEndShowing;
        Lines lines;
    };
    // The run-end offer tells its screen without asking. The carousel refreshes its pet first,
    // asks whether the run end is showing, and tells that screen only on a yes.
    const Case cases[] = {
        {"the run-end pop-up's offer", false, false, {"run end pet changed", "close pop-ups"}},
        {"the carousel's offer", true, false, {"carousel shows pet 8", "run end showing?"}},
        {"the carousel's offer over the run end", true, true,
         {"carousel shows pet 8", "run end showing?", "run end pet changed", "close pop-ups"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        TempData::loadedCloudSave = true;
        // The save has just been wiped but this flag is static, so it is cleared to let the new
        // panel set the pets up again.
        RewardedAdsBuy::isPetsSetUp = false;
        host->runEndShowing = c.runEndShowing;
        RewardedAdsBuy& offer = Offer(c.carousel);
        const int pet = c.carousel ? Reindeer : popupPet;
        // A carousel panel is told its pet by number as text; the run-end panel already has one
        // from the cursor.
        if (c.carousel) offer.SetAdsNeeded(std::to_string(Reindeer), 0);
        const int need = c.carousel ? RewardedAdsBuy::GetAdsNeededToUnlock(Reindeer) : popupNeed;
        ASSERT_GT(need, 1);
        // Two short of the need: for a need of 10 the count starts at 8, the first advert makes it
        // 9 and calls no screen, and the second makes it 10 and unlocks. The check above keeps the
        // starting count from going below zero.
        SaveData::SetInt("PetBuyAd" + std::to_string(pet), need - 2);
        host->lines.clear();
        Watched();
        EXPECT_TRUE(host->lines.empty()) << "one advert short";
        EXPECT_FALSE(SaveData::IsPetUnlocked(pet));
        Watched();
        EXPECT_EQ(host->lines, c.lines);
        EXPECT_TRUE(SaveData::IsPetUnlocked(pet));
        EXPECT_EQ(SaveData::CurrentCharacter(), pet);
        EXPECT_FALSE(offer.panel->activeSelf());
        // The completion event goes to whoever listens, so the old panel is removed, with a frame
        // to take effect, before the next case raises it again.
        GameObject::Destroy(&offer.gameObject());
        world.engine->Step(1.0f / 60.0f);
    }
}

// A press asks for an advert only where the panel is seen: the carousel when it takes presses, the
// run-end offer while the run-end screen shows.
TEST_F(RewardedAdsBuyDoorTest, APressAsksForAnAdvertOnlyWhereThePanelIsSeen) {
    struct Case {
        bool carousel, screenAnswers;
        const char* question;
    };
    const Case cases[] = {{true, false, "carousel takes presses?"}, {true, true, "carousel takes presses?"},
                          {false, false, "run end showing?"},       {false, true, "run end showing?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + (c.screenAnswers ? " yes" : " no"));
        RewardedAdsBuy::isPetsSetUp = false;
        // The note of the last request is static. Left over from a case that asked, it would make
        // a refused press look accepted.
        RewardedAdsBuy::asked = {};
        host->carouselTakesPresses = c.screenAnswers;
        host->runEndShowing = c.screenAnswers;
        RewardedAdsBuy& offer = Offer(c.carousel);
        if (c.carousel) offer.SetAdsNeeded(std::to_string(Reindeer), 0);
        host->lines.clear();
        ASSERT_TRUE(offer.adButton->Press());
        for (int i = 0; i < 3; ++i) world.engine->Step(1.0f / 60.0f);
        ASSERT_FALSE(host->lines.empty());
        // Only the first line is compared, as the question has to come before anything else the
        // press leads to.
        EXPECT_EQ(host->lines.front(), c.question);
        EXPECT_EQ(LoadingIndicator::instance->OpenRequest() != 0, c.screenAnswers);
        EXPECT_EQ(RewardedAdsBuy::asked.request != 0, c.screenAnswers);
        GameObject::Destroy(&offer.gameObject());
        // A case answered with yes leaves a request open in the spinner. The spinner is replaced
        // and the advert flag cleared so that the next case starts with no request.
        GameObject::Destroy(&LoadingIndicator::instance->gameObject());
        world.engine->Step(1.0f / 60.0f);
        TempData::adShowing = false;
        GameObject::Create("Spinner")->AddComponent<LoadingIndicator>();
    }
}
