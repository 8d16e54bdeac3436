#include <gtest/gtest.h>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/AdsUtility.h"
#include "services/AgeVerification.h"
#include "services/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "services/LocalAdverts.h"
#include "tests/services/StoreWorld.h"

namespace {
// The advert controller over the local advert and consent layers, on a running engine.
class AdsUtilityTest : public StoreWorld {
protected:
    void TearDown() override {
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        StoreWorld::TearDown();
    }
    // A new process whose services answer as the profile says; the consent form, if needed, is shown.
    AdsUtility& Boot(nlohmann::json profile) {
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        Start();
        ServicesProfile::Set(std::move(profile));
        if (!AdsUtility::Instance) SceneManager::PersistentScene()->CreateGameObject("Ads")->AddComponent<AdsUtility>();
        KVConsentManagement::LoadConsentForm();
        Run(5);
        if (KVConsentManagement::ShouldShowConsentForm()) KVConsentManagement::ShowConsentForm();
        Run(40);
        return *AdsUtility::Instance.Get();
    }
};

TEST_F(AdsUtilityTest, TheLayerIsCreatedOnlyWithConsentAndWithoutThePass) {
    struct Case {
        const char* name;
        nlohmann::json consent;
        bool pass;
        KVConsentStatus status;
        bool created;
        bool canUpdate;
    };
    const Case cases[] = {
        {"no form needed", nlohmann::json::object(), false, KVConsentStatus::NotRequired, true, false},
        {"form accepted", {{"required", true}}, false, KVConsentStatus::Obtained, true, true},
        {"form refused", {{"required", true}, {"formAnswer", "refuse"}}, false, KVConsentStatus::Required, false, true},
        {"form still open", {{"required", true}, {"formAnswer", "wait"}}, false, KVConsentStatus::Required, false, true},
        {"pass holder", nlohmann::json::object(), true, KVConsentStatus::NotRequired, false, false},
    };
    for (const Case& c : cases) {
        AdsUtility& ads = Boot({{"consent", c.consent}});
        TempData::HasPlayPassOrSub = c.pass;
        ads.SetUpAds();
        Run(5);
        EXPECT_EQ(KVConsentManagement::Status(), c.status) << c.name;
        EXPECT_EQ(KVAdMobManager::IsCreated(), c.created) << c.name;
        EXPECT_EQ(KVConsentManagement::CanUpdateConsentStatus(), c.canUpdate) << c.name;
        if (c.created) {
            EXPECT_EQ(KVAdMobManager::CreationStatus, KVAdMobCreationStatus::Created) << c.name;
        }
    }
}

TEST_F(AdsUtilityTest, AFormAnsweredLaterAllowsTheLayer) {
    AdsUtility& ads = Boot({{"consent", {{"required", true}, {"formAnswer", "wait"}}}});
    EXPECT_TRUE(KVConsentManagement::ConsentFormShowing);
    ASSERT_TRUE(KVConsentManagement::AnswerForm(true));
    EXPECT_FALSE(KVConsentManagement::AnswerForm(false)) << "answered once";
    EXPECT_EQ(KVConsentManagement::Status(), KVConsentStatus::Obtained);
    ads.SetUpAds();
    EXPECT_TRUE(KVAdMobManager::IsCreated());
}

TEST_F(AdsUtilityTest, ListenersAreAddedOnceAndAnUnknownAgeAsksForChildDirectedAdverts) {
    AdsUtility& ads = Boot(nlohmann::json::object());
    for (int i = 0; i < 3; ++i) ads.SetUpAds();
    EXPECT_EQ(LocalAdverts::AdvertClosing().ListenerCount(), 1u);
    EXPECT_EQ(LocalAdverts::PaidImpression().ListenerCount(), 1u);
    EXPECT_TRUE(LocalAdverts::ChildDirected());
    EXPECT_FALSE(LocalAdverts::Personalised());

    LocalAdverts::ResetForTests();
    AgeVerification::SetSelectedAge(30);
    EXPECT_FALSE(AgeVerification::IsUnderage());
    ads.SetUpAds();
    EXPECT_FALSE(LocalAdverts::ChildDirected());
    EXPECT_TRUE(LocalAdverts::Personalised());
}

TEST_F(AdsUtilityTest, TheInterstitialIsLoadedAsTheProfileSays) {
    struct Case {
        nlohmann::json adverts;
        bool ready;
    } cases[] = {
        {nlohmann::json::object(), true},
        {{{"interstitialReady", false}}, false},
        {{{"interstitialReady", "no"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adverts.dump());
        AdsUtility& ads = Boot({{"adverts", c.adverts}});
        ads.SetUpAds();
        EXPECT_FALSE(KVAdMobManager::Interstitial::IsReady) << "not before the layer is created";
        Run(5);
        EXPECT_EQ(KVAdMobManager::Interstitial::IsReady, c.ready);
    }
}

TEST_F(AdsUtilityTest, AnInterstitialHoldsAdvertsUntilItClosesOrItsCloseIsGivenUp) {
    struct Case {
        const char* name;
        bool closes;
        int framesShowing;  // adShowing after Show, about
    };
    const Case cases[] = {{"closes", true, 30}, {"close lost", false, 30 + 60}};
    for (const Case& c : cases) {
        AdsUtility& ads = Boot({{"adverts", {{"interstitialCloses", c.closes}, {"interstitialFrames", 30}}}});
        ads.SetUpAds();
        Run(5);
        const int requested = ads.interstitialsRequested;
        ads.ShowInterstitial();
        Run(3);
        EXPECT_TRUE(KVAdMobManager::Interstitial::IsOpen) << c.name;
        EXPECT_TRUE(Time::Held()) << c.name;
        ads.ShowInterstitial();
        EXPECT_EQ(ads.interstitialsRequested - requested, 1) << c.name << ": refused while one shows";
        Run(c.framesShowing - 5);
        EXPECT_TRUE(TempData::adShowing) << c.name;
        Run(10);
        EXPECT_FALSE(TempData::adShowing) << c.name;
        EXPECT_FALSE(Time::Held()) << c.name;
        EXPECT_EQ(LocalAdverts::InterstitialsShown(), 1) << c.name;
    }
}

TEST_F(AdsUtilityTest, TheNoAdvertsPackShowsNoInterstitialButTheRequestCounts) {
    AdsUtility& ads = Boot(nlohmann::json::object());
    ads.SetUpAds();
    Run(5);
    SaveData::SetPurchasedIAP(true);
    const int counter = TempData::iapOfferCounter;
    ads.ShowInterstitial();
    Run(3);
    EXPECT_FALSE(TempData::adShowing);
    EXPECT_EQ(LocalAdverts::InterstitialsShown(), 0);
    EXPECT_EQ(TempData::iapOfferCounter, counter + 1);
}
}  // namespace
