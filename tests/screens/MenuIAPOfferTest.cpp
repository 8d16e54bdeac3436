/*
 * Follows an in-app purchase offer that takes the place of an interstitial, once through a
 * completed purchase and once through a cancelled one ended by the close button. The fixture
 * starts the store, sets up the ads and builds an offer with a hidden panel; Offer() then asks for
 * an interstitial and requires the offer to answer it. Both tests read the shared
 * TempData::adShowing flag, which stays up for as long as the offer holds the request.
 */
#include <gtest/gtest.h>

#include "core/RemoteConfigData.h"
#include "engine/Button.h"
#include "engine/SceneManager.h"
#include "screens/MenuIAPOffer.h"
#include "services/AdsUtility.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "platform/LocalAdverts.h"
#include "tests/services/StoreWorld.h"

namespace {
// The offer standing in for an interstitial, over a started store and a created advert layer.
class MenuIAPOfferTest : public StoreWorld {
protected:
    void SetUp() override {
        StoreWorld::SetUp();
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        Start();
        Scene* persistent = SceneManager::PersistentScene();
        ads = persistent->CreateGameObject("Ads")->AddComponent<AdsUtility>();
        // Consent comes before the ads are set up, with frames after each step for its work to
        // settle.
        KVConsentManagement::LoadConsentForm();
        Run(5);
        ads->SetUpAds();
        Run(5);
        GameObject* root = persistent->CreateGameObject("MenuIAPOffer");
        offer = root->AddComponent<MenuIAPOffer>();
        GameObject* panel = GameObject::Create("Panel", root);
        offer->closeBtn = GameObject::Create("CloseButton", panel)->AddComponent<Button>();
        offer->getNowBtn = GameObject::Create("GetNowButton", panel)->AddComponent<Button>();
        // No frame has run since the component was added, so its first one, below, finds the
        // buttons and panel already bound.
        panel->SetActive(false);
        offer->panel = panel;
        RemoteConfigData::IAPOfferEnabled = true;
        RemoteConfigData::IAPOfferFrequency = 2;
        Run(1);
    }
    void TearDown() override {
        // These are static states that would carry over into the next test.
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        RemoteConfigData::ResetForTests();
        StoreWorld::TearDown();
    }
    // A failed ASSERT returns from this helper only; the calling test carries on.
    void Offer() {
        ads->ShowInterstitial();
        Run(4);
        ASSERT_TRUE(offer->IsShowing());
    }
    AdsUtility* ads = nullptr;
    MenuIAPOffer* offer = nullptr;
};
}  // namespace

TEST_F(MenuIAPOfferTest, BuyingThePackFromTheOfferGrantsWhiteKittenAndClosesIt) {
    // The banner is put up first so that its removal by the request can be seen.
    KVAdMobManager::Banner::IsLoaded = true;
    LocalAdverts::ShowBanner();
    Offer();
    EXPECT_FALSE(KVAdMobManager::Banner::IsBannerShowing) << "the request took the banner away";
    EXPECT_TRUE(ads->bannerShowingInterstitial);
    ASSERT_TRUE(offer->getNowBtn->Press());
    Run(15);
    EXPECT_TRUE(SaveData::BoughtFashionPack());
    EXPECT_TRUE(SaveData::WhiteKittenUnlocked());
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_FALSE(TempData::adShowing);
    EXPECT_EQ(LocalAdverts::InterstitialsShown(), 0);
    EXPECT_FALSE(ads->bannerShowingInterstitial) << "asked back after the offer";

    // Owned now: the next moments are adverts.
    ads->ShowInterstitial();
    Run(4);
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_EQ(LocalAdverts::InterstitialsShown(), 1);
}

TEST_F(MenuIAPOfferTest, ACancelledPurchaseLeavesItOpenAndCloseEndsTheRequest) {
    // The store is restarted with a scripted answer for this one product.
    Restart({{"outcomes", {{"hoplarkfashionpack", "cancelled"}}}});
    Offer();
    ASSERT_TRUE(offer->getNowBtn->Press());
    Run(15);
    EXPECT_TRUE(offer->IsShowing());
    EXPECT_FALSE(SaveData::BoughtFashionPack());
    // A cancelled purchase does not end the request; closing the offer does.
    EXPECT_TRUE(TempData::adShowing);
    ASSERT_TRUE(offer->closeBtn->Press());
    Run(3);
    EXPECT_FALSE(offer->IsShowing());
    EXPECT_FALSE(TempData::adShowing);
    EXPECT_EQ(TempData::iapOfferCounter, 1);
}
