#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "services/KVConsentStatus.h"
#include "platform/LocalAdverts.h"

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
    // The banner was visible when an interstitial request began and comes back after an offer.
    bool bannerShowingInterstitial = false;
    // The advert labels drawn next to a bottom or a top banner.
    Ref<GameObject> bannerAdIconBottom, bannerAdIconTop;
    // The last consent status reported by the consent layer.
    KVConsentStatus consentStatus = KVConsentStatus::Unknown;

    // Creates the advert layer unless the player has the pass or the subscription, or the consent layer
    // does not allow adverts. Its listeners are added once, whatever the number of calls.
    void SetUpAds();
    // Starts the interstitial request; nothing while an advert is showing.
    void ShowInterstitial();
    // Requests started (not refused while an advert was showing).
    int interstitialsRequested = 0;
    // Fashion-pack offers shown in place of an interstitial.
    int offersShown = 0;
    // Resumes the music and clears adShowing.
    void ResetAdAndMusic();
    void OnPaidAdImpression(const KVPaidAdImpressionData& data);
    // Longest an interstitial may stay up without its close before the request is ended; real seconds.
    static constexpr double InterstitialWatchdogSeconds = 120.0;
    // How long after the advert left the screen and focus came back its close may still come; real seconds.
    static constexpr double CloseGraceSeconds = 1.0;
    // Replaces the running banner routine with a new one: the banner is hidden, moved to the side the
    // screen wants and shown three frames later if the menu on top still wants it.
    void ShowBanner();
    // Stops the banner routine and hides the banner.
    void HideBanner();
    // The advert layer's banner label: true when the banner became visible, false when it was hidden.
    void CheckBanner(bool visible);
    // After a rewarded advert (two frames, then while adShowing, then 0.5 s): hides the banner when the
    // menu on top wants none.
    void StartDelayedBannerCheck();
    // Decides the pass state from the store's price of product 0, else the saved subscription flag.
    void CheckPlayPass();
    // Before the store answers: the saved subscription counts up to the expiry saved with it.
    void CheckSavedSubscription();
    // The consent layer's listener: keeps the status and has the advert layer apply it. A refusal takes
    // the banner away; consent given again brings back the banner of the screen on top.
    void UpdateConsent(KVConsentStatus status);

    // The pass has been looked up.
    bool checkedPlayPass = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    Routine InterstitialRequest();
    Routine BannerRoutine();
    Routine DelayedBannerCheck();
    static bool TopMenuWantsBanner();

    bool listenersAdded = false;
    SignalConnection openingConnection = 0;
    SignalConnection closingConnection = 0;
    SignalConnection paidConnection = 0;
    SignalConnection bannerConnection = 0;
    RoutineHandle bannerRoutine = 0;
    std::string paidUnit;  // the impression's unit id as sent, its storage reused
    // Real time of the interstitial shown by the request still waiting for its close; negative when none.
    double interstitialShownAt = -1.0;
};
