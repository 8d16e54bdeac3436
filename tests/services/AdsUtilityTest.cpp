/*
 * Tests when adverts may be created, shown and held back, and when a purchase offer takes an
 * advert's place. Boot() starts a fresh game, installs the services profile and deals with the
 * consent form; a test then calls SetUpAds(), runs a few frames for loading and makes its
 * requests. Consent has to be given or not needed before SetUpAds(), or no advert layer is
 * created. Consent, advert state, remote settings and TempData are static, so cases boot again and
 * TearDown() resets the local layers before the base class finishes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "services/AdsUtility.h"
#include "services/AgeVerification.h"
#include "platform/KVAdMobManager.h"
#include "services/KVConsentManagement.h"
#include "platform/LocalAdverts.h"
#include "core/RemoteConfigData.h"
#include "engine/Log.h"
#include "screens/MenuIAPOffer.h"
#include "tests/services/StoreWorld.h"

namespace {
// The advert controller over the local advert and consent layers, on a running engine.
class AdsUtilityTest : public StoreWorld {
protected:
    void TearDown() override {
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        RemoteConfigData::ResetForTests();
        StoreWorld::TearDown();
    }
    // The fashion-pack offer's panel, as "Main" holds it.
    static MenuIAPOffer& MakeOffer() {
        GameObject* root = SceneManager::PersistentScene()->CreateGameObject("MenuIAPOffer");
        auto* offer = root->AddComponent<MenuIAPOffer>();
        GameObject* panel = GameObject::Create("Panel", root);
        // The panel starts inactive, so the offer does not count as showing until a request opens
        // it.
        panel->SetActive(false);
        offer->panel = panel;
        return *offer;
    }
    // Interstitial requests one after another, each waited out (an offer is closed by the player);
    // returns the numbers of the requests the offer took, "-" between, and counts the adverts shown.
    std::string Requests(AdsUtility& ads, MenuIAPOffer* offer, int count) {
        std::string offered;
        for (int request = 1; request <= count; ++request) {
            ads.ShowInterstitial();
            Run(4);
            // The offer is looked at before the longer wait, because an open one keeps adShowing
            // true until Hide() is called.
            if (offer && offer->IsShowing()) {
                offered += std::to_string(request) + "-";
                EXPECT_TRUE(TempData::adShowing) << "the request waits while the offer is open";
                offer->Hide();
            }
            // Twelve more frames have to be enough for the advert to close. With a very short
            // interstitial the next one is loaded by then too; a test with a longer one needs its
            // own wait before it asks again.
            Run(12);
            EXPECT_FALSE(TempData::adShowing) << request;
        }
        return offered;
    }
    // A new process whose services answer as the profile says; the consent form, if needed, is shown.
    AdsUtility& Boot(nlohmann::json profile) {
        ResetGame();
        TempData::loadedCloudSave = true;
        LocalAdverts::ResetForTests();
        KVConsentManagement::ResetForTests();
        Start();
        // The profile goes in before the consent form is loaded, since it decides whether a form
        // is required and how it is answered.
        ServicesProfile::Set(std::move(profile));
        // A controller is added only when none exists, so the reference returned below is the one
        // instance.
        if (!AdsUtility::Instance) SceneManager::PersistentScene()->CreateGameObject("Ads")->AddComponent<AdsUtility>();
        KVConsentManagement::LoadConsentForm();
        Run(5);
        if (KVConsentManagement::ShouldShowConsentForm()) KVConsentManagement::ShowConsentForm();
        // A form set to "wait" is still open after these frames, so Boot() can return with consent
        // undecided.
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
    // A refused form leaves the status at Required, the same as a form nobody has answered. Both
    // can still be updated later, while NotRequired leaves nothing to update.
    const Case cases[] = {
        {"no form needed", nlohmann::json::object(), false, KVConsentStatus::NotRequired, true, false},
        {"form accepted", {{"required", true}}, false, KVConsentStatus::Obtained, true, true},
        {"form refused", {{"required", true}, {"formAnswer", "refuse"}}, false, KVConsentStatus::Required, false, true},
        {"form still open", {{"required", true}, {"formAnswer", "wait"}}, false, KVConsentStatus::Required, false, true},
        {"pass holder", nlohmann::json::object(), true, KVConsentStatus::NotRequired, false, false},
    };
    for (const Case& c : cases) {
        AdsUtility& ads = Boot({{"consent", c.consent}});
        // Set after the boot, which resets the game, and before SetUpAds(), so that the pass is
        // known when creation is decided.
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
    // The second answer is turned down and changes nothing: the status below is still Obtained.
    EXPECT_FALSE(KVConsentManagement::AnswerForm(false)) << "answered once";
    EXPECT_EQ(KVConsentManagement::Status(), KVConsentStatus::Obtained);
    ads.SetUpAds();
    EXPECT_TRUE(KVAdMobManager::IsCreated());
}

TEST_F(AdsUtilityTest, ListenersAreAddedOnceAndAnUnknownAgeAsksForChildDirectedAdverts) {
    AdsUtility& ads = Boot(nlohmann::json::object());
    // Setting up again must not add the listeners again, or one closing advert would be handled
    // three times.
    for (int i = 0; i < 3; ++i) ads.SetUpAds();
    EXPECT_EQ(LocalAdverts::AdvertClosing().ListenerCount(), 1u);
    EXPECT_EQ(LocalAdverts::PaidImpression().ListenerCount(), 1u);
    EXPECT_TRUE(LocalAdverts::ChildDirected());
    EXPECT_FALSE(LocalAdverts::Personalised());

    // The layer was created while the age was unknown. It is reset so that SetUpAds() builds it
    // again, now with an age of 30.
    LocalAdverts::ResetForTests();
    AgeVerification::SetSelectedAge(30);
    EXPECT_FALSE(AgeVerification::IsUnderage());
    ads.SetUpAds();
    EXPECT_FALSE(LocalAdverts::ChildDirected());
    EXPECT_TRUE(LocalAdverts::Personalised());
}

TEST_F(AdsUtilityTest, ConsentWithdrawnStopsEveryAdvertUntilItIsGivenAgain) {
    AdsUtility& ads = Boot({{"consent", {{"required", true}, {"formAnswer", "wait"}}}, {"adverts", {{"interstitialFrames", 5}}}});
    // Passes each later consent answer on to the controller. The listener holds ads by reference,
    // so it must not be called once the controller is gone.
    KVConsentManagement::AddListenerOnConsentLoaded([&ads](KVConsentStatus status) { ads.UpdateConsent(status); });
    ASSERT_TRUE(KVConsentManagement::AnswerForm(true));
    ads.SetUpAds();
    Run(5);
    // The three adapters, made in order, initialised and told the consent.
    std::vector<std::string> names;
    for (const auto& adapter : LocalAdverts::Adapters()) {
        names.push_back(adapter->Name());
        EXPECT_TRUE(adapter->Initialised()) << adapter->Name();
        EXPECT_TRUE(adapter->ChildDirected()) << adapter->Name();
    }
    // Compared as a whole vector, so the order in which the adapters were made counts as well as
    // their names.
    EXPECT_EQ(names, (std::vector<std::string>{"FacebookMediation", "OrrinAdsMediation", "MintegralMediation"}));
    LocalAdverts::ShowBanner();
    ASSERT_TRUE(KVAdMobManager::Banner::IsBannerShowing);
    EXPECT_EQ(Requests(ads, nullptr, 1), "");
    EXPECT_EQ(LocalAdverts::InterstitialsShown(), 1);
    Run(40);  // the interstitial has closed and the next one loaded

    struct Step {
        const char* name;
        bool consent;
        int interstitialsAfter;
    };
    // The second step relies on the first. Each answer tells every adapter once more, so the
    // counts go to 2 and then 3. The interstitial count stays at 1 while consent is withdrawn,
    // because the request made then shows nothing, and reaches 2 when consent is back.
    for (const Step& step : {Step{"withdrawn", false, 1}, Step{"given again", true, 2}}) {
        KVConsentManagement::ShowConsentForm();
        ASSERT_TRUE(KVConsentManagement::AnswerForm(step.consent)) << step.name;
        Run(5);
        EXPECT_EQ(ads.consentStatus, step.consent ? KVConsentStatus::Obtained : KVConsentStatus::Required) << step.name;
        EXPECT_EQ(LocalAdverts::Serving(), step.consent) << step.name;
        EXPECT_EQ(KVAdMobManager::Banner::IsLoaded, step.consent) << step.name;
        // Hidden in both steps: even when consent returns and a banner is loaded, it waits for
        // ShowBanner().
        EXPECT_FALSE(KVAdMobManager::Banner::IsBannerShowing) << step.name;
        EXPECT_EQ(KVAdMobManager::Rewarded::IsReady, step.consent) << step.name;
        for (const auto& adapter : LocalAdverts::Adapters()) {
            EXPECT_EQ(adapter->ConsentUpdates(), step.consent ? 3 : 2) << step.name << " " << adapter->Name();
        }
        Requests(ads, nullptr, 1);
        EXPECT_EQ(LocalAdverts::InterstitialsShown(), step.interstitialsAfter) << step.name;
        // Asked of the layer directly, so a refusal here comes from the layer and not from the
        // controller.
        LocalAdverts::ShowBanner();
        EXPECT_EQ(KVAdMobManager::Banner::IsBannerShowing, step.consent) << step.name;
        LocalAdverts::HideBanner();
        // Lets the step's interstitial close and the next one load before consent changes again.
        Run(40);
    }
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
    // The last case gives a string where a boolean belongs. It has no effect, and the interstitial
    // loads as it does by default.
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
    // If the close is never reported, adverts stay held for about 60 frames beyond the 30 the
    // interstitial runs, and are then released.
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
        // With a normal close the two looks fall 3 + 25 = 28 and 38 frames after the request, on
        // either side of the 30. With a lost close they fall at 88 and 98, on either side of the
        // 90.
        Run(c.framesShowing - 5);
        EXPECT_TRUE(TempData::adShowing) << c.name;
        Run(10);
        EXPECT_FALSE(TempData::adShowing) << c.name;
        // The hold on time has to end along with adShowing, or a lost close would leave the game
        // stopped.
        EXPECT_FALSE(Time::Held()) << c.name;
        EXPECT_EQ(LocalAdverts::InterstitialsShown(), 1) << c.name;
    }
}

TEST_F(AdsUtilityTest, TheNoAdvertsPackShowsNoInterstitialButTheRequestCounts) {
    AdsUtility& ads = Boot(nlohmann::json::object());
    ads.SetUpAds();
    Run(5);
    // Bought only after the layer has had time to load, so it is the pack that stops the advert
    // and not a missing interstitial.
    SaveData::SetPurchasedIAP(true);
    const int counter = TempData::iapOfferCounter;
    ads.ShowInterstitial();
    Run(3);
    EXPECT_FALSE(TempData::adShowing);
    EXPECT_EQ(LocalAdverts::InterstitialsShown(), 0);
    EXPECT_EQ(TempData::iapOfferCounter, counter + 1);
}

TEST_F(AdsUtilityTest, TheFashionPackOfferTakesTheRequestsItsFrequencyNames) {
    struct Case {
        const char* name;
        bool enabled;
        int frequency;
        std::function<void()> before;
        bool withOffer;
        const char* offered;  // of 18 requests
        int adverts;          // interstitials shown
    };
    const auto none = [] {};
    // The count starts at 1 and each request adds one; the offer is due when the count reaches the
    // frequency. With 7 that is request 6, then every sixth request, which leaves 18 - 3 = 15
    // adverts. The first request already brings the count to 2, so frequencies 2 and 1 give the
    // same result. Zero and negative values turn the offer off.
    const Case cases[] = {
        {"frequency 7", true, 7, none, true, "6-12-18-", 15},
        {"frequency 2", true, 2, none, true, "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-", 0},
        {"frequency 1", true, 1, none, true, "1-2-3-4-5-6-7-8-9-10-11-12-13-14-15-16-17-18-", 0},
        {"frequency 0", true, 0, none, true, "", 18},
        {"frequency -3", true, -3, none, true, "", 18},
        {"switched off", false, 2, none, true, "", 18},
        {"no-adverts pack: the count goes on", true, 7, [] { SaveData::SetPurchasedIAP(true); }, true, "6-12-18-", 0},
        {"WhiteKitten owned", true, 2, [] { SaveData::UnlockPetById(1); }, true, "", 18},
        {"pack bought", true, 2, [] { SaveData::SetBoughtFashionPack(true); }, true, "", 18},
        {"no pop-up in the scene", true, 2, none, false, "", 18},
    };
    for (const Case& c : cases) {
        // Pets and packs gained in one case are saved and would block the offer in the next.
        PlayerPrefs::ResetForTests();  // a new install: no pack, no pet
        AdsUtility& ads = Boot({{"adverts", {{"interstitialFrames", 2}, {"readyFrames", 1}}}});
        ads.SetUpAds();
        Run(5);
        RemoteConfigData::IAPOfferEnabled = c.enabled;
        RemoteConfigData::IAPOfferFrequency = c.frequency;
        // Runs after the boot, so the reset there cannot undo what the case sets up.
        c.before();
        MenuIAPOffer* offer = c.withOffer ? &MakeOffer() : nullptr;
        EXPECT_EQ(Requests(ads, offer, 18), c.offered) << c.name;
        EXPECT_EQ(LocalAdverts::InterstitialsShown(), c.adverts) << c.name;
        // Removed before the next case, so the case without a pop-up really has none.
        if (offer) GameObject::Destroy(&offer->gameObject());
        Run(1);
    }
}

TEST_F(AdsUtilityTest, NoOfferWithoutAStartedStoreOrForAPassHolder) {
    struct Case {
        const char* name;
        nlohmann::json billing;
        bool pass;
    };
    const Case cases[] = {
        {"store not started", {{"start", "never"}}, false},
        {"pass holder", nlohmann::json::object(), true},
    };
    for (const Case& c : cases) {
        Boot(nlohmann::json::object());
        // The boot has already started the store normally, so billing is reset and started again
        // under the case's own settings.
        KVBillingManager::ResetForTests();
        Start(c.billing);
        // Setting a profile replaces the whole of it, so the billing part is repeated next to the
        // advert part.
        ServicesProfile::Set({{"billing", c.billing}, {"adverts", {{"interstitialFrames", 2}, {"readyFrames", 1}}}});
        AdsUtility& ads = *AdsUtility::Instance.Get();
        ads.SetUpAds();
        Run(5);
        // Set after SetUpAds(), so the pass holder has an advert layer too and the pass is tested
        // on the offer alone.
        TempData::HasPlayPassOrSub = c.pass;
        RemoteConfigData::IAPOfferEnabled = true;
        // This frequency would make the offer take each request, so an empty result can come only
        // from the store or the pass.
        RemoteConfigData::IAPOfferFrequency = 1;
        MenuIAPOffer& offer = MakeOffer();
        EXPECT_EQ(Requests(ads, &offer, 3), "") << c.name;
        // From a start of 1, three requests give 4. No offer was taken, so nothing set the count
        // back.
        EXPECT_EQ(TempData::iapOfferCounter, 4) << c.name << ": every request counts";
        GameObject::Destroy(&offer.gameObject());
        Run(1);
    }
}
}  // namespace
