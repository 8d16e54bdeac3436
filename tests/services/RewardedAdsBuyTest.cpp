#include "services/RewardedAdsBuy.h"

#include <gtest/gtest.h>

#include <string>

#include "core/Characters.h"
#include "engine/Label.h"
#include "screens/MenuCharacterSelect.h"
#include "tests/frontend/MenuWorld.h"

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
    EXPECT_EQ(SaveData::GetInt("PetBuyAd8", 0), 10);
}

TEST_F(RewardedAdsBuyTest, ACountReachedBeforeUnlocksAtSetUpAndABadCursorOffersNothing) {
    SaveData::SetInt("PetBuyAd13", 20);  // Lamb needs 20 with the defaults
    RewardedAdsBuy::SetUp();
    EXPECT_TRUE(SaveData::IsPetUnlocked(static_cast<int>(Characters::Lamb)));
    EXPECT_FALSE(SaveData::IsPetUnlocked(Reindeer));

    // A panel outside the carousel with its cursor beyond the list is left as it is.
    RewardedAdsBuy::CurrentIapPopup = 99;
    GameObject* go = GameObject::Create("OtherOffer");
    go->SetActive(false);
    auto* offer = go->AddComponent<RewardedAdsBuy>();
    offer->panel = GameObject::Create("OfferPanel", go);
    offer->panel->SetActive(false);
    go->SetActive(true);
    Frames(1);
    EXPECT_FALSE(offer->panel->activeSelf());
    RewardedAdsBuy::CurrentIapPopup = 2;
}

// The carousel's panel asks for an advert and is destroyed while the advert is on screen: the advert
// still counts, unlocks the pet it was for, and nothing touches the gone panel.
TEST_F(RewardedAdsBuyTest, APanelDestroyedWhileItsAdvertIsOutStillCountsIt) {
    M().DisplayCharSelectPrototype();
    Frames(30);
    SaveData::SetInt("PetBuyAd8", 9);
    C().prevCharSelected = Reindeer;
    C().GetCharacterDetails(Reindeer);
    ASSERT_EQ(Panel().adText->text, "9/10");
    ASSERT_TRUE(Panel().adButton->Press());
    Frames(3);
    ASSERT_NE(LoadingIndicator::instance->OpenRequest(), 0);
    ASSERT_TRUE(LocalAdverts::FullScreenOpen());
    GameObject::Destroy(&Panel().gameObject());
    Frames(10);
    EXPECT_EQ(LoadingIndicator::instance->OpenRequest(), 0);
    EXPECT_EQ(SaveData::GetInt("PetBuyAd8", 0), 10);
    EXPECT_TRUE(SaveData::IsPetUnlocked(Reindeer));
}
