#include "services/AdsUtility.h"

#include "core/KVDebug.h"
#include "core/TempData.h"
#include "services/KVBillingManager.h"

void AdsUtility::Awake() { Instance = this; }

void AdsUtility::OnDestroy() {
    if (Instance.Get() == this) Instance.Reset();
}

void AdsUtility::SetUpAds() {
    if (!TempData::NotPlayPassOrPcUser()) return;
    adsSetUp = true;
    KVDebug::Log("AdsUtility:: SetUpAds()");
}

void AdsUtility::UpdateConsent(KVConsentStatus status) { consentStatus = status; }

void AdsUtility::CheckPlayPass() {
    if (KVBillingManager::Products.empty()) {
        KVDebug::LogError("AdsUtility:: CheckPlayPass() without a product list");
        return;
    }
    if (KVBillingManager::Products.front().rawPrice <= 0.0f) {
        TempData::showNoIAPs = true;
        TempData::HasPlayPassOrSub = true;
    }
    playPassChecked = true;
}
