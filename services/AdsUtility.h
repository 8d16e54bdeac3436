#pragma once
#include "engine/Component.h"
#include "services/KVConsentStatus.h"

// The advert controller of the persistent scene. Main thread.
class AdsUtility : public Component {
public:
    // Set while the controller exists; it exists before the first start-up step.
    static inline Ref<AdsUtility> Instance;

    AdsUtility() { Instance = this; }
    ~AdsUtility() override {
        if (Instance.Get() == this) Instance.Reset();
    }

    // Where the banner is placed; set by every menu's banner rule.
    bool isBannerTop = false;
    // The last consent status reported by the consent layer.
    KVConsentStatus consentStatus = KVConsentStatus::Unknown;

    // Creates the advert manager unless the player has the pass or the subscription. The stand-in's
    // interstitial is then ready or not as the services profile's "adverts.interstitialReady" says
    // (ready when absent).
    void SetUpAds();
    // Starts the interstitial sequence; nothing while an advert is showing. The stand-in shows
    // nothing and counts the requests.
    void ShowInterstitial();
    int interstitialsRequested = 0;
    static bool ProfileInterstitialReady();
    void ShowBanner() {}
    void HideBanner() {}
    // Decides the pass state from the store's price of product 0, else the saved subscription flag.
    void CheckPlayPass();
    // Before the store answers: the saved subscription counts up to the expiry saved with it.
    void CheckSavedSubscription();
    void UpdateConsent(KVConsentStatus status) { consentStatus = status; }

    // The pass has been looked up.
    bool checkedPlayPass = false;
};
