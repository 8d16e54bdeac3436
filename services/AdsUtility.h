#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "services/KVConsentStatus.h"

// The advert controller of the persistent scene. Main thread only.
class AdsUtility : public Component {
public:
    // Set when the controller is created, before the first start-up step.
    static inline Ref<AdsUtility> Instance;

    // Where the banner is placed; set by each menu's banner rule.
    bool isBannerTop = false;

    // Nothing for players with the pass or the subscription; otherwise creates the advert manager.
    void SetUpAds();
    // Stores the consent state for later advert requests.
    void UpdateConsent(KVConsentStatus status);
    // From the billing product list: sets TempData::HasPlayPassOrSub and TempData::showNoIAPs. Needs
    // the product list; an empty list is logged and changes nothing.
    void CheckPlayPass();

    bool AdsSetUp() const { return adsSetUp; }
    KVConsentStatus ConsentStatus() const { return consentStatus; }
    bool PlayPassChecked() const { return playPassChecked; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool adsSetUp = false;
    bool playPassChecked = false;
    KVConsentStatus consentStatus = KVConsentStatus::Unknown;
};
